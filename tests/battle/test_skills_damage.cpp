// The damage spells run to their ends in a bare battle: frames, SP and the damage dealt.
#include "battle/member_states.h"
#include "core/actor.h"
#include "skill_fixture.h"

namespace battletest {
namespace {

// Builds a bare battle for one cast: save slot 0 and every actor are reset, the caster stands at
// place 0 with character 3 at place 1, enemy types 0 and 1 face them, and both enemies get the
// same large life so that Lost can read the damage back.
struct DamageSkillTest : SkillFixture {
  static constexpr int Life = 100000;
  void Scene(int caster, int boss = 0) {
    ResetSaveSlot(0);
    ResetAllActors();
    Party({caster, 3});
    Enemies({0, 1});
    BossBattleCode = boss;
    // Every enemy starts at Life, which is far above the largest fixed range in the tables below,
    // so no enemy falls and each whole blow shows up in Lost.
    for (int e = 0; e < EnemyCount; ++e) ActorTable[FirstEnemySlot + e].life = Life;
  }
  // Damage taken by enemy e, counted down from the shared starting life.
  int Lost(int e) const { return Life - ActorTable[FirstEnemySlot + e].life; }
};

TEST_F(DamageSkillTest, EveryFixedAndComputedBlowLandsInItsRangeAndEndsOnTime) {
  struct Case {
    int character, spell, end;
    int lo, hi;       // damage to each enemy; lo -1: the caster's attack times ten, spread
    bool onlyTarget;  // the second enemy is left alone
  };
  // Each row reads as: character, spell, the frame RunCast must return, and the damage range per
  // enemy. For example, character 5's spell 8 ends at frame 290 and deals 380 to 420 to both
  // enemies.
  const Case cases[] = {
      {5, 2, 180, 95, 105, false},    {5, 6, 210, 190, 210, false}, {5, 8, 290, 380, 420, false},
      {4, 6, 360, 1900, 2100, false}, {1, 8, 310, 195, 205, true},  {8, 6, 220, 600, 1000, false},
      {0, 8, 360, -1, -1, false},     {8, 7, 360, -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character << " spell " << c.spell);
    Scene(c.character);
    Cast(0, c.spell, 0);
    // SP is sampled after Cast and before RunCast, so exactly Cost must leave during the run.
    const int sp = Sp(0);
    EXPECT_EQ(RunCast(0), c.end);
    // After every cast the member stands idle with an empty turn gauge, no cut-in frame and its x
    // back at home.
    EXPECT_EQ(ActorTable[0].state, StateIdle);
    EXPECT_EQ(PartyTurnGauges[0], 0);
    EXPECT_EQ(Sp(0), sp - Cost);
    EXPECT_EQ(CutInFrame, 0);
    EXPECT_NEAR(ActorTable[0].centerX, HomePos[0][0], 0.01);
    int lo = c.lo, hi = c.hi;
    // For the computed blows, d is ten times stat 0 and the window is d/10+1 wide, centred on d.
    // With a stat of 50, d is 500, w is 51, and the range is 475 to 526.
    if (lo < 0) {
      const int d = GetEffectiveStat(c.character, 0) * 10;
      const int w = d / 10 + 1;
      lo = d - w / 2;
      hi = d + w - w / 2;
    }
    for (int e = 0; e < EnemyCount; ++e) {
      if (c.onlyTarget && e > 0) {
        EXPECT_EQ(Lost(e), 0);
        continue;
      }
      EXPECT_GE(Lost(e), lo) << "enemy " << e;
      EXPECT_LE(Lost(e), hi) << "enemy " << e;
    }
  }
  // Checked once, after all the cases: none of them may have written a debug line.
  EXPECT_EQ(NewDebugLines(), 0);
}

TEST_F(DamageSkillTest, TheSleepingStrikeSendsToSleepOnlyOutsideBossBattles) {
  for (int boss : {0, 1}) {
    SCOPED_TRACE(boss);
    Scene(1, boss);
    Cast(0, 8, 0);
    RunCast(0);
    // The same cast sends the first enemy to sleep only when the boss code is 0.
    EXPECT_EQ(Status(FirstEnemySlot, StatusSleep) > 0, boss == 0);
  }
}

TEST_F(DamageSkillTest, TheSpearRainStripsRaisesAndALowAttackStillScratches) {
  Scene(8);
  // With the member's attack at zero, the damage check only bounds the blow from above, at 9.
  CurrentRecord().Member(8).attack() = 0;
  Actor& e = ActorTable[FirstEnemySlot];
  // All three raises start at 5, so each must be cleared by the cast itself.
  e.statusCounters[StatusAttackUp] = e.statusCounters[StatusDefenceUp] = e.statusCounters[StatusHaste] = 5;
  Cast(0, 7, 0);
  RunCast(0);
  EXPECT_EQ(e.statusCounters[StatusAttackUp], 0);
  EXPECT_EQ(e.statusCounters[StatusDefenceUp], 0);
  EXPECT_EQ(e.statusCounters[StatusHaste], 0);
  EXPECT_LE(Lost(0), 9);
}

TEST_F(DamageSkillTest, TheSparksEndOnTimeAndThePowerItemTriplesCostAndBlow) {
  struct Case {
    int spell, end, lo, hi;  // lo -1: the falling sword deals it, not the script
    bool all;
  };
  const Case cases[] = {{1, 220, 190, 210, false}, {4, 220, 380, 420, false}, {7, 220, 570, 630, false},
                        {3, 420, 190, 210, true},  {8, 420, 380, 420, true},  {2, 220, -1, -1, false},
                        {5, 220, -1, -1, false},   {6, 220, -1, -1, false}};
  for (int power : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "spell " << c.spell << " power item " << power);
      Scene(3);
      // Item count 25 toggles the power item. When it is held, both the SP cost and each damage
      // bound are multiplied by three; for example, spell 7 must then deal 1710 to 1890.
      CurrentRecord().ItemCounts()[25] = power;
      Cast(0, c.spell, 0);
      const int sp = Sp(0);
      EXPECT_EQ(RunCast(0), c.end);
      EXPECT_EQ(ActorTable[0].state, StateIdle);
      EXPECT_EQ(PartyTurnGauges[0], 0);
      EXPECT_EQ(Sp(0), sp - Cost * (power ? 3 : 1));
      EXPECT_EQ(CastLift, 0);
      EXPECT_NEAR(ActorTable[0].centerX, HomePos[0][0], 0.01);
      EXPECT_NEAR(ActorTable[0].centerY, HomePos[0][1], 0.01);
      // Rows with lo -1 still check frames, SP and position, but skip the damage.
      if (c.lo < 0) continue;
      const int m = power ? 3 : 1;
      for (int e = 0; e < (c.all ? EnemyCount : 1); ++e) {
        EXPECT_GE(Lost(e), c.lo * m) << e;
        EXPECT_LE(Lost(e), c.hi * m) << e;
      }
      // Single-target sparks aim at enemy 0, so enemy 1 must lose nothing.
      if (!c.all) {
        EXPECT_EQ(Lost(1), 0);
      }
    }
  }
}

