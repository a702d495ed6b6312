/*
 * Checks the trophy record: unlocking, the banner queue that shows one trophy at a time for 140
 * frames, saving to Trophy.dat, and counting. It also covers the item-book, monster-book and chest
 * rates that award a trophy once complete, and the banner's pixel wipe. The fixture builds the
 * item, equipment and chest tables and resets slot 0. RunBanner samples the lowest queued or
 * pending trophy before each DrawTrophyBanner call, so its output is the trophy on show frame by
 * frame.
 */
#include <gtest/gtest.h>

#include "core/chest_table.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/trophy.h"
#include "test_save_support.h"

namespace {

struct Trophies : SaveFolderTest {
  void SetUp() override {
    SaveFolderTest::SetUp();
    InitItemTable();
    InitEquipmentTable();
    InitChestTable();
    ResetSaveSlot(0);
  }
  // Runs the banner for n frames; returns the trophy shown in each (-1 none).
  static std::vector<int> RunBanner(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      int now = -1;
      // Scans upward and stops at the first hit, so the lowest index wins.
      for (int t = 0; t < TrophyCount && now < 0; ++t) {
        // The banner shows the lowest queued trophy after the queue step of the frame.
        if (TrophyBannerQueue[t] != 0 || TrophyBannerPending[t] != 0) now = t;
      }
      DrawTrophyBanner();
      shown.push_back(now);
    }
    return shown;
  }
};

// Unlocked as 3 then 1, the banners come out lowest first: 1 for frames 0-139, then 3 for 140-279.
// After that nothing is shown and the timer is back at 0.
TEST_F(Trophies, BannersComeOutInTrophyOrderFor140FramesEach) {
  UnlockTrophy(3);
  UnlockTrophy(1);
  const std::vector<int> shown = RunBanner(300);
  for (int i = 0; i < 140; ++i) ASSERT_EQ(shown[i], 1) << i;
  for (int i = 140; i < 280; ++i) ASSERT_EQ(shown[i], 3) << i;
  EXPECT_EQ(shown[280], -1);
  EXPECT_EQ(TrophyBannerTimer, 0);
  EXPECT_EQ(CountTrophies(), 2);
}

// With trophies 0-7 held, the ninth award (word 8) also sets TrophyAll (word 9). The 128-byte file
// has both words, at bytes 32 and 36, set to 1, and both banners play in order.
TEST_F(Trophies, TheNinthAwardBringsTheLastTrophyAndItIsWritten) {
  for (int t = 0; t < 8; ++t) TrophyData[t] = 1;
  UnlockTrophy(TrophyMagicMastery);
  EXPECT_EQ(TrophyData[TrophyAll], 1);
  EXPECT_EQ(CountTrophies(), 10);
  const auto bytes = ReadBytes(saveData / "Trophy.dat");
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(WordAt(bytes, 8 * 4), 1);
  EXPECT_EQ(WordAt(bytes, 9 * 4), 1);
  const std::vector<int> shown = RunBanner(281);
  EXPECT_EQ(shown[0], 8);
  EXPECT_EQ(shown[140], 9);
  EXPECT_EQ(shown[280], -1);
}

// Completing an already held trophy queues no banner and writes no file.
TEST_F(Trophies, AHeldTrophyShowsNoBannerAgain) {
  TrophyData[TrophyMonsterBook] = 1;
  for (int t = 0; t < 43; ++t) CurrentRecord().MonsterCounts()[t] = 1;
  EXPECT_FLOAT_EQ(ComputeMonsterBookRate(), 1.0f);
  UnlockTrophy(TrophyMonsterBook);
  EXPECT_EQ(TrophyBannerPending[TrophyMonsterBook], 0);
  EXPECT_FALSE(std::filesystem::exists(saveData / "Trophy.dat"));  // nothing new to write
}

