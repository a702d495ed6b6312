// The turn gauges as the battle frame runs them: who fills, who is held at empty, what a
// full gauge brings, and the escape gauge that the shoulder buttons fill.
#include "battle/battle_hits.h"
#include "battle/turn_gauges.h"
#include "battle_fixture.h"
#include "core/input.h"

namespace battletest {
namespace {

struct TurnGaugeTest : BattleUnitFixture {
  void SetUp() override {
    BattleUnitFixture::SetUp();
    Party({0, 1});
    Enemies({3, 4});
    ClearActionQueue();
    TimeStop = 0;
    BattleResult = BattleFighting;
    MenuWindowState = MenuWindowClosed;
  }
};

TEST_F(TurnGaugeTest, AMembersGaugeIsFullAtExactlyTenThousand) {
  struct Case {
    const char* what;
    int before;
    bool asleep, slowed;
    int after;
    bool ready;
  };
  // Speed 20 (the member's 10 plus nothing worn): a gain of 20 / 8 + 20 = 22, a slowed 21.
  const Case cases[] = {
      {"one short", 9977, false, false, 9999, false},
      {"exactly full", 9978, false, false, 10000, true},
      {"past full is held there", 9990, false, false, 10000, true},
      {"asleep", 9990, true, false, 0, false},
      {"slowed, one short", 9978, false, true, 9999, false},
      {"slowed, full", 9979, false, true, 10000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentRecord().Member(0).speed() = 20;
    ActorTable[0].statusCounters[StatusSleep] = c.asleep ? 5 : 0;
    ActorTable[0].statusCounters[StatusSlow] = c.slowed ? 5 : 0;
    PartyTurnGauges[0] = c.before;
    PartyTurnGauges[1] = 0;
    MenuWindowState = MenuWindowClosed;
    UpdatePartyGauges();
    EXPECT_EQ(PartyTurnGauges[0], c.after);
    EXPECT_EQ(MenuWindowState, c.ready ? MenuWindowReady : MenuWindowClosed);
    // A full gauge ends the slow.
    if (c.slowed) {
      EXPECT_EQ(ActorTable[0].statusCounters[StatusSlow], c.ready ? 0 : 5);
    }
  }
  // Nothing fills while time stands.
  TimeStop = 1;
  PartyTurnGauges[0] = 100;
  UpdatePartyGauges();
  EXPECT_EQ(PartyTurnGauges[0], 100);
}

TEST_F(TurnGaugeTest, AnEnemysGaugeFillsToTenThousandAndThenItChooses) {
  struct Case {
    const char* what;
    int type;
    bool roused, hasted, asleep;
    int before, after;
    bool queued;
  };
  // Speed 40: a gain of 40 / 8 + 20 = 25, fast 40 / 4 + 20 = 30.
  const Case cases[] = {
      {"one short", 3, false, false, false, 9974, 9999, false},
      {"exactly full", 3, false, false, false, 9975, 10000, true},
      {"past full is held there", 3, false, false, false, 9990, 10000, true},
      {"hasted", 3, false, true, false, 9970, 10000, true},
      {"the roused first boss is fast", 28, true, false, false, 9970, 10000, true},
      {"the first boss before its speech", 28, false, false, false, 9970, 9995, false},
      {"another roused boss is not", 29, true, false, false, 9970, 9995, false},
      {"asleep", 3, false, false, true, 9990, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({0, 1});
    Enemies({c.type});
    ClearActionQueue();
    EnemyQueued.fill(0);
    Actor& e = ActorTable[FirstEnemySlot];
    e.poweredUp = c.roused ? 1 : 0;
    e.statusCounters[StatusHaste] = c.hasted ? 5 : 0;
    e.statusCounters[StatusSleep] = c.asleep ? 5 : 0;
    EnemyTurnGauges[0] = c.before;
    UpdateEnemyGauges();
    EXPECT_EQ(EnemyTurnGauges[0], c.after);
    EXPECT_EQ(ActionQueue[0].side == SideEnemy, c.queued);
    EXPECT_EQ(EnemyQueued[0], c.queued ? 1 : 0);
  }
}

TEST_F(TurnGaugeTest, AnEnemysHealIsAimedAtAHurtEnemy) {
  // Type 10 heals (its action 1) whenever an enemy is hurt: the target is an enemy index.
  ResetAllActors();
  Party({0, 1, 2});
  Enemies({10, 3, 3});
  ActorTable[FirstEnemySlot + 2].life -= 1;
  for (int p = 0; p < 3; ++p) CurrentRecord().Member(GetPartyMember(p)).hp() = p == 2 ? 500 : 0;
  EnemyTurnGauges[0] = TurnGaugeFull;
  UpdateEnemyGauges();
  ASSERT_EQ(ActionQueue[0].action, 1);
  EXPECT_EQ(ActionQueue[0].target, 2);  // the hurt enemy, not the standing member at place 2
}

// Frames of the escape buttons from battle frame `from`, with L and R held or not.
void EscapeFrames(int from, int n, bool held) {
  LogicalButtons.fill(0);
  if (held) LogicalButtons[ButtonL] = LogicalButtons[ButtonR] = 1;
  for (int i = 0; i < n; ++i) {
    BattleFrame = from + i;
    UpdateEscapeButtons();
  }
  LogicalButtons.fill(0);
}

TEST_F(TurnGaugeTest, TheEscapeGaugeFillsOnEvenFramesOnceEveryoneIsReady) {
  struct Case {
    const char* what;
    int from, frames;
    bool held, allFull;
    int boss;
    int before, after;
  };
  const Case cases[] = {
      {"not before frame 121", 119, 2, true, true, 0, 0, 0},
      {"from frame 121", 121, 4, true, true, 0, 0, 2},  // frames 122 and 124
      {"not while a gauge fills", 121, 4, true, false, 0, 0, 0},
      {"a boss holds it at 1", 121, 4, true, true, 5, 0, 1},
      {"released, it drains by 3", 200, 2, false, true, 0, 10, 4},
      {"and stops at 0", 200, 2, false, true, 0, 4, 0},
      {"full at 240", 200, 2, true, true, 0, 239, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossBattleCode = c.boss;
    SpeechActive = 0;
    PartyTurnGauges[0] = TurnGaugeFull;
    PartyTurnGauges[1] = c.allFull ? TurnGaugeFull : TurnGaugeFull - 1;
    EscapeGauge = c.before;
    EscapeFrames(c.from, c.frames, c.held);
    EXPECT_EQ(EscapeGauge, c.after);
  }
  BossBattleCode = 0;
}

}  // namespace
}  // namespace battletest
