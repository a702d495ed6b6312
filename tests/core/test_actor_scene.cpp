// A small world from loose data files: the real loading, then frames of updates and
// layered drawing. Set VELMORA_ACTOR_SCENE_PNG to a path to keep the last frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "field/field_state.h"
#include "test_actor_support.h"

namespace {

using actortest::AnimRow;
using actortest::Pixel;

// 3 x 5 digit shapes, one row per string, '#' lit.
constexpr const char* DigitShapes[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

struct ActorScene : actortest::ScratchFolderTest {
  // A picture with a one-pixel dark outline and a light band whose place depends on `phase`,
  // so that frames of one animation differ.
  void WriteFigure(const std::string& rel, int w, int h, std::uint32_t colour, int phase) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, colour);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
          px[y * w + x] = 0x202020;
        else if ((y * 4 / h) == phase % 4)
          px[y * w + x] = 0xF0F0F0;
      }
    Write(rel, px, w, h);
  }
  void WriteDigit(const std::string& rel, int d) {
    const int w = 14, h = 22;
    std::vector<std::uint32_t> px(w * h, 0x000000);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int gx = (x - 1) / 4, gy = (y - 1) / 4;
        if (x >= 1 && y >= 1 && gx < 3 && gy < 5 && DigitShapes[d][gy][gx] == '#') px[y * w + x] = 0xFFE040;
      }
    Write(rel, px, w, h);
  }
  void Write(const std::string& rel, const std::vector<std::uint32_t>& px, int w, int h) {
    std::filesystem::create_directories((dir / rel).parent_path());
    ASSERT_TRUE(plat::WritePng((dir / rel).string(), px.data(), w, h));
  }

  void WriteData() {
    std::string player = "player\nlayer,ticks,...\n";
    for (int f = 0; f < 4; ++f) {
      player += AnimRow(-1, 6, 0, 0, 48, 96, 1);
      WriteFigure("img/player/player00_00_0" + std::to_string(f) + ".png", 48, 96, 0x3060C0, f);
    }
    WriteText("img/player/Player00Anime.csv", player);
    std::string effect = "effect\nheader\n";
    for (int f = 0; f < 3; ++f) {
      effect += AnimRow(0, 4);
      WriteFigure("img/effect/effect03_0" + std::to_string(f) + ".png", 24, 24, 0xD04040, f);
    }
    WriteText("img/effect/Effect03Anime.csv", effect);

    // Tile types: 0 grass, 1 water of three frames, 105 and 106 the chests.
    std::string blocks = "blocks\nheader\n0,1,0,0,0\n/\n";
    blocks += "0,8,0,0,0\n0,8,0,0,0\n0,8,0,0,0\n/\n";
    for (int t = 2; t < 105; ++t) blocks += "/\n";
    blocks += "0,1,0,0,0\n/\n0,1,0,0,0\n/\n";
    WriteText("img/block/BlockAnime.csv", blocks);
    WriteFigure("img/block/Block00_00.png", 64, 64, 0x40A040, 9);
    for (int f = 0; f < 3; ++f)
      WriteFigure("img/block/Block01_0" + std::to_string(f) + ".png", 64, 64, 0x3080D0, f);
    WriteFigure("img/block/Block105_00.png", 64, 64, 0x806020, 1);
    WriteFigure("img/block/Block106_00.png", 64, 64, 0xC0A040, 3);
    // The cast's tables are another part's business: present, and empty.
    WriteText("img/script/PlayerData.csv", "level table\n");
    WriteText("img/script/EnemyData.csv", "enemy table\n");
    for (int d = 0; d < 10; ++d) WriteDigit("img/num/00/0" + std::to_string(d) + ".png", d);
  }

  void DrawFrame() {
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, MakeColor(234, 234, 234), 1);
    UpdateActors();
    for (int layer = -21; layer <= 1; ++layer) {
      DrawBlockTilesOfLayer(layer);
      DrawActorsOfLayer(layer);
    }
    DrawNumberPopups();
    FrameCounter += 1;
  }
};

TEST_F(ActorScene, LooseDataAnimatesActorsAndTiles) {
  WriteData();
  LoadAllResources();
  ASSERT_EQ(AnimTable[ActorKind::Player][0][0][0].frameCount, 4);
  ASSERT_EQ(BlockAnimTable[1][0].frameCount, 3);
  ASSERT_GT(BlockAnimTable[106][0].image, 0);

  CurrentScene = SceneField;
  CurrentFloor = 1;
  CurrentRecord().ChestFlags()[10 + 1] = 1;  // floor 1's second chest is open
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool water = (x >= 8 && x <= 11) || y == 9;
      BlockTileTable[BlockTileCount++] = {x * 64.0f, y * 64.0f, water ? 1 : 0, 255, -21, 0, 0};
    }
  BlockTileTable[BlockTileCount++] = {192, 128, 105, 255, -20, 0, 0};
  BlockTileTable[BlockTileCount++] = {320, 128, 105, 255, -20, 0, 0};

  ASSERT_EQ(SpawnActor(0, ActorKind::Player, 640, 360, 0, 0, 0, 0, 0, 1), 0);
  for (int i = 0; i < 12; ++i) {
    const int s =
        SpawnActor(20, ActorKind::Effect, 900.0f + 20 * (i % 4), 150.0f + 60 * (i / 4), 89, 3, 0, 0, 0, 1);
    SetActorVelocityByAngle(i * 30, s, 1.5f);
  }
  const int popup = SpawnActor(20, ActorKind::Effect, 640, 250, 0, 4, 1234, 0, 0, 0);
  ASSERT_GT(popup, 0);
  ActorTable[popup].frozen = 1;  // a damage number hops; held still, its digits stay where they are checked

  std::vector<std::uint32_t> playerBand, water;
  for (int frame = 0; frame < 40; ++frame) {
    DrawFrame();
    playerBand.push_back(Pixel(640, 360 - 48 + 12));  // the top quarter of the figure
    water.push_back(Pixel(8 * 64 + 32, 12));
  }
  // The figure's light band moves down a quarter every 6 ticks; the water every 8.
  EXPECT_NE(playerBand[2], playerBand[10]);
  EXPECT_EQ(playerBand[2], playerBand[2 + 24]);  // four frames of six ticks
  EXPECT_NE(water[1], water[20]);
  EXPECT_EQ(BlockTileTable[BlockTileCount - 1].type, 106);
  EXPECT_EQ(BlockTileTable[BlockTileCount - 2].type, 105);
  EXPECT_EQ(Pixel(640 + 36 - 18 * 3 + 1 + 4, 250 - 15 + 1 + 2), 0xFFE040u);  // the "1" of 1234
  for (const std::string& line : plat::DebugOverlayLines()) ADD_FAILURE() << line;

  if (const char* keep = std::getenv("VELMORA_ACTOR_SCENE_PNG")) {
    EXPECT_TRUE(plat::WriteFramebufferPng(keep));
  }
}

}  // namespace