// List 5 full gives 10 of the 91 listed items. Only the whole-book rate (-1) reaching 1 awards the
// trophy; a single full list does not, and list 6 rates 0.
TEST_F(Trophies, RatesAwardOnlyWhenTheWholeBookIsComplete) {
  SaveRecord& rec = CurrentRecord();
  for (int i = 0; ItemLists[5][i] != -1; ++i) rec.ItemObtainedTotals()[ItemLists[5][i]] = 1;
  EXPECT_FLOAT_EQ(ComputeItemBookRate(5), 1.0f);
  EXPECT_NEAR(ComputeItemBookRate(-1), 10.0f / 91.0f, 1e-6);
  EXPECT_EQ(TrophyData[TrophyItemBook], 0);
  for (const auto& list : ItemLists)
    for (int i = 0; list[i] != -1; ++i) rec.ItemObtainedTotals()[list[i]] = 1;
  EXPECT_FLOAT_EQ(ComputeItemBookRate(3), 1.0f);
  EXPECT_EQ(TrophyData[TrophyItemBook], 0);  // one list reports only
  EXPECT_FLOAT_EQ(ComputeItemBookRate(-1), 1.0f);
  EXPECT_EQ(TrophyData[TrophyItemBook], 1);
  EXPECT_FLOAT_EQ(ComputeItemBookRate(6), 0.0f);

  // 42 of the 43 book entries are seen, and entry 43 lies outside the book. SumMonsterCounts gives
  // 105 here, so it adds only 35 of the filled entries.
  for (int t = 0; t < 42; ++t) rec.MonsterCounts()[t] = 3;
  rec.MonsterCounts()[43] = 1;  // beyond the book
  EXPECT_NEAR(ComputeMonsterBookRate(), 42.0f / 43.0f, 1e-6);
  EXPECT_EQ(TrophyData[TrophyMonsterBook], 0);
  EXPECT_EQ(SumMonsterCounts(), 35 * 3);

  // Flags use floor * 10 + chest. Only the value 1 counts as opened, so one chest at 2 leaves 73
  // of 74.
  for (int f = 0; f < ChestFloors; ++f)
    for (int k = 0; k < ChestsPerFloor && ChestTable[f][k] != 0; ++k) rec.ChestFlags()[f * 10 + k] = 1;
  rec.ChestFlags()[21 * 10 + 7] = 2;  // not "opened"
  EXPECT_NEAR(ComputeChestRate(), 73.0f / 74.0f, 1e-6);
  EXPECT_EQ(TrophyData[TrophyChests], 0);
  rec.ChestFlags()[21 * 10 + 7] = 1;
  EXPECT_FLOAT_EQ(ComputeChestRate(), 1.0f);
  EXPECT_EQ(TrophyData[TrophyChests], 1);
}

// AddToItemOrder reruns the book check. With 472 missing nothing is awarded; once it is obtained,
// the trophy and its banner follow.
TEST_F(Trophies, GainingTheLastItemCompletesTheBook) {
  SaveRecord& rec = CurrentRecord();
  for (const auto& list : ItemLists)
    for (int i = 0; list[i] != -1; ++i) rec.ItemObtainedTotals()[list[i]] = 1;
  rec.ItemObtainedTotals()[472] = 0;
  AddToItemOrder(0);
  EXPECT_EQ(TrophyData[TrophyItemBook], 0);
  rec.ItemObtainedTotals()[472] = 1;
  AddToItemOrder(472);
  EXPECT_EQ(TrophyData[TrophyItemBook], 1);
  EXPECT_EQ(TrophyBannerPending[TrophyItemBook], 1);
}

// Empty tables give rate 0 instead of dividing by zero, and award nothing.
TEST_F(Trophies, EmptyTablesGiveRateZeroAndNoAward) {
  ResetItemTable();
  ResetChestTable();
  EXPECT_FLOAT_EQ(ComputeItemBookRate(-1), 0.0f);
  EXPECT_FLOAT_EQ(ComputeChestRate(), 0.0f);
  EXPECT_EQ(CountTrophies(), 0);
}

// Only words up to 15 holding 1 are counted: word 12 counts, while -1 in word 3 and the hidden
// boss word do not. Unlocks of 10 and -1 change nothing.
TEST_F(Trophies, PlayingLevelCountsWordsUpTo15Only) {
  TrophyData[12] = 1;
  TrophyData[HiddenBossFlagWord] = 1;
  TrophyData[3] = -1;
  EXPECT_EQ(CountTrophies(), 1);
  UnlockTrophy(10);  // no such trophy
  UnlockTrophy(-1);
  EXPECT_EQ(CountTrophies(), 1);
}

// Counts pixels in row y whose colour, with the top byte masked off, is not black.
int LitColumns(int y) {
  const std::uint32_t* fb = plat::Framebuffer();
  int lit = 0;
  for (int x = 0; x < plat::ScreenWidth; ++x) lit += (fb[y * plat::ScreenWidth + x] & 0xFFFFFF) != 0;
  return lit;
}

// The banner opens from its centre at 40 pixels a frame and closes the same way.
TEST_F(Trophies, BannerWipesOpenAndClosed) {
  std::vector<std::uint32_t> white(200 * 66, 0xFFFFFF);
  std::filesystem::create_directories(gameFolder / "img");
  ASSERT_TRUE(plat::WritePng((gameFolder / "img/banner.png").string(), white.data(), 200, 66));
  UiImages[21] = LoadImageFile("img/banner.png", 0);
  ASSERT_GT(UiImages[21], 0);
  UnlockTrophy(TrophyHotSpring);
  struct Step {
    int timer, lit;
  };
  const Step steps[] = {{0, 0}, {1, 40}, {4, 160}, {9, 200}, {129, 200}, {135, 200}, {137, 120}, {139, 40}};
  int timer = 0;
  for (const Step& s : steps) {
    // Advances the banner to the step's timer without checking frames in between.
    for (; timer < s.timer; ++timer) DrawTrophyBanner();
    // Clearing first leaves only this frame's banner in the buffer to be counted.
    ClearBackBuffer();
    DrawTrophyBanner();
    ++timer;
    EXPECT_EQ(LitColumns(33), s.lit) << "timer " << s.timer;
    EXPECT_EQ(LitColumns(70), 0) << "timer " << s.timer;  // centred on y 33: rows 0..65
  }
  EXPECT_EQ(TrophyBannerTimer, 0);
  EXPECT_EQ(TrophyBannerPending[TrophyHotSpring], 0);
}

}  // namespace
