// The special powers offered at the hub once the game is cleared: a new game that keeps
// the party's strength, the raised level cap, the hidden dungeon and the last recruit,
// each unlocked by the PLAYING LEVEL (the trophies held).
#pragma once

#include <cstdint>

// 0 choosing, 1 the new-game question, 2 and 4 notices; below 0 a pause that counts up
// one a frame, so the press that opened the menu does not act on it.
extern std::int32_t SpecialPowersState;

// The slot in play starts over, keeping levels, equipment, items and money.
void StartNewGamePlus();
// The way into the hidden dungeon, with the penalty of the easy difficulty.
void EnterHiddenDungeon();

// Keys and drawing, in the field's overlay pass (declared for it in field_windows.h).
void UpdateSpecialPowersMenu();

void ResetSpecialPowersState();
