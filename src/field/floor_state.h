// The floor in play: read by drawing and collision below the field, set only by the
// field's floor loading.
#pragma once

#include <array>
#include <cstdint>

extern std::int32_t CurrentFloor;  // one of KnownFloors; -1 forces a reload

// Floors that exist: the hub 0, the mansion's 1..13 and the hidden dungeon 20..24. The demo
// data builds each of them.
inline constexpr std::array<int, 19> KnownFloors{0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                 10, 11, 12, 13, 20, 21, 22, 23, 24};
constexpr bool IsKnownFloor(int floor) {
  for (const int known : KnownFloors)
    if (known == floor) return true;
  return false;
}