TEST_F(DamageSkillTest, TheSlashDashesStrikesAndHopsHome) {
  struct Case {
    int strike, end;  // -1: wherever the dash ends
  };
  // Far off, then already close: the dash stops on its first frame.
  const Case cases[] = {{-1, -1}, {41, 117}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    Scene(0);
    // Placing the first enemy 50 units left of home puts it within reach, so the dash ends on its
    // first frame.
    if (k == 1) MoveActorCentreTo(FirstEnemySlot, HomePos[0][0] - 50, HomePos[0][1]);
    Cast(0, 4, 0);
    const int sp = Sp(0);
    int struck = -1;
    const int end = RunCast(0, [&](int f) {
      // The callback first sees the damage at frame f, so the strike is credited to the frame
      // before.
      if (struck < 0 && Lost(0) > 0) struck = f - 1;
    });
    EXPECT_GE(Lost(0), 97);
    EXPECT_LE(Lost(0), 103);
    EXPECT_EQ(Lost(1), 0);
    // In both cases the cast ends 76 frames after the strike; in the close case that is 41 + 76 =
    // 117.
    EXPECT_EQ(end, struck + 76);
    if (cases[k].strike >= 0) {
      EXPECT_EQ(struck, cases[k].strike);
      EXPECT_EQ(end, cases[k].end);
    }
    EXPECT_EQ(ActorTable[0].state, StateIdle);
    EXPECT_EQ(Sp(0), sp - Cost);
    EXPECT_FLOAT_EQ(ActorTable[0].centerX, HomePos[0][0]);
    EXPECT_FLOAT_EQ(ActorTable[0].centerY, HomePos[0][1]);
    // The hop home must also restore the box top to 40 above the centre.
    EXPECT_FLOAT_EQ(ActorTable[0].boxTop, HomePos[0][1] - 40);
  }
}

}  // namespace
}  // namespace battletest
