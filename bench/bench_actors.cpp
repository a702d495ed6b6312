// The cost of the world in one frame with the pool full: every slot live and drawn,
// over a screen of animated map tiles, drawn layer by layer as the field draws them.
// The frame's budget for this is 2 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

namespace {

constexpr int LowestLayer = -21;
constexpr int HighestLayer = 1;
constexpr int StillEffect = 89;  // an effect with no routine of its own

// Opaque tiles; actors as the game's are: a translucent body with a clear border, so
// the pool really blends.
int MakePicture(int w, int h, std::uint32_t colour, bool translucent) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0xFF000000u | colour);
  for (int y = 0; y < h; ++y) {
    px[static_cast<std::size_t>(y) * w + y % w] = 0xFFFFFFFFu;
    if (!translucent) continue;
    for (int x = 0; x < w; ++x) {
      const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
      px[static_cast<std::size_t>(y) * w + x] = border ? 0u : (0xC0000000u | colour);
    }
  }
  return plat::AddImage(w, h, std::move(px));
}

// A full pool over a screen of tiles, built again for every benchmark: any benchmark
// that resets the game leaves nothing of it behind.
bool BuildWorld(benchmark::State& state) {
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  InitPlatform();
  InitSinCosTables();
  CurrentScene = SceneField;

  for (int set = 0; set < 8; ++set) {
    for (int f = 0; f < 4; ++f) {
      AnimFrame& frame = AnimTable[ActorKind::Effect][set][0][f];
      frame.image = MakePicture(32, 32, 0x203040u * (set + 1) + 0x101010u * f, true);
      frame.ticks = 3 + set % 3;
      frame.layer = LowestLayer + set * 3;
    }
    AnimTable[ActorKind::Effect][set][0][0].frameCount = 4;
  }
  for (int f = 0; f < 4; ++f) {
    AnimFrame& frame = AnimTable[ActorKind::Player][0][0][f];
    frame.image = MakePicture(48, 96, 0xC08040u, true);
    frame.ticks = 8;
    frame.layer = -1;
    frame.life = 1;
    frame.boxWidth = 48;
    frame.boxHeight = 96;
  }
  AnimTable[ActorKind::Player][0][0][0].frameCount = 4;

  for (int type = 0; type < 4; ++type) {
    for (int f = 0; f < 3; ++f) {
      BlockAnimFrame& frame = BlockAnimTable[type][f];
      frame.image = MakePicture(64, 64, 0x305020u + 0x202020u * static_cast<unsigned>(f), false);
      frame.ticks = 10;
      frame.imageWidth = frame.imageHeight = 64;
    }
    BlockAnimTable[type][0].frameCount = 3;
  }
  BlockTileCount = 0;
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 22; ++x) {
      BlockTileTable[BlockTileCount++] = {
          x * 64.0f - 64, y * 64.0f, (x + y) % 4, 255, (x * y) % 2 == 0 ? LowestLayer : -20, 0, 0};
    }
  }
  // Walls around the player's patch, as a floor has them.
  for (int i = 0; i < 300; ++i) {
    BlockCollisionTable[BlockCollisionCount++] = {i * 64.0f, 0, i * 64.0f + 63, 63, CollisionSolid};
  }

  SpawnActor(0, ActorKind::Player, 640, 360, 0, 0, 0, 0, 0, 1);
  for (int s = 1; s < ActorTableSize; ++s) {
    const int slot = SpawnActor(s < FirstEffectSlot ? FirstEffectSlot : s, ActorKind::Effect,
                                static_cast<float>((s * 37) % 1280), static_cast<float>((s * 53) % 720),
                                StillEffect, s % 8, 0, 0, 0, 1);
    if (slot < 0) break;
  }
  for (int s = 1; s < FirstEffectSlot; ++s) {  // the party's slots hold figures too
    ActorTable[s] = ActorTable[0];
    ActorTable[s].centerX = 100.0f + 50 * s;
  }
  UpdateActorHighWater();
  const plat::ImageRecord* body = plat::FindImage(AnimTable[ActorKind::Effect][0][0][0].image);
  if (ActorHighWater < ActorTableSize - 1 || BlockTileCount == 0 || body == nullptr || body->opaque) {
    state.SkipWithError("the world is not the full translucent pool it should be");
    return false;
  }
  return true;
}

void DrawWorld() {
  DrawWorldLayers(LowestLayer, HighestLayer, nullptr);
  DrawNumberPopups();
}

void StepPlayer(int i) {
  ActorTable[0].velocityX = (i & 1) ? 2.0f : -2.0f;
  ActorTable[0].velocityY = (i & 2) ? 1.0f : -1.0f;
}

void BM_UpdateActorsFullPool(benchmark::State& state) {
  if (!BuildWorld(state)) return;
  int i = 0;
  for (auto _ : state) {
    StepPlayer(i++);
    UpdateActors();
  }
  state.counters["live"] = ActorHighWater;
}
BENCHMARK(BM_UpdateActorsFullPool)->Unit(benchmark::kMicrosecond);

void BM_DrawLayersFullPool(benchmark::State& state) {
  if (!BuildWorld(state)) return;
  for (auto _ : state) {
    DrawWorld();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawLayersFullPool)->Unit(benchmark::kMicrosecond);

// The same passes with every picture taken away: what the layer walk, the animation
// stepping and the draw state cost on their own, without the pixels.
void BM_DrawLayersFullPoolWithoutPictures(benchmark::State& state) {
  if (!BuildWorld(state)) return;
  const auto saved = std::make_unique<AnimTableType>(AnimTable);
  const auto savedBlocks = std::make_unique<decltype(BlockAnimTable)>(BlockAnimTable);
  for (auto& kind : AnimTable)
    for (auto& number : kind)
      for (auto& motion : number)
        for (AnimFrame& f : motion) f.image = -1;
  for (auto& type : BlockAnimTable)
    for (BlockAnimFrame& f : type) f.image = -1;
  for (auto _ : state) {
    DrawWorld();
    benchmark::ClobberMemory();
  }
  AnimTable = *saved;
  BlockAnimTable = *savedBlocks;
}
BENCHMARK(BM_DrawLayersFullPoolWithoutPictures)->Unit(benchmark::kMicrosecond);

// What a frame of the field spends on its world: the update, then every layer.
void BM_WorldFrameFullPool(benchmark::State& state) {
  if (!BuildWorld(state)) return;
  int i = 0;
  for (auto _ : state) {
    StepPlayer(i++);
    UpdateActors();
    DrawWorld();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WorldFrameFullPool)->Unit(benchmark::kMicrosecond);

// A whole frame with the pool full, clear to present, as the main loop runs it headless.
void BM_WholeFrameFullPool(benchmark::State& state) {
  if (!BuildWorld(state)) return;
  int i = 0;
  for (auto _ : state) {
    ClearBackBuffer();
    DrawRect(0, 0, 1280, 720, MakeColor(234, 234, 234), 1);
    DrawRect(0, 0, 1280, 720, MakeColor(0, 0, 0), 1);
    StepPlayer(i++);
    UpdateActors();
    DrawWorld();
    PresentFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeFrameFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace
