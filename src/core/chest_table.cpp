// What every treasure chest holds, and handing a chest's contents to the slot in play.
#include "core/chest_table.h"

#include "core/item_table.h"
#include "core/save_record.h"
#include "core/trophy.h"

// Rows by floor, ten chests each; filled by InitChestTable and zeroed by ResetChestTable, so
// before init every chest reads as empty.
std::array<std::array<std::int32_t, ChestsPerFloor>, ChestFloors> ChestTable{};

namespace {

struct ChestRow {
  std::int32_t floor;
  std::array<std::int32_t, ChestsPerFloor> entries;
};

// Each row fills one floor; a row of fewer than ten values is padded with zeros, which read as no
// chest. Floors not listed here keep whatever the table already held.
constexpr std::array<ChestRow, 17> ChestRows = {{
    {0, {10200, 10, 16, 1, 2, 128}},
    {1, {211, 467, 21}},
    {2, {2, 10, 1, 10}},
    {3, {10200, 10, 209}},
    {4, {16, 145, 471, 3, 209}},
    {5, {2, 19, 5, 210, 15}},
    {6, {10400, 4, 5}},
    {7, {10400}},
    {8, {3, 24, 272, 12}},
    {9, {182, 470, 134}},
    {10, {212, 149, 4, 166}},
    {11, {133, 261, 16, 21}},
    {12, {7, 148, 384}},
    {20, {1, 21, 16, 15}},
    {21, {22, 12, 7, 4, 16, 12, 13, 8}},
    {22, {4, 8, 12, 13, 16, 18, 3}},
    {23, {8, 11, 4, 262, 3, 16, 135}},
}};

}  // namespace

void InitChestTable() {
  for (const ChestRow& r : ChestRows) ChestTable[r.floor] = r.entries;
}

int ChestEntry(int floor, int k) {
  if (floor < 0 || floor >= ChestFloors || k < 0 || k >= ChestsPerFloor) return 0;
  return ChestTable[floor][k];
}

bool GiveChestContents(int floor, int k) {
  const int v = ChestEntry(floor, k);
  if (v == 0) return false;
  SaveRecord& rec = CurrentRecord();
  // Only values strictly above the base are money: 10200 adds 200 to both money and the running
  // totalMoney.
  if (v > ChestMoneyBase) {
    rec.money() += v - ChestMoneyBase;
    rec.totalMoney() += v - ChestMoneyBase;
  } else {
    // The table's item range runs to 10000 but the item ids end at 511.
    if (!IsItemId(v)) return false;
    rec.ItemCounts()[v] += 1;
    rec.ItemObtainedTotals()[v] += 1;
    AddToItemOrder(v);
  }
  // Runs after either kind of gift; the early returns skip it, so nothing is recomputed when
  // nothing was given.
  ComputeChestRate();
  return true;
}

void ResetChestTable() {
  for (auto& row : ChestTable) row.fill(0);
}
