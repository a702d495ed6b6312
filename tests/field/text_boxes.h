// Where the texts a frame drew stand on the screen, for layout tests that check a text
// keeps inside its window and clear of its neighbours.
#pragma once

#include <cstddef>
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

}  // namespace fieldtest
