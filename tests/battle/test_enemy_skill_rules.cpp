// The enemies' skills at the frames where they roll or strike, fed chosen draws: the
// evasion each allows by the member's level, the ones that land by chance, their blows and
// heals at both ends of their spreads, and the members a status already spares.
#include <functional>
#include <vector>

#include "battle/action_runner.h"
#include "battle/battle_hits.h"
#include "battle/member_states.h"
#include "script_scene.h"

namespace battletest {
namespace {

struct EnemySkillTest : ScriptScene {
  // Members of these characters with 2000 health at this level, against one enemy of type 3.
  void Party2000(std::initializer_list<int> party, int level = 10) {
    Scene(party, {3});
    for (int place = 0; place < static_cast<int>(party.size()); ++place) {
      MemberRecord m = Member(place);
      m.maxHp() = m.hp() = 2000;
      m.level() = level;
      m.maxSp() = 100;
      m.sp() = 50;
    }
  }
  static void Skill(int id, int f, int target = 0) {
    RunEnemySkill(id, EnemySkillFrame{f, 0, EnemySlot(0), target});
  }
  static int Hp(int place) { return Member(place).hp(); }
  static int Counter(int place, int status) { return ActorTable[place].statusCounters[status]; }
  static bool EvadeMark(int place) {
    return EffectsNear(25, ActorTable[place].centerX, ActorTable[place].centerY + 10) > 0;
  }
};

// x = level * factor: a roll of 0..99 at or below x evades.
TEST_F(EnemySkillTest, EachSkillIsDodgedByLevelTimesItsFactor) {
  struct Row {
    int id, frame;
    int level, roll;
    bool evades;
    int status;  // what a landed skill sets; -1: it deals damage
  };
  const Row rows[] = {
      {7, 120, 9, 6, true, -1},
      {7, 120, 9, 7, false, -1},  // 0.7: x 6.3
      {10, 120, 9, 9, true, -1},
      {10, 120, 9, 10, false, -1},
      {11, 120, 9, 9, true, -1},
      {11, 120, 9, 10, false, -1},
      {12, 150, 9, 9, true, -1},
      {12, 150, 9, 10, false, -1},
      {16, 120, 9, 9, true, -1},
      {16, 120, 9, 10, false, -1},
      {17, 120, 9, 9, true, -1},
      {17, 120, 9, 10, false, -1},
      {20, 60, 9, 90, true, StatusPoison},
      {20, 60, 9, 91, false, StatusPoison},
      {20, 60, 10, 1, true, StatusPoison},
      {20, 60, 10, 0, false, StatusPoison},  // x 100
      {24, 120, 9, 54, true, StatusSleep},
      {24, 120, 9, 55, false, StatusSleep},
      {28, 70, 9, 9, true, StatusBlind},
      {28, 70, 9, 10, false, StatusBlind},
      {32, 60, 9, 36, true, StatusConfusion},
      {32, 60, 9, 37, false, StatusConfusion},
      {34, 90, 9, 90, true, StatusAttackDown},
      {34, 90, 9, 91, false, StatusAttackDown},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "skill " << r.id << " level " << r.level << " roll " << r.roll);
    Party2000({0}, r.level);
    SeedDraws({Draw::Is(99, r.roll)});
    Skill(r.id, r.frame);
    if (r.status < 0) {
      EXPECT_EQ(Hp(0) < 2000, !r.evades);
    } else {
      EXPECT_EQ(Counter(0, r.status) > 0, !r.evades);
    }
    EXPECT_EQ(EvadeMark(0), r.evades);
  }
}

TEST_F(EnemySkillTest, SkillsThatLandByChanceMeetTheirDraw) {
  struct Row {
    const char* what;
    int id, frame;
    std::vector<Draw> draws;
    int lost;  // by member 1
    bool status;
  };
  const Row rows[] = {
      // Silence on one draw in two, only for the members not silenced yet.
      {"seal", 22, 110, {Draw::High(1, 0)}, 0, false},
      {"seal", 22, 110, {Draw::High(1, 1)}, 0, true},
      // Two in three strike and lower attack.
      {"niskarel", 38, 153, {Draw::High(2, 0)}, 0, false},
      {"niskarel", 38, 153, {Draw::Low(2, 1), Draw::Is(40, 0)}, 420, true},
      {"niskarel", 38, 153, {Draw::Is(2, 2), Draw::High(40, 40)}, 380, true},
      // Every blow strikes; one in three also silences.
      {"curse", 39, 115, {Draw::Is(20, 0), Draw::High(2, 0)}, 210, true},
      {"curse", 39, 115, {Draw::High(20, 20), Draw::Low(2, 1)}, 190, false},
      {"curse", 39, 115, {Draw::Is(20, 0), Draw::Is(2, 2)}, 210, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.what << " draw " << r.draws[0].lo);
    Party2000({0, 1});
    // Member 0 is silenced already and is passed over without a draw.
    ActorTable[0].statusCounters[StatusSilence] = 40;
    SeedDraws(r.draws);
    Skill(r.id, r.frame);
    EXPECT_EQ(2000 - Hp(1), r.lost);
    const int status = r.id == 38 ? StatusAttackDown : StatusSilence;
    EXPECT_EQ(Counter(1, status) > 0, r.status);
    if (r.id == 22) {
      EXPECT_EQ(Counter(0, StatusSilence), 40);
    }
  }
}

TEST_F(EnemySkillTest, TheDollsMissOneDrawInTwenty) {
  struct Row {
    Draw draw;
    bool misses;
  };
  const Row rows[] = {{Draw::Low(19, 9), true},
                      {Draw::High(19, 9), true},
                      {Draw::Is(19, 8), false},
                      {Draw::Is(19, 10), false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.draw.lo << (r.draw.edge == Draw::Edge::Low ? " low" : ""));
    Party2000({0, 1});
    EnemySkillPicks[0] = 1;
    // The frame also picks the third doll's member first.
    SeedDraws({Draw::Any(1), r.draw});
    Skill(41, 120);
    EXPECT_EQ(EvadeMark(1), r.misses);
  }
}

TEST_F(EnemySkillTest, TheTrioAndTheIllusionsPickTheirTypesFromTheWholeRange) {
  // The trio: the real boss lands on the drawn place with the life it had.
  for (int r : {0, 2}) {
    SCOPED_TRACE(r);
    Scene({0}, {31, 32, 32});
    Enemy(0).life = 777;
    SeedDraws({r == 2 ? Draw::High(2, 2) : Draw::Is(2, 0)});
    Skill(5, 98);
    for (int e = 0; e < 3; ++e) {
      EXPECT_EQ(Enemy(e).number, e == r ? 31 : 32) << e;
      EXPECT_EQ(BattleEnemyTypes[e], e == r ? 31 : 32) << e;
    }
    EXPECT_EQ(Enemy(r).life, 777);
  }
  // The illusions: types 35 to 41 into a free slot.
  for (int pick : {0, 6}) {
    SCOPED_TRACE(pick);
    Scene({0}, {});
    SeedDraws({pick == 6 ? Draw::High(6, 6) : Draw::Is(6, 0)});
    Skill(45, 120);
    EXPECT_EQ(Enemy(0).number, 35 + pick);
    EXPECT_EQ(BattleEnemyTypes[0], 35 + pick);
  }
}

TEST_F(EnemySkillTest, EveryBlowIsItsBaseLessItsDrawAtBothEnds) {
  struct Row {
    int id, frame;
    bool evadable;
    int spread, base;
  };
  const Row rows[] = {
      {6, 210, false, 40, 420},   {7, 120, true, 10, 205},  {10, 120, true, 10, 105},
      {11, 120, true, 20, 120},   {12, 150, true, 10, 105}, {13, 120, false, 10, 105},
      {14, 120, false, 20, 210},  {16, 120, true, 20, 210}, {17, 120, true, 20, 210},
      {43, 120, false, 300, 315}, {40, 70, false, 0, 1000}, {44, 120, false, 0, 50},
  };
  for (const Row& r : rows) {
    for (bool top : {false, true}) {
      if (r.spread == 0 && top) continue;
      SCOPED_TRACE(::testing::Message() << "skill " << r.id << (top ? " highest draw" : " lowest draw"));
      Party2000({0});
      std::vector<Draw> draws;
      if (r.evadable) draws.push_back(Draw::Is(99, 99));
      if (r.spread > 0) draws.push_back(top ? Draw::High(r.spread, r.spread) : Draw::Is(r.spread, 0));
      SeedDraws(draws);
      Skill(r.id, r.frame);
      EXPECT_EQ(2000 - Hp(0), r.base - (top ? r.spread : 0));
    }
  }
}

TEST_F(EnemySkillTest, TheSkullTrapHalvesHealthAndTakesTheLastPoint) {
  const std::pair<int, int> rows[] = {{1, 0}, {2, 1}, {3, 2}, {1001, 501}};
  for (const auto& [hp, left] : rows) {
    SCOPED_TRACE(hp);
    Party2000({0});
    CurrentRecord().Member(0).hp() = hp;
    Skill(4, 144);
    EXPECT_EQ(Hp(0), left);
  }
}

TEST_F(EnemySkillTest, TheMagicSongDrainsSeventeenLessItsDrawButNoMoreThanIsLeft) {
  struct Row {
    int sp;
    Draw draw;
    int drained;
  };
  const Row rows[] = {{50, Draw::Is(4, 0), 17}, {50, Draw::High(4, 4), 13}, {5, Draw::Is(4, 0), 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.sp << " " << r.draw.lo);
    Party2000({0});
    CurrentRecord().Member(0).sp() = r.sp;
    SeedDraws({r.draw});
    Skill(30, 120);
    EXPECT_EQ(CurrentRecord().Member(0).sp(), r.sp - r.drained);
    const int number = FirstEffect(23);
    ASSERT_GE(number, 0);
    EXPECT_EQ(ActorTable[number].param1, r.drained);
  }
}

TEST_F(EnemySkillTest, EnemyHealsAreExactAndStopAtTenTimesTheirTableLife) {
  struct Row {
    int id, frame;
    int spread, base;
    int life;
  };
  const Row rows[] = {
      {1, 60, 20, 310, 5000},
      {2, 60, 30, 615, 5000},
      {42, 60, 200, 2100, 5000},
      {1, 60, 20, 310, 9900},
  };
  for (const Row& r : rows) {
    for (bool top : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "skill " << r.id << " life " << r.life << (top ? " highest" : " lowest"));
      Scene({0}, {3});
      EnemyTable[3].life = 1000;
      Enemy(0).life = r.life;
      SeedDraws({top ? Draw::High(r.spread, r.spread) : Draw::Is(r.spread, 0)});
      Skill(r.id, r.frame);
      const int healed = r.base - (top ? r.spread : 0);
      EXPECT_EQ(Enemy(0).life, std::min(r.life + healed, 10000));
    }
  }
}

