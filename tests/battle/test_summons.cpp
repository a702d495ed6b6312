// Character 5's summons through the skill state, and the draw that lets one appear in
// place of her attack before she owns it.
#include "battle/battle_hits.h"
#include "battle/member_states.h"
#include "battle/skill_blocks.h"
#include "battle/skill_seam.h"
#include "battle_fixture.h"
#include "core/skill_table.h"

namespace battletest {
namespace {

// Setup keeps every enemy at 100000 life, shows each party member at alpha 255 and marks the
// battle as fighting, so hiding, escape and damage can each be seen afterwards.
struct SummonTest : BattleUnitFixture {
  static Actor& Enemy(int e) { return ActorTable[EnemySlot(e)]; }
  void Setup(std::initializer_list<int> party, std::initializer_list<int> enemies) {
    ResetAllActors();
    Party(party);
    Enemies(enemies);
    for (int e = 0; e < EnemyCount; ++e) Enemy(e).life = 100000;
    for (int p = 0; p < static_cast<int>(party.size()); ++p) ActorTable[p].alpha = 255;
    BattleResult = BattleFighting;
  }
  int Summon(int spell, int target = 0) { return PerformSkillFromPlace0(spell, target); }
};

TEST_F(SummonTest, EachSummonEndsOnItsFrameWithThePartyBackInView) {
  struct Case {
    int spell;
    int endFrame;
  };
  // Summon n is owned at SummonOwned index n - 9 and costs SkillTable.cost[5][n - 1]: spell 10
  // uses index 1 and cost entry 9, takes 9 of her 20 sp, and is reported at 332 (330 + 2).
  const Case cases[] = {{10, 330}, {11, 310}, {12, 310}, {13, 310}, {14, 310}, {15, 380}, {16, 310}};
  const int debugLines = BattleFixture::DebugLineCount();
  for (const Case& c : cases) {
    Setup({5, 1}, {0, 1});
    CurrentRecord().SummonOwned()[c.spell - 9] = 1;
    SkillTable.cost[5][c.spell - 1] = 9;
    CurrentRecord().Member(5).sp() = 20;
    EXPECT_EQ(Summon(c.spell, 1), c.endFrame + 2) << c.spell;
    EXPECT_EQ(CurrentRecord().Member(5).sp(), 11) << c.spell;
    EXPECT_EQ(ActorTable[1].alpha, 255) << c.spell;
    EXPECT_EQ(MemberQueued[0], 0) << c.spell;
  }
  EXPECT_EQ(BattleFixture::DebugLineCount(), debugLines);
}

TEST_F(SummonTest, AFirstAppearanceCostsNothingAndIsOwnedAfterwards) {
  Setup({5}, {0});
  // Summon 13 is not owned and she has 0 sp, yet it still appears, ends at 312 and becomes owned
  // at index 13 - 9 = 4.
  SkillTable.cost[5][12] = 9;
  CurrentRecord().Member(5).sp() = 0;
  EXPECT_EQ(Summon(13), 312);
  EXPECT_EQ(CurrentRecord().SummonOwned()[4], 1);
  EXPECT_GT(Enemy(0).statusCounters[StatusSleep], 0);
}

TEST_F(SummonTest, EscapeEndsTheBattleExceptAgainstABoss) {
  Setup({5, 1}, {0});
  CurrentRecord().SummonOwned()[0] = 1;
  // The escape ends the battle and hides member 1 at alpha 0; against a boss it runs 30 frames
  // longer, the battle goes on and member 1 stays shown.
  EXPECT_EQ(Summon(9), 282);
  EXPECT_EQ(BattleResult, BattleEscaped);
  EXPECT_EQ(ActorTable[1].alpha, 0);

  Setup({5, 1}, {0});
  BossBattleCode = 1;
  EXPECT_EQ(Summon(9), 312);
  EXPECT_EQ(BattleResult, BattleFighting);
  EXPECT_EQ(ActorTable[1].alpha, 255);
  BossBattleCode = 0;
}

TEST_F(SummonTest, WorkOnTheEnemiesSparesTheProtectedWhereItShould) {
  // Type 42 is protected, type 0 is not; each starts hasted and with attack up.
  Setup({5}, {0, 42});
  for (int s : {9, 10, 11, 12, 13, 14, 15, 16}) CurrentRecord().SummonOwned()[s - 9] = 1;
  for (int e = 0; e < 2; ++e) Enemy(e).statusCounters[StatusHaste] = 4;
  // Type 0 loses its haste without being slowed instead, while protected type 42 keeps it.
  Summon(16);
  EXPECT_EQ(Enemy(0).statusCounters[StatusHaste], 0);
  EXPECT_EQ(Enemy(0).statusCounters[StatusEnemySlow], 0);
  EXPECT_GT(Enemy(1).statusCounters[StatusHaste], 0);

  for (int e = 0; e < 2; ++e) Enemy(e).statusCounters[StatusAttackUp] = 4;
  // Both enemies take 95 to 105, but only type 0 loses attack up, and without gaining attack down.
  Summon(14);
  for (int e = 0; e < 2; ++e) {
    EXPECT_GE(100000 - Enemy(e).life, 95) << e;
    EXPECT_LE(100000 - Enemy(e).life, 105) << e;
  }
  EXPECT_EQ(Enemy(0).statusCounters[StatusAttackUp], 0);
  EXPECT_EQ(Enemy(0).statusCounters[StatusAttackDown], 0);
  EXPECT_GT(Enemy(1).statusCounters[StatusAttackUp], 0);

  // Summon 11 removes type 42's haste even though it is protected.
  Summon(11);
  EXPECT_EQ(Enemy(1).statusCounters[StatusHaste], 0);

  BossBattleCode = 1;
  const int before = Enemy(1).life;
  Summon(10);
  // In a boss battle summon 10 takes exactly 1000 from type 42.
  EXPECT_EQ(before - Enemy(1).life, 1000);
  BossBattleCode = 0;
}

TEST_F(SummonTest, RegenSkipsTheFallenAndFullRestoreRaisesThem) {
  Setup({5, 1, 2}, {0});
  CurrentRecord().SummonOwned()[3] = 1;
  CurrentRecord().SummonOwned()[6] = 1;
  CurrentRecord().Member(2).hp() = 0;
  ActorTable[2].state = StateKnockedOut;
  // Regen is put on standing member 1 but not on member 2, who is down.
  Summon(12);
  EXPECT_GT(ActorTable[1].statusCounters[StatusRegen], 0);
  EXPECT_EQ(ActorTable[2].statusCounters[StatusRegen], 0);

  CurrentRecord().Member(2).maxSp() = 40;
  // Aimed at member 2, the full restore brings hp to 500, sp to its maximum of 40 and the state
  // back to idle.
  Summon(15, 2);
  EXPECT_EQ(CurrentRecord().Member(2).hp(), 500);
  EXPECT_EQ(CurrentRecord().Member(2).sp(), 40);
  EXPECT_EQ(ActorTable[2].state, StateIdle);
}

TEST_F(SummonTest, AppearancesFollowFloorLevelOwnershipAndTheParty) {
  Setup({5, 1}, {0});
  CurrentRecord().Member(5).level() = 30;
  CurrentFloor = 12;
  for (int s = 0; s < 8; ++s) CurrentRecord().SummonOwned()[s] = 1;
  // With every summon owned, no appearance is rolled.
  EXPECT_EQ(RollSummonAppearance(), -1);

  // Only summon 15 left, and it needs someone down.
  CurrentRecord().SummonOwned()[6] = 0;
  // Only summon 15 is unowned, and with nobody down it never appears in 200 rolls.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(RollSummonAppearance(), -1);
  CurrentRecord().Member(1).hp() = 0;
  int came = 0;
  // Once member 1 is down, summon 15 comes on about one roll in six of 600, within 0.06.
  for (int i = 0; i < 600; ++i) came += RollSummonAppearance() == 15;
  EXPECT_NEAR(came / 600.0, 1.0 / 6, 0.06);

  // Escape never comes by itself against a boss, and not on too low a level.
  for (int s = 0; s < 8; ++s) CurrentRecord().SummonOwned()[s] = s == 0 ? 0 : 1;
  BossBattleCode = 1;
  // With only the escape (index 0) unowned, no roll gives it in a boss battle, nor at level 2.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(RollSummonAppearance(), -1);
  BossBattleCode = 0;
  CurrentRecord().Member(5).level() = 2;
  for (int i = 0; i < 200; ++i) ASSERT_EQ(RollSummonAppearance(), -1);
}

}  // namespace
}  // namespace battletest
