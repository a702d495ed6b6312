// Where the texts a frame drew stand on the screen, for layout tests that check a text
// keeps inside its window and clear of its neighbours.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/test_seams.h"

namespace fieldtest {

struct Box {
  int left, top, right, bottom;  // right and bottom excluded
};

// Where a drawn text shows: its measured width from the first to the last letter that is
// not a space, and the height of its font's line.
inline Box Extent(const plat::DrawnText& t) {
  const std::string& s = t.text;
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {t.x, t.y, t.x, t.y};
  const std::size_t last = s.find_last_not_of(' ');
  const int lead = MeasureTextWidth(s.c_str(), static_cast<int>(first), t.font, 0);
  const int width = MeasureTextWidth(s.c_str(), static_cast<int>(last + 1), t.font, 0);
  return {t.x + lead, t.y, t.x + width, t.y + t.size};
}

inline bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Inside(const Box& a, const Box& outer) {
  return a.left >= outer.left && a.top >= outer.top && a.right <= outer.right && a.bottom <= outer.bottom;
}

// The smallest box holding every pixel of this colour, as {left, top, right, bottom}
// (inclusive); all -1 when there is none.
inline std::array<int, 4> BoxOfColour(std::uint32_t colour) {
  std::array<int, 4> box{-1, -1, -1, -1};
  const std::uint32_t* pixels = plat::Framebuffer();
  for (int y = 0; y < plat::ScreenHeight; ++y) {
    for (int x = 0; x < plat::ScreenWidth; ++x) {
      if ((pixels[y * plat::ScreenWidth + x] & 0xFFFFFFu) != colour) continue;
      if (box[0] < 0) box = {x, y, x, y};
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

// The window drawn around the point (x, y) with its frame in `frame`: from the point out
// in each direction to the first pixel of the frame (the inside ends there), and over the
// frame's pixels to its outer edge. A side with no frame before the screen's edge lies
// past that edge, off the screen, so that a window cut by the screen shows.
struct WindowBoxes {
  Box inside, outside;
};
inline WindowBoxes WindowAround(int x, int y, std::uint32_t frame) {
  const std::uint32_t* pixels = plat::Framebuffer();
  const auto onScreen = [](int px, int py) {
    return px >= 0 && py >= 0 && px < plat::ScreenWidth && py < plat::ScreenHeight;
  };
  const auto isFrame = [&](int px, int py) {
    return onScreen(px, py) && (pixels[py * plat::ScreenWidth + px] & 0xFFFFFFu) == frame;
  };
  // The first frame pixel along (dx, dy) and the last one of the frame, or the first
  // place off the screen for both.
  struct Edges {
    int inner, outer;
  };
  const auto edge = [&](int dx, int dy) {
    int px = x, py = y;
    while (onScreen(px, py) && !isFrame(px, py)) {
      px += dx;
      py += dy;
    }
    const int inner = dx != 0 ? px : py;
    while (isFrame(px + dx, py + dy)) {
      px += dx;
      py += dy;
    }
    return Edges{inner, dx != 0 ? px : py};
  };
  const Edges left = edge(-1, 0), top = edge(0, -1), right = edge(1, 0), bottom = edge(0, 1);
  return {{left.inner + 1, top.inner + 1, right.inner, bottom.inner},
          {left.outer, top.outer, right.outer + 1, bottom.outer + 1}};
}

}  // namespace fieldtest
