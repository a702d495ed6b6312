// The party's attack box against enemies, the pop-ups' flight, and the sparks and flashes
// that end on their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "support/headless.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"

namespace {

struct HitFeedbackTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame(7);
    InitSinCosTables();
    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentScene = SceneBattle;
    CameraX = CameraY = 0;
    for (int type = 0; type < 40; ++type) {
      EnemyTable[type].life = 50;  // 500 hit points
      AnimFrame& f = AnimTable[ActorKind::Enemy][type][0][0];
      f.boxWidth = f.boxHeight = 60;
      f.frameCount = 1;
      f.ticks = 4;
      f.life = 1;
    }
    // The hit spark's ten frames, one tick each.
    AnimTable[ActorKind::Effect][13][0][0].frameCount = 10;
    for (AnimFrame& f : AnimTable[ActorKind::Effect][13][0]) f.ticks = 1;
    AnimTable[ActorKind::Effect][198][0][0].frameCount = 1;
    AnimTable[ActorKind::Effect][198][0][0].ticks = 4;
  }
  void TearDown() override { ShutdownPlatform(); }

  static int SpawnEnemy(int index, int type, float x, float y) {
    return SpawnActor(FirstEnemySlot + index, ActorKind::Enemy, x, y, type, 0, 0, 0, 0, 1);
  }
  static int SpawnBox(int attack, int guard, int target) {
    const Actor& t = ActorTable[target];
    return SpawnActor(FirstEffectSlot, ActorKind::Effect, t.centerX, t.centerY, EffectAttackBox, 0, attack,
                      guard, target, 0);
  }
  static int Count(int number, int mode = -1) {
    int n = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number && (mode < 0 || a.param1 == mode))
        ++n;
    }
    return n;
  }
  // One battle frame's world update and drawing, where animation frames advance.
  static void Frame() {
    UpdateActors();
    for (int layer = -1; layer <= 2; ++layer) DrawActorsOfLayer(layer);
  }
};

TEST_F(HitFeedbackTest, AttackBoxDamageByAttackAndGuard) {
  struct Case {
    int attack, guard;
    int low, high;  // the damage dealt
    bool number;    // a damage number shows
  };
  const Case cases[] = {
      {10, 25, 0, 9, true},      // outweighed: a few points
      {50, 20, 190, 211, true},  // 200, about 5 % either way
      {20, 10, 71, 79, true},    // 75
      {12, 24, 0, 9, true},      // even: nothing to multiply
      {1, 0, 4, 6, false},       // an attack value of exactly 1 shows no number
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 30; ++round) {
      ResetAllActors();
      const int enemy = SpawnEnemy(0, 3, 330, 320);
      const int box = SpawnBox(c.attack, c.guard, enemy);
      UpdateActors();
      const int dealt = 500 - ActorTable[enemy].life;
      ASSERT_GE(dealt, c.low) << c.attack << "/" << c.guard;
      ASSERT_LE(dealt, c.high) << c.attack << "/" << c.guard;
      EXPECT_EQ(ActorTable[box].life, 0);
      EXPECT_EQ(Count(EffectDamageNumber) == 1, c.number) << c.attack;
    }
  }
}

TEST_F(HitFeedbackTest, OneBoxHitsEveryEnemyItMeetsOnceAndSparesTheFallen) {
  const int front = SpawnEnemy(0, 3, 330, 320);
  const int behind = SpawnEnemy(1, 4, 350, 330);
  const int apart = SpawnEnemy(2, 5, 150, 410);
  const int fallen = SpawnEnemy(3, 6, 320, 310);
  ActorTable[fallen].dying = 1;
  ActorTable[fallen].life = 1;
  const int box = SpawnBox(50, 20, front);
  UpdateActors();
  EXPECT_LT(ActorTable[front].life, 500);
  EXPECT_LT(ActorTable[behind].life, 500);
  EXPECT_EQ(ActorTable[apart].life, 500);
  EXPECT_EQ(ActorTable[fallen].life, 1);
  EXPECT_EQ(ActorTable[box].life, 0);
  const int frontLife = ActorTable[front].life;
  UpdateActors();
  EXPECT_EQ(ActorTable[front].life, frontLife);
}

