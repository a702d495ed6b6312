// How a held button repeats in menus: a fresh press acts at once, and a button held past
// the screen's threshold acts again every step-th frame. A few screens count their steps
// from another phase of the held count.
#pragma once

#include <cstdint>

constexpr bool CursorRepeats(std::int32_t held, int threshold, int step = 3, int phase = 0) {
  return held == 1 || (held > threshold && held % step == phase);
}

// The two thresholds most screens use: lists, and the slower volume bars.
constexpr bool MenuRepeat(std::int32_t held) { return CursorRepeats(held, 20); }
constexpr bool VolumeRepeat(std::int32_t held) { return CursorRepeats(held, 30); }
