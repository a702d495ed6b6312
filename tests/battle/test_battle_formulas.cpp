// The battle's arithmetic, held against tables of cases.
#include <gtest/gtest.h>

#include "battle/battle_formulas.h"
#include "battle/battle_setup.h"

namespace {

TEST(BattleFormulas, EnemyAttackOnAMemberByDefenceStatus) {
  struct Case {
    int attack, defence;
    bool up, down;
    int expected;
  };
  // The last two rows show truncation toward zero. 10 x 2 - 45 = -25, and x 2.5 gives -62.5, kept
  // as -62. Defence 41 halved on defence down gives 20, so that row lands on the same 200 as
  // defence 40.
  const Case cases[] = {
      {50, 40, false, false, 150},  // (100 - 40) x 2.5
      {50, 40, true, false, 50},    // (50 - 40) x 2 x 2.5
      {50, 40, false, true, 200},   // (100 - 20) x 2.5
      {50, 40, true, true, 50},     // defence up wins over down
      {10, 45, false, false, -62},  // below zero: the caller draws 0..9 instead
      {50, 41, false, true, 200},   // half the defence rounds toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyAttackDamage(c.attack, c.defence, c.up, c.down), c.expected)
        << c.attack << " " << c.defence;
  }
  EXPECT_EQ(EnemyCriticalDamage(50, 40), 400);
}

TEST(BattleFormulas, PartyBlowsThroughTheAttackBox) {
  struct Case {
    int atk;
    bool up, down;
    int guard;
    int expected;
  };
  // The value handed to the box is atk times the status multiplier: 20 gives 30 with up, 10 with
  // down and 15 with both. The box doubles the value, subtracts the guard and scales by 2.5, so 2
  // x 15 - 10 = 20 gives 50. Against guard 25, 10 gives -5 x 2.5 = -12.5, kept as -12.
  const Case cases[] = {
      {20, false, false, 10, 75},  // (40 - 10) x 2.5
      {20, true, false, 10, 125},  // value 30
      {20, true, true, 10, 50},    // x 0.75 -> 15
      {20, false, true, 10, 25},   // value 10
      {10, false, false, 25, -12}, {50, false, false, 20, 200},
  };
  for (const Case& c : cases) {
    const int value = static_cast<int>(c.atk * AttackMultiplier(c.up, c.down));
    EXPECT_EQ(HitBoxDamage(value, c.guard), c.expected) << c.atk << " " << c.up << c.down;
  }
  // The critical doubles the value and ignores the guard.
  EXPECT_EQ(HitBoxDamage(static_cast<int>(20 * 2 * AttackMultiplier(false, false)), 0), 200);
}

TEST(BattleFormulas, AConfusedMemberTakesTheAttackStatusesTheOtherWayRound) {
  // These multipliers are swapped against AttackMultiplier: up gives 0.5 and down 1.5, while both
  // together still give 0.75.
  EXPECT_DOUBLE_EQ(ConfusedAttackMultiplier(true, false), 0.5);
  EXPECT_DOUBLE_EQ(ConfusedAttackMultiplier(false, true), 1.5);
  EXPECT_DOUBLE_EQ(ConfusedAttackMultiplier(true, true), 0.75);
  // The ordinary blow matches the attack box: 20 x 0.5 = 10, then 2 x 10 - 10 = 10, x 2.5 = 25.
  // The critical's 200 is the doubled, unguarded box value from the test above.
  EXPECT_EQ(ConfusedAttackDamage(20, 0.5, 10, ConfusedBlow::Ordinary), 25);
  EXPECT_EQ(ConfusedAttackDamage(20, 1.5, 10, ConfusedBlow::Ordinary), 125);
  EXPECT_EQ(ConfusedAttackDamage(20, 1.0, 10, ConfusedBlow::Weapon211), 1100);
  EXPECT_EQ(ConfusedAttackDamage(20, 1.0, 10, ConfusedBlow::Critical), 200);
}

TEST(BattleFormulas, EasyModeAndGuarding) {
  // The easy mode scales a member's damage by three quarters and an enemy's by half as much again,
  // each truncated: 150 and 75 both give 112.5, kept as 112. Guarding halves and rounds down, so 7
  // becomes 3.
  EXPECT_EQ(EasyDamageToMember(150), 112);
  EXPECT_EQ(GuardedDamage(EasyDamageToMember(150)), 56);
  EXPECT_EQ(EasyDamageToEnemy(75), 112);
  EXPECT_EQ(GuardedDamage(7), 3);
}

TEST(BattleFormulas, MissThresholdsAndLevelEvade) {
  EXPECT_EQ(MissThreshold(true), 40);
  EXPECT_EQ(MissThreshold(false), 2);
  struct Case {
    int level;
    double factor;
    int r, evades;
  };
  // A draw of r = x still evades and r = x + 1 does not, so each pair of rows sits on that edge.
  // At x = 100 only r = 0 fails.
  const Case cases[] = {
      {10, 10.0, 0, 0}, {10, 10.0, 1, 1}, {10, 10.0, 99, 1},  // x = 100: 99 in 100
      {5, 6.0, 30, 1},  {5, 6.0, 31, 0},                      // x = 30: r <= x
      {1, 0.7, 0, 1},   {1, 0.7, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelEvades(c.level, c.factor, c.r), c.evades) << c.level << " " << c.r;
}

TEST(BattleFormulas, TurnGaugeGains) {
  // For 80 the plain gain is 30: up raises it to 40, down lowers it to 25, and both together land
  // back on 30. Enemies take only the up status.
  EXPECT_EQ(PartyGaugeGain(80, false, false), 30);
  EXPECT_EQ(PartyGaugeGain(80, true, false), 40);
  EXPECT_EQ(PartyGaugeGain(80, false, true), 25);
  EXPECT_EQ(PartyGaugeGain(80, true, true), 30);
  EXPECT_EQ(EnemyGaugeGain(80, false), 30);
  EXPECT_EQ(EnemyGaugeGain(80, true), 40);
}

TEST(BattleFormulas, RandomTechniqueByLevelAndDraw) {
  struct Case {
    int level, r, technique;
  };
  // Neighbouring rolls straddle each boundary of a level's table, and -1 means no technique. Level
  // 15 goes from technique 3 at 73 straight to 5 at 74, so it never yields 4, which level 14
  // reaches at 80.
  const Case cases[] = {
      {6, 49, -1}, {6, 50, 1},  {6, 64, 1},  {6, 65, 2},  {7, 49, -1}, {7, 59, 1},  {7, 60, 2},
      {14, 69, 2}, {14, 70, 3}, {14, 79, 3}, {14, 80, 4}, {15, 50, 1}, {15, 54, 1}, {15, 55, 2},
      {15, 64, 2}, {15, 65, 3}, {15, 73, 3}, {15, 74, 5}, {15, 83, 5}, {15, 84, 6}, {15, 92, 6},
      {15, 93, 7}, {15, 97, 7}, {15, 98, 8}, {15, 99, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(TechniqueForRoll(c.level, c.r), c.technique) << c.level << " " << c.r;
}

TEST(BattleFormulas, VictoryRewardsShareAndMultipliers) {
  struct Case {
    int exp, money;
    bool easy, offering;
    int living;
    VictoryRewards expected;
  };
  // Easy mode multiplies experience by 1.5 with truncation, so 101 gives 151. Easy mode and the
  // offering each double money, so together they turn 50 into 200. The share is total experience
  // over living members: 100 / 3 = 33.
  const Case cases[] = {
      {100, 50, true, true, 2, {150, 75, 200}},
      {100, 50, false, false, 3, {100, 33, 50}},
      {100, 50, false, true, 1, {100, 100, 100}},
      {101, 7, true, false, 2, {151, 75, 14}},
      // The last member fell in the frame the victory came due: nobody to share with.
      {100, 50, false, false, 0, {100, 100, 50}},
  };
  for (const Case& c : cases) {
    const VictoryRewards r = ComputeVictoryRewards(c.exp, c.money, c.easy, c.offering, c.living);
    EXPECT_EQ(r.totalExp, c.expected.totalExp);
    EXPECT_EQ(r.share, c.expected.share);
    EXPECT_EQ(r.money, c.expected.money);
  }
  EXPECT_EQ(LevelCap(true, 3), 50);
  EXPECT_EQ(LevelCap(true, 2), 30);
  EXPECT_EQ(LevelCap(false, 9), 30);
  // SaturatingAdd stops at 2147483647 instead of wrapping negative.
  EXPECT_EQ(SaturatingAdd(2147483000, 1000), 2147483647);
}

// A member's stats come from the slot and an enemy's from its table, either of which may
// hold the int's ends: every formula stops there instead of wrapping to the other sign.
TEST(BattleFormulas, ValuesAtTheIntEndsGiveTheNearerEnd) {
  constexpr int Max = 2147483647;
  // The literal 2147483648 does not fit an int, so the lowest int is written as -Max - 1.
  constexpr int Min = -Max - 1;
  struct Case {
    const char* what;
    int got, expected;
  };
  // The in-range rows check that no precision is lost. 1000000 x 2 - 3 = 1999997, and x 2.5 gives
  // 4999992.5, kept as 4999992. 123457 x 1.5 = 185185.5 is doubled to 370371 before any
  // truncation, and 370371 x 5 = 1851855.
  const Case cases[] = {
      {"enemy attack at the top", EnemyAttackDamage(Max, 0, false, false), Max},
      {"enemy attack on defence up", EnemyAttackDamage(Max, Min, true, false), Max},
      {"enemy attack on defence down", EnemyAttackDamage(Min, Max, false, true), Min},
      {"enemy attack on the lowest defence", EnemyAttackDamage(0, Min, false, false), Max},
      {"critical", EnemyCriticalDamage(Max / 2, -5), Max},
      {"critical at the bottom", EnemyCriticalDamage(Min, 0), Min},
      {"attack box", HitBoxDamage(Max, Min), Max},
      {"attack box at the bottom", HitBoxDamage(Min, Max), Min},
      {"confused ordinary", ConfusedAttackDamage(Max, 1.5, Min, ConfusedBlow::Ordinary), Max},
      {"confused heavy weapon", ConfusedAttackDamage(Max, 1.0, 0, ConfusedBlow::Weapon211), Max},
      {"confused critical", ConfusedAttackDamage(Min, 1.5, 0, ConfusedBlow::Critical), Min},
      {"easy on an enemy", EasyDamageToEnemy(Max), Max},
      {"easy on an enemy, negative", EasyDamageToEnemy(Min), Min},
      {"easy victory experience", ComputeVictoryRewards(Max, 0, true, false, 1).totalExp, Max},
      {"easy victory money", ComputeVictoryRewards(0, Max, true, true, 1).money, Max},
      // In range the plain result, to the unit.
      {"ordinary", EnemyAttackDamage(1000000, 3, false, false), 4999992},
      {"confused critical in range", ConfusedAttackDamage(123457, 1.5, 0, ConfusedBlow::Critical), 1851855},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(BattleSetup, BackgroundsAndRunInsByTable) {
  // Floor 7 has no background (-1), and floors 20 to 24 take backgrounds 1 to 5.
  const int floors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 21, 22, 23, 24};
  const int backgrounds[] = {5, 0, 0, 1, 1, 2, 2, -1, 3, 3, 4, 4, 5, 5, 1, 2, 3, 4, 5};
  for (std::size_t i = 0; i < std::size(floors); ++i)
    EXPECT_EQ(BattleBackgroundIndex(floors[i]), backgrounds[i]);
  const int offsets[] = {440, 0, 0, 440, 0, 220, 100, 440, 0};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(RunInOffset(c), offsets[c]) << c;
}

}  // namespace
