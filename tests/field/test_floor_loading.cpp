// Building a floor from its files: the record rules, the objects, reloads and refusals.
#include "core/item_table.h"
#include "field/field_fixture.h"
#include "world/effect_numbers.h"

namespace fieldtest {
namespace {

struct FloorLoadingTest : FieldFixture {
  struct Spawned {
    int number;
    float x, y;
    int param1, param2;
  };
  static std::vector<Spawned> Objects() {
    std::vector<Spawned> out;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0) out.push_back({a.number, a.centerX, a.centerY, a.param1, a.param2});
    }
    return out;
  }
};

TEST_F(FloorLoadingTest, SlashLinesUseUpASlotAndAnUnfinishedLastRecordIsDropped) {
  WriteFile("img/script/Block02Pos.csv",
            "h\nh\nh\n0,0,0\n// a comment line\n64,0,1\n128,-64.5,0\n192,0,1");  // no line feed at the end
  WriteFile("img/script/Block02Col.csv", "h\nh\nh\n0,0,1001\n64,0,1000 // wall\n-128.5,64,1005.9\n");
  WriteFile("img/script/Block02Ene.csv", "h\nh\nh\n");
  Enter(2);
  ASSERT_EQ(BlockTileCount, 4);
  EXPECT_EQ(BlockTileTable[0].type, 0);
  EXPECT_EQ(BlockTileTable[0].layer, -21);  // from the tile's animation
  EXPECT_EQ(BlockTileTable[0].alpha, 255);
  EXPECT_LT(BlockTileTable[1].layer, -21);  // the comment's slot holds no tile
  EXPECT_EQ(BlockTileTable[2].type, 1);
  EXPECT_FLOAT_EQ(BlockTileTable[3].y, -64.5f);

  ASSERT_EQ(BlockCollisionCount, 3);
  EXPECT_EQ(BlockCollisionTable[0].CollisionId, CollisionChest);
  EXPECT_EQ(BlockCollisionTable[1].CollisionId, 0);  // ended by its comment: an empty slot
  EXPECT_EQ(BlockCollisionTable[2].CollisionId, CollisionPit);
  EXPECT_FLOAT_EQ(BlockCollisionTable[2].x1, -128.5f);
  EXPECT_FLOAT_EQ(BlockCollisionTable[2].x2, -64.5f);
  EXPECT_FLOAT_EQ(BlockCollisionTable[2].y2, 128);
}

TEST_F(FloorLoadingTest, ObjectRecordsBecomeTheirEffects) {
  CurrentRecord().StoneFlags()[2] = 1;  // floor 5's second stone is broken
  WriteRoom(5, 512, 4096, 6, 5, {},
            {"100,200,0", "110,210,10", "120,220,12", "130,230,20", "140,240,21", "150,250,22", "160,260,50",
             "170,270,60", "180,280,61", "190,290,7", "200,300,2", "210,310,11"});
  Enter(5);
  const std::vector<Spawned> got = Objects();
  const std::vector<Spawned> want = {
      {EffectEncounterSymbol, 100, 200, 0, 0},
      {EffectFairy, 110, 210, 0, 0},
      {EffectFairy, 120, 220, 1, 2},
      {EffectStone, 162, 262, 0, 1},        // stone number 1 (floor 5 counts from 1)
      {EffectSolidObject, 172, 272, 0, 0},  // stone number 2 is broken: its remains
      {EffectSolidObject, 182, 282, 1, 0},  // a barrier while floor 9's boss stands
      {EffectSavePoint, 190, 260, 0, 0},
      {EffectMapExit, 170, 270, 0, 0},
      {EffectMapExit, 180, 280, 1, 0},
      {EffectBossSymbol, 190, 290, 0, 9},
      {EffectGreyBossSymbol, 200, 300, 0, 10},
      {EffectFairy, 210, 310, 2, 1},
  };
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].number, want[i].number);
    EXPECT_FLOAT_EQ(got[i].x, want[i].x);
    EXPECT_FLOAT_EQ(got[i].y, want[i].y);
    EXPECT_EQ(got[i].param1, want[i].param1);
    EXPECT_EQ(got[i].param2, want[i].param2);
  }
  EXPECT_EQ(StoneCounter, 3);
  // The stone and both solid objects stand on rectangles of their own.
  EXPECT_EQ(BlockCollisionCount, 2 * 8 + 2 * 5 + 3);
}

