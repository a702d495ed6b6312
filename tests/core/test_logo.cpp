#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/logo.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "test_save_support.h"

namespace {

using Logo = SaveFolderTest;

TEST_F(Logo, LettersEverySixFramesThenLoadingInFrame84ThenTheTitle) {
  CurrentScene = SceneLogo;
  for (int frame = 0; frame < 84; ++frame) {
    ASSERT_EQ(FrameCounter, frame);
    ASSERT_TRUE(RunOneFrame());
    ASSERT_EQ(CurrentScene, SceneLogo) << frame;
    ASSERT_EQ(LogoLetterCount, std::min(frame / 6, 13)) << frame;
    ASSERT_EQ(LoadingQuoteCharacter, -1) << frame;  // nothing loaded yet
  }
  // The first frame read (and on this first start, wrote) the save files.
  EXPECT_TRUE(std::filesystem::exists(saveData / "ButtonConfig.dat"));
  EXPECT_TRUE(std::filesystem::exists(saveData / "Common.dat"));
  EXPECT_TRUE(std::filesystem::exists(saveData / "Trophy.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(gameFolder / "SaveData.lnk"));

  ASSERT_EQ(FrameCounter, 84);
  ASSERT_TRUE(RunOneFrame());
  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_EQ(LogoLetterCount, 0);
  EXPECT_NE(LoadingQuoteCharacter, -1);  // the loading presented its frames
  EXPECT_EQ(LoadingFrameCount, 0);       // and set its counter back
  EXPECT_EQ(FrameCounter, 85);
}

TEST_F(Logo, SavedSettingsAreReadInTheFirstFrame) {
  WriteBytes(saveData / "Common.dat", WordsToBytes({40, 60, 2, 1}));
  CurrentScene = SceneLogo;
  ASSERT_TRUE(RunOneFrame());
  EXPECT_EQ(CommonData.soundVolume, 60);
  EXPECT_EQ(CommonData.fullScreen, 1);
  EXPECT_TRUE(LogoFirstFrameDone);
  EXPECT_EQ(ReadBytes(saveData / "Common.dat"), WordsToBytes({40, 60, 2, 1}));
}

int LitPixels(int x1, int y1, int x2, int y2) {
  const std::uint32_t* fb = plat::Framebuffer();
  int lit = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) lit += (fb[y * plat::ScreenWidth + x] & 0xFFFFFF) != 0;
  return lit;
}

TEST_F(Logo, LoadingFramesCountUpAndShowTheQuoteFromTheFourth) {
  CreateFonts();
  InitColours();
  for (int n = 1; n <= 5; ++n) {
    DrawLoadingScreen();
    EXPECT_EQ(LoadingFrameCount, n);
    EXPECT_GT(LitPixels(1020, 680, 1280, 720), 0) << n;  // the counter caption
    if (n <= 3) {
      EXPECT_EQ(LitPixels(150, 600, 1280, 660), 0) << n;
    } else {
      EXPECT_GT(LitPixels(150, 600, 1280, 660), 0) << n;
    }
  }
  const int chosen = LoadingQuoteCharacter;
  EXPECT_GE(chosen, 0);
  EXPECT_LE(chosen, 7);
  DrawLoadingScreen();
  EXPECT_EQ(LoadingQuoteCharacter, chosen);  // one character for the whole loading
}

// Letter 13 wipes in 100 rows high, but the loading frames show the finished logo, so a
// taller last letter is drawn whole there.
TEST_F(Logo, LoadingFramesShowTheLastLetterWhole) {
  std::filesystem::create_directories(gameFolder / "img" / "cp");
  for (int k = 1; k <= 13; ++k) {
    const int width = k == 13 ? 40 : 8;
    const int height = k == 13 ? 150 : 8;
    const std::vector<std::uint32_t> white(static_cast<std::size_t>(width * height), 0xFFFFFFFFu);
    char name[40];
    std::snprintf(name, sizeof name, "ZezozivLogo_%02d.png", k);
    ASSERT_TRUE(plat::WritePng((gameFolder / "img" / "cp" / name).string(), white.data(), width, height));
  }
  LoadLogoLetters();
  const int x13 = LogoLetterX[12] - 290;  // letter 13 stands at (x - 290, 400)
  ASSERT_EQ(x13, 310 + 12 * 8 - 290);

  DrawLoadingScreen();
  EXPECT_EQ(LitPixels(x13, 400, x13 + 40, 550), 40 * 150);

  // In the logo itself the wipe keeps to the top 100 rows.
  LogoLetterCount = 13;
  LogoLastLetterFrame = FrameCounter - 3;
  LogoFirstFrameDone = true;
  RunLogoScene();
  EXPECT_EQ(LitPixels(x13, 400, x13 + 40, 500), 40 * 100);
  EXPECT_EQ(LitPixels(x13, 500, x13 + 40, 550), 0);
}

}  // namespace
