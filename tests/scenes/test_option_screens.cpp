#include <array>
#include <cstring>
#include <vector>

#include "core/trophy.h"
#include "scene_test_support.h"
#include "scenes/option_screens.h"
#include "scenes/title.h"

namespace {

struct OptionScreensTest : SceneTest {
  void SetUp() override {
    SceneTest::SetUp();
    ResetTitleState();
    ResetOptionScreensState();
    CurrentScene = SceneTitle;
  }

  // One frame with a button held for `held` frames so far (its counter reads `held`).
  void FrameHeld(LogicalButton button, int held) {
    LogicalButtons.fill(0);
    LogicalButtons[button] = held;
    RunSceneFunction(CurrentScene);
    UpdateScreenFade();
    FrameCounter += 1;
  }

  // One frame with a key freshly pressed on the keyboard.
  void KeyFrame(int code) {
    KeyCounters.fill(0);
    if (code >= 0) KeyCounters[code] = 1;
    Frame();
    KeyCounters.fill(0);
  }

  static std::vector<std::int32_t> Words(const std::string& path) {
    std::vector<char> bytes = FileBytes(path);
    std::vector<std::int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
  }
};

TEST_F(OptionScreensTest, OptionsMenuLeadsToEachScreenAndBack) {
  struct Case {
    int cursor;
    LogicalButton button;
    int state;
    int newCursor;
  };
  const Case cases[] = {
      {0, ButtonDecide, TitleVolume, 0},     {1, ButtonDecide, TitleButtonConfigMenu, 0},
      {2, ButtonDecide, TitleScreenMode, 0}, {3, ButtonDecide, TitleMenu, 3},
      {1, ButtonCancel, TitleMenu, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    TitleState = TitleOptions;
    TitleCursor = c.cursor;
    Frame({c.button});
    EXPECT_EQ(TitleState, c.state);
    EXPECT_EQ(TitleCursor, c.newCursor);
  }
  // The cursor stops at both ends.
  TitleState = TitleOptions;
  TitleCursor = 3;
  Frame({ButtonDown});
  EXPECT_EQ(TitleCursor, 3);
  TitleCursor = 0;
  Frame({ButtonUp});
  EXPECT_EQ(TitleCursor, 0);
}

TEST_F(OptionScreensTest, VolumeHeldDownReachesZeroOnTheRepeatScheduleAndIsWrittenOnLeaving) {
  CommonData.musicVolume = 100;
  SaveCommonData();
  const std::vector<char> before = FileBytes(SaveFilePath("Common.dat"));
  TitleState = TitleVolume;
  Frame();                // first frame of the screen
  Frame({ButtonDecide});  // row 0: edit the music volume
  ASSERT_EQ(VolumeEditMode, 1);

  // A fresh press acts, then every third frame from the 33rd: 99 more steps.
  int held = 1;
  for (; CommonData.musicVolume > 0 && held < 1000; ++held) FrameHeld(ButtonLeft, held);
  EXPECT_EQ(held - 1, 33 + 3 * 98);
  FrameHeld(ButtonLeft, 1);
  EXPECT_EQ(CommonData.musicVolume, 0);
  FrameHeld(ButtonRight, 1);
  EXPECT_EQ(CommonData.musicVolume, 1);
  EXPECT_EQ(FileBytes(SaveFilePath("Common.dat")), before);  // nothing written while editing

  Frame({ButtonCancel});  // back to choosing a row
  EXPECT_EQ(VolumeEditMode, 0);
  Frame({ButtonCancel});  // leave
  EXPECT_EQ(TitleState, TitleOptions);
  EXPECT_EQ(VolumeScreenStarted, 0);
  EXPECT_EQ(Words(SaveFilePath("Common.dat"))[0], 1);
}

TEST_F(OptionScreensTest, KeyboardConfigTakesTwelveDistinctKeysWithGapsUndoAndEscape) {
  const std::array<std::int32_t, 32> oldKeys = KeyBindings;
  TitleState = TitleButtonConfig;
  ButtonConfigKeyboard = 1;
  Frame();  // first frame: no input taken
  ASSERT_EQ(ButtonConfigStarted, 1);

  // Within ten frames of the start nothing is taken.
  KeyFrame(16);
  EXPECT_EQ(AssignedCount, 0);
  Frames(10);
  KeyFrame(16);  // Q
  EXPECT_EQ(AssignedCount, 1);
  Frames(11);
  KeyFrame(16);  // the same key again is refused
  EXPECT_EQ(AssignedCount, 1);
  KeyFrame(14);  // BackSpace undoes the last one
  EXPECT_EQ(AssignedCount, 0);
  KeyFrame(156);  // never bound
  EXPECT_EQ(AssignedCount, 0);
  KeyFrame(1);  // Escape leaves with the bindings as they were
  EXPECT_EQ(TitleState, TitleButtonConfigMenu);
  EXPECT_EQ(KeyBindings, oldKeys);

  // Twelve keys, each more than ten frames after the last, replace the bindings.
  TitleState = TitleButtonConfig;
  Frame();
  const std::array<int, 12> codes = {17, 31, 30, 32, 36, 37, 38, 18, 16, 19, 2, 3};
  for (int code : codes) {
    Frames(11);
    KeyFrame(code);
  }
  EXPECT_EQ(TitleState, TitleButtonConfigMenu);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(KeyBindings[k], codes[k]);
  // The new key now decides, and the old one no longer does.
  KeyCounters.fill(0);
  KeyCounters[codes[ButtonDecide]] = 1;
  MapInputToButtons();
  EXPECT_EQ(LogicalButtons[ButtonDecide], 1);
  KeyCounters.fill(0);
  KeyCounters[DefaultKeyBindings[ButtonDecide]] = 1;
  MapInputToButtons();
  EXPECT_EQ(LogicalButtons[ButtonDecide], 0);
  KeyCounters.fill(0);
  // Leaving the configuration menu writes both files; key codes are words 32..43.
  Frame({ButtonCancel});
  EXPECT_EQ(TitleState, TitleOptions);
  std::vector<std::int32_t> words = Words(SaveFilePath("ButtonConfig.dat"));
  ASSERT_EQ(words.size(), 64u);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(words[32 + k], codes[k]);
}

TEST_F(OptionScreensTest, PadConfigTakesOnlyOneCountedBitFromAPadThatIsThere) {
  TitleState = TitleButtonConfig;
  ButtonConfigKeyboard = 0;
  Frame();
  Frames(11);
  ActivePad = -1;
  plat::SetPadBitsForTest(1, 1u << 4);
  Frame();
  EXPECT_EQ(AssignedCount, 0);  // no pad chosen yet: nothing to read

  ActivePad = 1;
  plat::SetPadBitsForTest(1, (1u << 4) | (1u << 5));
  Frame();
  EXPECT_EQ(AssignedCount, 0);  // two buttons at once
  plat::SetPadBitsForTest(1, 1u << 20);
  Frame();
  EXPECT_EQ(AssignedCount, 0);  // a bit the input never reads
  plat::SetPadBitsForTest(1, 1u << 4);
  Frame();
  EXPECT_EQ(AssignedCount, 1);
  EXPECT_EQ(PendingBindings[0], 4);
  plat::SetPadBitsForTest(1, 0);
}

TEST_F(OptionScreensTest, ScreenModeQuitsOnlyForTheOtherMode) {
  CommonData.fullScreen = 0;
  SaveCommonData();
  const std::vector<char> before = FileBytes(SaveFilePath("Common.dat"));
  TitleState = TitleScreenMode;
  TitleCursor = 0;
  Frame({ButtonDecide});  // the mode in use: refused
  EXPECT_EQ(QuitRequest, 0);
  EXPECT_EQ(FileBytes(SaveFilePath("Common.dat")), before);

  Frame({ButtonRight});
  EXPECT_EQ(TitleCursor, 1);
  Frame({ButtonDecide});
  EXPECT_EQ(QuitRequest, 1);
  EXPECT_EQ(CommonData.fullScreen, 1);
  EXPECT_EQ(Words(SaveFilePath("Common.dat"))[3], 1);
  QuitRequest = 0;
}

TEST_F(OptionScreensTest, QuitScreenPicksOneLineAndEndsAfterItsCurtain) {
  TitleState = TitleQuit;
  TitleFrame = 0;
  Frame();
  int line = QuitLine;
  EXPECT_GE(line, 0);
  EXPECT_LT(line, FarewellLineCount);
  Frames(119);
  EXPECT_EQ(QuitRequest, 0);
  EXPECT_EQ(QuitLine, line);
  Frame();
  EXPECT_EQ(QuitRequest, 1);
  QuitRequest = 0;
}

TEST_F(OptionScreensTest, TrophyCursorWrapsOnAFreshPressOnlyAndPicturesOpenForHeldTrophies) {
  TitleState = TitleTrophyList;
  TitleCursor = 0;
  FrameHeld(ButtonUp, 21);  // a held repeat stops at the top (21 is no repeat frame anyway)
  FrameHeld(ButtonUp, 24);
  EXPECT_EQ(TitleCursor, 0);
  FrameHeld(ButtonUp, 1);  // a fresh press wraps
  EXPECT_EQ(TitleCursor, 9);
  FrameHeld(ButtonDown, 24);
  EXPECT_EQ(TitleCursor, 9);
  FrameHeld(ButtonDown, 1);
  EXPECT_EQ(TitleCursor, 0);
  FrameHeld(ButtonDown, 24);
  EXPECT_EQ(TitleCursor, 1);

  TrophyData.fill(0);
  TrophyData[1] = 1;
  Frame({ButtonDecide});
  EXPECT_EQ(TrophyPictureOpen, 1);
  Frame({ButtonCancel});  // closes the picture, stays on the list
  EXPECT_EQ(TrophyPictureOpen, 0);
  EXPECT_EQ(TitleState, TitleTrophyList);
  TitleCursor = 2;
  Frame({ButtonDecide});  // not held
  EXPECT_EQ(TrophyPictureOpen, 0);
  Frame({ButtonCancel});
  EXPECT_EQ(TitleState, TitleMenu);
  EXPECT_EQ(TitleCursor, 4);
}

TEST_F(OptionScreensTest, ManualTurnsWithinItsPagesAndAlwaysReopensOnTheFirst) {
  TitleState = TitleManual;
  Frame({ButtonLeft});
  EXPECT_EQ(ManualPage, 0);
  for (int i = 0; i < 15; ++i) Frame({ButtonRight});
  EXPECT_EQ(ManualPage, ManualPageCount - 1);
  Frame({ButtonCancel});
  EXPECT_EQ(TitleState, TitleMenu);
  EXPECT_EQ(TitleCursor, 3);
  EXPECT_EQ(ManualPage, 0);
}

}  // namespace
