// libFuzzer target, built once per floor file (FLOOR_FILE is "Pos", "Col" or "Ene"):
// the first byte picks the floor, the second the way in and a few story flags, the rest
// is that floor file. The other two files hold a small walled room; the floor is then
// entered as from the title and the field runs for a few frames, drawing included.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/save_record.h"
#include "field/floor_state.h"
#include "fuzz/fuzz_support.h"
#include "support/field_tables.h"

#ifndef FLOOR_FILE
#error "FLOOR_FILE names the floor file this target feeds"
#endif

namespace {

constexpr const auto& Floors = KnownFloors;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int floor = Floors[data[0] % Floors.size()];
  const int entry = data[1] & 1;
  fuzz::StartGame(fuzz::Scope::Game);
  PrepareFieldTables();
  ResetSaveSlot(0);
  SaveRowSpan flags = CurrentRecord().EventFlags();
  for (int f = 0; f < 5; ++f) flags[f] = (data[1] >> (f + 1)) & 1;
  flags[5] = 1;  // the hub's introduction seen
  CurrentRecord().cleared() = data[1] >> 7;

  fuzz::ServeRoomFloor(floor, entry);
  fuzz::ServeFile(fuzz::FloorPath(floor, FLOOR_FILE), data + 2, size - 2);
  fuzz::RunField(floor, entry, 4);
  fuzz::EndGame();
  return 0;
}
