// One battle frame, from the clear to the present, with every slot of the pool live with
// the battle's spells, particles and marks running their own routines: the frame's budget
// is 2 ms. The pool is topped up between frames (outside the timing) as effects end.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

// Children and particles that run for a while on their own: (number, mode, param2).
struct Kind {
  int number, mode, param2;
};
constexpr std::array<Kind, 14> Mix{{{11, 2, 1},
                                    {11, 3, 0},
                                    {12, 1, 0},
                                    {22, 0, 0},
                                    {27, 1, 0},
                                    {106, 0, 0},
                                    {8, 0, 0},
                                    {6, 2, 0},
                                    {40, 0, 0},
                                    {32, 1, 3},
                                    {10, 2, 4},
                                    {73, 1, 0},
                                    {87, 1, 2},
                                    {15, 0, 0}}};

// Built again for every benchmark: any benchmark that resets the game leaves nothing of it.
void BuildBattle() {
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  InitPlatform();
  InitSinCosTables();
  CurrentScene = SceneBattle;
  CameraX = CameraY = 0;
  ActorCapacity = ActorTableSize;
  for (int set = 1; set < AnimNumbers; ++set) {
    std::vector<std::uint32_t> px(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) px[i] = 0xC0000000u | (0x10305u * static_cast<unsigned>(set + i % 7));
    const int image = plat::AddImage(32, 32, std::move(px));
    AnimMotion& m = *FindAnimMotionForWrite(ActorKind::Effect, set, 0);
    for (int f = 0; f < 2; ++f) m[f] = AnimFrame{1, image, 3, 0, 0, 0, 32, 32, 0, 0, 0};
    m[0].frameCount = 2;
  }
}

void TopUpPool(int round) {
  int k = round;
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    if (ActorTable[s].life != 0) continue;
    const Kind& kind = Mix[static_cast<std::size_t>(k++) % Mix.size()];
    SpawnActor(s, ActorKind::Effect, static_cast<float>(100 + (s * 37) % 1080),
               static_cast<float>(80 + (s * 53) % 560), kind.number, 0, kind.mode, kind.param2, 0, 0);
  }
}

// The pool really full of pictures that blend, or a reason why not.
bool FullPoolOfPictures(benchmark::State& state) {
  TopUpPool(0);
  UpdateActorHighWater();
  const plat::ImageRecord* body = plat::FindImage(AnimTable[ActorKind::Effect][1][0][0].image);
  if (ActorHighWater < ActorTableSize || body == nullptr || body->opaque) {
    state.SkipWithError("the pool is not full of translucent pictures");
    return false;
  }
  return true;
}

void BM_BattleFrameFullOfEffects(benchmark::State& state) {
  BuildBattle();
  if (!FullPoolOfPictures(state)) return;
  int round = 0;
  int live = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TopUpPool(round++);
    state.ResumeTiming();
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, MakeColor(0, 0, 0), 1);
    UpdateActors();
    for (int layer = -1; layer <= 2; ++layer) DrawActorsOfLayer(layer);
    DrawNumberPopups();
    PresentFrame();
    live = ActorHighWater;
  }
  state.counters["high_water"] = live;
}
BENCHMARK(BM_BattleFrameFullOfEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The routines alone, without the drawing: the effects' own share of the frame.
void BM_BattleEffectRoutinesFullPool(benchmark::State& state) {
  BuildBattle();
  if (!FullPoolOfPictures(state)) return;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TopUpPool(round++);
    state.ResumeTiming();
    UpdateActors();
  }
}
BENCHMARK(BM_BattleEffectRoutinesFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace
