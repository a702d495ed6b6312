// The action queue: appends, the re-aiming and removal at a pop, and the time-out of a
// dropped head with the release of the side that owned it.
#include "battle/action_queue.h"
#include "battle/action_runner.h"
#include "battle/battle_hits.h"
#include "battle/turn_gauges.h"
#include "battle_fixture.h"
#include "draw_script.h"

namespace battletest {
namespace {

struct ActionQueueTest : BattleUnitFixture {
  void SetUp() override {
    BattleUnitFixture::SetUp();
    Party({0, 1, 2});
    Enemies({0, 1, 2});
    ClearActionQueue();
  }
  // The idle frames of the battle frame's counters and time-out, n times.
  void IdleFrames(int n) {
    for (int i = 0; i < n; ++i) {
      TimeoutActionQueue();
      QueueFrame = ActionQueue[0].side == SideFree ? 0 : QueueFrame + 1;
    }
  }
};

TEST_F(ActionQueueTest, AppendsFillTheFirstFreeEntryAndANinthIsLostWithoutAMark) {
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(EnqueueAction(i % 2, i % 3, 0, 0));
  MemberQueued.fill(0);
  EXPECT_FALSE(EnqueueAction(SideParty, 0, ActionAttack, 1));
  EXPECT_EQ(MemberQueued[0], 0);
  // A dropped entry is free again and is refilled first.
  DropQueueEntriesOfEnemy(FirstEnemySlot + 1);
  EXPECT_EQ(ActionQueue[1].side, SideFree);
  EXPECT_EQ(ActionQueue[1].state, QueueEntryState::Dropped);
  EXPECT_TRUE(EnqueueAction(SideParty, 2, ActionItem, 0));
  EXPECT_EQ(ActionQueue[1].actor, 2);
  EXPECT_EQ(ActionQueue[1].state, QueueEntryState::Live);
  EXPECT_FALSE(EnqueueAction(SideEnemy, 7, 0, 0));  // no such enemy
}

TEST_F(ActionQueueTest, APopReaimsAttacksAndDropsWhatCannotAct) {
  EnqueueAction(SideParty, 0, ActionAttack, 0);  // head, popped
  EnqueueAction(SideParty, 1, ActionAttack, 0);  // its enemy falls: re-aimed at enemy 1
  EnqueueAction(SideEnemy, 2, 0, 0);             // its member falls: re-aimed at place 1
  EnqueueAction(SideParty, 2, ActionItem, 0);    // items keep their target
  EnqueueAction(SideParty, 1, ActionAttack, 2);  // asleep by the pop: removed
  ActorTable[FirstEnemySlot].dying = 1;
  CurrentRecord().Member(0).hp() = 0;
  ActorTable[1].statusCounters[StatusSleep] = 1;
  MemberQueued.fill(1);
  AdvanceActionQueue();
  EXPECT_EQ(ActionQueue[0].side, SideEnemy);
  EXPECT_EQ(ActionQueue[0].target, 1);
  EXPECT_EQ(ActionQueue[1].side, SideParty);
  EXPECT_EQ(ActionQueue[1].actor, 2);
  EXPECT_EQ(ActionQueue[1].target, 0);
  EXPECT_EQ(ActionQueue[2].side, SideFree);
  // The sleeper stays marked until it wakes.
  EXPECT_EQ(MemberQueued[1], 1);
}

TEST_F(ActionQueueTest, AnAttackWithNoStandingEnemyLeftIsDroppedAtThePop) {
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  EnqueueAction(SideParty, 1, ActionAttack, 1);
  for (int e = 0; e < 3; ++e) ActorTable[FirstEnemySlot + e].life = 0;
  AdvanceActionQueue();
  EXPECT_EQ(ActionQueue[0].side, SideFree);
  EXPECT_EQ(ActionQueue[0].state, QueueEntryState::Dropped);
  EXPECT_EQ(ActionQueue[0].owner, SideParty);
  EXPECT_EQ(ActionQueue[0].target, -1);
}

TEST_F(ActionQueueTest, ADroppedHeadTimesOutAfter120IdleFramesAndReleasesItsMember) {
  EnqueueAction(SideParty, 1, ActionAttack, 0);
  EnqueueAction(SideEnemy, 0, 0, 2);
  DropQueueEntriesOfMember(1);  // as a knock-out drops it
  IdleFrames(119);
  EXPECT_EQ(ActionQueue[0].state, QueueEntryState::Dropped);
  EXPECT_EQ(MemberQueued[1], 1);
  IdleFrames(1);
  EXPECT_EQ(MemberQueued[1], 0);
  EXPECT_EQ(ActionQueue[0].side, SideEnemy);
}

TEST_F(ActionQueueTest, ADroppedEnemyHeadReleasesNoMember) {
  EnqueueAction(SideEnemy, 0, 0, 0);
  EnqueueAction(SideParty, 0, ActionAttack, 1);
  DropQueueEntriesOfEnemy(FirstEnemySlot);
  IdleFrames(120);
  EXPECT_EQ(ActionQueue[0].side, SideParty);
  EXPECT_EQ(MemberQueued[0], 1);
}

TEST_F(ActionQueueTest, AMemberWithAnotherLiveEntryStaysMarkedWhenItsDroppedEntryTimesOut) {
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  ActionQueue[0].owner = ActionQueue[0].side;
  ActionQueue[0].side = SideFree;
  ActionQueue[0].state = QueueEntryState::Dropped;
  IdleFrames(120);
  EXPECT_EQ(ActionQueue[0].state, QueueEntryState::Live);
  EXPECT_EQ(MemberQueued[0], 1);
}

TEST_F(ActionQueueTest, AnEmptyHeadNeverTimesOutAndAnAppendInThe120thFrameSurvives) {
  IdleFrames(119);
  EnqueueAction(SideEnemy, 1, 0, 0);  // appended while QueueFrame is still 0
  TimeoutActionQueue();
  EXPECT_EQ(ActionQueue[0].state, QueueEntryState::Live);
  EXPECT_EQ(EnemyQueued[1], 1);
  ClearActionQueue();
  IdleFrames(500);
  EXPECT_EQ(ActionQueue[0].state, QueueEntryState::Empty);
}

TEST_F(ActionQueueTest, AConfusedMemberIsMarkedOnlyWhenItsAttackWasWritten) {
  for (int i = 0; i < 8; ++i) EnqueueAction(SideEnemy, i % 3, 0, 0);
  ActorTable[0].statusCounters[StatusConfusion] = 1;
  PartyTurnGauges[0] = TurnGaugeFull;
  UpdatePartyGauges();
  EXPECT_EQ(MemberQueued[0], 0);
  ClearActionQueue();
  UpdatePartyGauges();
  EXPECT_EQ(MemberQueued[0], 1);
  EXPECT_EQ(ActionQueue[0].action, ActionConfusedAttack);
  EXPECT_GT(PartyTurnGauges[0], TurnGaugeFull);  // not held at full
}

TEST_F(ActionQueueTest, PickersFallBackAfterThirtyDraws) {
  for (int p = 0; p < 3; ++p) CurrentRecord().Member(GetPartyMember(p)).hp() = 0;
  EXPECT_EQ(PickRandomLivingMember(), 0);
  EXPECT_EQ(PickRandomHurtEnemy(), 0);  // nobody is hurt
  ActorTable[FirstEnemySlot + 2].life -= 5;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PickRandomHurtEnemy(), 2);
  ActorTable[FirstEnemySlot].life = 0;
  ActorTable[FirstEnemySlot + 1].dying = 1;
  EXPECT_EQ(FindFirstLivingEnemy(), 2);
  EXPECT_EQ(TargetCursor, 2);
}

TEST_F(ActionQueueTest, AnEnemyHealNeverRaisesAFreedSlot) {
  ActorTable[FirstEnemySlot].life = 0;
  ResetActor(FirstEnemySlot);
  for (int f = 0; f <= 140; ++f) RunEnemySkill(1, EnemySkillFrame{f, 1, FirstEnemySlot + 1, 0});
  EXPECT_EQ(ActorTable[FirstEnemySlot].life, 0);
  EXPECT_EQ(ActorTable[FirstEnemySlot].kind, ActorKind::Free);
  // A hurt standing enemy is healed, up to its full life.
  ActorTable[FirstEnemySlot + 2].life = 60;
  for (int f = 0; f <= 140; ++f) RunEnemySkill(1, EnemySkillFrame{f, 1, FirstEnemySlot + 1, 2});
  EXPECT_EQ(ActorTable[FirstEnemySlot + 2].life, 100);
}

TEST_F(ActionQueueTest, TheRandomPickersReachTheLastPlaceAndSkipTheFallen) {
  // Three members: the draw of 0..2 names the place.
  ASSERT_TRUE(ArrangeDraws({{2, 2}}));
  EXPECT_EQ(PickRandomLivingMember(), 2);
  ASSERT_TRUE(ArrangeDraws({{2, 0}}));
  EXPECT_EQ(PickRandomLivingMember(), 0);
  // A fallen member is drawn again, and one at 1 hit point is still standing.
  CurrentRecord().Member(GetPartyMember(2)).hp() = 0;
  CurrentRecord().Member(GetPartyMember(1)).hp() = 1;
  ASSERT_TRUE(ArrangeDraws({{2, 2}, {2, 1}}));
  EXPECT_EQ(PickRandomLivingMember(), 1);
  // Three enemies, the last one hurt: the draw of 0..2 finds it.
  ActorTable[FirstEnemySlot + 2].life -= 1;
  ASSERT_TRUE(ArrangeDraws({{2, 2}}));
  EXPECT_EQ(PickRandomHurtEnemy(), 2);
  ASSERT_TRUE(ArrangeDraws({{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(PickRandomHurtEnemy(), 2);
}

TEST_F(ActionQueueTest, AnEnemyEntryIsPlayedAtFrame60AndPoppedAfter90) {
  EnqueueAction(SideEnemy, 0, 0, 1);
  int struck = -1;
  int popped = -1;
  QueueFrame = 0;
  for (int f = 0; f < 200 && popped < 0; ++f) {
    const int hp = GetPartyMemberHp(1);
    RunQueuedAction();
    if (struck < 0 && (GetPartyMemberHp(1) != hp || EnemyQueued[0] == 0)) struck = f;
    if (ActionQueue[0].side == SideFree) popped = f;
    QueueFrame = ActionQueue[0].side == SideFree ? 0 : QueueFrame + 1;
  }
  EXPECT_EQ(struck, 60);
  EXPECT_EQ(popped, 91);
}

TEST_F(ActionQueueTest, AnEnemyAimsAgainAtFrame60WhenItsMemberHasFallen) {
  struct Case {
    int action;
    int target;  // at frame 60
  };
  // An attack or a skill on a member turns to the first standing one; a heal keeps its aim.
  for (const Case c : {Case{0, 1}, Case{20, 1}, Case{1, 0}, Case{2, 0}}) {
    SCOPED_TRACE(c.action);
    ClearActionQueue();
    for (int p = 0; p < 3; ++p) CurrentRecord().Member(GetPartyMember(p)).hp() = p == 0 ? 0 : 500;
    EnqueueAction(SideEnemy, 0, c.action, 0);
    QueueFrame = 60;
    RunQueuedAction();
    EXPECT_EQ(ActionQueue[0].target, c.target);
  }
}

}  // namespace
}  // namespace battletest
