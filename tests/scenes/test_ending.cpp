#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/trophy.h"
#include "scene_test_support.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "support/window_lines.h"

namespace {

struct EndingTest : SceneTest {
  int cancelHeld = 0;

  void SetUp() override {
    SceneTest::SetUp();
    ResetEndingState();
    ResetTitleState();
    TrophyData.fill(0);
    CurrentSlot = 2;
    WriteUsedSlot(2, 500, 13);
    CurrentScene = SceneEnding;
  }

  // A frame with Cancel held one frame longer than the last (or released).
  void CancelFrame(bool held) {
    cancelHeld = held ? cancelHeld + 1 : 0;
    LogicalButtons.fill(0);
    LogicalButtons[ButtonCancel] = cancelHeld;
    RunSceneFunction(CurrentScene);
    UpdateScreenFade();
    FrameCounter += 1;
  }

  // Runs frames until the condition holds; false when it never did within the bound.
  template <typename F>
  bool RunUntil(F done, int bound, bool holdCancel) {
    for (int i = 0; i < bound; ++i) {
      if (done()) return true;
      CancelFrame(holdCancel);
    }
    return done();
  }
};

TEST_F(EndingTest, EachFriendSaysTheLinePairOfWhetherItCameAlong) {
  for (int n = 1; n <= 7; ++n) SaveSlots[2].Member(n).level() = n % 2 == 0 ? 3 : 4;
  BuildEndingScript();
  std::vector<std::string> shown;
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(EndingSpeakers[2 + 2 * n], n);
    EXPECT_EQ(EndingSpeakers[3 + 2 * n], 0);
    shown.emplace_back(EndingScript[2 + 2 * n][0].data());
  }
  // Flipping every level flips every friend's line, and nobody else's.
  std::vector<std::string> common = {EndingScript[0][0].data(), EndingScript[25][0].data()};
  for (int n = 1; n <= 7; ++n) SaveSlots[2].Member(n).level() = n % 2 == 0 ? 4 : 3;
  BuildEndingScript();
  for (int n = 1; n <= 7; ++n) EXPECT_NE(shown[n - 1], std::string(EndingScript[2 + 2 * n][0].data())) << n;
  EXPECT_EQ(common[0], std::string(EndingScript[0][0].data()));
  EXPECT_EQ(common[1], std::string(EndingScript[25][0].data()));
  EXPECT_EQ(EndingLinePair(3), 0);
  EXPECT_EQ(EndingLinePair(4), 1);
  for (int m = 0; m < EndingMessages; ++m) EXPECT_NE(EndingScript[m][0][0], '\0') << m;
}

// The dialogue's two lines at (60, 590) and (60, 640) in the message window.
constexpr windowlines::Place EndingWindow{"ending window", 40, 570, 1240, 690, 60, 590, 50, 4};

