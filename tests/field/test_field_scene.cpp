// The field's frame: one handler per frame, what the decide and menu keys open, the
// triggers of the last floors, and the upkeep done every frame.
#include <filesystem>
#include <map>

#include "core/chest_table.h"
#include "core/report.h"
#include "core/skill_table.h"
#include "core/trophy.h"
#include "field/field_fixture.h"
#include "world/effect_numbers.h"

namespace fieldtest {
namespace {

struct FieldSceneTest : FieldFixture {
  int SpawnOnPlayer(int number, int param1, int param2 = 0) {
    return SpawnActor(FirstEffectSlot, ActorKind::Effect, Player().centerX, Player().centerY + 20, number, 0,
                      param1, param2, 0, 0);
  }
};

// A Cancel taken by the camp menu is consumed there, so the talk window under it only closes on a
// later Cancel.
TEST_F(FieldSceneTest, OnlyTheFirstOpenWindowReadsTheKeys) {
  RoomAtStart(2);
  Enter(2);
  CampMenuOpen = 1;
  OpenTalkSpot = 3;
  // The windows are opened by writing their state directly, so the actor freeze that opening them
  // would set is set here as well.
  SetFreezeAllActors(1);
  Step({ButtonCancel});
  EXPECT_EQ(CampMenuOpen, 0);
  EXPECT_EQ(OpenTalkSpot, 3);  // the same press did not reach the talk window
  // The empty frames keep the second Cancel separate from the first press.
  Steps(2);
  Step({ButtonCancel});
  EXPECT_EQ(OpenTalkSpot, -1);

  // A window open means the player does not walk.
  ChestMessageOpen = 1;
  // With a chest message showing, three frames of holding Right must leave the player's x where it
  // was.
  OpenChestIndex = 0;
  const float x = Player().centerX;
  Steps(3, {ButtonRight});
  EXPECT_FLOAT_EQ(Player().centerX, x);
}

// A fairy talk spot and party figure 4 are both under the player, and Decide must pick the talk
// spot. Start then opens the camp menu on page 4 with the top cursor on 3, and Menu opens it on
// page 0.
TEST_F(FieldSceneTest, DecideOpensTheTalkSpotBeforeAFigureAndMenusOpenOnTheirPage) {
  RoomAtStart(2);
  Enter(2);
  SpawnOnPlayer(EffectPartyFigure, 4);
  SpawnOnPlayer(EffectFairy, 1);
  Steps(2);
  Step({ButtonDecide});
  EXPECT_EQ(OpenTalkSpot, 1);
  EXPECT_EQ(OpenRecruitMember, -1);
  // Opening a talk window freezes the player, as other windows do.
  EXPECT_EQ(Player().frozen, 1);
  Steps(1);
  Step({ButtonDecide});  // closes the talk window
  Steps(1);

  // Once the fairy is gone, the same Decide reaches the figure and opens its recruit talk.
  RemoveEffectsOfNumber(EffectFairy);
  Step({ButtonDecide});
  EXPECT_EQ(OpenRecruitMember, 4);
  Steps(1);
  Step({ButtonCancel});  // past the pitch to the question
  Steps(1);
  Step({ButtonCancel});  // the question's cancel closes
  EXPECT_EQ(OpenRecruitMember, -1);

  Steps(1);
  Step({ButtonStart});
  EXPECT_EQ(CampMenuOpen, 1);
  EXPECT_EQ(CampPage, 4);
  EXPECT_EQ(CampTopCursor, 3);
  Steps(1);
  Step({ButtonMenu});
  EXPECT_EQ(CampMenuOpen, 0);
  Steps(1);
  Step({ButtonMenu});
  EXPECT_EQ(CampMenuOpen, 1);
  EXPECT_EQ(CampPage, 0);
}

// Each case names a floor, the talk spot placed there, the spot it opens instead, and the save row
// and word that switch it. With the word at 0 the placed spot opens, and at 1 the other one does.
// For example, on floor 7, chest flag word 42 set to 1 turns spot 3 into spot 9.
TEST_F(FieldSceneTest, SomeTalkSpotsGiveWayToAnotherOnceTheStoryMovesOn) {
  struct Case {
    int floor, spot, becomes, row, word;
  };
  const Case cases[] = {
      {2, 0, 9, RowEventFlags, 0},  {3, 0, 9, RowEventFlags, 1},  {4, 0, 9, RowEventFlags, 1},
      {7, 3, 9, RowChestFlags, 42}, {7, 8, 10, RowEventFlags, 3}, {10, 1, 9, RowEventFlags, 4},
      {11, 0, 9, RowEventFlags, 4},
  };
  for (const Case& c : cases) {
    for (const int flag : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "floor " << c.floor << " spot " << c.spot << " flag " << flag);
      // The slot is reset for every run so one case's flag cannot leak into the next.
      ResetSaveSlot(0);
      // Each run sets the same flags, so only the tested word differs between flag 0 and flag 1.
      CurrentRecord().EventFlags()[5] = 1;
      for (int w = 7; w <= 11; ++w) CurrentRecord().EventFlags()[w] = 1;  // the scenes after bosses seen
      CurrentRecord().Row(c.row)[c.word] = flag;
      RoomAtStart(c.floor);
      Enter(c.floor);
      SpawnOnPlayer(EffectFairy, c.spot);
      Steps(2);
      Step({ButtonDecide});
      EXPECT_EQ(OpenTalkSpot, flag ? c.becomes : c.spot);
    }
  }
}

TEST_F(FieldSceneTest, AChestOpensOnceAndGivesItsContentWhenTheMessageCloses) {
  InitChestTable();
  const CameraStart start = FloorStartCamera(2, 0);
  // The player's centre sits at the start camera offset by 640 and 360, which is the frame these
  // coordinates are built from.
  const int px = static_cast<int>(start.x) + 640;
  const int py = static_cast<int>(start.y) + 360;
  // Chest 0 right above the player's box (the player box starts at py).
  WriteRoom(2, px - 32 - 192, py - 16 - 128, 7, 5, {Cell(px - 32, py - 64 - 5, 1001)}, {});
  Enter(2);
  // A content value above ChestMoneyBase is money of content minus the base, and any other value
  // is an item index.
  const int content = ChestEntry(2, 0);
  ASSERT_GT(content, 0);
  const int moneyBefore = CurrentRecord().money();
  Steps(2);
  Step({ButtonDecide});
  EXPECT_EQ(ChestMessageOpen, 1);
  // The chest's flag is written as soon as the chest opens, before the message closes, so the
  // chest cannot be opened twice.
  EXPECT_EQ(CurrentRecord().ChestFlags()[20], 1);
  Steps(3);  // the message stays until a key
  EXPECT_EQ(ChestMessageOpen, 1);
  Step({ButtonDecide});
  EXPECT_EQ(ChestMessageOpen, 0);
  EXPECT_EQ(Player().frozen, 0);
  // If content were ChestMoneyBase + 300, money would rise by 300 and no item would be counted.
  if (content > ChestMoneyBase) {
    EXPECT_EQ(CurrentRecord().money(), moneyBefore + content - ChestMoneyBase);
  } else {
    EXPECT_EQ(CurrentRecord().ItemCounts()[content], 1);
  }
  Steps(2);
  Step({ButtonDecide});  // an opened chest shows nothing again
  EXPECT_EQ(ChestMessageOpen, 0);
}

// Up is held for 330 frames, and each frame that shows story event 2 is counted and cleared. A
// repeat trigger would therefore be counted again, but the line must fire exactly once and move
// ArenaRound from 0 to 1.
TEST_F(FieldSceneTest, TheArenaStartsOnceWhenThePlayerFirstCrossesItsLine) {
  // Floor 13's start (832, 3328); a corridor north past y 620.
  WriteRoom(13, 768, 448, 2, 50, {}, {});
  Enter(13);
  EXPECT_EQ(ArenaRound, 0);
  int started = 0;
  for (int i = 0; i < 330; ++i) {
    Step({ButtonUp});
    if (CurrentStoryEvent == 2) {
      ++started;
      CurrentStoryEvent = -1;
    }
  }
  EXPECT_LT(Player().centerY, 620);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ArenaRound, 1);
}

