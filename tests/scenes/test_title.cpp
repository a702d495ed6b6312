/*
 * Tests of the title scene's intro, menu, portraits and fades. The intro creates only the slot
 * files that are missing and hands over to the menu on the load entry. Each menu entry opens its
 * screen with its own cursor and a fresh frame counter. The portrait cycle grows with the clear
 * and the hidden dungeon, and any entry into the title fades in.
 */
#include <array>
#include <filesystem>

#include "core/trophy.h"
#include "field/field_state.h"
#include "scene_test_support.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"

namespace {

using TitleTest = SceneTest;

// Decide and Cancel are checked alike, each time with only slot 3's file present and its record
// blank in memory.
TEST_F(TitleTest, IntroHandsToMenuOnLoadEntryAndCreatesOnlyMissingSlotFiles) {
  for (LogicalButton key : {ButtonDecide, ButtonCancel}) {
    SCOPED_TRACE(key);
    for (int slot = 0; slot < SaveSlotsUsed; ++slot) std::filesystem::remove(SlotFile(slot));
    WriteUsedSlot(3, 4321, 5);
    const std::vector<char> kept = FileBytes(SlotFile(3));
    // Slot 3 can only be read back as used with 4321 money if the intro reads its file.
    SaveSlots[3] = SaveRecord{};  // only the file knows the game now
    ResetTitleState();
    CurrentScene = SceneTitle;

    Frames(5);
    EXPECT_EQ(TitleState, TitleIntro);
    Frame({key});
    EXPECT_EQ(TitleState, TitleMenu);
    EXPECT_EQ(TitleCursor, 1);
    EXPECT_EQ(TitleFrame, 0);
    for (int slot = 0; slot < SaveSlotsUsed; ++slot) {
      ASSERT_TRUE(std::filesystem::exists(SlotFile(slot))) << slot;
      EXPECT_EQ(std::filesystem::file_size(SlotFile(slot)), static_cast<std::uintmax_t>(SaveRecordBytes));
      EXPECT_EQ(SaveSlots[slot].inUse(), slot == 3 ? 1 : 0);
    }
    EXPECT_EQ(FileBytes(SlotFile(3)), kept);
    EXPECT_EQ(SaveSlots[3].money(), 4321);
  }
}

TEST_F(TitleTest, MenuDecideLeadsWhereEachEntrySays) {
  struct Case {
    int cursor;
    int lastSlot;
    int state;
    int newCursor;
  };
  // A last slot of 9 or -1 is out of range, so the slot screens open on slot 0.
  const Case cases[] = {
      {0, 4, TitleNewGameSlots, 4}, {1, 4, TitleLoadSlots, 4},  {1, 0, TitleLoadSlots, 0},
      {0, 9, TitleNewGameSlots, 0}, {1, -1, TitleLoadSlots, 0},  // a damaged setting starts on slot 0
      {2, 4, TitleOptions, 0},      {3, 4, TitleManual, 3},     {4, 4, TitleTrophyList, 0},
      {5, 4, TitleQuit, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " lastSlot " << c.lastSlot);
    CurrentScene = SceneTitle;
    TitleState = TitleMenu;
    TitleCursor = c.cursor;
    TitleFrame = 7;
    ConfirmStep = 2;
    CommonData.lastSlot = c.lastSlot;
    Frame({ButtonDecide});
    EXPECT_EQ(TitleState, c.state);
    EXPECT_EQ(TitleCursor, c.newCursor);
    // A state change restarts TitleFrame at 0; staying on the menu counts it on from 7 to 8.
    EXPECT_EQ(TitleFrame, c.state == TitleMenu ? 8 : 0);
    if (c.state == TitleNewGameSlots) {
      EXPECT_EQ(ConfirmStep, 0);
    }
    EXPECT_EQ(CurrentFloor, -1);
  }
}

TEST_F(TitleTest, MenuCursorStopsAtBothEnds) {
  CurrentScene = SceneTitle;
  TitleState = TitleMenu;
  TitleCursor = 0;
  Frames(3);
  Frame({ButtonUp});
  EXPECT_EQ(TitleCursor, 0);
  EXPECT_EQ(TitleCursorFrame, 4);  // no move, so the band keeps growing
  for (int i = 0; i < 7; ++i) Frame({ButtonDown});
  EXPECT_EQ(TitleCursor, 5);
  EXPECT_EQ(TitleCursorFrame, 3);  // the last two presses moved nothing
  Frame({ButtonUp});
  EXPECT_EQ(TitleCursor, 4);
  // The move restarts the counter, and the frame that ran after it reads 1.
  EXPECT_EQ(TitleCursorFrame, 1);
}

TEST_F(TitleTest, PortraitCycleGrowsWithTheClearAndTheHiddenDungeon) {
  struct Case {
    int cleared;
    int hiddenFlag;
    int count;
  };
  // The base count is 8 and a clear adds one, but any nonzero hidden flag makes it 11 whether or
  // not the game was cleared.
  for (const Case& c : {Case{0, 0, 8}, Case{1, 0, 9}, Case{0, 1, 11}, Case{1, 1, 11}, Case{1, 3, 11}}) {
    TrophyData.fill(0);
    TrophyData[TrophyNormalEnding] = c.cleared;
    TrophyData[HiddenBossFlagWord] = c.hiddenFlag;
    EXPECT_EQ(TitlePortraitCount(), c.count) << c.cleared << " " << c.hiddenFlag;
  }
  // The intro steps to the next portrait while the old one is hidden, and wraps.
  TrophyData.fill(0);
  CurrentScene = SceneTitle;
  // Portrait 7 is the last of 8; the frame after FrameCounter reaches 60 steps to the next one and
  // wraps to 0.
  TitlePortrait = 7;
  FrameCounter = 59;
  Frame();
  EXPECT_EQ(TitlePortrait, 7);
  Frame();
  EXPECT_EQ(TitlePortrait, 0);
  EXPECT_GE(TitlePortraitX, 0);
  EXPECT_LE(TitlePortraitX, 1080);
}

TEST_F(TitleTest, ComingBackToTheTitleAlwaysFadesIn) {
  // Another scene left the screen black and wrote only the title's state, not its counter.
  CurrentScene = SceneNone;
  Frames(3);
  CurrentScene = SceneTitle;
  TitleState = TitleIntro;
  TitleFrame = 57;
  FadeState = FadeOut;
  FadeLevel = 255;
  Frame();
  EXPECT_EQ(FadeState, FadeIn);
  Frames(10);
  EXPECT_EQ(FadeState, FadeNone);

  // Within one visit the intro's counter runs on and starts no second fade.
  EXPECT_EQ(TitleFrame, 11);
  ReturnToTitle();
  EXPECT_EQ(TitleFrame, 0);
  EXPECT_EQ(CurrentScene, SceneTitle);
}

}  // namespace
