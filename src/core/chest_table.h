// What every treasure chest holds: an item id, or 10000 plus an amount of money; 0 ends
// a floor's row.
#pragma once

#include <array>
#include <cstdint>

constexpr int ChestFloors = 32;
constexpr int ChestsPerFloor = 10;
constexpr int ChestMoneyBase = 10000;

extern std::array<std::array<std::int32_t, ChestsPerFloor>, ChestFloors> ChestTable;

// ChestTable[floor][k]; 0 (no chest) out of range.
int ChestEntry(int floor, int k);

// Hands out chest k of a floor to the slot in play: money (and totalMoney) for a value
// above 10000, else one item (counts, obtained totals, item order); then the chest rate
// is computed. The opened flag is the caller's. False, and nothing given, for an empty
// entry, a chest out of range or a value that names no item.
bool GiveChestContents(int floor, int k);

void InitChestTable();
void ResetChestTable();