TEST_F(EnemySkillTest, AStatusAlreadyOnAMemberIsLeftRunning) {
  // Poison shot: fifty each, and poison only on those not poisoned yet.
  Party2000({0, 1});
  ActorTable[0].statusCounters[StatusPoison] = 77;
  CurrentRecord().Member(0).poisoned() = 1;
  Skill(44, 120);
  Skill(44, 125);
  EXPECT_EQ(Counter(0, StatusPoison), 77);
  EXPECT_EQ(Counter(1, StatusPoison), 1);
  EXPECT_EQ(CurrentRecord().Member(1).poisoned(), 1);

  // The blinding cloud passes over the blind without a roll.
  Party2000({0, 1});
  ActorTable[0].statusCounters[StatusBlind] = 77;
  SeedDraws({Draw::Is(99, 99)});
  Skill(28, 70);
  EXPECT_EQ(Counter(0, StatusBlind), 77);
  EXPECT_EQ(Counter(1, StatusBlind), 1);

  // The weakening cancels a defence up rather than lowering.
  Party2000({0});
  ActorTable[0].statusCounters[StatusDefenceUp] = 77;
  Skill(23, 60);
  EXPECT_EQ(Counter(0, StatusDefenceUp), 0);
  EXPECT_EQ(Counter(0, StatusDefenceDown), 0);

  // A temptation that fells its target leaves no confusion on the fallen.
  Party2000({0});
  CurrentRecord().Member(0).hp() = 100;
  SeedDraws({Draw::Is(300, 0)});
  Skill(43, 120);
  EXPECT_EQ(Hp(0), 0);
  EXPECT_EQ(Counter(0, StatusConfusion), 0);
}

