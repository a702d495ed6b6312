#include <gtest/gtest.h>

#include <cstring>

#include "core/game_reset.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/headless.h"

namespace {

struct LoopTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame();
    for (int k = 0; k < 14; ++k) {
      KeyBindings[k] = DefaultKeyBindings[k];
      PadBindings[k] = DefaultPadBindings[k];
    }
  }
  void TearDown() override { ShutdownPlatform(); }
};

TEST(Charset, JapaneseLiteralsAreCodePage932) {
  const char* text = "ウインドウ";
  const unsigned char expected[] = {0x83, 0x45, 0x83, 0x43, 0x83, 0x93, 0x83, 0x68, 0x83, 0x45, 0};
  EXPECT_EQ(std::memcmp(text, expected, sizeof expected), 0);
  EXPECT_STREQ("＼", "\x81\x5f");
}

TEST_F(LoopTest, KeyHeldCountsAndButtonsLagOneFrame) {
  plat::SetHeldKeysForTest({44});  // Z, the default Decide key
  for (int i = 1; i <= 3; ++i) {
    ReadKeyboardCounters();
    EXPECT_EQ(KeyCounters[44], i);
    EXPECT_EQ(LogicalButtons[ButtonDecide], i - 1);  // mapped after the scene
    MapInputToButtons();
    EXPECT_EQ(LogicalButtons[ButtonDecide], i);
  }
  plat::SetHeldKeysForTest({});
  ReadKeyboardCounters();
  MapInputToButtons();
  EXPECT_EQ(KeyCounters[44], 0);
  EXPECT_EQ(LogicalButtons[ButtonDecide], 0);
}

TEST_F(LoopTest, PadSourceWinsAndActivePadIsTheHighestReportingFirst) {
  plat::SetHeldKeysForTest({44});
  plat::SetPadBitsForTest(1, 1u << 5);
  plat::SetPadBitsForTest(2, 1u << 6);
  ReadKeyboardCounters();
  MapInputToButtons();
  EXPECT_EQ(ActivePad, 2);
  EXPECT_EQ(LogicalButtons[ButtonDecide], 0);  // pad 2 holds bit 6 only; keys ignored
  EXPECT_EQ(LogicalButtons[ButtonCancel], 1);
  // Pad 1 pressing later moves nothing: only pad 2's counters are read.
  plat::SetPadBitsForTest(2, 0);
  ReadKeyboardCounters();
  MapInputToButtons();
  EXPECT_EQ(ActivePad, 2);
  EXPECT_EQ(LogicalButtons[ButtonDecide], 0);
  EXPECT_EQ(LogicalButtons[ButtonCancel], 0);
  // Releasing every pad bit hands back to the keyboard with the key's full count.
  plat::SetPadBitsForTest(1, 0);
  ReadKeyboardCounters();
  MapInputToButtons();
  EXPECT_EQ(LogicalButtons[ButtonDecide], 3);
}

TEST_F(LoopTest, UnreadableBindingsReadNotHeld) {
  PadBindings[ButtonDecide] = 20;  // beyond the 16 counted bits
  KeyBindings[ButtonCancel] = 999;
  LogicalButtons[ButtonDecide] = 24;
  LogicalButtons[ButtonCancel] = 24;
  plat::SetPadBitsForTest(1, 1u << 5);
  MapInputToButtons();
  EXPECT_EQ(LogicalButtons[ButtonDecide], 0);
  plat::SetPadBitsForTest(1, 0);
  MapInputToButtons();
  EXPECT_EQ(LogicalButtons[ButtonCancel], 0);
}

TEST(KeyNames, LabelsAsTheConfigurationScreenShowsThem) {
  ResetGameState();
  InitKeyNameTable();
  EXPECT_STREQ(KeyNameOf(44), "Z");
  EXPECT_STREQ(KeyNameOf(51), ".");
  EXPECT_STREQ(KeyNameOf(125), "\\");
  EXPECT_STREQ(KeyNameOf(200), "↑");
  EXPECT_STREQ(KeyNameOf(13), "");
  EXPECT_STREQ(KeyNameOf(-1), "");
  EXPECT_STREQ(KeyNameOf(256), "");
  int named = 0;
  for (int c = 0; c < 256; ++c) named += KeyNameTable[c][0] != 0;
  EXPECT_EQ(named, 98);
}