TEST_F(FloorLoadingTest, BeatenBossesAndBrokenFlagsKeepTheirObjectsAway) {
  SaveRowSpan flags = CurrentRecord().EventFlags();
  flags[0] = 1;                          // floor 2's boss
  flags[3] = 1;                          // floor 9's boss: barriers below floor 10 fall
  flags[4] = 1;                          // floor 11's boss: the grey boss and barriers from floor 10 on
  flags[7] = flags[10] = flags[11] = 1;  // their scenes seen
  WriteRoom(2, 384, 2176, 8, 5, {}, {"100,100,7", "200,200,2", "300,300,22", "400,400,0"});
  Enter(2);
  const std::vector<Spawned> got = Objects();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].number, EffectEncounterSymbol);
  EXPECT_EQ(got[0].param2, 3);
  EXPECT_EQ(CurrentStoryEvent, -1);
  flags[10] = 0;  // the scene after floor 9's boss not seen yet
  Enter(2);
  EXPECT_EQ(CurrentStoryEvent, 13);
}

TEST_F(FloorLoadingTest, TheHubPlacesTheCharactersNotInTheParty) {
  CurrentRecord().PartyList()[1] = 2;
  CurrentRecord().PartyList()[2] = 5;
  WriteRoom(0, 2560, 320, 6, 5, {}, {});
  const int wallRecords = 2 * 8 + 2 * 5;
  Enter(0);
  std::vector<int> characters;
  for (const Spawned& s : Objects()) {
    if (s.number == EffectPartyFigure) characters.push_back(s.param1);
  }
  EXPECT_EQ(characters, (std::vector<int>{1, 3, 4, 6, 7, 8}));
  ASSERT_EQ(BlockCollisionCount, wallRecords + 6);
  const BlockCollision& first = BlockCollisionTable[wallRecords];
  EXPECT_FLOAT_EQ(first.x1, 448 - 32);
  EXPECT_FLOAT_EQ(first.y1, 1900);
  EXPECT_FLOAT_EQ(first.x2 - first.x1, 64);
  EXPECT_FLOAT_EQ(first.y2 - first.y1, 32);
  EXPECT_EQ(first.CollisionId, CollisionSolid);
  EXPECT_EQ(CountEffects(EffectFairy), 0);
  CurrentRecord().cleared() = 1;
  Enter(0);
  EXPECT_EQ(CountEffects(EffectFairy), 1);
}

// A load closes every window and clears the menu's cursors; the special powers and the
// party removal close themselves, so the load leaves them alone.
TEST_F(FloorLoadingTest, ALoadClosesTheWindowsAndClearsTheMenuState) {
  RoomAtStart(2);
  Enter(2);
  struct Word {
    const char* name;
    std::int32_t* word;
    std::int32_t afterLoad;
  };
  const Word words[] = {
      {"CampMenuOpen", &CampMenuOpen, 0},
      {"ShopOpen", &ShopOpen, 0},
      {"ChestMessageOpen", &ChestMessageOpen, 0},
      {"OpenTalkSpot", &OpenTalkSpot, -1},
      {"OpenRecruitMember", &OpenRecruitMember, -1},
      {"OpenStone", &OpenStone, -1},
      {"DialoguePage", &DialoguePage, 0},
      {"FullMapHeld", &FullMapHeld, 0},
      {"CampPage", &CampPage, 0},
      {"CampStep", &CampStep, 0},
      {"CampSubStep", &CampSubStep, 0},
      {"CampTopCursor", &CampTopCursor, 0},
      {"CampMemberCursor", &CampMemberCursor, 0},
      {"CampListCursor", &CampListCursor, 0},
      {"CampChoiceCursor", &CampChoiceCursor, 0},
      {"CampUseCursor", &CampUseCursor, 0},
      {"CampConfirmCursor", &CampConfirmCursor, 0},
      {"SummonListShown", &SummonListShown, 0},
      {"CampMenuFrames", &CampMenuFrames, 0},
      {"MenuItemScroll", &MenuItemScroll, 0},
      {"FloorExitTimer", &FloorExitTimer, 0},
      {"SavePointLatch", &SavePointLatch, 10},
      {"SpecialPowersOpen", &SpecialPowersOpen, 3},
      {"PartyRemovalOpen", &PartyRemovalOpen, 3},
  };
  for (const Word& w : words) *w.word = 3;
  MapExitLatch = {1, 1};
  LoadFieldBlock(2, 0);
  for (const Word& w : words) EXPECT_EQ(*w.word, w.afterLoad) << w.name;
  EXPECT_EQ(MapExitLatch[0], 0);
  EXPECT_EQ(MapExitLatch[1], 0);
  EXPECT_EQ(FadeState, FadeIn);
}

