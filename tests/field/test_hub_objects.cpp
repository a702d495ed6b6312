// The floors' objects: treasure chests, given once each, and breakable stones.
#include "core/chest_table.h"
#include "core/resources.h"
#include "core/skill_table.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/field_stones.h"
#include "field/hub_fixture.h"
#include "platform/test_seams.h"
#include "world/effect_numbers.h"

namespace fieldtest {
namespace {

// Runs the hub setup before filling the chest table, so ChestEntry and ChestTable in every test
// read the table's initialised contents.
struct ChestTest : HubFixture {
  void SetUp() override {
    HubFixture::SetUp();
    InitChestTable();
  }
  // A room on `floor` whose chest number k stands right above the player; chests 0..k-1
  // stand in the room's far corner, out of reach.
  void RoomWithChest(int floor, int k) {
    // px, py lie 640,360 past the floor's camera start, and the room and every chest are placed
    // relative to that point.
    const CameraStart start = FloorStartCamera(floor, 0);
    const int px = static_cast<int>(start.x) + 640;
    const int py = static_cast<int>(start.y) + 360;
    std::vector<std::string> chests;
    // The chests before the target alternate between two columns 64 apart on one row: i=0 sits at
    // px-224, py+112 and i=1 at px-160. Listing them first makes the target the k-th chest of the
    // room.
    for (int i = 0; i < k; ++i) chests.push_back(Cell(px - 32 - 192 + 64 * (i % 2), py - 16 + 128, 1001));
    // The target goes last, at px-32, py-69, the cell just above the point the room is built
    // around.
    chests.push_back(Cell(px - 32, py - 64 - 5, 1001));
    // The room's corner is the first chest column's x, with its top 256 above the corner chests'
    // row, so those chests stand on its far side.
    WriteRoom(floor, px - 32 - 192, py - 16 - 128, 7, 5, chests, {});
    // Set to -1 before every LoadFieldBlock in this file, so the floor is read again from the room
    // just written, even when it is the floor already shown.
    CurrentFloor = -1;
    LoadFieldBlock(floor, 0);
    FieldFrame = 1;
    Steps(2);
  }
};

TEST_F(ChestTest, EachChestIsGivenOnceAndMarkedOnItsOwnFloor) {
  struct Case {
    int floor, k;
  };
  // Floors from 0 to 23, with first chests and later ones up to number 7 on a floor.
  const Case cases[] = {{0, 0}, {0, 5}, {2, 3}, {4, 2}, {7, 0}, {12, 2}, {21, 7}, {23, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "floor " << c.floor << " chest " << c.k);
    ResetSaveSlot(0);
    CurrentRecord().EventFlags()[5] = 1;
    RoomWithChest(c.floor, c.k);
    // A table value above ChestMoneyBase is money: ChestMoneyBase + 300 would give 300. Any other
    // positive value is an item index.
    const int content = ChestEntry(c.floor, c.k);
    ASSERT_GT(content, 0);
    Press(ButtonDecide);
    ASSERT_EQ(ChestMessageOpen, 1);
    // The flag is already set while the message is still open. Of all ChestFloors * ChestsPerFloor
    // flags, only floor * ChestsPerFloor + k may be 1.
    for (int i = 0; i < ChestFloors * ChestsPerFloor; ++i) {
      EXPECT_EQ(CurrentRecord().ChestFlags()[i], i == c.floor * ChestsPerFloor + c.k ? 1 : 0) << i;
    }
    Press(ButtonCancel);
    ASSERT_EQ(ChestMessageOpen, 0);
    if (content > ChestMoneyBase) {
      EXPECT_EQ(CurrentRecord().money(), content - ChestMoneyBase);
      // The slot was reset, so the running total equals the money just found.
      EXPECT_EQ(CurrentRecord().totalMoney(), content - ChestMoneyBase);
    } else {
      EXPECT_EQ(CurrentRecord().ItemCounts()[content], 1);
    }
    // A second decide at the opened chest shows no message.
    Press(ButtonDecide);
    EXPECT_EQ(ChestMessageOpen, 0);
    RoomWithChest(c.floor, c.k);  // and not again after the floor is loaded anew
    Press(ButtonDecide);
    EXPECT_EQ(ChestMessageOpen, 0);
  }
}

TEST_F(ChestTest, TheLastChestAwardsItsTrophyWhenItsMessageCloses) {
  TrophyData.fill(0);
  // Marks every chest with a nonzero table entry as taken. A floor's scan stops at its first empty
  // entry.
  for (int f = 0; f < ChestFloors; ++f)
    for (int k = 0; k < ChestsPerFloor && ChestTable[f][k] != 0; ++k)
      CurrentRecord().ChestFlags()[f * 10 + k] = 1;
  // Index 21 is floor 2, chest 1 under the f*10+k layout above, which is the chest
  // RoomWithChest(2, 1) places above the player.
  CurrentRecord().ChestFlags()[21] = 0;
  RoomWithChest(2, 1);
  Press(ButtonDecide);
  ASSERT_EQ(ChestMessageOpen, 1);
  // While the last chest's message is open, the trophy is not yet given. The decide that closes
  // the message awards it.
  EXPECT_EQ(TrophyData[TrophyChests], 0);
  Press(ButtonDecide);
  EXPECT_EQ(TrophyData[TrophyChests], 1);
}

struct StoneTest : HubFixture {
  // The actor slot returned by SpawnActor, or -1 before FaceStone has run.
  int stone = -1;
  void SetUp() override {
    HubFixture::SetUp();
    StandOn(5);
    // Cost 6 is the SP line that the cases straddle: 5 SP is refused and 6 SP is allowed.
    SkillTable.cost[0][3] = 6;
  }
  // A stone of `number` where the player stands, and the decide that opens its dialog.
  void FaceStone(int effect, int number) {
    // The stone spawns on the player's own centre, so the decide below reaches it without any
    // walking.
    stone = SpawnActor(FirstEffectSlot, ActorKind::Effect, Player().centerX, Player().centerY, effect, 0, 0,
                       number, 0, 0);
    ASSERT_GT(stone, 0);
    Steps(2);
    Press(ButtonDecide);
    ASSERT_EQ(OpenStone, stone);
  }
  static void Leader(int level, int sp) {
    CurrentRecord().Member(0).level() = level;
    CurrentRecord().Member(0).sp() = sp;
  }
};

TEST_F(StoneTest, TheLeaderIsAskedOnlyWithLevelAndSpEnough) {
  struct Case {
    int level, sp, breakable;
  };
  // Level 8 is the least that is allowed. Level 7 is refused even with 99 SP, and level 8 is
  // refused at 5 SP, one short of the cost.
  const Case cases[] = {{7, 99, 0}, {8, 5, 0}, {8, 6, 1}, {30, 40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " sp " << c.sp);
    Leader(c.level, c.sp);
    FaceStone(EffectStone, 3);
    // Waits past the first frames of the dialog, in which a decide does nothing.
    Steps(8);
    EXPECT_EQ(StoneBreakable, c.breakable);
    Press(ButtonCancel);
    // The question closes on cancel, but a refusal message stays open until a decide.
    EXPECT_EQ(OpenStone, c.breakable == 1 ? -1 : stone);  // a message closes only with decide
    if (OpenStone >= 0) Press(ButtonDecide);
    EXPECT_EQ(OpenStone, -1);
    EXPECT_EQ(ActorTable[stone].life, 1);
    EXPECT_EQ(CurrentRecord().StoneFlags()[3], 0);
    // Frees the slot so the next case spawns a fresh stone.
    ResetActor(stone);
  }
}

TEST_F(StoneTest, TheDialogIsAsWideAsItsText) {
  struct Case {
    int level, sp;
    const char* text;
  };
  const Case cases[] = {{7, 99, "どうやら、まだ壊すことは出来なさそうだ…"},
                        {8, 5, "【一文字斬り】で壊せそうです。でもSPが足りないようです。"},
                        {8, 6, "【一文字斬り】で壊せそうです。壊しますか？"}};
  CreateFonts();
  // An unusual frame colour lets the loop below find the frame's pixels on row 450.
  CurrentRecord().windowFrameColour() = 0x123456;
  FadeState = FadeNone;  // the floor's fade-in would dim the frame
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " sp " << c.sp);
    Leader(c.level, c.sp);
    FaceStone(EffectStone, 3);
    Steps(2);
    // The top outline's row: where the frame colour starts and ends.
    const std::uint32_t* row = plat::Framebuffer() + 450 * plat::ScreenWidth;
    int left = -1, right = -1;
    for (int x = 0; x < plat::ScreenWidth; ++x) {
      // The mask drops the alpha byte before the colours are compared.
      if ((row[x] & 0xFFFFFFu) != 0x123456u) continue;
      if (left < 0) left = x;
      right = x;
    }
    const int width = GetStringWidth(c.text, FontHandles[4]);
    ASSERT_GT(width, 0);
    // The frame is centred on x 640. A width of 600 gives left 340 and right 939.
    EXPECT_EQ(left, 640 - width / 2);
    EXPECT_EQ(right, 640 + width / 2 - 1);
    Press(ButtonCancel);
    if (OpenStone >= 0) Press(ButtonDecide);
    ResetActor(stone);
  }
}