// The per-member steps pass over the fallen.
TEST_F(EnemySkillTest, TheFallenAreLeftAlone) {
  Party2000({0, 1});
  CurrentRecord().Member(1).hp() = 0;
  SeedDraws({Draw::Is(99, 99), Draw::Is(99, 99)});
  Skill(28, 70);
  EXPECT_EQ(Counter(0, StatusBlind), 1);
  EXPECT_EQ(Counter(1, StatusBlind), 0);
  Skill(35, 130);
  EXPECT_EQ(Counter(1, StatusSilence), 0);
}

// The trio's reshuffle restarts the enemies' gauges anywhere from 1000 to 3000, and the
// nightmare flame's flurry comes every fifth frame.
TEST_F(EnemySkillTest, TheTrioRestartsTheGaugesAndTheFlameFlurriesOnItsBeat) {
  for (bool top : {false, true}) {
    SCOPED_TRACE(top);
    Scene({0}, {31, 32, 32});
    SeedDraws({top ? Draw::High(2000, 2000) : Draw::Is(2000, 0)});
    Skill(5, 140);
    EXPECT_EQ(EnemyTurnGauges[0], top ? 3000 : 1000);
  }
  Party2000({0});
  Skill(14, 100);
  EXPECT_EQ(EffectsNear(5, ActorTable[0].centerX, ActorTable[0].centerY), 1);
}

