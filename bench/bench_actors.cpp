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
#include "platform/platform.h"
#include "platform/test_seams.h"

namespace {

constexpr int LowestLayer = -21;
constexpr int HighestLayer = 1;
constexpr int StillEffect = 89;  // an effect with no routine of its own

int MakePicture(const std::string& dir, const char* name, int w, int h, std::uint32_t colour) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, colour);
  for (int y = 0; y < h; ++y) px[static_cast<std::size_t>(y) * w + y % w] = 0xFFFFFF;
  const std::string path = dir + "/" + name;
  plat::WritePng(path, px.data(), w, h);
  return LoadImageFile(path.c_str(), 0);
}

// A full pool over a screen of tiles; the same world for every benchmark.
void BuildWorld() {
  static bool built = false;
  if (built) return;
  built = true;
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  InitPlatform();
  InitSinCosTables();
  CurrentScene = SceneField;

  const std::string dir = std::filesystem::temp_directory_path() / "velmora-bench-actors";
  std::filesystem::create_directories(dir);
  char name[32];
  for (int set = 0; set < 8; ++set) {
    for (int f = 0; f < 4; ++f) {
      std::snprintf(name, sizeof name, "e%d_%d.png", set, f);
      AnimFrame& frame = AnimTable[ActorKind::Effect][set][0][f];
      frame.image = MakePicture(dir, name, 32, 32, 0x203040u * (set + 1) + 0x101010u * f);
      frame.ticks = 3 + set % 3;
      frame.layer = LowestLayer + set * 3;
    }
    AnimTable[ActorKind::Effect][set][0][0].frameCount = 4;
  }
  for (int f = 0; f < 4; ++f) {
    std::snprintf(name, sizeof name, "p_%d.png", f);
    AnimFrame& frame = AnimTable[ActorKind::Player][0][0][f];
    frame.image = MakePicture(dir, name, 48, 96, 0xC08040u);
    frame.ticks = 8;
    frame.layer = -1;
    frame.life = 1;
    frame.boxWidth = 48;
    frame.boxHeight = 96;
  }
  AnimTable[ActorKind::Player][0][0][0].frameCount = 4;

  for (int type = 0; type < 4; ++type) {
    for (int f = 0; f < 3; ++f) {
      std::snprintf(name, sizeof name, "b%d_%d.png", type, f);
      BlockAnimFrame& frame = BlockAnimTable[type][f];
      frame.image = MakePicture(dir, name, 64, 64, 0x305020u + 0x202020u * static_cast<unsigned>(f));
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
}

void DrawWorld() {
  for (int layer = LowestLayer; layer <= HighestLayer; ++layer) {
    DrawBlockTilesOfLayer(layer);
    DrawActorsOfLayer(layer);
  }
  DrawNumberPopups();
}

void StepPlayer(int i) {
  ActorTable[0].velocityX = (i & 1) ? 2.0f : -2.0f;
  ActorTable[0].velocityY = (i & 2) ? 1.0f : -1.0f;
}

void BM_UpdateActorsFullPool(benchmark::State& state) {
  BuildWorld();
  int i = 0;
  for (auto _ : state) {
    StepPlayer(i++);
    UpdateActors();
  }
  state.counters["live"] = ActorHighWater;
}
BENCHMARK(BM_UpdateActorsFullPool)->Unit(benchmark::kMicrosecond);

void BM_DrawLayersFullPool(benchmark::State& state) {
  BuildWorld();
  for (auto _ : state) {
    DrawWorld();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawLayersFullPool)->Unit(benchmark::kMicrosecond);

// The same passes with every picture taken away: what the layer walk, the animation
// stepping and the draw state cost on their own, without the pixels.
void BM_DrawLayersFullPoolWithoutPictures(benchmark::State& state) {
  BuildWorld();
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
  BuildWorld();
  int i = 0;
  for (auto _ : state) {
    StepPlayer(i++);
    UpdateActors();
    DrawWorld();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WorldFrameFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace
