// The blows of the ordinary attack on both sides, fed the draws at their thresholds: a
// miss, a critical and the heavy weapon's blow each by its own draw, and what a status on
// the striker or the one struck changes.
#include "battle/action_runner.h"
#include "battle/battle_hits.h"
#include "battle/member_states.h"
#include "battle/turn_gauges.h"
#include "battle_fixture.h"
#include "draw_script.h"

namespace battletest {
namespace {

constexpr int AttackBox = 2;
constexpr int MissMark = 25;
constexpr int HeavyWeapon = 211;
constexpr int GroupWeapon = 212;

struct BlowTest : BattleUnitFixture {
  void SetUp() override {
    BattleUnitFixture::SetUp();
    ClearActionQueue();
  }
  // The live effects of this number, in slot order.
  static std::vector<int> Effects(int number) {
    std::vector<int> found;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.kind == ActorKind::Effect && a.life > 0 && a.number == number) found.push_back(s);
    }
    return found;
  }
  // The strike frame of place 0's attack on enemy `target`.
  static void Strike(int character, int target) {
    MemberActionTarget[0] = target;
    ActorTable[0].state = StateAttack;
    ActorTable[0].stateFrame = 10;
    RunMemberAttack(character, 0);
  }
};

// What the strike left: a miss mark on the enemy, or an attack box of (value, guard).
struct Blow {
  bool missed;
  int value, guard;
};

