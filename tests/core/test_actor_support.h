// A headless platform in a scratch working folder, with helpers to lay down loose
// data files (tables and pictures) the way the game finds them under img/.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/game_reset.h"
#include "core/resources.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/headless.h"

namespace actortest {

struct ScratchFolderTest : ::testing::Test {
  std::filesystem::path oldDir;
  std::filesystem::path dir;

  // The game starts in its folder, as the program does: its Log.txt is begun there.
  void SetUp() override {
    oldDir = std::filesystem::current_path();
    char pattern[] = "/tmp/velmora-actors-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
    StartHeadlessGame();
  }
  void TearDown() override {
    std::filesystem::current_path(oldDir);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ShutdownPlatform();
  }

  void WriteText(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  // A w x h picture of one opaque colour (0x00RRGGBB).
  void WritePicture(const std::string& rel, int w, int h, std::uint32_t colour) {
    std::filesystem::create_directories((dir / rel).parent_path());
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, colour | 0xFF000000u);
    ASSERT_TRUE(plat::WritePng((dir / rel).string(), px.data(), w, h));
  }
};

// One row of an animation table: 18 cells, the used ones named.
inline std::string AnimRow(int layer, int ticks, int offX = 0, int offY = 0, int boxW = 0, int boxH = 0,
                           int life = 0) {
  char line[160];
  std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,0,0,%d,0,0,0.5,0,0,0,0,0,0\n", layer, ticks, offX, offY,
                boxW, boxH, life);
  return line;
}

inline std::uint32_t Pixel(int x, int y) {
  return plat::Framebuffer()[y * plat::ScreenWidth + x] & 0xFFFFFFu;
}

// Writes one frame directly into the animation table, as the loading would.
inline void SetFrame(int kind, int number, int motion, int frame, int image, int ticks, int layer = 0,
                     int count = -1) {
  AnimFrame& f = AnimTable[kind][number][motion][frame];
  f.image = image;
  f.ticks = ticks;
  f.layer = layer;
  if (count >= 0) AnimTable[kind][number][motion][0].frameCount = count;
}

}  // namespace actortest
