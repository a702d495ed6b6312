// The weakening, sleeping and draining spells run to their ends in a bare battle.
#include <functional>

#include "core/actor.h"
#include "skill_fixture.h"

namespace battletest {
namespace {

// Scene builds the battle with the caster at place 0 and character 3 at place 1, down to 100 HP.
// AnyEnemy and EveryEnemy ask whether any or every enemy has a status.
struct StatusSkillTest : SkillFixture {
  void Scene(int caster, std::initializer_list<int> enemies, int boss = 0) {
    ResetSaveSlot(0);
    ResetAllActors();
    Party({caster, 3});
    Enemies(enemies);
    BossBattleCode = boss;
    SetHp(1, 100);
  }
  bool AnyEnemy(int status) const {
    for (int e = 0; e < EnemyCount; ++e)
      if (Status(FirstEnemySlot + e, status) > 0) return true;
    return false;
  }
  bool EveryEnemy(int status) const {
    for (int e = 0; e < EnemyCount; ++e)
      if (Status(FirstEnemySlot + e, status) == 0) return false;
    return true;
  }
};

TEST_F(StatusSkillTest, EveryPairEndsIdleOnItsFramePaysAndWeakens) {
  struct Case {
    int character, spell, enemies, end;
    std::function<void()> verify;
  };
  const Case cases[] = {
      {1, 3, 4, 220, [this] { EXPECT_TRUE(AnyEnemy(StatusSilence)); }},
      {1, 4, 1, 215, [] {}},
      {4, 4, 4, 230, [this] { EXPECT_TRUE(AnyEnemy(StatusDefenceDown)); }},
      {5, 3, 2, 220, [] {}},
      {4, 3, 4, 230, [this] { EXPECT_TRUE(AnyEnemy(StatusDefenceDown)); }},
      {4, 2, 3, 240,
       [this] {
         EXPECT_TRUE(EveryEnemy(StatusSleep));
         EXPECT_GT(Status(1, StatusSleep), 0);
         EXPECT_GT(Status(0, StatusSleep), 0);  // the caster falls asleep last
       }},
      {4, 7, 2, 260,
       [this] {
         EXPECT_TRUE(EveryEnemy(StatusAttackDown));
         EXPECT_TRUE(EveryEnemy(StatusDefenceDown));
         EXPECT_TRUE(EveryEnemy(StatusEnemySlow));
         // The pressure also restores 285 to 315 HP to the ally, who starts at 100.
         EXPECT_GE(Hp(1), 385);
         EXPECT_LE(Hp(1), 415);
       }},
      {4, 5, 1, 220, [] {}},
      {5, 5, 1, 220, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character << " spell " << c.spell);
    // Scene is called with no enemies, and the switch then places 1 to 4 enemies of types 0
    // upward.
    Scene(c.character, {});
    switch (c.enemies) {
      case 1: Enemies({0}); break;
      case 2: Enemies({0, 1}); break;
      case 3: Enemies({0, 1, 2}); break;
      default: Enemies({0, 1, 2, 3}); break;
    }
    Cast(0, c.spell, 0);
    const int sp = Sp(0);
    EXPECT_EQ(RunCast(0), c.end);
    EXPECT_EQ(ActorTable[0].state, StateIdle);
    EXPECT_EQ(MemberQueued[0], 0);
    EXPECT_EQ(PartyTurnGauges[0], 0);
    // Spell 5 from any caster other than character 1 drains 13 to 17 SP back after paying the
    // cost.
    if (c.spell == 5 && c.character != 1) {
      EXPECT_GE(Sp(0), sp - Cost + 13);
      EXPECT_LE(Sp(0), sp - Cost + 17);
    } else {
      EXPECT_EQ(Sp(0), sp - Cost);
    }
    EXPECT_NEAR(ActorTable[0].centerX, HomePos[0][0], 0.01);
    c.verify();
  }
  EXPECT_EQ(NewDebugLines(), 0);
}

TEST_F(StatusSkillTest, OnlyTheStrongestResistThePressureAndOnlyInABossBattle) {
  struct Case {
    int type, boss;
    bool lowered;
  };
  // In a boss battle types 31 and 42 resist, while types 28 to 30 are still lowered; type 35
  // outside a boss battle is lowered.
  const Case cases[] = {{28, 1, true},  {29, 1, true},  {30, 1, true},
                        {31, 1, false}, {42, 1, false}, {35, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " boss " << c.boss);
    Scene(4, {c.type}, c.boss);
    Cast(0, 7, 0);
    RunCast(0);
    EXPECT_EQ(Status(FirstEnemySlot, StatusDefenceDown) > 0, c.lowered);
    EXPECT_EQ(Status(FirstEnemySlot, StatusAttackDown) > 0, c.lowered);
  }
}

TEST_F(StatusSkillTest, PressureCancelsRaisesBeforeLowering) {
  Scene(4, {0});
  Actor& e = ActorTable[FirstEnemySlot];
  e.statusCounters[StatusAttackUp] = 9;
  e.statusCounters[StatusDefenceUp] = 9;
  e.statusCounters[StatusHaste] = 9;
  Cast(0, 7, 0);
  RunCast(0);
  // Raises set to 9 are cancelled by the pressure, and no matching lowering is left behind: all
  // six counters end at zero.
  for (int s :
       {StatusAttackUp, StatusDefenceUp, StatusHaste, StatusAttackDown, StatusDefenceDown, StatusEnemySlow})
    EXPECT_EQ(e.statusCounters[s], 0) << s;
}

TEST_F(StatusSkillTest, ImmuneEnemiesAreNeverSilencedOrWeakened) {
  for (int spell : {3, 4}) {
    SCOPED_TRACE(spell);
    // Types 35, 36, 40 and 42 in a boss battle; spells 3 and 4 from character 1 must leave every
    // one of them untouched.
    Scene(1, {35, 36, 40, 42}, 1);
    Cast(0, spell, 0);
    RunCast(0);
    EXPECT_FALSE(AnyEnemy(StatusSilence));
    EXPECT_FALSE(AnyEnemy(StatusDefenceDown));
  }
}

TEST_F(StatusSkillTest, MassSleepShutsTheSleepersMenuAndSparesTheKnockedOut) {
  ResetSaveSlot(0);
  ResetAllActors();
  Party({4, 3, 2});
  Enemies({0, 40});
  BossBattleCode = 1;
  SetHp(2, 0);
  // Member 1's open menu and the time stop must both be undone when member 1 falls asleep.
  MenuMember = 1;
  TimeStop = 1;
  Cast(0, 2, 0);
  RunCast(0);
  EXPECT_EQ(MenuMember, -1);
  EXPECT_EQ(TimeStop, 0);
  EXPECT_GT(Status(1, StatusSleep), 0);
  EXPECT_EQ(Status(2, StatusSleep), 0);
  EXPECT_TRUE(EveryEnemy(StatusSleep));  // bosses included
}

TEST_F(StatusSkillTest, DrainNeverPassesMaxSp) {
  Scene(5, {0});
  Cast(0, 5, 0);
  // SP is set to 100 after the cast is queued, and the drain must leave it at 100.
  CurrentRecord().Member(5).sp() = 100;
  RunCast(0);
  EXPECT_EQ(Sp(0), 100);
}

}  // namespace
}  // namespace battletest
