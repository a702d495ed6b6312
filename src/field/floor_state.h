// The floor in play: read by drawing and collision below the field, set only by the
// field's floor loading.
#pragma once

#include <cstdint>

extern std::int32_t CurrentFloor;  // 0..13, 20..24; -1 forces a reload

// Floors that exist: 0..13 and the hidden dungeon 20..24.
constexpr bool IsKnownFloor(int floor) { return (floor >= 0 && floor <= 13) || (floor >= 20 && floor <= 24); }
