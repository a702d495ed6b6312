// A recorded picture draw made again alone, as it was put, over black and over white: what
// a check reads of one picture among the frame's others. A pixel the picture inked reads
// otherwise than the ground over one of the two; a pixel it covers wholly reads the same
// over both.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/test_seams.h"

namespace e2e {

// A box of screen pixels, right and bottom exclusive: where a drawn thing can show.
struct Box {
  int x1, y1, x2, y2;
  bool Empty() const { return x2 <= x1 || y2 <= y1; }
};
inline Box Intersect(Box a, Box b) {
  return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}
inline constexpr Box Screen{0, 0, plat::ScreenWidth, plat::ScreenHeight};

struct Alone {
  // The screen around the draw's point that was read (right and bottom exclusive): however
  // the picture is turned, scaled or pivoted, none of it lands farther. Empty when none of
  // that is on the screen.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<std::uint32_t> onBlack, onWhite;  // 0x00RRGGBB, row by row over the box
  bool Empty() const { return x2 <= x1 || y2 <= y1; }
  bool Holds(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
  bool Ink(int x, int y) const {
    const std::size_t at = Index(x, y);
    return onBlack[at] != 0 || onWhite[at] != 0xFFFFFFu;
  }
  bool Whole(int x, int y) const { return onBlack[Index(x, y)] == onWhite[Index(x, y)]; }
  std::uint32_t Colour(int x, int y) const { return onWhite[Index(x, y)]; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y - y1) * (x2 - x1) + (x - x1); }
};

// The draw made again without the clip, tint or blend the frame drew it with. The screen
// and the draw state are put back as the game left them, for a picture taken of the frame
// afterwards.
Alone DrawnAlone(const plat::DrawnImage& d);

}  // namespace e2e
