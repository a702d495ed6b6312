/*
 * Checks the actor pool: which slot SpawnActor picks, what a full pool does, how records are
 * filled from the animation and enemy tables and from barrier rectangles, and how UpdateActors
 * moves, ages, freezes and clears records frame by frame. Each test starts a headless game in the
 * field scene and shuts the platform down after. Effects take slots from 20 upwards, and the
 * player in slot 0 drives the camera. UpdateActors moves only the slots below the high-water mark
 * left by the previous frame, then recomputes that mark, so several tests call
 * UpdateActorHighWater first to bring new spawns under it.
 */
#include <gtest/gtest.h>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/headless.h"

namespace {

constexpr int Still = 89;  // an effect number whose routine does nothing

struct PoolTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame();
    CurrentScene = SceneField;
  }
  void TearDown() override { ShutdownPlatform(); }

  // Counts records whose life is above zero, so cleared records and records driven below zero both
  // count as not live.
  static int LiveCount() {
    int n = 0;
    for (const Actor& a : ActorTable) n += a.life > 0 ? 1 : 0;
    return n;
  }
};

TEST_F(PoolTest, EffectsSpawnFromSlot20AndFillTheLowestFreeSlot) {
  // The first argument is where the search starts, but effects never go below slot 20: starting at
  // 0 or 5 gives the lowest free slot from 20, and a freed slot 20 is reused.
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 10, 10, Still, 0, 0, 0, 0, 0), 20);
  EXPECT_EQ(SpawnActor(5, ActorKind::Effect, 10, 10, Still, 0, 0, 0, 0, 0), 21);
  EXPECT_EQ(SpawnActor(40, ActorKind::Effect, 10, 10, Still, 0, 0, 0, 0, 0), 40);
  ResetActor(20);
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 10, 10, Still, 0, 0, 0, 0, 0), 20);
  // A negative first slot starts the search at 0.
  AnimTable[ActorKind::Player][0][0][0].life = 1;
  EXPECT_EQ(SpawnActor(-3, ActorKind::Player, 0, 0, 0, 0, 0, 0, 0, 0), 0);
  // A search starting at ActorCapacity finds no slot and returns -1.
  EXPECT_EQ(SpawnActor(ActorCapacity, ActorKind::Effect, 0, 0, Still, 0, 0, 0, 0, 0), -1);
}

TEST_F(PoolTest, AFullPoolGivesUpItsLastSlotAndDropsTheSpawn) {
  // Fills every effect slot up to the end of the table; the spawn then fails, but it frees the
  // last slot, so the next spawn takes ActorTableSize − 1.
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) ActorTable[s].life = 1;
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 0, 0, Still, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(ActorTable[ActorTableSize - 1].life, 0);
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 0, 0, Still, 0, 0, 0, 0, 0), ActorTableSize - 1);
}

TEST_F(PoolTest, ARecordDrivenBelowZeroIsNeitherFreeNorUpdated) {
  // Life -4 is not free, so the spawn takes 21, and UpdateActors leaves slot 20's state counter at
  // 0 while slot 21's rises to 1.
  ActorTable[20].life = -4;
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 0, 0, Still, 0, 0, 0, 0, 0), 21);
  UpdateActors();
  EXPECT_EQ(ActorTable[20].stateFrame, 0);
  EXPECT_EQ(ActorTable[21].stateFrame, 1);
}

TEST_F(PoolTest, ResettingThePoolKeepsOnlyThePlayersCentre) {
  Actor& p = ActorTable[0];
  p.life = 1;
  p.centerX = 700;
  p.centerY = 500;
  p.boxLeft = 680;
  p.blendMode = 2;
  ActorTable[1].centerX = 33;
  // Each record goes back to its reset values (life 0, box 0, tintG 255), but slot 0 keeps its
  // centre, while slot 1's centre is cleared.
  ResetAllActors();
  EXPECT_EQ(p.life, 0);
  EXPECT_FLOAT_EQ(p.centerX, 700);
  EXPECT_FLOAT_EQ(p.centerY, 500);
  EXPECT_FLOAT_EQ(p.boxLeft, 0);
  EXPECT_EQ(p.blendMode, 2);  // kept by a reset
  EXPECT_EQ(p.tintG, 255);
  EXPECT_FLOAT_EQ(ActorTable[1].centerX, 0);
}

