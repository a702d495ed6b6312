// Character 7's magic and character 8's borrowed spells, run through the skill state to
// their last frame; the mastery levels behind them and the trophy for mastering them all.
#include <functional>

#include "battle/battle_hits.h"
#include "battle/magic_mastery.h"
#include "battle/member_states.h"
#include "battle/skill_blocks.h"
#include "battle_fixture.h"
#include "core/save_files.h"
#include "core/skill_table.h"
#include "core/trophy.h"

namespace battletest {
namespace {

// Sets fixed mastery thresholds before each test. SetCounts fills all eight magic use counters at
// once, and Count reads one kind by its 1-based number.
struct MagicTest : BattleUnitFixture {
  void SetUp() override {
    BattleUnitFixture::SetUp();
    // These thresholds fix the level boundaries that the first table expects: counts 20, 40, 60
    // and 80 start levels 2 to 5.
    MagicMasteryThresholds = {20, 40, 60, 80};
  }
  static void SetCounts(int all) {
    for (int k = 0; k < 8; ++k) CurrentRecord().MagicUseCounts()[k] = all;
  }
  // Kinds are numbered from 1, so kind k is stored at index k-1.
  static int Count(int kind) { return CurrentRecord().MagicUseCounts()[kind - 1]; }
  static Actor& Enemy(int e) { return ActorTable[EnemySlot(e)]; }