// The millisecond clock wraps after about 23 days; a wait measured across the wrap
// must stay a wait of milliseconds.
TEST(Pacer, WaitsAcrossTheClocksWrapAndNeverMoreThanASecond) {
  struct Case {
    std::int64_t secondStart;
    int frameInSecond;
    std::int64_t now;
    std::int64_t wait;
  };
  constexpr std::int64_t wrap = MillisecondClockWrap;
  const Case cases[] = {
      {wrap - 10, 1, 5, 1},       // 15 ms since the second began, across the wrap
      {wrap - 500, 0, 300, 200},  // the second's end, across the wrap
      {wrap - 2, 59, wrap - 1, 943},
      {100, 500, 100, 1000},  // a damaged pacer state still waits at most a second
  };
  for (const Case& c : cases) {
    FramePacerState p;
    p.LastFrameTime = c.secondStart;
    p.SecondStartTime = c.secondStart;
    p.FrameInSecond = c.frameInSecond;
    EXPECT_EQ(PacerWaitBeforeFrame(p, c.now), c.wait) << c.secondStart << " " << c.now;
  }
  EXPECT_EQ(MillisecondsBetween(wrap - 1, 3), 4);
}

TEST(Pacer, WaitsSixteenMsStepsAndAFullSecond) {
  FramePacerState p;
  EXPECT_EQ(PacerWaitBeforeFrame(p, 5), 0);  // the very first frame never waits
  p.LastFrameTime = 100;
  p.SecondStartTime = 100;
  p.FrameInSecond = 3;
  EXPECT_EQ(PacerWaitBeforeFrame(p, 120), 100 + 48 - 120);
  EXPECT_LT(PacerWaitBeforeFrame(p, 200), 0);
  p.FrameInSecond = 0;
  EXPECT_EQ(PacerWaitBeforeFrame(p, 1000), 100);
}

TEST_F(LoopTest, QuitEndsTheNextFrameBeforeAnyScene) {
  CurrentScene = 3;  // no scene: the fixed steps still run
  EXPECT_TRUE(RunOneFrame());
  EXPECT_EQ(FrameCounter, 1);
  QuitRequest = 1;
  EXPECT_FALSE(RunOneFrame());
  EXPECT_EQ(FrameCounter, 1);
}

TEST_F(LoopTest, ScreenIsFilledLightGreyEachFrame) {
  CurrentScene = 3;
  RunOneFrame();
  EXPECT_EQ(plat::Framebuffer()[640 * 0 + 100] & 0xFFFFFF, 0xEAEAEAu);
  EXPECT_EQ(plat::Framebuffer()[1280 * 719 + 1279] & 0xFFFFFF, 0xEAEAEAu);
}

TEST_F(LoopTest, PlayTimeCountsByTheSceneNumberAfterTheSceneRan) {
  // Only numbers that run no scene, so the rule alone decides: above 1 and not 6.
  struct Case {
    int scene;
    int counted;
  };
  const Case cases[] = {{-1, 0}, {3, 1}, {7, 1}, {99, 1}};
  CurrentSlot = 2;
  for (const Case& c : cases) {
    CurrentScene = c.scene;
    const int before = SaveSlots[2].playTime();
    ASSERT_TRUE(RunOneFrame());
    EXPECT_EQ(SaveSlots[2].playTime() - before, c.counted) << "scene " << c.scene;
  }
  EXPECT_EQ(SaveSlots[0].playTime(), 0);  // only the slot in play counts
}

TEST_F(LoopTest, TheRateReadoutAppearsOnceTheFirstSecondIsMeasured) {
  CurrentScene = 3;
  for (int i = 0; i < 59; ++i) ASSERT_TRUE(RunOneFrame());
  EXPECT_EQ(FramePacer.AverageFrameTime, 0.0);
  EXPECT_STREQ(FramePacer.FpsReadout, "");
  ASSERT_TRUE(RunOneFrame());  // the 60th frame closes the first second
  EXPECT_GT(FramePacer.AverageFrameTime, 0.0);
  EXPECT_STRNE(FramePacer.FpsReadout, "");
  EXPECT_EQ(FramePacer.FrameInSecond, 0);
}

}  // namespace