// The first crossing shows event 5, and a cleared event is not raised again on the same visit.
TEST_F(FieldSceneTest, TheHiddenBossIsMarkedBeatenOnceAfterItsBattle) {
  WriteRoom(24, 768, 448, 2, 50, {}, {});
  Enter(24);
  Steps(320, {ButtonUp});
  EXPECT_EQ(CurrentStoryEvent, 5);
  EXPECT_EQ(HiddenBossReloads, 0);
  CurrentStoryEvent = -1;
  Steps(30);
  EXPECT_EQ(CurrentStoryEvent, -1);  // not shown again on this visit

  // The battle hands back and the floor reloads above the line.
  SavedCameraX = CameraX;
  SavedCameraY = CameraY;
  LoadFieldBlock(24, 0);
  EXPECT_EQ(HiddenBossReloads, 1);
  const auto trophyFile = SaveFilePath("Trophy.dat");
  // The first frame after the reload raises event 6, sets the defeat flag and trophy 20, and
  // writes the trophy file.
  Step();
  EXPECT_EQ(CurrentStoryEvent, 6);
  EXPECT_EQ(CurrentRecord().hiddenBossDefeated(), 1);
  EXPECT_EQ(TrophyData[20], 1);
  ASSERT_TRUE(std::filesystem::exists(trophyFile));
  std::filesystem::remove(trophyFile);
  Steps(20);
  EXPECT_FALSE(std::filesystem::exists(trophyFile));  // written once, not every frame
}

