// The cost of one battle-like frame, from the clear to the present, with every slot of
// the actor pool live with attack shows: a summon's entrance, a beam and a curtain as a
// battle has them, and the rest of the pool full of their small pieces (afterimages,
// shots, sparks, petals, grains). The frame's budget is 2 ms.
#include <benchmark/benchmark.h>

#include <array>

#include "bench_demo_data.h"
#include "core/actor.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "world/effect_numbers.h"

namespace {

struct Piece {
  int number, mode, param2;
};

// One of each large show.
constexpr std::array<Piece, 4> LargeShows = {{{EffectSeventhSummon, 0, 0},
                                              {EffectWideBeam, 0, 0},
                                              {EffectCurtainFans, 1, 90},
                                              {EffectCurtainFans, 2, 85}}};

// The small pieces the shows are made of, in turn.
constexpr std::array<Piece, 24> SmallPieces = {{
    {EffectFallingSword, 1, 0},  {EffectWindBlade, 1, 0},     {EffectFallingStar, 1, 0},
    {EffectDarkness, 1, 0},      {EffectDustStorm, 2, 0},     {EffectCurtainFans, 3, 45},
    {EffectCurtainComets, 4, 0}, {EffectSwordRain, 2, 1},     {EffectSpearFromTheRight, 1, 0},
    {EffectRisingShard, 1, 0},   {EffectRushShow, 3, 0},      {EffectDarkOrbs, 1, 0},
    {EffectThrownAxe, 1, 90},    {EffectBlackGale, 1, 0},     {EffectLava, 2, 0},
    {EffectDollStream, 1, 0},    {EffectPoisonShots, 1, 200}, {EffectThirdEye, 2, 0},
    {EffectIcyOnslaught, 2, 0},  {EffectCapsule, 0, 0},       {EffectCherryPetal, 0, 0},
    {EffectNote, 0, 0},          {EffectIceShot, 0, 0},       {EffectThrownSpear, 0, 30},
}};

// Every free slot from 20 up gets a piece; the frame's own spawns then find the pool full.
void FillPool(unsigned& next) {
  constexpr int LargeEnd = FirstEffectSlot + static_cast<int>(LargeShows.size());
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    if (ActorTable[s].life != 0) continue;
    const Piece p = s < LargeEnd ? LargeShows[static_cast<std::size_t>(s - FirstEffectSlot)]
                                 : SmallPieces[next++ % SmallPieces.size()];
    const float x = 60.0f + static_cast<float>((s * 97) % 1160);
    const float y = 40.0f + static_cast<float>((s * 61) % 640);
    SpawnActor(s, ActorKind::Effect, x, y, p.number, 0, p.mode, p.param2, 10, 0);
  }
}

// An empty battle: the pool open to every slot and the camera at (0, 0).
void StartBattleWorld() {
  ResetAllActors();
  ActorCapacity = ActorTableSize;
  CurrentScene = SceneBattle;
  CameraX = CameraY = 0;
}

// One battle frame of the world and its drawing, from the clear to the present.
void RunBattleFrame() {
  ClearBackBuffer();
  DrawImage(0, 0, BattleBackgroundImages[0], 0);
  UpdateActors();
  for (int layer = -1; layer <= 2; ++layer) DrawActorsOfLayer(layer);
  PresentFrame();
}

void BM_BattleFrameFullOfAttackShows(benchmark::State& state) {
  if (!LoadDemoData()) {
    state.SkipWithError("no demo archive in the build folder");
    return;
  }
  StartBattleWorld();
  unsigned next = 0;
  long long live = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillPool(next);
    state.ResumeTiming();
    RunBattleFrame();
    state.PauseTiming();
    for (const Actor& a : ActorTable) live += a.life > 0;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["live_after_frame"] =
      frames > 0 ? static_cast<double>(live) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BattleFrameFullOfAttackShows)->Unit(benchmark::kMicrosecond);

// A battle frame while one whole show runs from its spawn to its end, spawned again as
// soon as nothing of it is left: the average over its course.
void BM_BattleFrameWithOneShow(benchmark::State& state) {
  if (!LoadDemoData()) {
    state.SkipWithError("no demo archive in the build folder");
    return;
  }
  const int number = static_cast<int>(state.range(0));
  StartBattleWorld();
  long long peak = 0;
  for (auto _ : state) {
    if (ActorHighWater <= FirstEffectSlot) {
      state.PauseTiming();
      ResetAllActors();
      SpawnActor(FirstEffectSlot, ActorKind::Effect, 900, 300, number, 0, 0, 0, 10, 0);
      state.ResumeTiming();
    }
    RunBattleFrame();
    if (ActorHighWater > peak) peak = ActorHighWater;
  }
  state.counters["peak_slots"] = static_cast<double>(peak);
}
BENCHMARK(BM_BattleFrameWithOneShow)
    ->Arg(EffectDustStorm)
    ->Arg(EffectDarkness)
    ->Arg(EffectCurtainFans)
    ->Arg(EffectRushShow)
    ->Arg(EffectBlackGale)
    ->Arg(EffectFirstSummon)
    ->Arg(EffectSixthSummon)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
