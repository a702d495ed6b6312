/*
 * Tests how CollideActorWithBlocks trims an actor's velocity against the rectangles in
 * BlockCollisionTable. It also checks which actors it applies to, how UpdateActors brings a box to
 * rest on a wall, and how FloorDamage follows damaging ground. The fixture resets the game, enters
 * the field scene on floor 3 and makes actor 0 a live player with a 40 x 40 box. SetBox, Walls and
 * Collide then reposition that box, replace the whole wall table and run one collision on actor 0,
 * returning the trimmed velocity.
 */
#include <gtest/gtest.h>

#include "core/actor.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "field/field_state.h"

namespace {

struct CollisionTest : ::testing::Test {
  void SetUp() override {
    ResetGameState();
    CurrentScene = SceneField;
    CurrentFloor = 3;
    // The player: a 40 x 40 box at (100, 100).
    Actor& p = ActorTable[0];
    p.kind = ActorKind::Player;
    p.life = 1;
    SetBox(100, 100);
  }
  static void SetBox(float left, float top) {
    Actor& p = ActorTable[0];
    p.boxLeft = left;
    p.boxTop = top;
    p.boxRight = left + 40;
    p.boxBottom = top + 40;
  }
  static void Walls(std::initializer_list<BlockCollision> rects) {
    // The count is reset first, so each call replaces every earlier rectangle instead of appending
    // to them.
    BlockCollisionCount = 0;
    for (const BlockCollision& r : rects) BlockCollisionTable[BlockCollisionCount++] = r;
  }
  // Only the velocity is written before the call, so the box stays where SetBox or the last update
  // left it.
  static std::pair<float, float> Collide(float vx, float vy) {
    Actor& p = ActorTable[0];
    p.velocityX = vx;
    p.velocityY = vy;
    CollideActorWithBlocks(0);
    return {p.velocityX, p.velocityY};
  }
};

TEST_F(CollisionTest, VelocityIsCutAtTheEdgeOfSolidRectangles) {
  struct Case {
    const char* what;
    BlockCollision wall;
    float vx, vy, expectX, expectY;
  };
  // The box spans x 100..140, y 100..140.
  const Case cases[] = {
      {"down onto a wall top 3 below", {80, 143, 200, 200, 1000}, 0, 4, 0, 3},
      {"down, already standing on it", {80, 140, 200, 200, 1000}, 0, 4, 0, 0},
      {"up into a ceiling", {80, 0, 200, 95, 1000}, 0, -8, 0, -5},
      {"left into a wall", {0, 0, 97, 300, 1000}, -6, 0, -3, 0},
      {"right into a wall", {142, 0, 300, 300, 1000}, 5, 0, 2, 0},
      {"a chest is solid", {142, 0, 300, 300, 1001}, 5, 0, 2, 0},
      {"an unknown id is solid", {142, 0, 300, 300, 7}, 5, 0, 2, 0},
      {"lava is not solid", {142, 0, 300, 300, 1002}, 5, 0, 5, 0},
      {"a disabled rectangle is not", {142, 0, 300, 300, 0}, 5, 0, 5, 0},
      {"probes sit one pixel inside the corners", {80, 142, 100.5f, 200, 1000}, 0, 4, 0, 4},
      {"the right probe catches a wall under the right corner", {138, 142, 200, 200, 1000}, 0, 4, 0, 2},
      {"a wall beside the path is missed", {141, 100, 200, 200, 1000}, 0, 4, 0, 4},
      {"a wall beyond the step is not reached", {80, 150, 200, 200, 1000}, 0, 4, 0, 4},
  };
  // Each case starts from the same box and a table holding only its wall. For the first case the
  // wall top is 143 and the box bottom is 140, so a step of 4 is cut to 143 - 140 = 3. With the
  // wall at 138, only the probe at x 139 reaches it, giving 142 - 140 = 2.
  for (const Case& c : cases) {
    SetBox(100, 100);
    Walls({c.wall});
    const auto [vx, vy] = Collide(c.vx, c.vy);
    EXPECT_FLOAT_EQ(vx, c.expectX) << c.what;
    EXPECT_FLOAT_EQ(vy, c.expectY) << c.what;
  }
}

TEST_F(CollisionTest, ACornerIsCutVerticallyFirst) {
  // A block below-right of the box: moving diagonally into it.
  Walls({{142, 142, 300, 300, 1000}});
  const auto [vx, vy] = Collide(4, 4);
  // The vertical probe (right-1, bottom) + (0, 4) = (139, 144) misses the block; then the
  // horizontal probe (139, 139) + (4, 0) misses too: the corner is passed through diagonally.
  EXPECT_FLOAT_EQ(vy, 4);
  EXPECT_FLOAT_EQ(vx, 4);
  // A floor under the box and a wall on its right: both axes stop at their edges.
  Walls({{0, 142, 300, 300, 1000}, {143, 0, 300, 300, 1000}});
  // The floor at 142 cuts the step of 5 to 142 - 140 = 2, and the wall at 143 cuts the horizontal
  // 5 to 143 - 140 = 3.
  const auto [vx2, vy2] = Collide(5, 5);
  EXPECT_FLOAT_EQ(vy2, 2);
  EXPECT_FLOAT_EQ(vx2, 3);
}

TEST_F(CollisionTest, OnlyThePlayerAndWanderingSymbolsCollide) {
  Walls({{80, 143, 200, 200, 1000}});
  Actor& a = ActorTable[20];
  // Copying the player gives actor 20 the same box and life, so only its kind, number and param1
  // decide whether it collides.
  a = ActorTable[0];
  a.kind = ActorKind::Effect;
  a.number = 33;
  a.velocityY = 4;
  CollideActorWithBlocks(20);
  EXPECT_FLOAT_EQ(a.velocityY, 3);
  a.velocityY = 4;
  a.param1 = 1;  // chasing
  CollideActorWithBlocks(20);
  EXPECT_FLOAT_EQ(a.velocityY, 4);
  a.number = 34;
  a.param1 = 0;
  CollideActorWithBlocks(20);
  EXPECT_FLOAT_EQ(a.velocityY, 4);
  ActorTable[20].kind = ActorKind::Enemy;
  CollideActorWithBlocks(20);
  EXPECT_FLOAT_EQ(a.velocityY, 4);
}

TEST_F(CollisionTest, TheMoveStopsOnTheWallAndTheNextStepIsCutToNothing) {
  Walls({{0, 143, 400, 400, 1000}});
  ActorTable[0].velocityY = 4;
  // The first update moves the bottom from 140 by the cut step of 3 to 143. The second step,
  // starting at the wall, is cut to 0 and leaves the box in place.
  UpdateActorHighWater();
  UpdateActors();
  EXPECT_FLOAT_EQ(ActorTable[0].boxBottom, 143);
  ActorTable[0].velocityY = 4;
  UpdateActors();
  EXPECT_FLOAT_EQ(ActorTable[0].boxBottom, 143);
  EXPECT_FLOAT_EQ(ActorTable[0].velocityY, 0);
}

TEST_F(CollisionTest, DamagingFloors) {
  Walls({{0, 0, 400, 400, 1002}});
  Collide(0, 0);
  EXPECT_EQ(FloorDamage, 0);  // standing still tests no probe
  // A move across lava on floor 3 sets FloorDamage to 1, and the next call with the event flag set
  // reads 0 again. Each collision therefore sets the value anew rather than adding to it.
  Collide(2, 0);
  EXPECT_EQ(FloorDamage, 1);

  CurrentRecord().EventFlags()[1] = 1;  // the lava has cooled
  Collide(2, 0);
  EXPECT_EQ(FloorDamage, 0);
  Walls({{0, 0, 400, 400, 1004}});
  Collide(0, -2);
  EXPECT_EQ(FloorDamage, 2);  // the swamp always hurts

  CurrentFloor = 5;  // only four floors have damaging ground
  Collide(0, -2);
  EXPECT_EQ(FloorDamage, 0);
  for (int floor : {4, 10, 11}) {
    CurrentFloor = floor;
    Collide(0, -2);
    EXPECT_EQ(FloorDamage, 2) << floor;
  }
}

}  // namespace
