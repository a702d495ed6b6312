/*
 * Tests of the title's slot screens and the slot list they draw. New game asks twice before
 * replacing a used slot, then fades for ten frames into the opening. Load reads the slot's file
 * again at Decide and enters the field on the floor its return floor gives. Each test sets the
 * title's globals through OpenScreen, runs frames with chosen buttons, and then checks the scene,
 * the cursor, the slot records and the files on disk.
 */
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "field/field_state.h"
#include "scene_test_support.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"

namespace {

struct SlotScreenTest : SceneTest {
  // Puts the title on a slot screen directly and clears ConfirmStep, so a question left open by an
  // earlier case cannot carry into the next one.
  void OpenScreen(int state, int cursor) {
    CurrentScene = SceneTitle;
    TitleState = state;
    TitleCursor = cursor;
    ConfirmStep = 0;
  }
  // Common.dat must be exactly 16 bytes, and its third 32-bit word, at byte offset 8, is the last
  // slot. Any other size returns -100, so a missing or short file fails every comparison with a
  // real slot.
  static int SavedLastSlot() {
    std::vector<char> bytes = FileBytes(SaveFilePath("Common.dat"));
    if (bytes.size() != 16) return -100;
    std::int32_t word = 0;
    std::memcpy(&word, bytes.data() + 8, 4);
    return word;
  }
};

TEST_F(SlotScreenTest, EmptySlotStartsTheOpeningTenFramesAfterDecide) {
  for (int slot = 0; slot < SaveSlotsUsed; ++slot) ReadSaveSlot(slot);
  OpenScreen(TitleNewGameSlots, 0);
  // The slots form a grid two wide and three high, so Right takes 0 to 1 and Down takes 1 to 3.
  Frame({ButtonRight});
  Frame({ButtonDown});
  EXPECT_EQ(TitleCursor, 3);
  Frame({ButtonDecide});
  EXPECT_EQ(FadeState, FadeOut);
  EXPECT_EQ(ConfirmStep, 0);
  // Keys while the screen darkens change neither the slot nor the questions.
  const std::array<LogicalButton, 5> keys = {ButtonLeft, ButtonUp, ButtonDecide, ButtonCancel, ButtonDecide};
  // Nine frames of the ten-frame fade stay on the title; the tenth frame, below, switches the
  // scene.
  for (int i = 0; i < 9; ++i) {
    Frame({keys[i % keys.size()]});
    EXPECT_EQ(CurrentScene, SceneTitle) << i;
  }
  EXPECT_EQ(TitleCursor, 3);
  EXPECT_EQ(TitleState, TitleNewGameSlots);
  Frame();
  EXPECT_EQ(CurrentScene, SceneOpening);
  EXPECT_EQ(CurrentSlot, 3);
  EXPECT_EQ(CommonData.lastSlot, 3);
  EXPECT_EQ(SavedLastSlot(), 3);
  EXPECT_EQ(SaveSlots[3].inUse(), 0);  // the opening fills the slot only at its end
}

TEST_F(SlotScreenTest, UsedSlotIsOverwrittenOnlyAfterTwoYes) {
  struct Case {
    const char* name;
    std::vector<LogicalButton> presses;
    bool startsOpening;
  };
  // Each question starts on "no", so Left is needed to reach "yes"; Decide on "no" or Cancel ends
  // the asking at once.
  const Case cases[] = {
      {"yes, yes", {ButtonDecide, ButtonLeft, ButtonDecide, ButtonLeft, ButtonDecide}, true},
      {"no at once", {ButtonDecide, ButtonDecide}, false},
      {"yes, then no", {ButtonDecide, ButtonLeft, ButtonDecide, ButtonDecide}, false},
      {"yes, no after changing mind",
       {ButtonDecide, ButtonLeft, ButtonDecide, ButtonLeft, ButtonRight, ButtonDecide},
       false},
      {"cancel the first", {ButtonDecide, ButtonLeft, ButtonCancel}, false},
      {"cancel the second", {ButtonDecide, ButtonLeft, ButtonDecide, ButtonLeft, ButtonCancel}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FadeState = FadeNone;
    WriteUsedSlot(2, 777, 4);
    const std::vector<char> before = FileBytes(SlotFile(2));
    OpenScreen(TitleNewGameSlots, 2);
    for (LogicalButton b : c.presses) Frame({b});
    if (!c.startsOpening) {
      EXPECT_EQ(ConfirmStep, 0);
    }
    // Twelve frames are enough for a ten-frame fade to finish, so any opening that was started has
    // begun by now.
    Frames(12);
    EXPECT_EQ(CurrentScene, c.startsOpening ? SceneOpening : SceneTitle);
    // The file stays untouched even when the opening starts, because only memory is filled, and
    // only at the opening's end.
    EXPECT_EQ(FileBytes(SlotFile(2)), before);
    EXPECT_EQ(SaveSlots[2].money(), 777);
    if (c.startsOpening) continue;
    // Asking again starts from the first question, on "no".
    Frame({ButtonDecide});
    EXPECT_EQ(ConfirmStep, 1);
    EXPECT_EQ(ConfirmChoice, 1);
  }
}

TEST_F(SlotScreenTest, CancelGoesBackToTheMenuOnTheScreensOwnEntry) {
  // Cancel puts the menu cursor back on the entry that led here: 0 for new game, 1 for load.
  OpenScreen(TitleNewGameSlots, 4);
  Frame({ButtonCancel});
  EXPECT_EQ(TitleState, TitleMenu);
  EXPECT_EQ(TitleCursor, 0);
  OpenScreen(TitleLoadSlots, 4);
  Frame({ButtonCancel});
  EXPECT_EQ(TitleState, TitleMenu);
  EXPECT_EQ(TitleCursor, 1);
}

TEST_F(SlotScreenTest, SlotCursorNeverWraps) {
  struct Case {
    int from;
    LogicalButton key;
    int to;
  };
  // From 0, Left and Up stay put; from 5, Down and Right stay put, and from 4, Down stays put.
  const Case cases[] = {
      {0, ButtonLeft, 0},  {0, ButtonUp, 0},   {0, ButtonRight, 1}, {0, ButtonDown, 2},
      {1, ButtonRight, 1}, {1, ButtonLeft, 0}, {5, ButtonDown, 5},  {5, ButtonRight, 5},
      {4, ButtonDown, 4},  {5, ButtonUp, 3},   {2, ButtonUp, 0},    {3, ButtonLeft, 2},
  };
  for (const Case& c : cases) {
    for (int state : {TitleLoadSlots, TitleNewGameSlots}) {
      OpenScreen(state, c.from);
      Frame({c.key});
      EXPECT_EQ(TitleCursor, c.to) << "from " << c.from << " key " << c.key << " state " << state;
      // CurrentSlot is copied from the cursor before the key moves it, so it still shows the
      // starting slot.
      EXPECT_EQ(CurrentSlot, c.from);  // taken before the keys, each frame
    }
  }
}

TEST_F(SlotScreenTest, LoadPlaysTheSlotUnderTheCursorAtDecide) {
  WriteUsedSlot(0, 100, 3);
  WriteUsedSlot(1, 200, 0);
  // Memory says 1 but the file says 200, so the expected 200 proves the file was read again.
  SaveSlots[1].money() = 1;  // the file is read again when the slot is chosen
  CommonData.lastSlot = 0;
  OpenScreen(TitleLoadSlots, 0);
  // Right and Decide arrive in the same frame; the move comes first, so slot 1 is loaded.
  Frame({ButtonRight, ButtonDecide});
  EXPECT_EQ(CurrentScene, SceneField);
  EXPECT_EQ(CurrentSlot, 1);
  EXPECT_EQ(SaveSlots[1].money(), 200);
  EXPECT_EQ(FieldFrame, 1);
  EXPECT_EQ(CommonData.lastSlot, 1);
  EXPECT_EQ(SavedLastSlot(), 1);
}

TEST_F(SlotScreenTest, LoadRefusesAnEmptySlotAndOneWhoseFileWentBad) {
  for (int slot = 0; slot < SaveSlotsUsed; ++slot) ReadSaveSlot(slot);
  WriteUsedSlot(4, 50, 2);
  // Truncating the file after the list was read means the slot still looks used in memory, but
  // reading it fails.
  std::filesystem::resize_file(SlotFile(4), 1000);  // damaged after the list was read
  for (int slot : {5, 4}) {
    OpenScreen(TitleLoadSlots, slot);
    Frame({ButtonDecide});
    EXPECT_EQ(CurrentScene, SceneTitle) << slot;
    EXPECT_EQ(TitleState, TitleLoadSlots) << slot;
  }
  // A refused load writes no last slot, so Common.dat is never created.
  EXPECT_FALSE(std::filesystem::exists(SaveFilePath("Common.dat")));
  // Moved aside whole for the player to rescue.
  EXPECT_FALSE(std::filesystem::exists(SlotFile(4)));
  EXPECT_EQ(std::filesystem::file_size(SlotFile(4) + ".damaged"), 1000u);
}

TEST_F(SlotScreenTest, ReturnFloorDecidesWhereALoadedGameArrives) {
  struct Case {
    int returnFloor;
    int floor;
    int entry;
  };
  // Floor 0 is entered at its start; any other floor at the far end, where its save point is.
  const Case cases[] = {{0, 0, 0},  {1, 1, 1},  {13, 13, 1}, {20, 20, 1}, {24, 24, 1},
                        {14, 0, 0}, {19, 0, 0}, {25, 0, 0},  {-1, 0, 0},  {1 << 30, 0, 0}};
  for (const Case& c : cases) {
    FloorArrival a = ArrivalForReturnFloor(c.returnFloor);
    EXPECT_EQ(a.floor, c.floor) << c.returnFloor;
    EXPECT_EQ(a.entry, c.entry) << c.returnFloor;
  }
}

TEST_F(SlotScreenTest, DamagedPartyListsDrawWithoutReadingOutsideTheTables) {
  for (int slot = 0; slot < SaveSlotsUsed; ++slot) {
    ResetSaveSlot(slot);
    SaveSlots[slot].inUse() = 1;
  }
  SaveSlots[0].PartyList()[0] = 9;
  SaveSlots[1].PartyList()[1] = -7;
  SaveSlots[2].PartyList()[0] = 1 << 30;
  // Every place holds 6, so an index past the end of a character table would be read on each
  // place.
  for (int k = 0; k < PartyPlaces; ++k) SaveSlots[3].PartyList()[k] = 6;
  SaveSlots[4].cleared() = 1;
  SaveSlots[4].hiddenBossDefeated() = 1;
  SaveSlots[5].PartyList()[0] = -1;
  const std::vector<SaveRecord> before(SaveSlots.begin(), SaveSlots.begin() + SaveSlotsUsed);
  for (int f = 0; f < 50; ++f) {
    // FrameCounter steps by 7 so that the drawing passes through different animation phases.
    FrameCounter = f * 7;
    DrawSaveSlotList();
  }
  // Figures whose offsets sit at the ends of the int range (a damaged table).
  for (int c = 0; c < PlayableCharacters; ++c) {
    AnimTable[ActorKind::Player][c][0][0].offsetX =
        c % 2 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    AnimTable[ActorKind::Player][c][0][0].offsetY =
        c % 2 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
  }
  DrawSaveSlotList();
  // The list only reads the slots: a damaged one is shown as it is, not mended in passing.
  for (int slot = 0; slot < SaveSlotsUsed; ++slot)
    EXPECT_TRUE(SaveSlots[slot].words == before[slot].words) << "slot " << slot << " changed";
}

}  // namespace
