#include <gtest/gtest.h>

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

}  // namespace