TEST_F(PoolTest, SpawnTakesTheBoxFromMotionZeroAndTheRestFromTheMotionAsked) {
  AnimTable[ActorKind::Player][2][0][0].boxWidth = 48;
  AnimTable[ActorKind::Player][2][0][0].boxHeight = 96;
  AnimTable[ActorKind::Player][2][0][0].life = 1;
  AnimTable[ActorKind::Player][2][3][0].life = 7;
  AnimTable[ActorKind::Player][2][3][0].layer = -1;
  // The box comes from motion 0 (48 by 96) around the spawn point, giving 76 to 124 across and a
  // bottom of 200 + 48; life 7 and layer -1 come from row 3.
  const int s = SpawnActor(0, ActorKind::Player, 100, 200, 2, 3, 11, 12, -5, 1);
  ASSERT_EQ(s, 0);
  const Actor& a = ActorTable[s];
  EXPECT_FLOAT_EQ(a.boxLeft, 76);
  EXPECT_FLOAT_EQ(a.boxTop, 152 + 50);  // the field's player box covers the lower body
  EXPECT_FLOAT_EQ(a.boxRight, 124);
  EXPECT_FLOAT_EQ(a.boxBottom, 248);
  EXPECT_FLOAT_EQ(a.centerX, 100);
  EXPECT_FLOAT_EQ(a.centerY, 200);
  EXPECT_EQ(a.life, 7);
  EXPECT_EQ(a.layer, -1);
  EXPECT_EQ(a.param3, 0);  // a negative third parameter leaves 0
  EXPECT_EQ(a.param1, 11);
  EXPECT_DOUBLE_EQ(a.scale, 1.0);
  EXPECT_EQ(a.alpha, 255);
  EXPECT_EQ(a.blendMode, 1);

  // Enemies: hit points from the enemy table, facing right at one and a half size.
  EnemyTable[5].life = 12;
  AnimTable[ActorKind::Enemy][5][0][0].boxWidth = 64;
  const int e = SpawnActor(10, ActorKind::Enemy, 0, 0, 5, 0, 0, 0, 0, 0);
  // Hit points are ten times the enemy table's 12; with a spawn x of 0, the right edge lands at
  // 64, the full table width.
  EXPECT_EQ(ActorTable[e].life, 120);
  EXPECT_EQ(ActorTable[e].facing, 1);
  EXPECT_DOUBLE_EQ(ActorTable[e].scale, 1.5);
  EXPECT_FLOAT_EQ(ActorTable[e].boxRight, 64);

  // Effects get a box of no size at the spawn point, moved by the half size when centred.
  AnimTable[ActorKind::Effect][Still][0][0].boxWidth = 30;
  AnimTable[ActorKind::Effect][Still][0][0].boxHeight = 21;
  const int f = SpawnActor(0, ActorKind::Effect, 100, 100, Still, 0, 0, 0, 3, 1);
  // 85 is 100 − 30/2, and the centre's 90 is 100 less 21/2 cut to 10; the box has no size, and
  // life is 1 without a table entry.
  EXPECT_FLOAT_EQ(ActorTable[f].boxLeft, 85);
  EXPECT_FLOAT_EQ(ActorTable[f].boxRight, 85);
  EXPECT_FLOAT_EQ(ActorTable[f].centerY, 90);
  EXPECT_EQ(ActorTable[f].life, 1);
  EXPECT_EQ(ActorTable[f].param3, 3);
}

