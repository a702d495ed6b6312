/*
 * Tests the save record helpers on a fresh temporary save folder from SaveFolderTest: new-game
 * reset, HP and SP changes, the recent-item list, skill counts, party counts and equipment
 * bonuses, the ends of the party and slot ranges, next-level experience, value randomizing and
 * play-time counting. Most tests begin with ResetSaveSlot so every word starts at its new-game
 * value before the test sets the few it needs. Several helpers work on CurrentRecord(), the record
 * chosen by CurrentSlot, so the tests set CurrentSlot or rely on slot 0 before calling them and
 * set it back afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "core/trophy.h"
#include "test_save_support.h"

namespace {

using SaveRecordTest = SaveFolderTest;

// Slot 1 is in play, and its level of 40 must survive, so the reset touches only the slot it is
// given.
TEST_F(SaveRecordTest, ResetGivesNewGameContentsInTheSlotAskedFor) {
  CurrentSlot = 1;
  ResetSaveSlot(1);
  SaveSlots[1].Member(0).level() = 40;  // the slot in play
  SaveRecord& rec = SaveSlots[3];
  // Filling with 77 makes every checked word prove it was set by the reset rather than left over.
  rec.words.fill(77);
  ResetSaveSlot(3);

  EXPECT_EQ(SaveSlots[1].Member(0).level(), 40);
  EXPECT_EQ(rec.money(), 0);
  EXPECT_EQ(rec.waitMode(), 1);
  EXPECT_EQ(rec.windowType(), 0);
  EXPECT_EQ(static_cast<unsigned>(rec.windowFillColour()), MakeColor(0, 0, 0));
  EXPECT_EQ(static_cast<unsigned>(rec.windowTextColour()), MakeColor(255, 255, 255));
  EXPECT_EQ(static_cast<unsigned>(rec.windowFrameColour()), MakeColor(255, 255, 255));
  EXPECT_EQ(rec.PartyList()[0], 0);
  for (int p = 1; p < 4; ++p) EXPECT_EQ(rec.PartyList()[p], -1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(rec.ItemOrderList()[i], -1) << i;
  // The word just past the 256 cleared entries reads 0, not 77, so the reset writes it too.
  EXPECT_EQ(rec.ItemOrderList()[256], 0);
  EXPECT_EQ(rec.ItemCounts()[5], 0);
  EXPECT_EQ(rec.ChestFlags()[0], 0);
  EXPECT_EQ(rec.EventFlags()[10], 0);
  EXPECT_EQ(rec.AutomapFlag(3, 3, 3), 0);
  for (int c = 0; c < 9; ++c) {
    const MemberRecord m = rec.Member(c);
    const StartingStats& s = StartingStatsTable[c];
    EXPECT_EQ(m.level(), 1);
    EXPECT_EQ(m.hp(), s.maxHp);
    EXPECT_EQ(m.maxHp(), s.maxHp);
    // Only character 8 starts a new game with SP, 10 of it.
    EXPECT_EQ(m.sp(), c == 8 ? 10 : 0);
    EXPECT_EQ(m.attack(), s.attack);
    EXPECT_EQ(m.weapon(), -1);
    EXPECT_EQ(m.armour(), -1);
    EXPECT_EQ(m.shoes(), -1);
    EXPECT_EQ(m.lastItemCursor(), 0);
  }
}

TEST_F(SaveRecordTest, HpHasNoFloorAndSpStaysInRange) {
  ResetSaveSlot(0);
  // m refers to the record's words, so the changes AddHp and AddSp make show through it.
  MemberRecord m = CurrentRecord().Member(1);  // 150 HP, max SP set below
  m.maxSp() = 20;
  m.sp() = 5;
  struct Case {
    int hpDelta, hpAfter, spDelta, spAfter;
  };
  // Traced from 150 HP and 5 of 20 SP: -100 gives 50 and SP 0 (clamped); -80 gives -30 with no
  // floor, SP 20 (capped); +500 caps at 150, SP 15; then 149/19, then 150/20 twice at the caps.
  const Case cases[] = {{-100, 50, -10, 0}, {-80, -30, 30, 20}, {500, 150, -5, 15},
                        {-1, 149, 4, 19},   {1, 150, 1, 20},    {1, 150, 1, 20}};
  for (const Case& c : cases) {
    AddHp(1, c.hpDelta);
    AddSp(1, c.spDelta);
    EXPECT_EQ(m.hp(), c.hpAfter);
    EXPECT_EQ(m.sp(), c.spAfter);
  }
  // Character 40 does not exist; the call must simply return without touching any record.
  AddHp(40, 10);  // no such character: nothing happens
}

TEST_F(SaveRecordTest, ItemOrderKeepsPlacesDropsTheOldestAndRemovesOnlyWhatIsGone) {
  InitItemTable();
  InitEquipmentTable();
  ResetSaveSlot(0);
  SaveRecord& rec = CurrentRecord();
  // Each new id goes to the front, so after 0 to 31 the list runs 31 down to 0.
  for (int id = 0; id < 32; ++id) AddToItemOrder(id);
  EXPECT_EQ(rec.ItemOrderList()[0], 31);
  EXPECT_EQ(rec.ItemOrderList()[31], 0);
  AddToItemOrder(10);  // listed already: stays where it is
  EXPECT_EQ(rec.ItemOrderList()[0], 31);
  // Id 10 sits at 31 - 10 = 21 and does not move when added again.
  EXPECT_EQ(rec.ItemOrderList()[21], 10);
  AddToItemOrder(128);  // a 33rd: the oldest (0) goes
  EXPECT_EQ(rec.ItemOrderList()[0], 128);
  // Adding 128 shifts every entry down one; 0 falls off the end and 1 becomes last.
  EXPECT_EQ(rec.ItemOrderList()[31], 1);

  rec.ItemCounts()[20] = 2;
  RemoveFromItemOrder(20);  // still owned
  // After the shift id 20 sits at 32 - 20 = 12; it stays while at least one is owned.
  EXPECT_EQ(rec.ItemOrderList()[12], 20);
  rec.ItemCounts()[20] = 1;
  RemoveFromItemOrder(20);  // the last one still owned
  EXPECT_EQ(rec.ItemOrderList()[12], 20);
  rec.ItemCounts()[20] = 0;
  RemoveFromItemOrder(20);
  // With none owned, 20 is removed and the later entries move up: 19 to 12, 1 to 30, and the last
  // entry becomes -1.
  EXPECT_EQ(rec.ItemOrderList()[12], 19);
  EXPECT_EQ(rec.ItemOrderList()[30], 1);
  EXPECT_EQ(rec.ItemOrderList()[31], -1);
  RemoveFromItemOrder(400);  // not listed
  EXPECT_EQ(rec.ItemOrderList()[30], 1);
}

TEST_F(SaveRecordTest, LearnedSkillsFollowTheLevelThresholds) {
  ResetSaveSlot(0);
  struct Case {
    int character, level, offset, learned;
  };
  const Case cases[] = {
      {0, 6, 0, 2},  {0, 17, 0, 8}, {0, 7, 1, 2},  {0, 2, 0, 0}, {4, 26, 0, 8},
      {4, 25, 0, 7}, {6, 1, 0, 3},  {6, 3, 10, 3}, {6, 7, 0, 5}, {6, 15, 0, 8},
      {7, 1, 0, 2},  {7, 5, 0, 3},  {8, 35, 0, 8}, {8, 4, 0, 0}, {9, 50, 0, 0},
  };
  for (const Case& c : cases) {
    // The record holds characters 0 to 8, so character 9 gets no level and must count no skills.
    if (c.character < 9) CurrentRecord().Member(c.character).level() = c.level;
    EXPECT_EQ(CountLearnedSkills(c.offset, c.character), c.learned)
        << "character " << c.character << " level " << c.level << " offset " << c.offset;
  }
}

TEST_F(SaveRecordTest, PartyCountsAndEquipmentBonus) {
  InitItemTable();
  InitEquipmentTable();
  ResetSaveSlot(0);
  SaveRecord& rec = CurrentRecord();
  rec.PartyList()[1] = 3;
  rec.PartyList()[2] = 5;
  rec.Member(3).hp() = 0;
  EXPECT_EQ(CountPartyMembers(), 3);
  EXPECT_EQ(CountLivingPartyMembers(), 2);
  // Place 2 holds character 5, whose new-game HP is 150.
  EXPECT_EQ(GetPartyMemberHp(2), 150);
  rec.PartyList()[3] = 8;
  EXPECT_EQ(CountPartyMembers(), 4);

  rec.Member(2).weapon() = 160;  // +20 attack
  rec.Member(2).shoes() = 472;   // +65 speed
  // Stat 0 adds the weapon's 20 to a base attack of 12, stat 1 stays at its base of 8, and stat 2
  // adds the shoes' 65 to a base of 3.
  EXPECT_EQ(GetEffectiveStat(2, 0), 12 + 20);
  EXPECT_EQ(GetEffectiveStat(2, 1), 8);
  EXPECT_EQ(GetEffectiveStat(2, 2), 3 + 65);

  const long long lines = plat::DebugLinesPrinted();
  rec.PartyList()[0] = -1;
  EXPECT_EQ(CountPartyMembers(), 4);
  EXPECT_EQ(plat::DebugLinesPrinted() - lines, 1);
  EXPECT_EQ(GetPartyMemberHp(0), 0);  // an empty place reads as nobody
}

// The last place and the last slot are read; one beyond them reads as nobody, or as the
// nearest slot, whatever the words past the party list hold.
TEST_F(SaveRecordTest, TheLastPlaceAndTheLastSlotAreTheEndsOfTheirRanges) {
  ResetSaveSlot(0);
  CurrentSlot = 0;
  const SaveRowSpan party = CurrentRecord().PartyList();
  party[1] = 2;
  party[2] = 4;
  party[3] = 8;
  party[4] = 6;  // not a place
  EXPECT_EQ(GetPartyMember(3), 8);
  // Places run 0 to 3; place 4 and -1 read as nobody even though the word after the party list
  // holds 6.
  EXPECT_EQ(GetPartyMember(4), -1);
  EXPECT_EQ(GetPartyMember(-1), -1);
  EXPECT_EQ(GetPartyMemberHp(4), 0);
  EXPECT_EQ(CountPartyMembers(), 4);

  // CurrentRecord() clamps the slot: 6 uses slot 5 and -1 uses slot 0.
  const struct { int slot, used; } slots[] = {{5, 5}, {6, 5}, {-1, 0}, {0, 0}};
  for (const auto& s : slots) {
    CurrentSlot = s.slot;
    EXPECT_EQ(&CurrentRecord(), &SaveSlots[static_cast<std::size_t>(s.used)]) << "slot " << s.slot;
  }
  // Set back so later code in this test sees slot 0.
  CurrentSlot = 0;
}

TEST_F(SaveRecordTest, NextLevelExpComesFromTheLevelTable) {
  ResetSaveSlot(0);
  PlayerData[0][PlayerColNextLevelExp][0] = 12;
  PlayerData[0][PlayerColNextLevelExp][4] = 345;
  // Level L reads table row L - 1: the new-game level 1 reads row 0, level 5 row 4.
  EXPECT_EQ(GetNextLevelExp(0), 12);
  CurrentRecord().Member(0).level() = 5;
  EXPECT_EQ(GetNextLevelExp(0), 345);
  CurrentRecord().Member(0).level() = 0;  // a damaged level reads nothing outside the table
  EXPECT_EQ(GetNextLevelExp(0), 0);
}

TEST_F(SaveRecordTest, RandomizeValueStaysInItsBand) {
  struct Case {
    int value, low, high;
  };
  SeedRandom(12345);  // seed 0 makes the generator give 0 forever
  // A value of -20 or less has w <= 0, so RandomUpTo adds nothing and -w / 2 is added.
  const Case cases[] = {{100, 95, 106}, {5, 5, 6}, {0, 0, 1}, {-50, -48, -48}};
  for (const Case& c : cases) {
    std::set<int> seen;
    // With the fixed seed, 2000 draws give the same lowest and highest results on every run.
    for (int i = 0; i < 2000; ++i) seen.insert(RandomizeValue(c.value));
    EXPECT_EQ(*seen.begin(), c.low) << c.value;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.value;
  }
}

TEST_F(SaveRecordTest, PlayTimeCountsInPlayScenesOnly) {
  struct Case {
    int scene, slot, countedSlot, added;
  };
  // Scene 3 runs no scene function, so the loop's own rule shows alone; the title and the
  // ending do not count.
  const Case cases[] = {
      {SceneNone, 2, 2, 3}, {SceneTitle, 2, 2, 0}, {SceneEnding, 1, 1, 0}, {SceneNone, 9, 5, 3}};
  for (const Case& c : cases) {
    // Clearing every slot leaves only this case's three frames counted.
    for (SaveRecord& r : SaveSlots) r.playTime() = 0;
    CurrentSlot = c.slot;
    for (int i = 0; i < 3; ++i) {
      // Set before every frame so each of the three runs in the case's scene.
      CurrentScene = c.scene;
      ASSERT_TRUE(RunOneFrame());
    }
    EXPECT_EQ(SaveSlots[c.countedSlot].playTime(), c.added) << "scene " << c.scene << " slot " << c.slot;
  }
}

}  // namespace