// The box deals its damage through the battle's hit operation, which strikes standing
// enemies alone: whatever else it meets ends it without a hit.
TEST_F(HitFeedbackTest, TheBoxDamagesStandingEnemiesOnly) {
  enum class Under { Standing, Dying, Dead, Freed, Member, BossRecord };
  struct Case {
    const char* name;
    Under under;
    int lifeAfterAtMost, lifeAfterAtLeast;  // of the actor in enemy slot 0
    int numbers;                            // damage numbers shown
    bool boxGoes;                           // in its first frame
  };
  const Case cases[] = {
      {"standing", Under::Standing, 310, 289, 1, true},  // 200, about 5 % either way
      {"dying", Under::Dying, 1, 1, 0, true},
      {"dead in its slot", Under::Dead, 0, 0, 0, true},
      {"a freed slot", Under::Freed, 0, 0, 0, false},
      {"a party member", Under::Member, 500, 500, 0, false},
      {"a boss record", Under::BossRecord, 500, 500, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllActors();
    const int slot = SpawnEnemy(0, 3, 330, 320);
    Actor& a = ActorTable[slot];
    switch (c.under) {
      case Under::Standing: break;
      case Under::Dying:
        a.life = 1;
        a.dying = 1;
        break;
      case Under::Dead: a.life = 0; break;
      case Under::Freed:
        ResetActor(slot);
        a.centerX = 330;
        a.centerY = 320;
        break;
      case Under::Member: a.kind = ActorKind::Player; break;
      case Under::BossRecord: a.kind = ActorKind::Boss; break;
    }
    const int box =
        SpawnActor(FirstEffectSlot, ActorKind::Effect, 330, 320, EffectAttackBox, 0, 50, 20, slot, 0);
    UpdateActors();
    EXPECT_LE(ActorTable[slot].life, c.lifeAfterAtMost);
    EXPECT_GE(ActorTable[slot].life, c.lifeAfterAtLeast);
    EXPECT_EQ(Count(EffectDamageNumber), c.numbers);
    EXPECT_EQ(ActorTable[box].life == 0, c.boxGoes);
  }
}

TEST_F(HitFeedbackTest, ABoxThatMeetsNothingWaitsItsGuardInFrames) {
  for (const int guard : {0, 3, 12}) {
    ResetAllActors();
    // On an emptied slot: the box sits at the pool's origin, far from any enemy.
    SpawnEnemy(0, 3, 330, 320);
    const int box = SpawnBox(40, guard, 12);
    for (int frame = 0; frame <= guard; ++frame) {
      ASSERT_GT(ActorTable[box].life, 0) << guard << " " << frame;
      UpdateActors();
    }
    EXPECT_EQ(ActorTable[box].life, 0) << guard;
    EXPECT_EQ(ActorTable[FirstEnemySlot].life, 500);
  }
}

TEST_F(HitFeedbackTest, TheRousedFloorTwoBossTakesTheBoxFormulaAgainstItself) {
  const int boss = SpawnEnemy(0, 28, 330, 320);
  ActorTable[boss].poweredUp = 1;
  const int next = SpawnEnemy(1, 3, 340, 320);
  SpawnBox(50, 20, boss);
  UpdateActors();
  // (100 - 40) x 2.5 = 150, about 5 % either way, for the boss and for the enemy after it.
  for (const int s : {boss, next}) {
    const int dealt = 500 - ActorTable[s].life;
    EXPECT_GE(dealt, 142);
    EXPECT_LE(dealt, 158);
  }
}

TEST_F(HitFeedbackTest, DamageNumberHopsTwiceAndGoesAfterAge90) {
  // Facing 1 (motion 2): the number leans left.
  const int n = SpawnActor(FirstEffectSlot, ActorKind::Effect, 400, 300, EffectDamageNumber, 2, 123, 0, 1, 0);
  float lowest = 300;
  int frames = 0;
  while (ActorTable[n].life > 0 && frames < 200) {
    UpdateActors();
    ++frames;
    const Actor& a = ActorTable[n];
    if (a.life <= 0) break;
    lowest = std::min(lowest, a.centerY);
    if (frames == 1) {
      EXPECT_EQ(a.facing, 1);
      EXPECT_LE(a.velocityX, -1.5f);
      EXPECT_GE(a.velocityX, -3.0f);
    }
    if (frames == 21) {
      EXPECT_EQ(a.velocityY, -8 + 2);
    }
    if (frames >= 27) {
      EXPECT_EQ(a.velocityX, 0);
      EXPECT_EQ(a.velocityY, 0);
    }
  }
  EXPECT_EQ(frames, 92);
  EXPECT_EQ(lowest, 300 - 90);  // the first hop: 18 + 16 + ... + 2 pixels up
}

TEST_F(HitFeedbackTest, SparksAndFlashesEndOnTheirOwn) {
  // The hit spark ends with its tenth picture, which only drawing reaches.
  const int spark = SpawnEffect(600, 300, EffectSlashHit, 150, 45, 2);
  Frame();
  EXPECT_GT(ActorTable[spark].life, 0);
  EXPECT_EQ(ActorTable[spark].scale, 1.5);
  EXPECT_EQ(ActorTable[spark].blendMode, 2);
  int frames = 0;
  while (ActorTable[spark].life > 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 9);  // one picture a frame up to the tenth

  // Two white flashes from anywhere: both in the middle of the view, each shown once.
  CameraX = 40;
  CameraY = 30;
  SpawnEffect(10, 10, EffectWhiteFlash, 0);
  SpawnEffect(900, 700, EffectWhiteFlash, 0);
  int shown = 0;
  for (int i = 0; i < 5; ++i) {
    UpdateActors();
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life <= 0 || a.number != EffectWhiteFlash) continue;
      EXPECT_EQ(a.centerX, 680);
      EXPECT_EQ(a.centerY, 390);
      ++shown;
    }
  }
  EXPECT_EQ(shown, 2);

  // The guard crash: two halves flying apart and twenty fragments, all gone in time.
  SpawnEffect(600, 300, EffectGuardCrash, 0);
  UpdateActors();
  EXPECT_EQ(Count(EffectGuardCrash, 1), 2);
  EXPECT_EQ(Count(EffectGuardCrash, 2), 20);
  UpdateActors();
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life > 0 && a.number == EffectGuardCrash && a.param1 == 1) {
      EXPECT_EQ(a.motion, 86 + a.param2);
      EXPECT_EQ(a.velocityX > 0, a.param2 == 0);
    }
  }
  // The sleep strike's swirl: three petals on each of its twelve frames.
  SpawnEffect(600, 300, EffectNimbrelAttackHit, 0);
  for (int i = 0; i < 12; ++i) UpdateActors();
  EXPECT_EQ(Count(EffectNimbrelAttackHit, 0), 0);
  EXPECT_EQ(Count(EffectNimbrelAttackHit, 1), 36);

  for (int i = 0; i < 200; ++i) Frame();
  for (const int number : {EffectGuardCrash, EffectNimbrelAttackHit, EffectWhiteFlash})
    EXPECT_EQ(Count(number), 0) << number;
}

TEST_F(HitFeedbackTest, TheWhiteFadeStaysOpaqueUntilRemoved) {
  const int fade = SpawnEffect(640, 360, EffectWhiteFade, 0);
  ActorTable[fade].alpha = 200;
  for (int i = 0; i < 400; ++i) UpdateActors();
  EXPECT_GT(ActorTable[fade].life, 0);
  EXPECT_GE(ActorTable[fade].alpha, 255);
  EXPECT_EQ(ActorTable[fade].layer, 1);
  RemoveEffectsOfNumber(EffectWhiteFade);
  EXPECT_EQ(ActorTable[fade].life, 0);
}

}  // namespace