  // Casts from place 0 and returns the frames until the member stands idle again.
  int Cast(int spell, int target) { return PerformSkillFromPlace0(spell, target); }
};

TEST_F(MagicTest, MasteryLevelsAndPowersFollowTheCountsAtTheirThresholds) {
  struct Case {
    int count;
    int level;
    int heal, attack, fraction;
  };
  // Level 5 holds from a count of 80 through 139. Only a count of 140, which is not among the
  // thresholds, gives level 6 and the top powers: heal 400, attack 500, fraction 60.
  const Case cases[] = {{0, 1, 20, 20, 10},     {19, 1, 20, 20, 10},   {20, 2, 40, 50, 20},
                        {39, 2, 40, 50, 20},    {40, 3, 70, 100, 30},  {59, 3, 70, 100, 30},
                        {60, 4, 100, 150, 40},  {79, 4, 100, 150, 40}, {80, 5, 150, 250, 50},
                        {139, 5, 150, 250, 50}, {140, 6, 400, 500, 60}};
  for (const Case& c : cases) {
    SetCounts(c.count);
    EXPECT_EQ(GetMagicLevel(1), c.level) << c.count;
    EXPECT_EQ(GetMagicPower(1), c.heal) << c.count;
    EXPECT_EQ(GetMagicPower(2), c.attack) << c.count;
    EXPECT_EQ(GetMagicPower(3), c.fraction) << c.count;
  }
  // Kinds outside 1 to 8 have no power, and a negative kind still reports level 1.
  EXPECT_EQ(GetMagicPower(0), 0);
  EXPECT_EQ(GetMagicPower(9), 0);
  EXPECT_EQ(GetMagicLevel(-1), 1);
}

TEST_F(MagicTest, SuccessRollsMatchTheirChancesAndTopAwakenFullyCuresOneInFour) {
  // Calls GetMagicPower 20000 times and returns the share of calls that gave value. The tolerance
  // of 0.02 leaves room for the random rolls.
  auto rate = [](int kind, int value) {
    int hits = 0;
    for (int i = 0; i < 20000; ++i) hits += GetMagicPower(kind) == value;
    return hits / 20000.0;
  };
  SetCounts(0);
  EXPECT_NEAR(rate(4, 1), 0.15, 0.02);
  EXPECT_NEAR(rate(7, 1), 0.05, 0.02);
  SetCounts(80);
  EXPECT_NEAR(rate(5, 1), 0.50, 0.02);
  EXPECT_NEAR(rate(8, 1), 0.50, 0.02);
  SetCounts(140);
  EXPECT_NEAR(rate(6, 1), 0.75, 0.02);
  EXPECT_NEAR(rate(7, 1), 0.50, 0.02);
  // At count 140, kind 4 returns 2 about a quarter of the time and never returns 0.
  EXPECT_NEAR(rate(4, 2), 0.25, 0.02);
  EXPECT_EQ(rate(4, 0), 0.0);
}

TEST_F(MagicTest, EveryCastEndsOnItsFramePaysAndCountsOnItsSpellsCounter) {
  struct Case {
    int character;
    int spell;
    int endFrame;
  };
  const Case cases[] = {{7, 1, 260}, {7, 2, 260}, {7, 3, 290}, {7, 4, 260}, {7, 5, 300}, {7, 6, 250},
                        {7, 7, 270}, {7, 8, 260}, {8, 2, 290}, {8, 5, 260}, {8, 8, 270}};
  // The debug line count is sampled before the loop, so any line written by any case fails the
  // final check.
  const int debugLines = BattleFixture::DebugLineCount();
  for (const Case& c : cases) {
    ResetAllActors();
    Party({c.character, 1});
    Enemies({0, 1});
    for (int e = 0; e < 2; ++e) Enemy(e).life = 100000;
    SetCounts(10);
    // Cost 7 against 50 SP: each cast must leave exactly 43, raise its spell's counter from 10 to
    // 11, and make Cast return two frames past endFrame.
    SkillTable.cost[c.character][c.spell - 1] = 7;
    CurrentRecord().Member(c.character).sp() = 50;
    // The revives aim at the standing member: a miss that still counts.
    EXPECT_EQ(Cast(c.spell, c.spell == 7 || c.spell == 8 ? 1 : 0), c.endFrame + 2)
        << c.character << "/" << c.spell;
    EXPECT_EQ(CurrentRecord().Member(c.character).sp(), 43) << c.character << "/" << c.spell;
    EXPECT_EQ(Count(c.spell), 11) << c.character << "/" << c.spell;
    // The member's queued action must be cleared once the cast ends.
    EXPECT_EQ(MemberQueued[0], 0);
  }
  EXPECT_EQ(BattleFixture::DebugLineCount(), debugLines);
}

TEST_F(MagicTest, SilencedOrShortOfSpTheMagicFizzlesUncounted) {
  Party({7});
  Enemies({0});
  SetCounts(0);
  Enemy(0).life = 1000;
  SkillTable.cost[7][1] = 7;
  // 3 SP against a cost of 7: the cast fizzles at frame 152, as it does again when the member is
  // silenced. Neither attempt counts, and neither touches the enemy.
  CurrentRecord().Member(7).sp() = 3;
  EXPECT_EQ(Cast(2, 0), 152);
  CurrentRecord().Member(7).sp() = 50;
  ActorTable[0].statusCounters[StatusSilence] = 5;
  EXPECT_EQ(Cast(2, 0), 152);
  EXPECT_EQ(Count(2), 0);
  EXPECT_EQ(Enemy(0).life, 1000);
}

TEST_F(MagicTest, HealVariesThePowerPerStandingMember) {
  Party({7, 1, 2});
  Enemies({0});
  SetCounts(80);  // power 150: 150 + 7 - 0..15
  CurrentRecord().Member(1).hp() = 100;
  CurrentRecord().Member(2).hp() = 0;
  Cast(1, 0);
  EXPECT_GE(CurrentRecord().Member(1).hp(), 100 + 142);
  EXPECT_LE(CurrentRecord().Member(1).hp(), 100 + 157);
  // Member 2 is at 0 HP, so the heal passes over it.
  EXPECT_EQ(CurrentRecord().Member(2).hp(), 0);
  EXPECT_EQ(CurrentRecord().Member(7).hp(), 500);
}

TEST_F(MagicTest, AttackChainsItsPowerFromOneEnemyToTheNext) {
  Party({7});
  Enemies({0, 1, 2});
  SetCounts(140);  // power 500
  for (int e = 0; e < 3; ++e) Enemy(e).life = 100000;
  // Enemy 1 at zero life is skipped, so the chain runs from enemy 0 to enemy 2.
  Enemy(1).life = 0;
  Cast(2, 0);
  const int first = 100000 - Enemy(0).life;
  const int third = 100000 - Enemy(2).life;
  EXPECT_GE(first, 500 + 25 - 50);
  EXPECT_LE(first, 525);
  // The third enemy takes the first blow plus a twentieth, less up to a tenth. With first = 500,
  // third must lie between 475 and 525.
  EXPECT_GE(third, first + first / 20 - first / 10);
  EXPECT_LE(third, first + first / 20);
}

TEST_F(MagicTest, FractionTakesItsShareOfLifeExceptFromTheStrongest) {
  struct Case {
    int character;
    int type;
    int life;
    int left;
  };
  const Case cases[] = {
      {7, 0, 1000, 400},                         // sixty per cent at the top level
      {7, 0, 1, 0},                              // one life left is still taken: the enemy falls
      {7, 28, 1000, 400},  {7, 29, 1000, 1000},  // the strongest types resist
      {7, 30, 1000, 1000}, {7, 34, 1000, 1000}, {7, 35, 1000, 400},
      {7, 42, 1000, 1000}, {8, 0, 1001, 501},  // her version halves, rounding the share down
      {8, 34, 1000, 1000},
  };
  for (const Case& c : cases) {
    ResetAllActors();
    Party({c.character});
    Enemies({c.type, c.type, c.type});
    SetCounts(140);
    for (int e = 0; e < 3; ++e) Enemy(e).life = c.life;
    // Character 7's fraction is spell 3, while character 8's is spell 2.
    Cast(c.character == 7 ? 3 : 2, 0);
    for (int e = 0; e < 3; ++e) {
      // A dying enemy counts as having nothing left, whatever its life field holds.
      const int left = Enemy(e).dying ? 0 : Enemy(e).life;
      EXPECT_EQ(left, c.left) << c.character << " type " << c.type << " life " << c.life;
    }
  }
}

TEST_F(MagicTest, TopAwakenCuresEveryMemberStandingOrNot) {
  Party({7, 1, 2});
  Enemies({0});
  SetCounts(140);
  // Member 2 at 0 HP still has both statuses set, and must be cured like the others.
  CurrentRecord().Member(2).hp() = 0;
  for (int p = 0; p < 3; ++p) {
    ActorTable[p].statusCounters[StatusSleep] = 9;
    ActorTable[p].statusCounters[StatusConfusion] = 9;
  }
  Cast(4, 0);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(ActorTable[p].statusCounters[StatusSleep], 0) << p;
    EXPECT_EQ(ActorTable[p].statusCounters[StatusConfusion], 0) << p;
  }
}

TEST_F(MagicTest, SleepAndSlowSpareTheStrongestAndClearWhatTheyReplace) {
  Party({7});
  Enemies({0, 42, 0, 31});
  SetCounts(140);
  // Every enemy starts queued, so a sleep that lands must be seen to clear its enemy's queue.
  for (int e = 0; e < 4; ++e) EnemyQueued[e] = 1;
  Cast(5, 0);
  // Types 42 and 31 stand at enemies 1 and 3, and must stay awake.
  for (int e : {1, 3}) EXPECT_EQ(Enemy(e).statusCounters[StatusSleep], 0) << e;
  int asleep = 0;
  for (int e : {0, 2}) {
    if (Enemy(e).statusCounters[StatusSleep] > 0) {
      ++asleep;
      EXPECT_EQ(EnemyQueued[e], 0) << e;
    }
  }
  EXPECT_GT(asleep, 0);

  // A slow that lands takes the haste away and sets no slow of its own; the strongest
  // keep theirs. Cast until one lands: each roll is three in four.
  int slowed = 0;
  // At most six casts; haste is set back to 5 before each, so a cleared haste can only come from
  // that cast.
  for (int cast = 0; cast < 6 && slowed == 0; ++cast) {
    for (int e = 0; e < 4; ++e) Enemy(e).statusCounters[StatusHaste] = 5;
    Cast(6, 0);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(Enemy(e).statusCounters[StatusEnemySlow], 0) << e;
    for (int e : {1, 3}) EXPECT_GT(Enemy(e).statusCounters[StatusHaste], 0) << e;
    for (int e : {0, 2}) slowed += Enemy(e).statusCounters[StatusHaste] == 0;
  }
  EXPECT_GT(slowed, 0);
}

TEST_F(MagicTest, ReviveRaisesAFallenMember) {
  struct Case {
    int character;
    int spell;
    int hp;
  };
  // Character 8's revive always lands, with a tenth of the health.
  const Case cases[] = {{8, 8, 50}};
  for (const Case& c : cases) {
    ResetAllActors();
    Party({c.character, 1});
    Enemies({0});
    CurrentRecord().Member(1).hp() = 0;
    ActorTable[1].state = StateKnockedOut;
    Cast(c.spell, 1);
    EXPECT_EQ(CurrentRecord().Member(1).hp(), c.hp);
    EXPECT_EQ(ActorTable[1].state, StateIdle);
  }
}

TEST_F(MagicTest, TopReviveRaisesToFullHealthWhenItsRollLands) {
  Party({7, 1});
  Enemies({0});
  SetCounts(140);  // one in two
  int raised = 0;
  // The loop stops at the first roll that lands, so raised can only be 0 or 1. The test requires 1
  // within ten tries.
  for (int i = 0; i < 10 && raised == 0; ++i) {
    CurrentRecord().Member(1).hp() = 0;
    ActorTable[1].state = StateKnockedOut;
    Cast(7, 1);
    const int hp = CurrentRecord().Member(1).hp();
    // The revive either does nothing or fills HP to 500; there is no partial raise.
    ASSERT_TRUE(hp == 0 || hp == 500) << hp;
    EXPECT_EQ(ActorTable[1].state, hp > 0 ? StateIdle : StateKnockedOut);
    raised += hp > 0;
  }
  EXPECT_EQ(raised, 1);
}

TEST_F(MagicTest, DeathDealsAFixedBlowThatBossesHoldTo1000) {
  Party({7});
  Enemies({33});
  SetCounts(140);
  BossBattleCode = 1;
  int landed = 0;
  for (int i = 0; i < 8; ++i) {
    Enemy(0).life = 50000;
    Cast(8, 0);
    // In this boss battle each cast against type 33 either misses or takes exactly 1000.
    ASSERT_TRUE(Enemy(0).life == 50000 || Enemy(0).life == 49000) << Enemy(0).life;
    landed += Enemy(0).life == 49000;
  }
  EXPECT_GT(landed, 0);
}

TEST_F(MagicTest, TheTrophyComesWithTheCastThatMastersTheLastKind) {
  Party({7});
  Enemies({0});
  SetCounts(80);
  // Kind 6, stored at index 5, starts at 78. The first cast brings it to 79 and no trophy; the
  // second reaches 80, the last kind to master.
  CurrentRecord().MagicUseCounts()[5] = 78;
  Cast(6, 0);
  EXPECT_EQ(TrophyData[TrophyMagicMastery], 0);
  Cast(6, 0);
  EXPECT_EQ(TrophyData[TrophyMagicMastery], 1);
  EXPECT_EQ(TrophyBannerPending[TrophyMagicMastery], 1);
  // With the banner cleared, a further cast at full mastery must not raise the banner again.
  TrophyBannerPending[TrophyMagicMastery] = 0;
  Cast(6, 0);
  EXPECT_EQ(TrophyBannerPending[TrophyMagicMastery], 0);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// On the demo data: the attack magic mid-way, in a picture, and the cast counted.
TEST_F(BattleFixture, TheAttackMagicPlaysInARealBattle) {
  PrepareParty({7}, 12);
  // Both SP and max SP are set to 200 so the cast cannot fail for want of SP.
  CurrentRecord().Member(7).sp() = CurrentRecord().Member(7).maxSp() = 200;
  StartBattleOn(2);
  // Runs the battle until the menu is ready, within a limit of 2000 steps, pressing no inputs.
  ASSERT_TRUE(RunBattleUntil([this] { return MenuReady(); }, 2000, [] { return std::vector<int>{}; }));
  const int counted = CurrentRecord().MagicUseCounts()[1];
  // Spell 2 is chosen, the menu is closed, and a spell action for member 0 on target 0 is queued.
  ChosenSpell[0] = 2;
  CloseMemberMenu(0);
  ASSERT_TRUE(EnqueueAction(SideParty, 0, ActionSpell, 0));
  bool shot = false;
  auto watch = [&] {
    // Takes one picture when the member is at frame 150 of its skill state. The comma expression
    // also sets shot, so no second picture is taken.
    if (!shot && ActorTable[0].state == StateSkill && ActorTable[0].stateFrame == 150)
      shot = (Shot("magic_attack.png"), true);
    return std::vector<int>{};
  };
  ASSERT_TRUE(RunBattleUntil([&] { return shot && ActorTable[0].state == StateIdle; }, 2000, watch));
  // The attack magic counter, at index 1, rises by exactly one.
  EXPECT_EQ(CurrentRecord().MagicUseCounts()[1], counted + 1);
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart);
}

}  // namespace
}  // namespace battletest
