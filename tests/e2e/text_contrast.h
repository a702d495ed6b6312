// Words that stand out: each text's letters against what lies right beside them on the
// frame, once the text is drawn. Beside a letter lies its own outline when the font has
// one, else the window, picture or scene under it; either way a reader tells the letter's
// shape by that difference, so that is what is measured.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text_ink.h"

namespace e2e {

struct InkContrast {
  bool measured = false;                        // false when the text has no letter pixel wholly inked
  double letters = 0, ground = 0;               // relative luminance (0 black .. 1 white), medians
  double ratio = 1;                             // (lighter + 0.05) / (darker + 0.05), 1 .. 21
  unsigned letterColour = 0, groundColour = 0;  // the median pixels, 0xRRGGBB
};

// Letters are the pixels the letters cover wholly; the ground, the pixels they leave
// bare within two pixels of one (the outline, or the ground where there is none).
InkContrast MeasureInkContrast(const plat::TextInk& ink);

// The floor every text the game draws keeps, at the strength it keeps: well above what a grey word
// on a grey window reaches (under 2), and below the darkest window a player can choose, laid
// half-seen over a black scene with its black words (2.95).
constexpr double ContrastFloor = 2.5;

// One line for each text under the floor (its words, font, strength, colours and ratio),
// each held as it was drawn, at whatever strength: a text a screen keeps faint is read
// faint. The words the game colours for a meaning are not held on the windows a player
// colours (text_contrast.cpp).
std::vector<std::string> ContrastProblems(const std::vector<plat::TextInk>& inks);

// The same over the frames a screen is shown in, handed in in order: a text drawn
// translucent is held at the strength it keeps. One that fades in is held once it has
// reached its strength (not while the same words, font and place are drawn at another
// strength the frame after), one that fades out while it stood stronger the frame before
// is not held as it fades; one that stays faint is held as drawn.
class ContrastOverFrames {
 public:
  // The problems of the frame handed in before this one, now that what follows it is known.
  std::vector<std::string> Add(std::vector<plat::TextInk> frame);
  // The problems of the last frame handed in, as the screen is left; and a fresh start.
  std::vector<std::string> Finish();

 private:
  using Which = std::tuple<std::string, int, int, int>;  // words, font, place
  using Strengths = std::map<Which, int>;
  static Strengths StrengthsOf(const std::vector<plat::TextInk>& frame);
  std::vector<std::string> Held(const Strengths& next) const;
  bool started_ = false;
  std::vector<plat::TextInk> current_;
  Strengths before_;
};

}  // namespace e2e