std::vector<std::string> EndingLinesOutside() {
  std::vector<std::string> out;
  for (int m = 0; m < EndingMessages; ++m) {
    const auto more = windowlines::LinesOutside(EndingWindow, "message " + std::to_string(m),
                                                {EndingScript[m][0].data(), EndingScript[m][1].data()});
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

// Every line of the ending, with each friend's pair for staying behind and for coming
// along, fits its window; a line made longer than the window is reported.
TEST_F(EndingTest, EveryLineFitsTheMessageWindow) {
  CreateFonts();
  ASSERT_GT(GetStringWidth("あ", FontHandles[4]), 0);
  for (const int level : {1, 4}) {
    for (int n = 1; n <= 7; ++n) SaveSlots[2].Member(n).level() = level;
    BuildEndingScript();
    EXPECT_TRUE(EndingLinesOutside().empty()) << "level " << level << "\n"
                                              << windowlines::Joined(EndingLinesOutside());
  }
  const std::string line = EndingScript[5][0].data();  // said twice, it runs past the frame
  std::snprintf(EndingScript[5][0].data(), EndingLineBytes, "%s%s", line.c_str(), line.c_str());
  const std::vector<std::string> problems = EndingLinesOutside();
  ASSERT_EQ(problems.size(), 1u) << windowlines::Joined(problems);
  EXPECT_EQ(problems[0].rfind("ending window, message 5, line 0", 0), 0u) << problems[0];
}

TEST_F(EndingTest, HeldCancelRacesThroughTheDialogueAndStopsAtItsLastMessage) {
  ASSERT_TRUE(RunUntil([] { return EndingStage == EndingRoll; }, 5000, true));
  EXPECT_EQ(EndingMessage, 0);
  EXPECT_EQ(EndingFrame, 1);  // the roll ran its first frame in the same frame
  // The seven friends came in as figures with their sparkles.
  int figures = 0;
  for (const Actor& a : ActorTable)
    if (a.life > 0 && a.kind == ActorKind::Effect && a.number == 54) ++figures;
  EXPECT_EQ(figures, 7);
}

TEST_F(EndingTest, NoTurnPastTheLastMessageWhileTheScreenDarkens) {
  ASSERT_TRUE(RunUntil([] { return EndingMessage == EndingMessages; }, 5000, true));
  int fadeFrame = FadeFrame;
  CancelFrame(true);
  CancelFrame(true);
  EXPECT_EQ(EndingMessage, EndingMessages);
  EXPECT_GT(FadeFrame, fadeFrame);  // the fade-out goes on rather than restarting
}

struct ClearCase {
  int playTime;
  bool yes;
  bool writeFails;
};

// A yes whose write fails says so, in place of the closing message that sends the player
// to the saved data, and leaves the slot as the disk has it.
TEST_F(EndingTest, ClearSaveWritesOnlyOnYesAndAwardsTheTrophiesEitherWay) {
  const ClearCase cases[] = {{864000, true, false}, {864001, false, false}, {864000, true, true}};
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.playTime) + (c.writeFails ? ", the write fails" : ""));
    ResetEndingState();
    ResetTitleState();
    TrophyData.fill(0);
    WriteUsedSlot(2, 500, 13);
    SaveSlots[2].playTime() = c.playTime;
    const std::vector<char> before = FileBytes(SlotFile(2));
    CurrentScene = SceneEnding;
    EndingStage = EndingClearSave;
    FadeState = FadeNone;
    FadeLevel = 0;
    Frame();
    EXPECT_EQ(TrophyData[TrophyNormalEnding], 1);
    EXPECT_EQ(TrophyData[TrophyFastClear], c.playTime <= 864000 ? 1 : 0);
    Frames(59);
    Frame({ButtonDecide});  // too early: the boxes are still opening
    EXPECT_EQ(ClearSaveStep, 0);
    Frame();
    if (!c.yes) Frame({ButtonRight});
    SetSaveWriteFailureForTest(c.writeFails);
    Frame({ButtonDecide});
    SetSaveWriteFailureForTest(false);
    if (c.yes) {
      EXPECT_EQ(ClearSaveStep, c.writeFails ? 2 : 1);
      EXPECT_EQ(SaveSlots[2].cleared(), c.writeFails ? 0 : 1);
      EXPECT_EQ(SaveSlots[2].returnFloor(), c.writeFails ? 13 : 0);
      Frames(61);
      Frame({ButtonDecide});
    }
    for (int i = 0; i < 80 && CurrentScene == SceneEnding; ++i) Frame();
    EXPECT_EQ(CurrentScene, SceneTitle);
    EXPECT_EQ(TitleState, TitleIntro);
    EXPECT_EQ(TitleFrame, 0);
    EXPECT_EQ(EndingStage, EndingDialogue);
    const std::vector<char> after = FileBytes(SlotFile(2));
    if (c.yes && !c.writeFails) {
      ReadSaveSlot(2);
      EXPECT_EQ(SaveSlots[2].cleared(), 1);
      EXPECT_EQ(SaveSlots[2].returnFloor(), 0);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

TEST_F(EndingTest, TheRollCanBeSkippedOnlyAfterAFirstClear) {
  EndingStage = EndingRoll;
  Frame();
  Frame({ButtonStart});
  EXPECT_LT(EndingFrame, 10);
  TrophyData[TrophyNormalEnding] = 1;
  Frame({ButtonStart});
  EXPECT_EQ(EndingFrame, EndingResultsFrame);
  Frame({ButtonDecide});  // results not yet leavable; held Decide only hurries
  EXPECT_NE(FadeState, FadeOut);
  EndingFrame = EndingRollLeaveFrame;
  Frame({ButtonDecide});
  EXPECT_EQ(FadeState, FadeOut);
  for (int i = 0; i < 40 && EndingStage == EndingRoll; ++i) Frame();
  EXPECT_EQ(EndingStage, EndingClearSave);
}

}  // namespace
