// Who fights: the floors' pools, the bosses, the arena and the last floor, with the
// random draws scripted in the game's order.
#include <gtest/gtest.h>

#include <deque>

#include "battle/battle_setup.h"
#include "battle_fixture.h"
#include "draw_script.h"

namespace {

struct Draws {
  std::deque<int> script;
  int operator()(int n) {
    EXPECT_FALSE(script.empty()) << "a draw of 0.." << n << " beyond the script";
    if (script.empty()) return 0;
    const int v = script.front();
    script.pop_front();
    EXPECT_LE(v, n);
    return v;
  }
};

EnemySelection Select(int floor, int code, int round, std::deque<int> draws) {
  Draws d{std::move(draws)};
  EnemySelection s = SelectBattleEnemies(floor, code, round, [&d](int n) { return d(n); });
  EXPECT_TRUE(d.script.empty()) << "draws left over on floor " << floor;
  return s;
}

TEST(BattleSetup, OrdinaryBattlesDrawTheirCountAndTypesFromTheFloorPool) {
  EnemySelection s = Select(2, 0, 0, {2, 0, 2, 1});
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.types[0], 0);
  EXPECT_EQ(s.types[1], 2);
  EXPECT_EQ(s.types[2], 1);
  EXPECT_EQ(s.music, 5);

  s = Select(0, 0, 0, {3, 0});  // floor 0: always one enemy of type 0
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.types[0], 0);

  s = Select(21, 0, 0, {3, 0, 1, 2});  // floors 20 and 21: never four
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.types[2], 38);
  EXPECT_FALSE(s.poolMissing);
  s = Select(20, 0, 0, {3, 0, 1, 2});
  EXPECT_EQ(s.count, 3);

  // Elsewhere the top draw is four, and the pool's last type can come.
  s = Select(2, 0, 0, {3, 2, 2, 2, 2});
  EXPECT_EQ(s.count, 4);
  EXPECT_EQ(s.types[3], 2);
  s = Select(23, 0, 0, {0, 6});
  EXPECT_EQ(s.types[0], 41);
  // The floor of the grey boss fields its own pool when no boss was touched.
  s = Select(11, 0, 0, {0, 4});
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.types[0], 20);
  EXPECT_EQ(s.music, 5);
}

TEST(BattleSetup, BossesReplaceTheirFloorsEnemies) {
  const int floors[] = {2, 4, 6, 9};
  const int bosses[] = {28, 29, 30, 33};
  for (int i = 0; i < 4; ++i) {
    const EnemySelection s = Select(floors[i], floors[i] - 1, 0, {0});
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.types[0], bosses[i]);
    EXPECT_EQ(s.music, 4);
  }
  // The grey boss from the first record: two copies and the real one at the last draw.
  EnemySelection s = Select(11, 110, 0, {4, 1, 2, 0, 1, 2});
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.types[0], 32);
  EXPECT_EQ(s.types[1], 32);
  EXPECT_EQ(s.types[2], 31);
  s = Select(11, 10, 0, {3});
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.types[0], 32);
  // 100 is still a later record's code: one copy alone.
  s = Select(11, 100, 0, {3});
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.types[0], 32);
  s = Select(11, 101, 0, {4, 1, 2, 0, 1, 0});
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.types[0], 31);
  EXPECT_EQ(s.types[2], 32);
}

TEST(BattleSetup, TheArenaFollowsItsRoundAndTheLastFloorFieldsItsBoss) {
  const int opponents[] = {0, 2, 4, 8, 13, 16, 15, 20, 34};
  for (int round = 1; round <= 9; ++round) {
    const EnemySelection s = Select(13, 0, round, {0});
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.bossCode, 1);
    EXPECT_EQ(s.types[0], opponents[round - 1]);
    EXPECT_EQ(s.music, round == 9 ? 14 : 4);
  }
  EnemySelection bad = Select(13, 0, 12, {0});
  EXPECT_TRUE(bad.roundOutOfRange);
  EXPECT_EQ(bad.types[0], 0);

  const EnemySelection s = Select(24, 0, 0, {0, 3, 6});
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.bossCode, 1);
  EXPECT_EQ(s.types[0], 38);
  EXPECT_EQ(s.types[1], 41);
  EXPECT_EQ(s.types[2], 42);
  EXPECT_EQ(s.types[3], -1);
  // Either companion may be the last of the seven.
  const EnemySelection top = Select(24, 0, 0, {0, 6, 0});
  EXPECT_EQ(top.types[0], 41);
  EXPECT_EQ(top.types[1], 35);
}

TEST(BattleSetup, AFloorWithoutAPoolFieldsTypeZeroAndSaysSo) {
  for (int floor : {1, 7, 15}) {
    const EnemySelection s = Select(floor, 0, 0, {1, 0, 0});
    EXPECT_TRUE(s.poolMissing) << floor;
    EXPECT_EQ(s.types[0], 0);
    EXPECT_EQ(s.types[1], 0);
  }
}

using BattleStartTest = battletest::BattleUnitFixture;
using battletest::ArrangeDraws;

// A battle set up on floor 0 (one enemy of type 0) for a party of one.
void StartOnFloorZero() {
  CurrentFloor = 0;
  BossBattleCode = 0;
  ArenaRound = 0;
  InitBattle();
}

