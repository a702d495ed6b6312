/*
 * Puts the world's field state back to its starting values: the save and exit latches, the
 * floor-exit timer, both chase counters and every effect name label. LastSaveFrame becomes -1, so
 * no save counts as made yet.
 */
#include "core/game_reset.h"
#include "world/effect_numbers.h"
#include "world/encounter_state.h"
#include "world/world_state.h"

void ResetWorldState() {
  SavePointLatch = 0;
  LastSaveFrame = -1;
  MapExitLatch = {};
  FloorExitTimer = 0;
  SymbolChaseFrames = 0;
  BossSymbolChaseFrames = 0;
  for (auto& label : EffectNameTable) label.fill(0);
}
