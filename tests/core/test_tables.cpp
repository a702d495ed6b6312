/*
 * Checks the fixed item, equipment, skill and chest tables and the character and enemy tables read
 * from CSV files. The Tables fixture builds the fixed tables and resets save slot 0 in a fresh
 * save folder before each test. The tests then check spot values, the block layout of equipment
 * ids, menu list building and chest payouts into the record in play. They also check that running
 * totals saturate at the int32 limit, and they cover the CSV loaders' row limits, number bounds
 * and missing-file handling. The CSV tests write their files under the fixture's game folder
 * before calling the loaders, then read back loading frames and debug lines as side effects.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "core/actor.h"
#include "core/character_tables.h"
#include "core/chest_table.h"
#include "core/game_hooks.h"
#include "core/item_table.h"
#include "core/logo.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "test_save_support.h"

namespace {

// The base SetUp runs first, so the folder it prepares exists before the tables are built and slot
// 0 is reset.
struct Tables : SaveFolderTest {
  void SetUp() override {
    SaveFolderTest::SetUp();
    InitItemTable();
    InitEquipmentTable();
    InitSkillTable();
    InitChestTable();
    ResetSaveSlot(0);
    // Tests that count loading frames expect 2 after both CSV reads, or 0 when both files are
    // missing, so the count must start from zero here.
    LoadingFrameCount = 0;  // the skill table ends with a loading frame of its own
  }
};

// Ids 26 and 511 are gaps: an empty name and price -1 mark an id with no item, and every other
// field reads as shown.
TEST_F(Tables, ItemSpotChecks) {
  struct Case {
    int id;
    const char* name;
    int kind, wearer, bonus, price, target, usage;
  };
  const Case cases[] = {
      {0, "せんべい", 0, -1, 0, 8, 1, 0},
      {4, "人形焼", 0, -1, 0, 300, 2, 0},
      {14, "滅殺札", 2, -1, 0, 3000, 5, 1},
      {16, "戻札", 1, -1, 0, 10, 0, 2},
      {25, "マジカルアッパー", 1, -1, 0, 4, 0, 3},
      {128, "陰陽玉", 3, 0, 5, 15, 0, 0},
      {192, "ブレルガスト", 3, 4, 90, 6500, 0, 0},
      {212, "はりせん", 3, 5, 5, 2, 0, 0},
      {262, "究極の巫女服", 4, 0, 80, 0, 0, 0},
      {384, "ダスミラの巫女靴", 5, 0, 80, 0, 0, 0},
      {472, "究極靴", 5, 5, 65, 2, 0, 0},
      {26, "", -1, 0, 0, -1, 0, 0},
      {511, "", -1, 0, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    // Tags any failing expectation with the item id, because the loop runs every case through the
    // same lines.
    SCOPED_TRACE(c.id);
    EXPECT_STREQ(ItemTable.name[c.id].data(), c.name);
    EXPECT_EQ(ItemTable.kind[c.id], c.kind);
    EXPECT_EQ(ItemTable.wearer[c.id], c.wearer);
    EXPECT_EQ(ItemTable.bonus[c.id], c.bonus);
    EXPECT_EQ(ItemTable.price[c.id], c.price);
    EXPECT_EQ(ItemTable.target[c.id], c.target);
    EXPECT_EQ(ItemTable.usage[c.id], c.usage);
  }
  EXPECT_STREQ(ItemDescription(128), "攻撃力が５上がる");
  EXPECT_STREQ(ItemDescription(192), "攻撃力が９０上がる");
  EXPECT_STREQ(ItemDescription(259), "防御力が３７上がる");
  EXPECT_STREQ(ItemDescription(464), "素早さが２上がる");
  EXPECT_STREQ(ItemDescription(471), "素早さが２０上がる。氷の上を普通に歩ける");
  EXPECT_STREQ(ItemDescription(22), "戦闘中に使用し、勝利すると、もらえるシェガーが増大する");
  // Ids outside the table give an empty name instead of an out-of-range read.
  EXPECT_STREQ(ItemName(-1), "");
  EXPECT_STREQ(ItemName(512), "");
}

// Each list in ItemLists ends at its first -1, and the ids before it total 91 across all lists.
TEST_F(Tables, EveryListedOrChestItemExistsAndEquipmentSitsInItsBlock) {
  int listed = 0;
  for (const auto& list : ItemLists) {
    for (const std::int32_t id : list) {
      if (id == -1) break;
      ++listed;
      EXPECT_TRUE(IsDefinedItem(id)) << id;
    }
  }
  EXPECT_EQ(listed, 91);
  // List 3 has 34 entries, ending on 135 at index 33, with the terminator at index 34.
  EXPECT_EQ(ItemLists[0][11], 9);
  EXPECT_EQ(ItemLists[3][33], 135);
  EXPECT_EQ(ItemLists[3][34], -1);

  // Undefined ids carry price -1 and an empty name; every defined id, food included, has a
  // description.
  for (int id = 0; id < ItemIdCount; ++id) {
    if (!IsDefinedItem(id)) {
      EXPECT_EQ(ItemTable.price[id], -1) << id;
      EXPECT_STREQ(ItemName(id), "") << id;
      continue;
    }
    EXPECT_STRNE(ItemDescription(id), "") << id;
    // Ids below 128 are not equipment, so the block rules below do not apply to them.
    if (id < 128) continue;
    // Each 128 ids form one kind. For example, 192 gives 3 + 64/128 = 3, 262 gives 3 + 134/128 = 4
    // and 472 gives 3 + 344/128 = 5, matching the spot checks.
    EXPECT_EQ(ItemTable.kind[id], 3 + (id - 128) / 128) << id;
    // Within a kind, each run of 16 ids belongs to one wearer. For example, 192 % 128 = 64 and
    // 64/16 = 4, while 212 % 128 = 84 and 84/16 = 5, as in the spot cases.
    const int block = (id % 128) / 16;
    EXPECT_EQ(ItemTable.wearer[id], block) << id;
  }

  // A floor's chests end at its first zero entry. Each entry is either a money value above
  // ChestMoneyBase or a defined item id.
  int chests = 0;
  for (int f = 0; f < ChestFloors; ++f) {
    for (int k = 0; k < ChestsPerFloor && ChestTable[f][k] != 0; ++k) {
      ++chests;
      const int v = ChestTable[f][k];
      EXPECT_TRUE(v > ChestMoneyBase || IsDefinedItem(v)) << f << "/" << k;
    }
  }
  EXPECT_EQ(chests, 74);
  // 10200 is paid out as 200 money in ChestContentsGoToTheSlotInPlay, and 128 is an item id.
  EXPECT_EQ(ChestEntry(0, 0), 10200);
  EXPECT_EQ(ChestEntry(0, 5), 128);
  // Floors 13, 24 and 32 hold no chests, and index 10 lies past a floor's chests, so each of these
  // reads as 0.
  EXPECT_EQ(ChestEntry(13, 0), 0);
  EXPECT_EQ(ChestEntry(24, 0), 0);
  EXPECT_EQ(ChestEntry(32, 0), 0);
  EXPECT_EQ(ChestEntry(0, 10), 0);
}

// Character 5 has 16 skill slots and the others 8. Slot 8 of character 0 and all of character 9
// are out of range and read as empty with zero values.
TEST_F(Tables, SkillSpotChecks) {
  struct Case {
    int character, slot;
    const char* name;
    int cost, target, usage;
  };
  const Case cases[] = {
      {0, 0, "毒素解除", 2, 1, 0},
      {0, 7, "ルクシンベル", 99, 5, 1},
      {1, 7, "ヘスムンデ無余涅槃", 24, 3, 1},
      {3, 1, "超斬り落とし", 4, 4, 1},
      {4, 7, "温泉", 60, 0, 2},
      {5, 8, "ホブラン ソフィガ", 12, 2, 1},
      {5, 15, "ガヴォリ", 40, 5, 1},
      {6, 7, "必殺！龍獄殺！", 0, 3, 1},
      {7, 6, "蘇生魔法", 0, 1, 1},
      {8, 6, "ユルバスク", 1, 5, 1},
      {0, 8, "", 0, 0, 0},
      {9, 0, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + "/" + std::to_string(c.slot));
    EXPECT_STREQ(SkillName(c.character, c.slot), c.name);
    EXPECT_EQ(SkillTable.cost[c.character][c.slot], c.cost);
    EXPECT_EQ(SkillTable.target[c.character][c.slot], c.target);
    EXPECT_EQ(SkillTable.usage[c.character][c.slot], c.usage);
  }
  EXPECT_STREQ(SkillDescription(0, 4), "一度訪れたフロアに瞬時に移動できる");
  EXPECT_STREQ(SkillDescription(6, 2), "ランダムと言いつつ、味方をパンチします。※攻撃力が高いので厄介");
  // Every slot in range, 16 for character 5 and 8 for the rest, must have a description.
  for (int c = 0; c < 9; ++c)
    for (int s = 0; s < (c == 5 ? 16 : 8); ++s) EXPECT_STRNE(SkillDescription(c, s), "") << c << "/" << s;

  EXPECT_STREQ(EnemySkillName(1), "傷回復");
  EXPECT_STREQ(EnemySkillName(45), "イリュージョンサモン");
  // These ids are gaps in the enemy skill table or out of range; each gives an empty name.
  for (int id : {0, 18, 19, 29, 31, 33, 46, -1, 64, 1000}) EXPECT_STREQ(EnemySkillName(id), "") << id;
}

TEST_F(Tables, ItemListsForTheMenus) {
  SaveRecord& rec = CurrentRecord();
  for (int id : {0, 3, 160, 166, 208, 212, 128, 256, 464, 210}) rec.ItemCounts()[id] = 2;
  rec.ItemCounts()[3] = 0;  // used up: gone from the kind tabs, still in the order list
  rec.ItemOrderList()[0] = 3;
  rec.ItemOrderList()[1] = 0;
  rec.ItemOrderList()[2] = 700;  // a damaged entry shows nothing

  // Tab 0 copies the order list with the bag counts beside it, keeping used-up id 3 at count 0. It
  // leaves MenuItemCount at 0 and ends the list with -1 at index 3, which holds through index 16.
  BuildItemList(0, -1);
  EXPECT_EQ(MenuItemCount, 0);
  EXPECT_EQ(MenuItemList.ids[0], 3);
  EXPECT_EQ(MenuItemList.counts[0], 0);
  EXPECT_EQ(MenuItemList.ids[1], 0);
  EXPECT_EQ(MenuItemList.counts[1], 2);
  EXPECT_EQ(MenuItemList.counts[2], 0);
  EXPECT_EQ(MenuItemList.ids[3], -1);
  EXPECT_EQ(MenuItemList.ids[16], -1);

  struct Case {
    int tab, wearer;
    std::vector<int> ids;
  };
  // A tab shows one kind in id order, at tab = kind + 1, and a wearer filter of -1 shows all.
  // Block 5 ids (208, 210, 212) appear for every wearer, and 256 (kind 4, block 0) is hidden from
  // wearer 1. Id 464 (kind 5, block 5) shows for wearer 8, and id 3 is gone from tab 1 at count 0.
  const Case cases[] = {
      {1, -1, {0}},
      {4, 2, {160, 166, 208, 210, 212}},
      {4, -1, {128, 160, 166, 208, 210, 212}},
      {4, 6, {208, 210, 212}},
      {5, 1, {}},
      {6, 8, {464}},
      {7, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab) + " wearer " + std::to_string(c.wearer));
    BuildItemList(c.tab, c.wearer);
    ASSERT_EQ(MenuItemCount, static_cast<int>(c.ids.size()));
    for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(MenuItemList.ids[i], c.ids[i]);
    // Each built list is closed by -1 right after its last id.
    EXPECT_EQ(MenuItemList.ids[c.ids.size()], -1);
  }
}

TEST_F(Tables, ChestContentsGoToTheSlotInPlay) {
  SaveRecord& rec = CurrentRecord();
  // Money from a chest raises both the purse and the running total; an item raises its count and
  // obtained total and goes to the front of the order list.
  EXPECT_TRUE(GiveChestContents(0, 0));
  EXPECT_EQ(rec.money(), 200);
  EXPECT_EQ(rec.totalMoney(), 200);
  EXPECT_TRUE(GiveChestContents(0, 5));
  EXPECT_EQ(rec.ItemCounts()[128], 1);
  EXPECT_EQ(rec.ItemObtainedTotals()[128], 1);
  EXPECT_EQ(rec.ItemOrderList()[0], 128);
  EXPECT_FALSE(GiveChestContents(7, 1));   // past the floor's last chest
  EXPECT_FALSE(GiveChestContents(40, 0));  // no such floor
  // An entry equal to ChestMoneyBase is neither above it nor a defined item, so nothing is given
  // and the purse keeps its 200.
  ChestTable[30][0] = ChestMoneyBase;      // "item 10000" names no item
  EXPECT_FALSE(GiveChestContents(30, 0));
  EXPECT_EQ(rec.money(), 200);
}

// A slot loaded with totals at the top of their range (a long game, or a hand-edited
// file) keeps them there instead of wrapping to negative values that would be saved.
TEST_F(Tables, RunningTotalsStopAtTheInt32Limit) {
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  SaveRecord& rec = CurrentRecord();
  // One more frame at the top value leaves play time at the top instead of wrapping.
  rec.playTime() = top;
  CountPlayTimeFrame();
  EXPECT_EQ(rec.playTime(), top);

  // top - 50 + 200 would pass the limit, so the purse stops at top.
  rec.money() = top - 50;  // chest 0 of floor 0 holds 200
  rec.totalMoney() = top;
  ASSERT_TRUE(GiveChestContents(0, 0));
  EXPECT_EQ(rec.money(), top);
  EXPECT_EQ(rec.totalMoney(), top);

  rec.ItemCounts()[128] = top;  // chest 5 of floor 0 holds item 128
  rec.ItemObtainedTotals()[128] = top;
  ASSERT_TRUE(GiveChestContents(0, 5));
  EXPECT_EQ(rec.ItemCounts()[128], top);
  EXPECT_EQ(rec.ItemObtainedTotals()[128], top);

  // min + 1 - 5 would wrap to a large positive value; AddToCounter stops at min instead.
  std::int32_t low = std::numeric_limits<std::int32_t>::min() + 1;
  AddToCounter(low, -5);
  EXPECT_EQ(low, std::numeric_limits<std::int32_t>::min());
}

// The loaders skip the header, accept LF and CRLF endings and treat a line starting with "/" as a
// separator. For players, it starts the next character's block; the enemy file's comment line is
// skipped and stores nothing. Hit points are kept in tens: 21 read gives 210 for level 2
// (PlayerDataAtLevel counts levels from 1), and enemy life 35 gives 350.
TEST_F(Tables, CharacterTablesFromTheirFiles) {
  WriteBytes(gameFolder / "img/script/PlayerData.csv", [] {
    const std::string text =
        "level,hp,sp,atk,def,spd,exp\n"
        "1,18,0,0,0,0,12\r\n"
        "2,21,1,2,1,1,30\n"
        "/ character 1\n"
        "1,15,0,0,0,0,9\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }());
  std::string enemies = "name,life,money,exp,atk,def,spd,drop,s1,s2,c10\n";
  enemies += "スライム,35,10,5,7,3,4,-1,12,-1,0\n";
  enemies += "// boss section\n";
  enemies += "竜,900,500,300,80,40,20,135,45,44,1\n";
  WriteBytes(gameFolder / "img/script/EnemyData.csv",
             std::vector<std::uint8_t>(enemies.begin(), enemies.end()));

  LoadPlayerDataCsv();
  LoadEnemyDataCsv();
  EXPECT_EQ(LoadingFrameCount, 2);  // one loading frame per table read
  EXPECT_EQ(PlayerData[0][PlayerColNextLevelExp][0], 12);
  EXPECT_EQ(PlayerData[0][PlayerColMaxHpTens][1], 21);
  EXPECT_EQ(PlayerData[0][PlayerColAttackGain][1], 2);
  EXPECT_EQ(PlayerData[1][PlayerColMaxHpTens][0], 15);
  EXPECT_EQ(PlayerData[1][PlayerColNextLevelExp][0], 9);
  EXPECT_EQ(PlayerDataAtLevel(0, PlayerColMaxHpTens, 2) * 10, 210);

  EXPECT_STREQ(EnemyName(0), "スライム");
  EXPECT_EQ(EnemyTable[0].life * 10, 350);
  EXPECT_EQ(EnemyTable[0].dropItem, -1);
  EXPECT_EQ(EnemyTable[0].specialAttack1, 12);
  EXPECT_STREQ(EnemyName(1), "竜");
  EXPECT_EQ(EnemyTable[1].dropItem, 135);
  EXPECT_EQ(EnemyTable[1].column10, 1);
  // Reserve words past the file's columns stay zero, and EnemyName(64) is empty: the table holds
  // 64 enemies.
  EXPECT_EQ(EnemyTable[1].reserve[4], 0);
  EXPECT_STREQ(EnemyName(64), "");
}

// Character 0 gets 70 rows, but only 64 are stored: row 63 holds 100 + 63 = 163. The rest are read
// past without spilling into character 1. Of the 21 character blocks written, character 15 still
// receives its row.
TEST_F(Tables, TooManyRowsOrEnemiesAreReadPastNotStored) {
  std::string player = "header\n";
  for (int r = 0; r < 70; ++r) {
    char line[64];
    std::snprintf(line, sizeof line, "%d,1,2,3,4,5,%d\n", r + 1, 100 + r);
    player += line;
  }
  for (int c = 0; c < 20; ++c) player += "/\n1,1,1,1,1,1,7\n";
  WriteBytes(gameFolder / "img/script/PlayerData.csv",
             std::vector<std::uint8_t>(player.begin(), player.end()));
  std::string enemies = "header\n";
  for (int e = 0; e < 70; ++e) {
    char line[64];
    std::snprintf(line, sizeof line, "e%d,1,2,3,4,5,6,7,8,9,10\n", e);
    enemies += line;
  }
  WriteBytes(gameFolder / "img/script/EnemyData.csv",
             std::vector<std::uint8_t>(enemies.begin(), enemies.end()));

  LoadPlayerDataCsv();
  LoadEnemyDataCsv();
  EXPECT_EQ(PlayerData[0][PlayerColNextLevelExp][63], 163);
  EXPECT_EQ(PlayerData[1][PlayerColNextLevelExp][0], 7);
  EXPECT_EQ(PlayerData[15][PlayerColNextLevelExp][0], 7);
  // Of 70 enemy rows, index 63 is the last kept, with its 11th column intact.
  EXPECT_STREQ(EnemyName(63), "e63");
  EXPECT_EQ(EnemyTable[63].column10, 10);
}

// Numbers that the game's arithmetic would overflow (hit points in tens, gains summed
// over every level) are bounded as the tables are read, with one line each.
TEST_F(Tables, NumbersTooLongForTheArithmeticAreBounded) {
  // Player values are bounded to ±9999999 and enemy values to ±99999999, with one debug line per
  // file no matter how many fields were cut. In-range fields such as 5 and 7 stay as read.
  const std::string player = "header\n0,1494771481,-3000000000,2147483647,5,6,7\n";
  WriteBytes(gameFolder / "img/script/PlayerData.csv",
             std::vector<std::uint8_t>(player.begin(), player.end()));
  const std::string enemies = "header\nbig,651588069,2147483647,-2147483648,900000000,1,2,3,4,5,6\n";
  WriteBytes(gameFolder / "img/script/EnemyData.csv",
             std::vector<std::uint8_t>(enemies.begin(), enemies.end()));
  const long long lines = plat::DebugLinesPrinted();
  LoadPlayerDataCsv();
  LoadEnemyDataCsv();
  EXPECT_EQ(plat::DebugLinesPrinted() - lines, 2);

  EXPECT_EQ(PlayerData[0][PlayerColMaxHpTens][0], 9999999);
  EXPECT_EQ(PlayerData[0][PlayerColMaxSp][0], -9999999);
  EXPECT_EQ(PlayerData[0][PlayerColAttackGain][0], 9999999);
  EXPECT_EQ(PlayerData[0][PlayerColDefenceGain][0], 5);
  EXPECT_EQ(PlayerData[0][PlayerColNextLevelExp][0], 7);
  // 99999999 times ten, 999999990, still fits in int32, so spawning below cannot overflow.
  EXPECT_EQ(EnemyTable[0].life, 99999999);
  EXPECT_EQ(EnemyTable[0].money, 99999999);
  EXPECT_EQ(EnemyTable[0].exp, -99999999);
  EXPECT_EQ(EnemyTable[0].attack, 99999999);
  EXPECT_EQ(EnemyTable[0].defence, 1);
  EXPECT_STREQ(EnemyName(0), "big");

  // Spawned, the enemy's hit points are its life in tens.
  ActorCapacity = ActorTableSize;
  const int slot = SpawnActor(FirstEnemySlot, ActorKind::Enemy, 300, 300, 0, 0, 0, 0, 0, 1);
  ASSERT_EQ(slot, FirstEnemySlot);
  EXPECT_EQ(ActorTable[slot].life, 999999990);
}

// A missing file costs one debug line each and no loading frame. Tables stay zero, and the overlay
// names the player file's read error.
TEST_F(Tables, MissingTableFilesLeaveZerosAndSayWhich) {
  const long long lines = plat::DebugLinesPrinted();
  LoadPlayerDataCsv();
  LoadEnemyDataCsv();
  EXPECT_EQ(plat::DebugLinesPrinted() - lines, 2);
  ASSERT_FALSE(plat::DebugOverlayLines().empty());
  EXPECT_EQ(LoadingFrameCount, 0);
  EXPECT_EQ(PlayerData[0][PlayerColNextLevelExp][0], 0);
  bool sawPlayerLine = false;
  for (const std::string& l : plat::DebugOverlayLines())
    sawPlayerLine |= l.find("PlayerData read error") != std::string::npos;
  EXPECT_TRUE(sawPlayerLine);
}

}  // namespace