TEST_F(BlowTest, AMembersBlowMissesOrCriticalsByItsDraws) {
  struct Case {
    const char* what;
    bool blind = false, attackUp = false, attackDown = false, defenceUp = false;
    int weapon = -1;
    int boss = 0;
    std::initializer_list<WantedDraw> draws;
    Blow blow;
  };
  // Attack 20 against a guard of 20.
  const Case cases[] = {
      {"a miss at 1", false, false, false, false, -1, 0, {{99, 1}}, {true, 0, 0}},
      {"a hit at 2", false, false, false, false, -1, 0, {{99, 2}, {99, 2}}, {false, 20, 20}},
      {"blind, a miss at 39", true, false, false, false, -1, 0, {{99, 39}}, {true, 0, 0}},
      {"blind, a hit at 40", true, false, false, false, -1, 0, {{99, 40}, {99, 2}}, {false, 20, 20}},
      {"a critical at 1", false, false, false, false, -1, 0, {{99, 50}, {99, 1}}, {false, 40, 0}},
      {"no critical at 2", false, false, false, false, -1, 0, {{99, 50}, {99, 2}}, {false, 20, 20}},
      {"attack up", false, true, false, false, -1, 0, {{99, 50}, {99, 50}}, {false, 30, 20}},
      {"attack up, critical", false, true, false, false, -1, 0, {{99, 50}, {99, 0}}, {false, 60, 0}},
      {"attack down", false, false, true, false, -1, 0, {{99, 50}, {99, 50}}, {false, 10, 20}},
      {"both", false, true, true, false, -1, 0, {{99, 50}, {99, 50}}, {false, 15, 20}},
      {"defence up doubles the guard",
       false,
       false,
       false,
       true,
       -1,
       0,
       {{99, 50}, {99, 50}},
       {false, 20, 40}},
      {"a critical ignores defence up",
       false,
       false,
       false,
       true,
       -1,
       0,
       {{99, 50}, {99, 0}},
       {false, 40, 0}},
      {"heavy weapon at 0", false, false, false, false, HeavyWeapon, 0, {{99, 50}, {9, 0}}, {false, 220, 0}},
      {"heavy weapon at 1",
       false,
       false,
       false,
       false,
       HeavyWeapon,
       0,
       {{99, 50}, {9, 1}, {99, 50}},
       {false, 20, 20}},
      {"heavy weapon at 0 in a boss battle",
       false,
       false,
       false,
       false,
       HeavyWeapon,
       1,
       {{99, 50}, {9, 0}, {99, 50}},
       {false, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({0});
    Enemies({3});
    MemberRecord m = CurrentRecord().Member(0);
    m.weapon() = c.weapon;
    const int atk = GetEffectiveStat(0, 0);
    ASSERT_EQ(atk, 20);
    BossBattleCode = c.boss;
    Actor& member = ActorTable[0];
    member.statusCounters[StatusBlind] = c.blind ? 1 : 0;
    member.statusCounters[StatusAttackUp] = c.attackUp ? 1 : 0;
    member.statusCounters[StatusAttackDown] = c.attackDown ? 1 : 0;
    ActorTable[FirstEnemySlot].statusCounters[StatusDefenceUp] = c.defenceUp ? 1 : 0;
    ActorTable[FirstEnemySlot].statusCounters[StatusSleep] = 5;
    ASSERT_TRUE(ArrangeDraws(c.draws));
    Strike(0, 0);
    const std::vector<int> boxes = Effects(AttackBox);
    if (c.blow.missed) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(Effects(MissMark).size(), 1u);
      EXPECT_EQ(ActorTable[FirstEnemySlot].statusCounters[StatusSleep], 5);  // a miss does not wake it
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(ActorTable[boxes[0]].param1, c.blow.value);
      EXPECT_EQ(ActorTable[boxes[0]].param2, c.blow.guard);
      EXPECT_EQ(ActorTable[boxes[0]].param3, FirstEnemySlot);
      EXPECT_TRUE(Effects(MissMark).empty());
      // Every blow but the heavy weapon's wakes a sleeper.
      EXPECT_EQ(ActorTable[FirstEnemySlot].statusCounters[StatusSleep], c.blow.value == 220 ? 5 : 0);
    }
  }
}

TEST_F(BlowTest, TheGroupWeaponRollsAMissForEachEnemyAndMeetsEachGuard) {
  Party({0});
  Enemies({3, 4});
  CurrentRecord().Member(0).weapon() = GroupWeapon;
  ActorTable[0].statusCounters[StatusBlind] = 1;
  ActorTable[FirstEnemySlot + 1].statusCounters[StatusDefenceUp] = 1;
  for (int e = 0; e < 2; ++e) ActorTable[FirstEnemySlot + e].statusCounters[StatusSleep] = 5;
  // Blind: 39 misses the first, 40 strikes the second; no critical is drawn.
  ASSERT_TRUE(ArrangeDraws({{99, 39}, {99, 40}}));
  Strike(0, 0);
  const std::vector<int> boxes = Effects(AttackBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(ActorTable[boxes[0]].param3, FirstEnemySlot + 1);
  EXPECT_EQ(ActorTable[boxes[0]].param1, 20);
  EXPECT_EQ(ActorTable[boxes[0]].param2, 40);  // defence up doubles the guard here too
  EXPECT_EQ(ActorTable[FirstEnemySlot].statusCounters[StatusSleep], 5);
  EXPECT_EQ(ActorTable[FirstEnemySlot + 1].statusCounters[StatusSleep], 0);
  // Unblind, 1 misses and 2 strikes.
  ResetActor(boxes[0]);
  ActorTable[0].statusCounters[StatusBlind] = 0;
  ASSERT_TRUE(ArrangeDraws({{99, 2}, {99, 1}}));
  Strike(0, 0);
  const std::vector<int> second = Effects(AttackBox);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(ActorTable[second[0]].param3, FirstEnemySlot);
  EXPECT_EQ(ActorTable[second[0]].param2, 20);
}

TEST_F(BlowTest, DoubleActionFlipsItsPhaseAtTheEndOfEachAttack) {
  Party({0});
  Enemies({3});
  ActorTable[0].statusCounters[StatusDoubleAction] = 1;
  const int phases[] = {1, 0, 1};
  for (const int phase : phases) {
    ActorTable[0].stateFrame = 30;
    RunMemberAttack(0, 0);
    EXPECT_EQ(DoubleActionPhase, phase);
  }
  ActorTable[0].statusCounters[StatusDoubleAction] = 0;
  ActorTable[0].stateFrame = 30;
  RunMemberAttack(0, 0);
  EXPECT_EQ(DoubleActionPhase, 1);
}

// Enemy 0's plain attack on place 0, played by the runner at the head's frame 60.
struct EnemyBlowTest : BlowTest {
  // The damage place 0 took from enemy 0 of `type`; the member is asleep before it.
  int Blow(int type, bool blind, std::initializer_list<WantedDraw> draws) {
    ResetAllActors();
    ClearActionQueue();
    Party({0});
    Enemies({type});
    ActorTable[FirstEnemySlot].statusCounters[StatusBlind] = blind ? 1 : 0;
    ActorTable[0].statusCounters[StatusSleep] = 5;
    EnqueueAction(SideEnemy, 0, 0, 0);
    QueueFrame = 60;
    if (!ArrangeDraws(draws)) ADD_FAILURE() << "no seed gives those draws";
    RunQueuedAction();
    EXPECT_EQ(EnemyQueued[0], 0);
    EXPECT_EQ(ActorTable[0].statusCounters[StatusSleep], 0);  // hit or missed, the sleeper wakes
    return 500 - GetPartyMemberHp(0);
  }
};

TEST_F(EnemyBlowTest, AnEnemysBlowMissesOrCriticalsByItsDraws) {
  struct Case {
    const char* what;
    int type;
    bool blind;
    std::initializer_list<WantedDraw> draws;
    int damage;
  };
  // Attack 50 on defence 10: (100 - 10) x 2.5 = 225, varied by a draw of 0..23 less 11;
  // the critical (200 - 10) x 2.5 = 475, varied by 0..48 less 24.
  const Case cases[] = {
      {"a miss at 1", 3, false, {{99, 1}}, 0},
      {"a hit at 2", 3, false, {{99, 2}, {23, 11}}, 225},
      {"a hit varied down", 3, false, {{99, 2}, {23, 0}}, 214},
      {"blind, a miss at 39", 3, true, {{99, 39}}, 0},
      {"blind, a hit at 40", 3, true, {{99, 40}, {23, 23}}, 237},
      {"the critical type at 1", 11, false, {{99, 50}, {99, 1}, {48, 24}}, 475},
      {"the critical type at 2", 11, false, {{99, 50}, {99, 2}, {23, 11}}, 225},
      {"the critical type blind", 11, true, {{99, 39}}, 0},
      {"another type draws no critical", 12, false, {{99, 50}, {23, 11}}, 225},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Blow(c.type, c.blind, c.draws), c.damage);
  }
}

TEST_F(EnemyBlowTest, ASilencedEnemyCastsNothingAndAttacksWhenItsTurnComes) {
  Party({0, 1});
  Enemies({36, 3});
  // Type 36 always chooses its skill, unless it is silenced: then it attacks.
  EnemyTurnGauges[0] = TurnGaugeFull;
  UpdateEnemyGauges();
  EXPECT_EQ(ActionQueue[0].action, 44);
  ClearActionQueue();
  EnemyQueued.fill(0);
  ActorTable[FirstEnemySlot].statusCounters[StatusSilence] = 1;
  EnemyTurnGauges[0] = TurnGaugeFull;
  UpdateEnemyGauges();
  EXPECT_EQ(ActionQueue[0].side, SideEnemy);
  EXPECT_EQ(ActionQueue[0].action, 0);
  // A skill already queued when the silence fell is skipped at its frame 60.
  ClearActionQueue();
  EnemyQueued.fill(0);
  EnqueueAction(SideEnemy, 0, 20, 0);
  QueueFrame = 60;
  RunQueuedAction();
  EXPECT_EQ(ActionQueue[0].side, SideFree);  // jumped past its end and popped at once
  EXPECT_EQ(EnemyQueued[0], 0);
  EXPECT_EQ(ActorTable[0].statusCounters[StatusPoison], 0);
  // Without the silence the same skill runs on from frame 60.
  ClearActionQueue();
  ActorTable[FirstEnemySlot].statusCounters[StatusSilence] = 0;
  EnqueueAction(SideEnemy, 0, 20, 0);
  QueueFrame = 60;
  RunQueuedAction();
  EXPECT_EQ(QueueFrame, 60);
  EXPECT_EQ(EnemyQueued[0], 1);
}

}  // namespace
}  // namespace battletest
