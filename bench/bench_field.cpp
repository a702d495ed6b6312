// The cost of one field frame, world update and drawing, on the demo floors: the player
// walks to and fro around the floor's start with everything the floor holds running.
// The frame's budget for this is 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bench_demo_data.h"
#include "core/actor.h"
#include "core/block_tables.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

namespace {

void EnterFloor(int floor) {
  ResetSaveSlot(0);
  CurrentSlot = 0;
  SaveSlots[0].inUse() = 1;
  SaveSlots[0].EventFlags()[5] = 1;
  CurrentScene = SceneField;
  CurrentFloor = -1;
  LoadFieldBlock(floor, 0);
  FieldFrame = 1;
}

bool EnterFloorToMeasure(benchmark::State& state, int floor) {
  if (!LoadDemoData()) {
    state.SkipWithError("no demo archive in the build folder");
    return false;
  }
  EnterFloor(floor);
  UpdateActorHighWater();
  if (CurrentFloor != floor || BlockTileCount == 0 || ActorHighWater == 0) {
    state.SkipWithError("the floor came up empty");
    return false;
  }
  return true;
}

// The field scene alone: its update and drawing.
void BM_FieldFrame(benchmark::State& state) {
  const int floor = static_cast<int>(state.range(0));
  if (!EnterFloorToMeasure(state, floor)) return;
  long long frame = 0;
  for (auto _ : state) {
    // Ten frames each way keeps the player near its start, clear of the exits.
    LogicalButtons.fill(0);
    LogicalButtons[(frame / 10) % 2 == 0 ? ButtonLeft : ButtonRight] = static_cast<int>(frame % 10) + 1;
    RunFieldScene();
    UpdateScreenFade();
    FrameCounter += 1;
    ++frame;
    if (CurrentFloor != floor) {
      state.SkipWithError("the player left the floor");
      break;
    }
  }
  state.counters["actors"] = ActorHighWater;
  state.counters["tiles"] = BlockTileCount;
}
BENCHMARK(BM_FieldFrame)->DenseRange(0, 13)->DenseRange(20, 24)->Unit(benchmark::kMicrosecond);

// A whole field frame as the main loop runs it headless: the clear, the grey fill, the
// scene, the fade, the banner, the rate readout and the present.
void BM_FieldWholeFrame(benchmark::State& state) {
  const int floor = static_cast<int>(state.range(0));
  if (!EnterFloorToMeasure(state, floor)) return;
  long long frame = 0;
  for (auto _ : state) {
    plat::SetHeldKeysForTest({(frame / 10) % 2 == 0 ? 203 : 205});  // left, right
    if (!RunOneFrame()) {
      state.SkipWithError("the loop stopped");
      break;
    }
    ++frame;
    if (CurrentFloor != floor || CurrentScene != SceneField) {
      state.SkipWithError("the player left the floor");
      break;
    }
  }
  state.counters["actors"] = ActorHighWater;
}
BENCHMARK(BM_FieldWholeFrame)->DenseRange(0, 13)->DenseRange(20, 24)->Unit(benchmark::kMicrosecond);

}  // namespace
