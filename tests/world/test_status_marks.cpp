// Marks over a battler and notices of stat changes: how long each shows, how it moves,
// and the marks that hang on a member.
#include <cmath>
#include <set>

#include "world/effect_fixture.h"
#include "world/effect_numbers.h"

namespace effecttest {
namespace {

// Adds a helper that steps the world until one effect's record is freed or taken by another
// effect.
struct MarkTest : EffectFixture {
  // Runs one effect alone until its own record is freed; its age at the freeing update.
  int AgeAtEnd(int slot, int limit = 400) {
    // The effect number is kept so that a slot reused by a different effect counts as the end,
    // even while its life is still positive.
    const int number = ActorTable[slot].number;
    for (int i = 0; i < limit; ++i) {
      // Read before the step, so the result is the stateFrame the record had on entering the
      // update that freed it.
      const int age = ActorTable[slot].stateFrame;
      Step();
      if (ActorTable[slot].life <= 0 || ActorTable[slot].number != number) return age;
    }
    // -1 means the effect outlived the limit, 400 updates by default, which fails any expected
    // age.
    return -1;
  }
};

// The same effect can end at different ages by mode: EffectSlowStreak ends at 31 in mode 0 and at
// 61 in mode 1 with param2 1.
TEST_F(MarkTest, MarksAndNoticesLastAsLongAsTheyShould) {
  struct Case {
    int number, mode, param2, lastAge;
  };
  for (const Case c : {Case{EffectPoisonMark, 0, 0, 26}, Case{EffectSealMark, 0, 0, 10},
                       Case{EffectDefenceUpNotice, 0, 0, 41}, Case{EffectDefenceDownNotice, 0, 0, 21},
                       Case{EffectSpeedUpNotice, 0, 0, 16}, Case{EffectSleepingMark, 0, 0, 31},
                       Case{EffectConfusionArc, 0, 0, 33}, Case{EffectAttackUpNotice, 0, 0, 6},
                       Case{EffectSlowStreak, 0, 0, 31}, Case{EffectSlowStreak, 1, 1, 61},
                       Case{EffectSpeedUpStreaks, 1, 0, 16}, Case{EffectParalysisMark, 2, 0, 10},
                       Case{EffectAttackUpNotice, 1, 1, 24}}) {
    // Tags failures with the effect number, since the loop otherwise hides which case failed.
    SCOPED_TRACE(c.number);
    // Called before every spawn, so each case begins from battle entry.
    EnterBattle();
    EXPECT_EQ(AgeAtEnd(Spawn(c.number, c.mode, c.param2)), c.lastAge);
  }
}

TEST_F(MarkTest, ThePoisonMarkSwellsAndRises) {
  const int mark = Spawn(EffectPoisonMark);
  double peak = 0;
  float lastY = ActorTable[mark].centerY;
  for (int i = 0; i < 25; ++i) {
    Step();
    peak = std::max(peak, ActorTable[mark].scale);
    // The check starts at the second step, so only the rise between updates is tested, not the
    // first update's placement.
    if (i > 0) {
      EXPECT_FLOAT_EQ(ActorTable[mark].centerY, lastY - 5);
    }
    lastY = ActorTable[mark].centerY;
  }
  EXPECT_NEAR(peak, 0.72, 0.01);
}

TEST_F(MarkTest, TheStatDownMarkKeepsSendingArrowsThatDriftWithTheLeader) {
  const int mark = Spawn(EffectStatDownMark);
  int sent = 0;
  // The leader in slot 0 gets a sideways speed so that the arrows' drift can be checked against
  // it.
  ActorTable[0].velocityX = 3;
  for (int age = 0; age <= 60; ++age) {
    const int before = CountEffects(EffectStatDownMark, 1);
    Step();
    // Only updates that advance the mark's age by exactly one count; each such update that adds
    // arrows counts as three, so 9 means three bursts in ages 0 to 60.
    if (ActorTable[mark].stateFrame - 1 == age) sent += CountEffects(EffectStatDownMark, 1) > before ? 3 : 0;
  }
  EXPECT_EQ(sent, 9);
  for (const int arrow : EffectSlots(EffectStatDownMark, 1)) {
    // Arrows younger than two updates are skipped; only older ones must carry velocity 3, 2 and
    // blend mode 2.
    if (ActorTable[arrow].stateFrame < 2) continue;
    EXPECT_FLOAT_EQ(ActorTable[arrow].velocityX, 3);
    EXPECT_FLOAT_EQ(ActorTable[arrow].velocityY, 2);
    EXPECT_EQ(ActorTable[arrow].blendMode, 2);
  }
  // After 300 more updates the mark is still alive.
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_GT(ActorTable[mark].life, 0);
}

TEST_F(MarkTest, TheBlindMarkFollowsItsMemberAndGoesWhenTheMemberFalls) {
  struct Case {
    const char* what;
    int place;
    bool stays;
  };
  for (const Case c :
       {Case{"standing", 1, true}, Case{"knocked out", 2, false}, Case{"an empty place", EmptyPlace, false},
        Case{"outside the party", 9, false}, Case{"below the party", -1, false}}) {
    SCOPED_TRACE(c.what);
    EnterBattle();
    // Member 2 is knocked out before the spawn, so the case with place 2 meets a fallen member.
    CurrentRecord().Member(2).hp() = 0;
    const int mark = Spawn(EffectBlindMark, 0, c.place, 0, 500, 100);
    Step();
    // Moving actor 1 by 70 px between two steps shows whether the mark copies its member's x on
    // every update.
    ActorTable[1].centerX += 70;
    Step();
    EXPECT_EQ(ActorTable[mark].life > 0, c.stays);
    if (c.stays) {
      EXPECT_FLOAT_EQ(ActorTable[mark].centerX, ActorTable[1].centerX);
    }
  }
  // A member who falls later takes the mark along.
  EnterBattle();
  // Place 0 is the leader: after 50 updates alive, her hp dropping to 0 must free the mark within
  // one update.
  const int mark = Spawn(EffectBlindMark, 0, 0);
  for (int i = 0; i < 50; ++i) Step();
  ASSERT_GT(ActorTable[mark].life, 0);
  CurrentRecord().Member(0).hp() = 0;
  Step();
  EXPECT_EQ(ActorTable[mark].life, 0);
}

TEST_F(MarkTest, ThePowerUpAuraGrowsInPulsesAndFades) {
  const int aura = Spawn(EffectPowerUpAura);
  int fadeFrames = 0;
  // Ends when the aura is freed or its slot holds another effect.
  while (ActorTable[aura].life > 0 && ActorTable[aura].number == EffectPowerUpAura) {
    const int age = ActorTable[aura].stateFrame;
    Step();
    const int alpha = ActorTable[aura].alpha;
    if (age == 20) {
      EXPECT_EQ(alpha, 100);
    }
    if (age >= 20 && age <= 120) {
      EXPECT_GE(alpha, 90);
      EXPECT_LE(alpha, 110);
    }
    if (age > 120) ++fadeFrames;
    // Stops the test once the aura reaches age 300, so an aura that never ends fails instead of
    // looping forever.
    ASSERT_LT(age, 300);
  }
  EXPECT_NEAR(fadeFrames, 33, 2);
}

TEST_F(MarkTest, TheConfusionArcRunsOverTheHead) {
  Spawn(EffectConfusionArc);
  // The marks stand still where they are spawned: their angles around the emitter.
  std::set<int> angles;
  for (int i = 0; i < 40; ++i) {
    Step();
    for (const int s : EffectSlots(EffectConfusionArc, 1)) {
      const Actor& a = ActorTable[s];
      // Every mark sits 60 px from the target point.
      EXPECT_NEAR(std::hypot(a.centerX - TargetX, a.centerY - TargetY), 60, 0.01);
      const double d = std::atan2(a.centerY - TargetY, a.centerX - TargetX) * 180 / 3.14159265358979;
      // Negative angles are shifted by 360, so -90 becomes 270; the expected 210 to 330 is the arc
      // above the target, since y grows downward.
      angles.insert(static_cast<int>(std::lround(d < 0 ? d + 360 : d)));
    }
  }
  EXPECT_EQ(angles, (std::set<int>{210, 225, 240, 255, 270, 285, 300, 315, 330}));
}

TEST_F(MarkTest, SleepCloudMarksFallFromAboveAndStopBelow) {
  const int cloud = Spawn(EffectSleepCloud);
  Step();
  // The cloud's first update must have made exactly one child in group 2.
  const std::vector<int> falling = EffectSlots(EffectSleepCloud, 2);
  ASSERT_EQ(falling.size(), 1u);
  const Actor& mark = ActorTable[falling[0]];
  EXPECT_LE(mark.centerY, TargetY - 64);
  EXPECT_GE(mark.centerY, TargetY - 74);
  EXPECT_EQ(mark.param3, cloud);
  while (mark.velocityY != 0 || mark.motion == 0) Step();
  EXPECT_GT(mark.centerY, TargetY + 50);
  EXPECT_LE(mark.centerY, TargetY + 54);
}

TEST_F(MarkTest, AttackNoticeFlecksComeInPairsThatDifferOnlyInBlend) {
  for (const int number : {EffectAttackUpNotice, EffectAttackDownNotice}) {
    EnterBattle();
    Spawn(number);
    Step();
    Step();
    const std::vector<int> flecks = EffectSlots(number, 1);
    // The first two flecks must differ in blend, 1 then 2, and rise and move right under gravity
    // -0.1.
    ASSERT_GE(flecks.size(), 2u);
    const Actor& a = ActorTable[flecks[0]];
    const Actor& b = ActorTable[flecks[1]];
    EXPECT_EQ(a.blendMode, 1);
    EXPECT_EQ(b.blendMode, 2);
    // Red tint 0 marks the down notice and 255 the up notice.
    EXPECT_EQ(a.tintR, number == EffectAttackDownNotice ? 0 : 255);
    EXPECT_FLOAT_EQ(a.gravity, -0.1f);
    EXPECT_LT(a.velocityY, 0);
    EXPECT_GT(a.velocityX, 0);
    const float speed = std::hypot(a.velocityX, a.velocityY);
    // The speed sets the two notices apart: about 5 for down and 10 for up.
    EXPECT_NEAR(speed, number == EffectAttackDownNotice ? 5 : 10, 0.2);
  }
}

TEST_F(MarkTest, ASlowStreakToTheRightIsMirroredAndTravelsEightyPixels) {
  const int streak = Spawn(EffectSlowStreak, 1, 1);
  const float x0 = ActorTable[streak].centerX;
  Step();
  // Mode 1 with param2 1 makes the streak face right with blend mode 3.
  EXPECT_EQ(ActorTable[streak].facing, 1);
  EXPECT_EQ(ActorTable[streak].blendMode, 3);
  Step();
  // Two updates carry the streak 16 px from its spawn x.
  EXPECT_FLOAT_EQ(ActorTable[streak].centerX - x0, 16);
  float last = 0;
  while (ActorTable[streak].life > 0) {
    // Holds the x from before the freeing update, so the 80 px covers the updates in which the
    // streak was alive.
    last = ActorTable[streak].centerX;
    Step();
  }
  EXPECT_NEAR(last - x0, 80, 0.5);
}

}  // namespace
}  // namespace effecttest
