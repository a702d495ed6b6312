// A text keeps off the figures drawn in the same frame: no word of the game stands on the
// ink of a member, a monster or a boss, wherever it is drawn. The figures are what the
// frame drew from the players', enemies' and bosses' animations, and from the effect image
// sets the demo draws as figures; what of a figure is painted over wholly after it (a
// window's fill) does not count, as the player sees none of it. The number pop-ups, meant
// to stand on a figure, are pictures, not texts, and are not held to it; nor is the frame
// rate in the screen's corner, over whatever passes under it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "e2e/drawn_texts.h"
#include "room_checks.h"

namespace e2e {

class TextOffFigures {
 public:
  // `known` once the game has loaded its pictures.
  explicit TextOffFigures(const roomcheck::LoadedPictures& known);

  // One line per text of the frame that stands on a figure's ink: the text, the figure
  // and how many of its pixels the text's ink covers. Reads the framebuffer as the frame
  // left it, and puts it back.
  std::vector<std::string> Problems(const DrawnFrame& frame);

 private:
  struct Ink {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<bool> inked;  // row by row over the box
  };
  std::map<int, std::string> figures_;  // a figure's picture handle and what it shows
  // A figure's ink by its draw: handle, place, pivot, scale, angle and mirroring.
  std::map<std::array<long long, 9>, Ink> inkOf_;
  const Ink& InkOf(const plat::DrawnImage& d);
};

}  // namespace e2e