// Member 8 is in the party with 0 hp and is poisoned, while the leader is poisoned but alive. Only
// the fallen member is cured. The skill costs are a quarter of max SP rounded down: 43 / 4 gives
// 10 and 80 / 4 gives 20.
TEST_F(FieldSceneTest, EveryFrameCuresFallenMembersAndSetsTheQuarterSpCosts) {
  RoomAtStart(2);
  CurrentRecord().PartyList()[1] = 8;
  CurrentRecord().Member(8).hp() = 0;
  CurrentRecord().Member(8).poisoned() = 1;
  CurrentRecord().Member(0).poisoned() = 1;
  CurrentRecord().Member(0).maxSp() = 43;
  CurrentRecord().Member(8).maxSp() = 80;
  Enter(2);
  Step();
  EXPECT_EQ(CurrentRecord().Member(8).poisoned(), 0);
  EXPECT_EQ(CurrentRecord().Member(0).poisoned(), 1);
  EXPECT_EQ(SkillTable.cost[0][7], 10);
  EXPECT_EQ(SkillTable.cost[8][6], 20);
}

TEST_F(FieldSceneTest, TheQuitCurtainEndsTheProgramAfterItsHundredAndTwentiethFrame) {
  RoomAtStart(2);
  CurrentRecord().PartyList()[1] = 8;  // no farewell line of her own
  Enter(2);
  Steps(2);
  FieldQuitFrame = 1;
  int frames = 0;
  // The 200-frame cap stops the loop if QuitRequest is never set.
  while (QuitRequest == 0 && frames < 200) {
    Step({ButtonMenu});
    ++frames;
    // The farewell speaker is only ever none, the leader or member 8.
    EXPECT_TRUE(QuitSpeaker == -1 || QuitSpeaker == 0 || QuitSpeaker == 8) << QuitSpeaker;
  }
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(CampMenuOpen, 0);  // no key reached any handler
  EXPECT_EQ(Player().frozen, 1);
  EXPECT_FALSE(std::filesystem::exists(SaveFilePath("SaveData00.dat")));
}

// The report lines become a key-to-value map. The player's position is the camera's plus 640 and
// 360, so -64 and 1968 give 576 and 2328.
TEST_F(FieldSceneTest, TheReportNamesTheFloorThePlayerAndTheParty) {
  RoomAtStart(2);
  CurrentRecord().PartyList()[1] = 3;
  CurrentRecord().Member(3).hp() = 7;
  CurrentRecord().Member(3).sp() = 2;
  CurrentRecord().money() = 1234;
  Enter(2);
  ReportLines lines;
  AppendFieldReport(lines);
  std::map<std::string, std::string> values(lines.begin(), lines.end());
  EXPECT_EQ(values["floor"], "2");
  EXPECT_EQ(values["camera_x"], "-64");
  EXPECT_EQ(values["camera_y"], "1968");
  EXPECT_EQ(values["player_x"], "576");
  EXPECT_EQ(values["player_y"], "2328");
  EXPECT_EQ(values["money"], "1234");
  EXPECT_EQ(values["party"], "0,3");
  EXPECT_EQ(values["hp"], "50,7");
  EXPECT_EQ(values["sp"], "10,2");
}

}  // namespace
}  // namespace fieldtest
