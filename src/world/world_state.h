// State the field objects share with the floor loading: the save and exit latches and
// the floor-leaving sequence.
#pragma once

#include <array>
#include <cstdint>

// Frames the player has been touching a save point; a floor load sets it to 10 so that a
// player placed on a save point does not save until stepping off and on again. Each save
// point keeps its own copy of this latch (in its `state`), so two save points on one
// floor do not reset each other.
extern std::int32_t SavePointLatch;
// FrameCounter of the last save made at a save point, -1 before the first: two save
// points touched in one frame make one save.
extern std::int32_t LastSaveFrame;
// By exit direction (0 back, 1 forward): 1 once the player has been off that exit.
extern std::array<std::int32_t, 2> MapExitLatch;
// Frames of the floor-leaving sequence (exit or pit); 0 when idle.
extern std::int32_t FloorExitTimer;

// One frame of leaving the floor by an exit or a pit: the player vanishes in a warp flash
// on the first frame and the screen fades out from the 20th; true once the 30th is past
// and the next floor is due.
bool StepFloorLeaving();
