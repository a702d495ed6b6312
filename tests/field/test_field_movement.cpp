// Walking, sliding on ice, and the hazards of the floors: lava, poison swamps, poison and pits.
#include <cmath>

#include "core/block_collision.h"
#include "field/field_fixture.h"
#include "world/effect_numbers.h"

namespace fieldtest {
namespace {

struct StartPoint {
  int x;
  int y;
};
StartPoint StartOf(int floor) {
  const CameraStart c = FloorStartCamera(floor, 0);
  return {static_cast<int>(c.x) + 640, static_cast<int>(c.y) + 360};
}

struct MovementTest : FieldFixture {
  // A room around the floor's start: `left` cells left of the start cell, `right` cells
  // right of it, two rows above and two below. `special` collision records fill cells
  // (given as offsets in cells from the start cell) with one id.
  void RoomAroundStart(int floor, int left, int right, int specialId = 0,
                       std::vector<std::pair<int, int>> special = {}, std::vector<std::string> ene = {}) {
    const StartPoint s = StartOf(floor);
    const int cellX = s.x - 32;
    const int cellY = s.y - 16;
    std::vector<std::string> col;
    for (const auto& [dx, dy] : special) col.push_back(Cell(cellX + 64 * dx, cellY + 64 * dy, specialId));
    WriteRoom(floor, cellX - 64 * left, cellY - 128, left + 1 + right, 5, col, ene);
  }
  void AddMember(int place, int character) { CurrentRecord().PartyList()[place] = character; }
};

TEST_F(MovementTest, WalkingIntoAWallStopsAtItsEdge) {
  RoomAroundStart(2, 2, 3);
  Enter(2);
  const StartPoint s = StartOf(2);
  const float startCameraX = CameraX;
  Steps(40, {ButtonRight});
  // The right wall's left edge lies 3.5 cells right of the start cell's centre.
  EXPECT_FLOAT_EQ(Player().boxRight, s.x - 32 + 64 * 4);
  EXPECT_FLOAT_EQ(CameraX - startCameraX, Player().centerX - s.x);  // the camera follows exactly
  Steps(40, {ButtonUp});
  EXPECT_FLOAT_EQ(Player().boxTop, s.y - 16 - 128);
  Steps(40, {ButtonLeft});
  EXPECT_FLOAT_EQ(Player().boxLeft, s.x - 32 - 64 * 2);
}

TEST_F(MovementTest, KeysHaveAnOrderAndThereIsNoDiagonalStep) {
  RoomAroundStart(2, 3, 3);
  Enter(2);
  Step();  // nothing moves on the frame after a load: the pool's high water is not counted yet
  const float x0 = Player().centerX;
  const float y0 = Player().centerY;
  Step({ButtonUp, ButtonRight});
  EXPECT_FLOAT_EQ(Player().centerX, x0);
  EXPECT_FLOAT_EQ(Player().centerY, y0 - 9);
  EXPECT_EQ(Player().motion, 15);
  Step({ButtonLeft, ButtonDown});
  EXPECT_FLOAT_EQ(Player().centerY, y0);
  EXPECT_EQ(Player().motion, 16);
  // Turning sideways from a vertical walk shows the side walk one frame later.
  Step({ButtonLeft});
  EXPECT_EQ(Player().motion, 16);
  EXPECT_EQ(Player().facing, 0);
  Step({ButtonLeft});
  EXPECT_EQ(Player().motion, 4);
  Step();
  EXPECT_EQ(Player().motion, 0);
  EXPECT_FLOAT_EQ(Player().velocityX, 0);
}

TEST_F(MovementTest, IceSpeedsUpByHalfAPixelAndSlidesToAStop) {
  std::vector<std::pair<int, int>> ice;
  for (int dx = -1; dx <= 14; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) ice.push_back({dx, dy});
  }
  RoomAroundStart(8, 1, 14, 1003, ice);
  Enter(8);
  for (int i = 1; i <= 18; ++i) {
    Step({ButtonRight});
    EXPECT_FLOAT_EQ(Player().velocityX, std::fmin(0.5f * i, 9.0f)) << "frame " << i;
    EXPECT_EQ(OnIce, 1);
  }
  Step({ButtonRight});
  EXPECT_FLOAT_EQ(Player().velocityX, 9);
  // Released: 0.97 a frame until below 0.1.
  float expected = 9;
  int frames = 0;
  while (Player().velocityX != 0 && frames < 400) {
    Step();
    expected *= 0.97f;
    ++frames;
    if (Player().velocityX != 0) {
      EXPECT_FLOAT_EQ(Player().velocityX, expected);
    }
  }
  EXPECT_LT(expected, 0.1f);
  EXPECT_GE(expected * (1 / 0.97f), 0.1f);  // it stopped on the first frame below 0.1
  EXPECT_EQ(Player().motion, 0);
}

TEST_F(MovementTest, IceShoesOrLevitationKeepThePlayerFromSliding) {
  std::vector<std::pair<int, int>> ice = {{0, 0}, {1, 0}, {2, 0}, {-1, 0}};
  RoomAroundStart(8, 2, 4, 1003, ice);
  for (const bool shoes : {true, false}) {
    SCOPED_TRACE(shoes ? "shoes" : "levitation");
    AddMember(1, 3);
    CurrentRecord().Member(3).shoes() = shoes ? 471 : -1;
    CurrentRecord().levitationSteps() = shoes ? 0 : 50;
    Enter(8);
    Step({ButtonRight});
    EXPECT_EQ(OnIce, 0);
    EXPECT_FLOAT_EQ(Player().velocityX, 9);
    Step();
    EXPECT_FLOAT_EQ(Player().velocityX, 0);
    EXPECT_EQ(CurrentRecord().levitationSteps(), shoes ? 0 : 49);  // counted on moving frames only
  }
}

// Lava costs 1 HP a moving frame, a swamp 2, never below 1; a member at 0 HP is left alone.
TEST_F(MovementTest, DamagingFloorsHurtEveryMemberOnMovingFramesOnly) {
  struct Case {
    int id;
    int perFrame;
    int effect;
  };
  for (const Case c : {Case{1002, 1, EffectRisingFlame}, Case{1004, 2, EffectPoisonSmoke}}) {
    SCOPED_TRACE(c.id);
    std::vector<std::pair<int, int>> floor;
    for (int dx = -2; dx <= 4; ++dx) floor.push_back({dx, 0});
    RoomAroundStart(3, 2, 4, c.id, floor);
    AddMember(1, 2);
    AddMember(2, 4);
    CurrentRecord().Member(0).hp() = 50;
    CurrentRecord().Member(2).hp() = 4;
    CurrentRecord().Member(4).hp() = 0;
    Enter(3);

    Steps(5);  // standing still on it costs nothing
    EXPECT_EQ(CurrentRecord().Member(0).hp(), 50);

    int expected0 = 50;
    int expected2 = 4;
    bool sawEffect = false;
    for (int i = 0; i < 12; ++i) {
      const int damage = FloorDamage;  // found by the previous frame's move
      Step({i % 6 < 3 ? ButtonRight : ButtonLeft});
      expected0 = std::max(1, expected0 - damage);
      expected2 = std::max(1, expected2 - damage);
      EXPECT_EQ(CurrentRecord().Member(0).hp(), expected0);
      EXPECT_EQ(CurrentRecord().Member(2).hp(), expected2);
      sawEffect = sawEffect || CountEffects(c.effect) > 0;
      if (damage > 0) {
        EXPECT_EQ(damage, c.perFrame);
      }
    }
    EXPECT_LT(expected0, 50);
    EXPECT_EQ(expected2, 1);
    EXPECT_EQ(CurrentRecord().Member(4).hp(), 0);
    EXPECT_TRUE(sawEffect);

    // Levitation protects.
    CurrentRecord().levitationSteps() = 30;
    const int before = CurrentRecord().Member(0).hp();
    Steps(6, {ButtonRight});
    EXPECT_EQ(CurrentRecord().Member(0).hp(), before);
    CurrentRecord().levitationSteps() = 0;
    CurrentRecord().PartyList()[1] = CurrentRecord().PartyList()[2] = -1;
  }
}

TEST_F(MovementTest, PoisonBitesEverySixtiethMovingFrameButNeverBelowOne) {
  RoomAroundStart(2, 3, 3);
  AddMember(1, 1);
  AddMember(2, 6);
  CurrentRecord().Member(0).poisoned() = 1;
  CurrentRecord().Member(0).hp() = 30;
  CurrentRecord().Member(1).poisoned() = 1;
  CurrentRecord().Member(1).hp() = 1;
  CurrentRecord().Member(6).hp() = 30;
  Enter(2);
  while (FrameCounter % 60 != 59) Step();
  Step({ButtonRight});  // the frame counter reads 59: nothing yet
  EXPECT_EQ(CurrentRecord().Member(0).hp(), 30);
  Step({ButtonLeft});  // 60
  EXPECT_EQ(CurrentRecord().Member(0).hp(), 18);
  EXPECT_EQ(CurrentRecord().Member(1).hp(), 1);
  EXPECT_EQ(CurrentRecord().Member(6).hp(), 30);
  EXPECT_GT(CountEffects(6), 0);  // the burst has run and left its rings
  Steps(60);                      // standing: no bite
  EXPECT_EQ(CurrentRecord().Member(0).hp(), 18);
}

TEST_F(MovementTest, APitOfFloorElevenDropsThePlayerBackToTheFloorStart) {
  for (const bool levitating : {true, false}) {
    SCOPED_TRACE(levitating ? "levitating" : "walking");
    RoomAroundStart(11, 1, 4, 1005, {{2, 0}});
    CurrentRecord().levitationSteps() = levitating ? 500 : 0;
    Enter(11);
    const StartPoint s = StartOf(11);
    int fell = -1;
    for (int i = 0; i < 12 && fell < 0; ++i) {
      Step({ButtonRight});
      if (FloorExitTimer > 0) fell = i;
    }
    if (levitating) {
      EXPECT_EQ(fell, -1);
      continue;
    }
    ASSERT_GE(fell, 0);
    EXPECT_EQ(FloorExitTimer, 1);
    EXPECT_EQ(Player().frozen, 1);
    EXPECT_EQ(Player().alpha, 0);
    EXPECT_EQ(CountEffects(EffectWarpFlash, 0), 1);
    Steps(18);
    EXPECT_EQ(FloorExitTimer, 19);
    EXPECT_EQ(FadeState, FadeNone);
    Step();
    EXPECT_EQ(FloorExitTimer, 20);
    EXPECT_EQ(FadeState, FadeOut);
    Steps(10);
    EXPECT_EQ(FloorExitTimer, 30);
    Step();  // the 31st frame reloads the floor at its start
    EXPECT_EQ(FloorExitTimer, 0);
    EXPECT_EQ(CurrentFloor, 11);
    EXPECT_FLOAT_EQ(Player().centerX, s.x);
    EXPECT_FLOAT_EQ(Player().centerY, s.y);
    EXPECT_EQ(Player().frozen, 0);
    EXPECT_EQ(FadeState, FadeIn);
  }
}

}  // namespace
}  // namespace fieldtest
