#include <vector>

#include "core/draw_actors.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "scene_test_support.h"
#include "scenes/opening.h"
#include "scenes/opening_pages.h"

namespace {

struct OpeningTest : SceneTest {
  // Enters the opening as the new-game screen leaves it: black, with the slot chosen.
  void EnterOpening(int slot) {
    CurrentSlot = slot;
    CurrentScene = SceneOpening;
    FadeState = FadeOut;
    FadeLevel = 255;
  }
  // Presses Decide every frame until the page changes or the scene ends; the frames
  // the page was shown.
  int PressThroughPage() {
    int page = OpeningPageIndex;
    int frames = 0;
    while (CurrentScene == SceneOpening && OpeningPageIndex == page && frames < 2000) {
      Frame({ButtonDecide});
      ++frames;
    }
    return frames;
  }
};

TEST_F(OpeningTest, PagesTurnOnlyAfterTheirWaitsAndTheLastEndsInTheField) {
  WriteUsedSlot(4, 999, 7);
  SaveSlots[4].PartyList()[1] = 5;
  const std::vector<char> fileBefore = FileBytes(SlotFile(4));
  EnterOpening(4);

  // A page turns on its 21st frame; after pages 2, 22 and 26 a wait of 120 frames comes first.
  for (int page = 0; page < OpeningLastPage; ++page) {
    int expected = (page == 3 || page == 23 || page == 27) ? 141 : 21;
    EXPECT_EQ(PressThroughPage(), expected) << "page " << page;
    EXPECT_EQ(SaveSlots[4].money(), 999);
  }
  ASSERT_EQ(OpeningPageIndex, OpeningLastPage);

  // The logo page takes Decide after 320 frames; pressing on while the screen darkens
  // must not restart the fade.
  Frames(320);
  EXPECT_EQ(FadeState, FadeNone);
  Frame({ButtonDecide});
  EXPECT_EQ(FadeState, FadeOut);
  for (int i = 0; i < 9; ++i) {
    Frame({ButtonDecide});
    ASSERT_EQ(CurrentScene, SceneOpening) << i;
  }
  Frame({ButtonDecide});
  EXPECT_EQ(CurrentScene, SceneField);
  EXPECT_EQ(FieldFrame, 1);
  EXPECT_EQ(OpeningStarted, 0);
  EXPECT_EQ(OpeningPageIndex, 0);

  // The slot holds a new game in memory only; its file is untouched.
  SaveRecord& slot = SaveSlots[4];
  EXPECT_EQ(slot.inUse(), 1);
  EXPECT_EQ(slot.money(), 0);
  EXPECT_EQ(slot.returnFloor(), 0);
  EXPECT_EQ(slot.PartyList()[0], 0);
  EXPECT_EQ(slot.PartyList()[1], -1);
  EXPECT_EQ(slot.Member(0).level(), 1);
  EXPECT_EQ(FileBytes(SlotFile(4)), fileBefore);
}

TEST_F(OpeningTest, EarlyPressesAndWaitsTurnNothing) {
  EnterOpening(0);
  Frame();
  EXPECT_EQ(FadeState, FadeIn);
  for (int i = 0; i < 19; ++i) Frame({ButtonDecide});
  EXPECT_EQ(OpeningPageIndex, 0);
  Frame({ButtonDecide});
  EXPECT_EQ(OpeningPageIndex, 1);
  EXPECT_EQ(OpeningPageFrame, 0);
  // Holding the button is not pressing it.
  for (int i = 0; i < 40; ++i) {
    LogicalButtons.fill(0);
    LogicalButtons[ButtonDecide] = 2 + i;
    RunSceneFunction(CurrentScene);
    FrameCounter += 1;
  }
  EXPECT_EQ(OpeningPageIndex, 1);
}

TEST_F(OpeningTest, NewGameKeepingStrengthKeepsThePreparedSlot) {
  WriteUsedSlot(1, 5000, 0);
  SaveSlots[1].PartyList()[1] = 3;
  NewGamePlusPending = 1;
  CurrentSlot = 1;
  CurrentScene = SceneOpening;  // entered at once, without a fade
  for (int page = 0; page < OpeningLastPage; ++page) PressThroughPage();
  Frames(320);
  Frame({ButtonDecide});
  Frames(10);
  EXPECT_EQ(CurrentScene, SceneField);
  EXPECT_EQ(NewGamePlusPending, 0);
  EXPECT_EQ(SaveSlots[1].money(), 5000);
  EXPECT_EQ(SaveSlots[1].PartyList()[1], 3);
}

TEST_F(OpeningTest, CoverLiftsAndFallsWithTheWaits) {
  // Black when the wait before page 3 or 27 starts, clear 26 frames later.
  EXPECT_GE(OpeningCoverStrength(3, -120), 255);
  EXPECT_GT(OpeningCoverStrength(3, -95), 0);
  EXPECT_LE(OpeningCoverStrength(3, -94), 0);
  EXPECT_GE(OpeningCoverStrength(27, -120), 255);
  // Clear when the wait before page 23 starts, black 26 frames into it.
  EXPECT_LE(OpeningCoverStrength(23, -120), 0);
  EXPECT_GE(OpeningCoverStrength(23, -94), 255);
  EXPECT_EQ(OpeningCoverStrength(35, 0), 0);
  EXPECT_GE(OpeningCoverStrength(35, 51), 255);
  for (int page : {4, 22, 28, 34}) EXPECT_FALSE(OpeningPageHasCover(page)) << page;
}

TEST_F(OpeningTest, EveryPageHasTheLinesItShowsAndAKnownSpeaker) {
  for (int page = 0; page < OpeningPageCount; ++page) {
    const OpeningPageText& text = OpeningPageTable[page];
    EXPECT_GE(text.speaker, -1) << page;
    EXPECT_LE(text.speaker, 7) << page;
    ASSERT_NE(text.lines[0], nullptr);
    ASSERT_NE(text.lines[1], nullptr);
    EXPECT_EQ(text.lines[0][0] == '\0', page == OpeningLastPage) << page;
    if (text.lines[0][0] == '\0') {
      EXPECT_EQ(text.lines[1][0], '\0') << page;
    }
  }
}

}  // namespace

namespace {

TEST_F(OpeningTest, EveryLineFitsItsWindowBesideTheFace) {
  CreateFonts();
  int font = FontHandles[4];
  ASSERT_GT(GetStringWidth("あ", font), 0);
  for (int page = 0; page < OpeningPageCount; ++page) {
    const OpeningPageText& text = OpeningPageTable[page];
    // Narration may use the whole window; a speaker's face box takes about 250 pixels.
    int rightEdge = text.speaker >= 0 ? 980 : 1230;
    for (const char* line : text.lines)
      EXPECT_LE(60 + GetStringWidth(line, font), rightEdge) << "page " << page;
  }
}

}  // namespace
