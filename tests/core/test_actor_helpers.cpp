/*
 * Checks the actor helper routines on a headless game: velocity from an angle, angle and distance
 * conversions, box overlap, centring one actor on another, the searches around the player in slot
 * 0, chest reach and motion or state changes. Each test starts the game, builds the sine and
 * cosine tables and sets the field scene, then shuts the platform down. The tests write records in
 * ActorTable directly, mostly through PlaceBox, call one helper and read the fields it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/headless.h"

namespace {

struct HelperTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame();
    InitSinCosTables();
    CurrentScene = SceneField;
  }
  void TearDown() override { ShutdownPlatform(); }

  // Sets the four edges and makes the centre their midpoint, so (0, 0, 10, 10) gives a centre of
  // (5, 5); every other field of the record keeps its value.
  static void PlaceBox(int slot, float l, float t, float r, float b) {
    Actor& a = ActorTable[slot];
    a.boxLeft = l;
    a.boxTop = t;
    a.boxRight = r;
    a.boxBottom = b;
    a.centerX = (l + r) / 2;
    a.centerY = (t + b) / 2;
  }
};

TEST_F(HelperTest, VelocityByAngleFollowsTheScreensAxes) {
  struct Case {
    int degrees;
    float vx, vy;
  };
  // Each case expects 3·cos and 3·sin of the angle, with y growing downwards, so 90 points down
  // and 270 up; for 725 the turn of 720 drops out, leaving 3·cos 5 ≈ 2.98858 and 3·sin 5 ≈
  // 0.26147.
  const Case cases[] = {
      {0, 3, 0},
      {90, 0, 3},
      {180, -3, 0},
      {270, 0, -3},
      {45, 2.1213202f, 2.1213202f},
      {-90, 0, -3},  // -90 is 270: up
      {-30, 2.5980762f, -1.5f},
      {725, 2.9885840f, 0.2614672f},      // 330 and 5
      {-7300, -0.5209445f, -2.9544233f},  // more than twenty turns below zero: 260
  };
  for (const Case& c : cases) {
    SetActorVelocityByAngle(c.degrees, 20, 3);
    EXPECT_NEAR(ActorTable[20].velocityX, c.vx, 1e-5) << c.degrees;
    EXPECT_NEAR(ActorTable[20].velocityY, c.vy, 1e-5) << c.degrees;
  }
  // Whatever value RandomAngle gives on each pass, the vector must keep the asked length of 1.
  for (int i = 0; i < 50; ++i) {
    SetActorVelocityByAngle(RandomAngle, 20, 1);
    EXPECT_NEAR(std::hypot(ActorTable[20].velocityX, ActorTable[20].velocityY), 1.0, 1e-5);
  }
}

TEST_F(HelperTest, AngleConversions) {
  const float halfPi = static_cast<float>(Pi / 2);
  // Results lie in 0 to 359: -π/2 wraps to 270, and a tiny negative angle lands just below 360 and
  // is cut down to 359 rather than rounded up to 360.
  EXPECT_EQ(RadiansToDegrees(-halfPi), 270);
  EXPECT_EQ(RadiansToDegrees(0), 0);
  EXPECT_EQ(RadiansToDegrees(TwoPi), 0);
  EXPECT_EQ(RadiansToDegrees(-1e-9), 359);
  EXPECT_EQ(RadiansToDegrees(Pi), 180);
  // Values no loop of whole turns would ever bring into range.
  EXPECT_EQ(RadiansToDegrees(-std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(RadiansToDegrees(std::numeric_limits<double>::quiet_NaN()), 0);
  // A finite value far beyond any count of turns must still come back inside 0 to 359.
  const int far = RadiansToDegrees(-1e300);
  EXPECT_TRUE(far >= 0 && far < 360);

  // The expected values equal (180 − degrees) in radians, wrapped into 0 to 2π: 0 gives π, 90
  // gives π/2 and -90 gives 270 degrees, which is 3π/2.
  EXPECT_DOUBLE_EQ(DegreesToRadiansFlipped(0), Pi);
  EXPECT_DOUBLE_EQ(DegreesToRadiansFlipped(180), 0);
  EXPECT_NEAR(DegreesToRadiansFlipped(90), Pi / 2, 1e-12);
  EXPECT_NEAR(DegreesToRadiansFlipped(270), 3 * Pi / 2, 1e-12);
  EXPECT_NEAR(DegreesToRadiansFlipped(-90), 3 * Pi / 2, 1e-12);
  // The most negative int must still give a result inside one turn.
  const double r = DegreesToRadiansFlipped(std::numeric_limits<int>::min());
  EXPECT_TRUE(r >= 0 && r < TwoPi);

  PlaceBox(1, 0, 0, 0, 0);
  PlaceBox(2, 10, 10, 10, 10);
  EXPECT_NEAR(AngleBetweenActors(2, 1), Pi / 4, 1e-6);  // from 1 towards 2: down-right
  // Squared distance between the two centres: 10² + 10² = 200.
  EXPECT_FLOAT_EQ(DistanceSquared(1, 2), 200);
}

TEST_F(HelperTest, BoxesThatShareOnlyAnEdgeOrCornerOverlap) {
  PlaceBox(1, 0, 0, 10, 10);
  struct Case {
    float l, t, r, b;
    int overlap;
  };
  // Edges compare inclusively: a box starting at x = 10 touches the first box's right edge and
  // overlaps, while 10.5 or 10.01 leaves a gap; each case is checked in both argument orders.
  const Case cases[] = {
      {10, 0, 20, 10, 1},   // right edge
      {10, 10, 20, 20, 1},  // corner
      {-5, -5, 0, 0, 1},    // opposite corner
      {3, 3, 4, 4, 1},      // inside
      {10.5f, 0, 20, 10, 0}, {0, 10.01f, 10, 20, 0},
  };
  for (const Case& c : cases) {
    PlaceBox(2, c.l, c.t, c.r, c.b);
    EXPECT_EQ(ActorsOverlap(1, 2), c.overlap) << c.l << "," << c.t;
    EXPECT_EQ(ActorsOverlap(2, 1), c.overlap);
  }
}

TEST_F(HelperTest, AlignmentUsesWholeHalves) {
  PlaceBox(1, 0, 0, 0, 0);
  ActorTable[1].centerX = 100.5f;
  ActorTable[1].centerY = 50;
  // Left is the centre minus 15 and right the centre plus 15, so the box spans 30 rather than 31,
  // while the centre stays at 100.5.
  AlignActorX(1, 2, 31);  // half of 31 is 15
  EXPECT_FLOAT_EQ(ActorTable[2].boxLeft, 85.5f);
  EXPECT_FLOAT_EQ(ActorTable[2].boxRight, 115.5f);
  EXPECT_FLOAT_EQ(ActorTable[2].centerX, 100.5f);
  // Height 20 gives a half of 10, and the offset -4 moves the centre from 50 to 46, so the box
  // runs from 36 to 56.
  AlignActorY(1, 2, 20, -4);
  EXPECT_FLOAT_EQ(ActorTable[2].boxTop, 36);
  EXPECT_FLOAT_EQ(ActorTable[2].boxBottom, 56);
  EXPECT_FLOAT_EQ(ActorTable[2].centerY, 46);
}

TEST_F(HelperTest, SearchesAroundThePlayer) {
  PlaceBox(0, 100, 100, 148, 146);
  ActorTable[0].life = 1;
  // A free record carries number 0 and a box at the origin; it is never found.
  PlaceBox(0, -10, -10, 148, 146);
  ActorTable[25].life = 1;  // keeps the high-water mark above the effect slots
  UpdateActorHighWater();
  EXPECT_EQ(FindOverlappingEffect(0), -1);

  PlaceBox(0, 100, 100, 148, 146);
  // The far effect at (400, 400) lies outside the player's box; the near one at (140, 120) lies
  // inside it and carries 3 as its seventh argument, which the talk search returns.
  const int far = SpawnActor(0, ActorKind::Effect, 400, 400, 52, 0, 7, 0, 0, 0);
  const int near = SpawnActor(0, ActorKind::Effect, 140, 120, 52, 0, 3, 0, 0, 0);
  UpdateActorHighWater();
  EXPECT_EQ(FindOverlappingEffect(52), near);
  EXPECT_EQ(FindTalkSpotAtPlayer(), 3);
  ResetActor(near);
  EXPECT_EQ(FindTalkSpotAtPlayer(), -1);
  EXPECT_GT(far, 0);
  // With the mark at 20 the effects in slots 20 and up are not scanned, so the search finds none.
  ActorHighWater = 20;
  EXPECT_EQ(FindOverlappingEffect(52), -1);
}

TEST_F(HelperTest, ChestReachIsTenPixelsAroundAndThirtyBelow) {
  PlaceBox(0, 100, 100, 148, 146);
  // Slot 0 holds a solid block that is never taken for a chest; a count of 2 lets the search see
  // slots 0 and 1.
  BlockCollisionTable[0] = {0, 0, 64, 64, CollisionSolid};
  BlockCollisionCount = 2;
  struct Case {
    float x1, y1;
    bool found;
  };
  // The player's box spans 100 to 148 across and 100 to 146 down; each pair of cases puts one
  // chest edge exactly at the reach limit and then one pixel past it.
  const Case cases[] = {
      {90, 156, true},                             // top edge 10 below the box bottom
      {90, 157, false},  {90, 6, true},            // bottom edge (70) 30 above the box top
      {90, 5, false},    {158 - 0.0f, 100, true},  // left edge 10 right of the box
      {159, 100, false}, {26, 100, true},          // right edge (90) 10 left of the box
      {25, 100, false},
  };
  for (const Case& c : cases) {
    BlockCollisionTable[1] = {c.x1, c.y1, c.x1 + 64, c.y1 + 64, CollisionChest};
    EXPECT_EQ(FindChestNearPlayer(), c.found ? 1 : -1) << c.x1 << "," << c.y1;
  }
}

TEST_F(HelperTest, MotionAndStateChanges) {
  AnimTable[ActorKind::Player][1][4][0].layer = -3;
  AnimTable[ActorKind::Effect][200][0][0].layer = 6;
  Actor& a = ActorTable[2];
  a.kind = ActorKind::Player;
  a.number = 1;
  a.life = 1;
  a.animFrame = 5;
  a.animTick = 9;
  // The layer is taken from frame 0 of row 4 of this player number, and the frame and tick
  // counters start again from 0.
  SetActorMotion(2, 4);
  EXPECT_EQ(a.motion, 4);
  EXPECT_EQ(a.animFrame, 0);
  EXPECT_EQ(a.animTick, 0);
  EXPECT_EQ(a.layer, -3);
  SetActorMotion(2, 40);  // no such row: nothing changes
  EXPECT_EQ(a.motion, 4);

  const int e = SpawnActor(0, ActorKind::Effect, 0, 0, 89, 0, 0, 0, 0, 0);
  // The motion becomes 200 and the layer comes from frame 0 of that row in the effect table.
  SetEffectAnimation(e, 200);
  EXPECT_EQ(ActorTable[e].motion, 200);
  EXPECT_EQ(ActorTable[e].layer, 6);

  // A state set inside a frame is seen at 0 by the next frame's routine.
  SetActorState(e, 3);
  UpdateActors();
  EXPECT_EQ(ActorTable[e].state, 3);
  EXPECT_EQ(ActorTable[e].stateFrame, 0);

  ActorTable[e].velocityX = 4;
  ActorTable[e].velocityY = -2;
  // Both components are multiplied by the factor, keeping their signs.
  ScaleActorVelocity(e, 0.5);
  EXPECT_FLOAT_EQ(ActorTable[e].velocityX, 2);
  EXPECT_FLOAT_EQ(ActorTable[e].velocityY, -1);
}

}  // namespace
