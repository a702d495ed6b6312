// What the loading would have set up before the field runs, for tests and fuzz targets
// without the game's data: tables of sizes, angles and colours, and a field player whose
// box is 48 x 100 (48 x 50 once in the field).
#pragma once

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/resources.h"

inline void PrepareFieldTables() {
  InitColours();
  InitSinCosTables();
  for (auto& size : CollisionSizeTable) size = {64, 64};
  ActorCapacity = ActorTableSize;
  AnimFrame& player = AnimTable[ActorKind::Player][0][0][0];
  player.boxWidth = 48;
  player.boxHeight = 100;
  player.ticks = 8;
  player.frameCount = 1;
  player.life = 1;
}