TEST_F(StoneTest, ADecideInTheFirstSixFramesDoesNothing) {
  Leader(8, 20);
  FaceStone(EffectStone, 3);
  Steps(2);
  // FaceStone's two steps and these two are still within the six frames, so this decide is ignored
  // and the next one breaks the stone.
  Press(ButtonDecide);  // still within the first six frames
  EXPECT_EQ(OpenStone, stone);
  Press(ButtonDecide);
  EXPECT_EQ(OpenStone, -1);
  EXPECT_EQ(CurrentRecord().StoneFlags()[3], 1);
}

TEST_F(StoneTest, BreakingPaysTheSpMarksTheNumberAndOpensTheWay) {
  struct Case {
    int effect, number;
    bool remains;
  };
  const Case cases[] = {
      {EffectStone, 1, false}, {EffectStoneWithRemains, 7, true}, {EffectStone, 130, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stone " << c.number);
    // Level 9 with 20 SP against a cost of 6 leaves 14 SP afterwards.
    Leader(9, 20);
    FaceStone(c.effect, c.number);
    const int rect = ActorTable[stone].barrierIndex;
    const float x = ActorTable[stone].centerX;
    const float y = ActorTable[stone].centerY;
    ASSERT_EQ(BlockCollisionTable[rect].CollisionId, CollisionSolid);
    Steps(8);
    // Moving right and then back left returns to the first answer, which the decide then confirms.
    Press(ButtonRight);
    Press(ButtonLeft);
    Press(ButtonDecide);
    EXPECT_EQ(OpenStone, -1);
    EXPECT_EQ(Player().frozen, 0);
    EXPECT_EQ(CurrentRecord().Member(0).sp(), 14);
    EXPECT_EQ(CurrentRecord().StoneFlags()[c.number], 1);
    EXPECT_EQ(BlockCollisionTable[rect].CollisionId, 0);
    // Either the stone's actor has died, or its slot now holds a different effect.
    EXPECT_EQ(ActorTable[stone].life == 0 || ActorTable[stone].number != c.effect, true);
    const int remnant = FindEffect(EffectSolidObject);
    EXPECT_EQ(remnant >= 0, c.remains);
    if (remnant >= 0) {
      const BlockCollision& r = BlockCollisionTable[ActorTable[remnant].barrierIndex];
      // The remains block a box from the stone's x-32, y-24 that is 40 high.
      EXPECT_FLOAT_EQ(r.x1, x - 32);
      EXPECT_FLOAT_EQ(r.y1, y - 24);
      EXPECT_FLOAT_EQ(r.y2 - r.y1, 40);
      // Cleared so that the next case's FindEffect does not find this remnant.
      ResetActor(remnant);
    }
  }
}

// Right moves to the answer that declines, so nothing is paid or marked.
TEST_F(StoneTest, NoLeavesTheStoneStanding) {
  Leader(8, 20);
  FaceStone(EffectStone, 2);
  Steps(8);
  Press(ButtonRight);
  Press(ButtonDecide);
  EXPECT_EQ(OpenStone, -1);
  EXPECT_EQ(CurrentRecord().StoneFlags()[2], 0);
  EXPECT_EQ(CurrentRecord().Member(0).sp(), 20);
}

// Stone numbers keep counting on floors that do not restart them; one past the row has no
// flag, and breaking it must not write past the row.
TEST_F(StoneTest, AStoneNumberedPastTheRowBreaksWithoutAFlag) {
  Leader(8, 20);
  // The word that follows the stone row is read before the break and must be unchanged after it.
  const std::int32_t nextRowWord = CurrentRecord().ItemObtainedTotals()[0];
  FaceStone(EffectStone, 512);
  Steps(8);
  Press(ButtonDecide);
  EXPECT_EQ(OpenStone, -1);
  EXPECT_EQ(CurrentRecord().ItemObtainedTotals()[0], nextRowWord);
}

TEST_F(StoneTest, ABrokenStoneStaysAwayOnLaterLoads) {
  // Floor 5 numbers its stones from 1, in the order of its object file.
  const CameraStart start = FloorStartCamera(5, 0);
  const int x = static_cast<int>(start.x) + 640 - 32;
  const int y = static_cast<int>(start.y) + 360 - 16;
  // Cells 20 and 21 give one stone of each kind, numbered 1 and 2 in this order.
  RoomAtStart(5, {Cell(x - 128, y, 20), Cell(x + 128, y, 21)});
  CurrentFloor = -1;
  LoadFieldBlock(5, 0);
  EXPECT_EQ(CountEffects(EffectStone), 1);
  EXPECT_EQ(CountEffects(EffectStoneWithRemains), 1);
  CurrentRecord().StoneFlags()[1] = 1;
  CurrentRecord().StoneFlags()[2] = 1;
  CurrentFloor = -1;
  LoadFieldBlock(5, 0);
  EXPECT_EQ(CountEffects(EffectStone), 0);
  EXPECT_EQ(CountEffects(EffectStoneWithRemains), 0);
  // Both stones are gone on the reload, but the kind with remains still leaves one solid object.
  EXPECT_EQ(CountEffects(EffectSolidObject), 1);  // the remains still block a smaller area
}

}  // namespace
}  // namespace fieldtest