TEST_F(FloorLoadingTest, AReloadKeepsTheObjectsAndBringsTheCameraBack) {
  WriteRoom(2, 384, 2176, 8, 5, {}, {"500,2300,0", "600,2300,0"});
  Enter(2);
  EXPECT_EQ(FloorBannerFrame, 1);
  // A battle with the first symbol: it leaves the floor, the camera is kept.
  BlockObjectTable[0].active = 0;
  SavedCameraX = -10;
  SavedCameraY = 1990;
  // The file changes on disk; a reload of the same floor does not read it again.
  WriteRoom(2, 384, 2176, 8, 5, {}, {"500,2300,50"});
  LoadFieldBlock(2, 0);
  EXPECT_EQ(FloorBannerFrame, 0);
  EXPECT_FLOAT_EQ(CameraX, -10);
  EXPECT_FLOAT_EQ(CameraY, 1990);
  EXPECT_FLOAT_EQ(Player().centerX, -10 + 640);
  EXPECT_EQ(CountEffects(EffectEncounterSymbol), 1);
  EXPECT_EQ(CountEffects(EffectSavePoint), 0);
  // Entered anew, the floor reads its objects again.
  Enter(2);
  EXPECT_EQ(CountEffects(EffectSavePoint), 1);
}

TEST_F(FloorLoadingTest, FloorFourLosesItsVanishingTilesOnceItsBossIsBeaten) {
  WriteFile("img/script/Block04Pos.csv", "h\nh\nh\n0,0,0\n64,0,0\n128,0,104\n192,0,0\n256,0,104\n");
  WriteFile("img/script/Block04Col.csv", "h\nh\nh\n");
  WriteFile("img/script/Block04Ene.csv", "h\nh\nh\n");
  Enter(4);
  EXPECT_EQ(BlockTileCount, 5);
  CurrentRecord().EventFlags()[1] = 1;
  Enter(4);
  EXPECT_EQ(BlockTileCount, 2);
}

TEST_F(FloorLoadingTest, UnknownFloorsAndMissingFilesAreReportedNotFatal) {
  WriteRoom(2, 384, 2176, 8, 5, {}, {"500,2300,50"});
  Enter(2);
  const long long before = plat::DebugLinesPrinted();
  for (const int floor : {-1, 14, 19, 25, 99}) {
    LoadFieldBlock(floor, 0);
    EXPECT_EQ(CurrentFloor, 2) << floor;
  }
  EXPECT_EQ(plat::DebugLinesPrinted() - before, 5);
  EXPECT_EQ(CountEffects(EffectSavePoint), 1);

  // Floor 6 has no files at all: three lines, an empty floor, play goes on.
  LoadFieldBlock(6, 0);
  EXPECT_EQ(CurrentFloor, 6);
  EXPECT_EQ(BlockTileCount, 0);
  EXPECT_EQ(BlockCollisionCount, 0);
  EXPECT_EQ(plat::DebugLinesPrinted() - before, 8);
  Steps(5, {ButtonRight});
}

TEST_F(FloorLoadingTest, OversizedAndOutOfRangeDataIsCutNotOverrun) {
  std::string pos = "h\nh\nh\n0,0,300\n0,0,-1\n";
  for (int i = 0; i < BlockTileCapacity + 10; ++i) pos += "0,0,0\n";
  std::string ene = "h\nh\nh\n";
  for (int i = 0; i < 20; ++i) ene += "100,100,10\n";  // more talk spots than there are
  for (int i = 0; i < BlockObjectCapacity; ++i) ene += "100,100,20\n";
  WriteFile("img/script/Block07Pos.csv", pos);
  WriteFile("img/script/Block07Col.csv",
            "h\nh\nh\n0,0,999999999999\n0,0,77\n0,0,-2147483648\n0,0,-99999999999\n");
  WriteFile("img/script/Block07Ene.csv", ene);
  // Floor 7 goes on counting stones from the last load: past the last flag word.
  StoneCounter = 400;
  CurrentRecord().StoneFlags()[450] = 1;
  Enter(7);
  EXPECT_EQ(BlockTileCount, BlockTileCapacity);
  EXPECT_LT(BlockTileTable[0].layer, -21);  // a tile type outside the table is skipped
  EXPECT_EQ(BlockObjectCount, BlockObjectCapacity);
  EXPECT_EQ(CountEffects(EffectFairy), 16);
  EXPECT_EQ(CountEffects(EffectStone, 0), 512 - 400 - 1);
  EXPECT_FLOAT_EQ(BlockCollisionTable[0].x2, 64);  // unknown ids are 64 x 64 blocks
  EXPECT_FLOAT_EQ(BlockCollisionTable[1].x2, 64);
  EXPECT_FLOAT_EQ(BlockCollisionTable[2].y2, 64);
  EXPECT_FLOAT_EQ(BlockCollisionTable[3].y2, 64);
  Steps(3);
}

}  // namespace
}  // namespace fieldtest