TEST_F(BattleStartTest, TheGaugesStartAtTheirDrawsUpToTheTop) {
  ResetSaveSlot(0);
  CurrentRecord().PartyList()[0] = 0;
  for (int p = 1; p < PartyPlaces; ++p) CurrentRecord().PartyList()[p] = -1;
  CurrentRecord().Member(0).hp() = 100;
  // Draws: the member's 0..5000, the count, the pool, the enemy's 0..3000.
  ASSERT_TRUE(ArrangeDraws({{5000, 5000}}));
  StartOnFloorZero();
  EXPECT_EQ(PartyTurnGauges[0], 8000);
  ASSERT_TRUE(ArrangeDraws({{5000, 0}}));
  StartOnFloorZero();
  EXPECT_EQ(PartyTurnGauges[0], 3000);
  ASSERT_TRUE(ArrangeDraws({{5000, -1}, {3, -1}, {0, 0}, {3000, 3000}}));
  StartOnFloorZero();
  EXPECT_EQ(EnemyTurnGauges[0], 4000);
  ASSERT_TRUE(ArrangeDraws({{5000, -1}, {3, -1}, {0, 0}, {3000, 0}}));
  StartOnFloorZero();
  EXPECT_EQ(EnemyTurnGauges[0], 1000);
}

TEST_F(BattleStartTest, APoisonedMemberStartsPoisonedUnlessKnockedOut) {
  for (const int hp : {1, 0}) {
    SCOPED_TRACE(hp);
    ResetSaveSlot(0);
    CurrentRecord().PartyList()[0] = 0;
    for (int p = 1; p < PartyPlaces; ++p) CurrentRecord().PartyList()[p] = -1;
    CurrentRecord().Member(0).hp() = hp;
    CurrentRecord().Member(0).poisoned() = 1;
    StartOnFloorZero();
    EXPECT_EQ(ActorTable[0].statusCounters[StatusPoison], hp > 0 ? 1 : 0);
    EXPECT_EQ(ActorTable[0].state, hp > 0 ? StateRunIn : StateKnockedOut);
  }
}

TEST_F(BattleStartTest, TheBossesOfFloorSixAndTheArenasLastRoundSetTheGauges) {
  ResetSaveSlot(0);
  CurrentRecord().PartyList()[0] = 0;
  for (int p = 1; p < PartyPlaces; ++p) CurrentRecord().PartyList()[p] = -1;
  CurrentRecord().Member(0).hp() = 100;
  CurrentFloor = 6;
  BossBattleCode = 5;
  InitBattle();
  EXPECT_EQ(EnemyTurnGauges[0], 8000);
  EXPECT_GE(PartyTurnGauges[0], 3000);
  CurrentFloor = 13;
  BossBattleCode = 0;
  ArenaRound = 9;
  InitBattle();
  EXPECT_EQ(ActorTable[FirstEnemySlot].number, 34);
  EXPECT_EQ(EnemyTurnGauges[0], 0);
  EXPECT_EQ(PartyTurnGauges[0], 0);
  ArenaRound = 8;
  InitBattle();
  EXPECT_GE(EnemyTurnGauges[0], 1000);
  EXPECT_GE(PartyTurnGauges[0], 3000);
}

TEST_F(BattleStartTest, TheEnemiesSlideInForSixtyFramesAndStopOnTheirPlaces) {
  ResetSaveSlot(0);
  CurrentRecord().PartyList()[0] = 0;
  for (int p = 1; p < PartyPlaces; ++p) CurrentRecord().PartyList()[p] = -1;
  CurrentRecord().Member(0).hp() = 100;
  CurrentFloor = 2;
  BossBattleCode = 0;
  BattleFrame = 0;
  // The field hands over with its wipe still on screen, so the pool's high-water mark lies
  // above the enemies' slots and they move from the battle's first frame.
  SpawnActor(FirstEffectSlot, ActorKind::Effect, 640, 360, 34, 0, 0, 0, 0, 1);
  UpdateActorHighWater();
  ASSERT_TRUE(ArrangeDraws({{5000, -1}, {3, 1}}));  // two enemies
  for (int f = 0; f < 80; ++f) RunBattleScene();
  ASSERT_EQ(EnemyCount, 2);
  const float places[2][2] = {{450, 290}, {250, 350}};
  for (int e = 0; e < 2; ++e) {
    EXPECT_FLOAT_EQ(ActorTable[FirstEnemySlot + e].centerX, places[e][0]) << e;
    EXPECT_FLOAT_EQ(ActorTable[FirstEnemySlot + e].centerY, places[e][1]) << e;
  }
}

TEST_F(BattleStartTest, TheStatusesRestOnceTheBattleIsDecided) {
  for (const int result : {BattleFighting, BattleVictory}) {
    SCOPED_TRACE(result);
    ResetSaveSlot(0);
    CurrentRecord().PartyList()[0] = 0;
    for (int p = 1; p < PartyPlaces; ++p) CurrentRecord().PartyList()[p] = -1;
    MemberRecord m = CurrentRecord().Member(0);
    m.maxHp() = m.hp() = 1000;
    StartOnFloorZero();
    ++BattleFrame;
    SetActorState(0, StateIdle);
    BattleResult = result;
    TimeStop = 0;
    ActorTable[0].statusCounters[StatusPoison] = 239;  // ticks in this frame, while fighting
    RunBattleScene();
    EXPECT_EQ(m.hp() < 1000, result == BattleFighting);
  }
}

}  // namespace
