// The two title screens that list the six save slots: load a game, or pick the slot
// a new game goes into (asking twice before a used slot is overwritten).
#pragma once

#include <cstdint>

extern std::int32_t ConfirmStep;    // 0 no question, 1 the first, 2 the second
extern std::int32_t ConfirmChoice;  // 0 yes, 1 no

void RunLoadSlotSelect();
void RunNewGameSlotSelect();
void DrawSaveSlotList();

// The floor a loaded slot continues on and the entry it arrives by: its return floor,
// at the far end unless it is floor 0; a return floor that is no floor starts floor 0.
struct FloorArrival {
  int floor;
  int entry;
};
FloorArrival ArrivalForReturnFloor(int returnFloor);

void ResetSaveSlotScreensState();