// A confused member whose gauge is full turns what it queued into attacks at once.
TEST_F(EnemySkillTest, ConfusionTakesOverOnlyAFullGauge) {
  for (int gauge : {TurnGaugeFull, TurnGaugeFull - 1}) {
    SCOPED_TRACE(gauge);
    Party2000({0, 1});
    PartyTurnGauges[0] = gauge;
    MemberCmdState[0] = StateIdle;
    ClearActionQueue();
    SeedDraws({Draw::Is(99, 99)});
    Skill(32, 60);
    EXPECT_GT(Counter(0, StatusConfusion), 0);
    EXPECT_EQ(MemberCmdState[0] == StateAttackReady, gauge == TurnGaugeFull);
  }
}

// Silence stops an enemy's skill, not its plain attack: the skill's banner shows, then
// nothing happens and the action is over.
TEST_F(EnemySkillTest, ASilencedEnemyNeitherCastsNorHangsOnItsSkill) {
  struct Row {
    int action;  // 0 the plain attack, 40 the giant punch
    bool silenced;
    bool struck;
  };
  const Row rows[] = {{40, false, true}, {40, true, false}, {0, true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "action " << r.action << " silenced " << r.silenced);
    Party2000({0});
    EnemyTable[3].attack = 300;
    Enemy(0).statusCounters[StatusSilence] = r.silenced ? 50 : 0;
    ClearActionQueue();
    ASSERT_TRUE(EnqueueAction(SideEnemy, 0, r.action, 0));
    QueueFrame = 0;
    SeedDraws({Draw::Is(99, 50)});
    int frames = 0;
    for (; frames < 400 && ActionQueue[0].side != SideFree; ++frames) {
      RunQueuedAction();
      QueueFrame = ActionQueue[0].side == SideFree ? 0 : QueueFrame + 1;
    }
    EXPECT_LT(frames, 400);
    EXPECT_EQ(Hp(0) < 2000, r.struck);
    EXPECT_EQ(EnemyQueued[0], 0);
  }
}

}  // namespace
}  // namespace battletest
