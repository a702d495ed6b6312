// Words that stand out: each text's letters against what lies right beside them on the
// frame, once the text is drawn. Beside a letter lies its own outline when the font has
// one, else the window, picture or scene under it; either way a reader tells the letter's
// shape by that difference, so that is what is measured.
#pragma once

#include <string>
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

// The floor every text the game draws at full strength keeps: well above what a grey word
// on a grey window reaches (under 2), and below the darkest window a player can choose, laid
// half-seen over a black scene with its black words (2.95).
constexpr double ContrastFloor = 2.5;

// One line for each text under the floor (its words, font, colours and ratio). Texts drawn
// translucent (fading in or out) are held only once whole; the words the game colours for a
// meaning are not held on the windows a player colours (text_contrast.cpp).
std::vector<std::string> ContrastProblems(const std::vector<plat::TextInk>& inks);

}  // namespace e2e