TEST_F(PoolTest, SpawnsNamingNoTableEntryAreDropped) {
  // Kind 9, effect numbers 300 and -1, player motion 32 and enemy number 200 each fail, and none
  // of them leaves a live record.
  EXPECT_EQ(SpawnActor(0, 9, 0, 0, 0, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 0, 0, 300, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 0, 0, -1, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(SpawnActor(0, ActorKind::Player, 0, 0, 0, 32, 0, 0, 0, 0), -1);
  EXPECT_EQ(SpawnActor(10, ActorKind::Enemy, 0, 0, 200, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(LiveCount(), 0);
  // An effect's motion names an image set, which may lie past the 32 rows of a number.
  EXPECT_EQ(SpawnActor(0, ActorKind::Effect, 0, 0, 83, 203, 0, 0, 0, 0), 20);
}

TEST_F(PoolTest, StandingFiguresAddTheirBarrierRectangles) {
  BlockCollisionCount = 3;
  const int a = SpawnActor(0, ActorKind::Effect, 100.7f, 200.2f, 54, 0, 0, 0, 0, 0);
  EXPECT_EQ(ActorTable[a].barrierIndex, 3);
  const BlockCollision& r = BlockCollisionTable[3];
  // The centre (100.7, 200.2) is cut to (100, 200); the rectangle spans 32 either side across and
  // 32 below, written at index 3, the count before the spawn.
  EXPECT_FLOAT_EQ(r.x1, 68);
  EXPECT_FLOAT_EQ(r.y1, 200);
  EXPECT_FLOAT_EQ(r.x2, 132);
  EXPECT_FLOAT_EQ(r.y2, 232);
  EXPECT_EQ(r.CollisionId, CollisionSolid);

  SpawnActor(0, ActorKind::Effect, 300, 300, 61, 0, 1, 0, 0, 0);  // a broken stone: none
  // The first rectangle raised the count to 4; number 61 with argument 1 added nothing.
  EXPECT_EQ(BlockCollisionCount, 4);
  const int b = SpawnActor(0, ActorKind::Effect, 300, 300, 62, 0, 1, 0, 0, 0);
  EXPECT_EQ(ActorTable[b].barrierIndex, 4);
  // For number 62 the rectangle runs from 8 above the centre to 32 below it.
  EXPECT_FLOAT_EQ(BlockCollisionTable[4].y1, 292);
  EXPECT_FLOAT_EQ(BlockCollisionTable[4].y2, 332);

  // A full table drops the rectangle, and the figure knows it has none.
  BlockCollisionCount = BlockCollisionCapacity;
  const int c = SpawnActor(0, ActorKind::Effect, 300, 300, 65, 0, 0, 0, 0, 0);
  EXPECT_EQ(ActorTable[c].life, 1);
  EXPECT_EQ(ActorTable[c].barrierIndex, -1);
  EXPECT_EQ(BlockCollisionCount, BlockCollisionCapacity);
}

TEST_F(PoolTest, UpdateMovesWithTheOldVelocityThenRunsGravityAndCounters) {
  const int s = SpawnActor(0, ActorKind::Effect, 100, 100, Still, 0, 0, 0, 0, 0);
  Actor& a = ActorTable[s];
  a.velocityX = 2;
  a.velocityY = 3;
  a.gravity = 0.5f;
  a.statusCounters[0] = 0;
  a.statusCounters[4] = 3;
  // Raises the mark so this frame's movement covers the new slot.
  UpdateActorHighWater();
  // Movement uses velocity (2, 3) before gravity adds 0.5; the next frame then moves 3.5, giving
  // 106.5. Counter 0 at zero stays zero while counter 4 at 3 goes to 4.
  UpdateActors();
  EXPECT_FLOAT_EQ(a.centerX, 102);
  EXPECT_FLOAT_EQ(a.centerY, 103);
  EXPECT_FLOAT_EQ(a.boxBottom, 103);
  EXPECT_FLOAT_EQ(a.velocityY, 3.5f);
  EXPECT_EQ(a.stateFrame, 1);
  EXPECT_EQ(a.animTick, 1);
  EXPECT_EQ(a.liveFrames, 1);
  EXPECT_EQ(a.statusCounters[0], 0);
  EXPECT_EQ(a.statusCounters[4], 4);
  UpdateActors();
  EXPECT_FLOAT_EQ(a.centerY, 106.5f);
}

TEST_F(PoolTest, MovementUsesLastFramesHighWaterAndTheRoutineThisFrames) {
  // Spawned with the mark still 0: the first update ages it but does not move it.
  const int s = SpawnActor(0, ActorKind::Effect, 100, 100, Still, 0, 0, 0, 0, 0);
  ActorTable[s].velocityX = 5;
  UpdateActors();
  // The routine still ran and aged the record, and the mark is recomputed to the slot above the
  // highest live record.
  EXPECT_EQ(ActorHighWater, s + 1);
  EXPECT_FLOAT_EQ(ActorTable[s].centerX, 100);
  EXPECT_EQ(ActorTable[s].stateFrame, 1);
  UpdateActors();
  EXPECT_FLOAT_EQ(ActorTable[s].centerX, 105);

  ResetActor(s);
  // With no live record left the mark falls back to 0.
  UpdateActors();
  EXPECT_EQ(ActorHighWater, 0);
}

TEST_F(PoolTest, ARecordClearedByItsRoutineStillTakesThatFramesCounters) {
  // Far outside the view: the effect dispatch culls it after its routine.
  const int s = SpawnActor(0, ActorKind::Effect, 5000, 100, Still, 0, 0, 0, 0, 0);
  // The counters still advance for a record its routine cleared in the same frame.
  UpdateActors();
  EXPECT_EQ(ActorTable[s].life, 0);
  EXPECT_EQ(ActorTable[s].stateFrame, 1);
  EXPECT_EQ(ActorTable[s].liveFrames, 1);
}

TEST_F(PoolTest, FrozenActorsKeepVelocityButNeitherMoveNorAge) {
  const int s = SpawnActor(0, ActorKind::Effect, 100, 100, Still, 0, 0, 0, 0, 0);
  ActorTable[s].velocityX = 4;
  ActorTable[s].statusCounters[2] = 1;
  ActorTable[30].frozen = 0;  // a free record is not frozen by the call
  UpdateActorHighWater();
  // Only live records are marked frozen: slot 30, which is free, stays 0.
  SetFreezeAllActors(1);
  EXPECT_EQ(ActorTable[30].frozen, 0);
  UpdateActors();
  UpdateActors();
  EXPECT_FLOAT_EQ(ActorTable[s].centerX, 100);
  EXPECT_FLOAT_EQ(ActorTable[s].velocityX, 4);
  EXPECT_EQ(ActorTable[s].stateFrame, 0);
  EXPECT_EQ(ActorTable[s].statusCounters[2], 1);
  SetFreezeAllActors(0);
  UpdateActors();
  // Once unfrozen, the kept velocity of 4 moves it in a single frame.
  EXPECT_FLOAT_EQ(ActorTable[s].centerX, 104);
}

TEST_F(PoolTest, TheCameraFollowsTheFieldPlayersStepOutsideBattleOnly) {
  AnimTable[ActorKind::Player][0][0][0].life = 1;
  ASSERT_EQ(SpawnActor(0, ActorKind::Player, 640, 360, 0, 0, 0, 0, 0, 1), 0);
  ActorTable[0].velocityX = -3;
  ActorTable[0].velocityY = 2;
  UpdateActorHighWater();
  UpdateActors();
  // In the field, the camera shifts by the player's step of (-3, 2).
  EXPECT_FLOAT_EQ(CameraX, -3);
  EXPECT_FLOAT_EQ(CameraY, 2);
  CurrentScene = SceneBattle;
  // In battle the player still moves, from 637 to 634, but the camera stays put.
  UpdateActors();
  EXPECT_FLOAT_EQ(CameraX, -3);
  EXPECT_FLOAT_EQ(ActorTable[0].centerX, 634);
}

TEST_F(PoolTest, RemoveEffectsOfNumberLooksBelowTheHighWaterMarkOnly) {
  SpawnActor(0, ActorKind::Effect, 0, 0, Still, 0, 0, 0, 0, 0);
  SpawnActor(0, ActorKind::Effect, 0, 0, 102, 0, 0, 0, 0, 0);
  SpawnActor(0, ActorKind::Effect, 0, 0, Still, 0, 0, 0, 0, 0);
  UpdateActorHighWater();
  SpawnActor(0, ActorKind::Effect, 0, 0, Still, 0, 0, 0, 0, 0);  // slot 23, above the mark
  // Clears effects with this number below the mark, so slots 20 and 22 go; slot 21, with number
  // 102, stays.
  RemoveEffectsOfNumber(Still);
  EXPECT_EQ(ActorTable[20].life, 0);
  EXPECT_EQ(ActorTable[21].life, 1);
  EXPECT_EQ(ActorTable[22].life, 0);
  EXPECT_EQ(ActorTable[23].life, 1);
}

}  // namespace
