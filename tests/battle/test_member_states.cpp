// The party member's states as timelines on its stateFrame, driven through the actor
// pool's own update.
#include "battle/action_runner.h"
#include "battle/battle_hits.h"
#include "battle/battle_setup.h"
#include "battle/member_states.h"
#include "battle_fixture.h"
#include "core/item_table.h"

namespace battletest {
namespace {

struct MemberStateTest : BattleUnitFixture {
  // Frames of the world update until the member's state is `state`; -1 if it never is.
  int FramesUntilState(int slot, int state, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      UpdateActors();
      if (ActorTable[slot].state == state) return i + 1;
    }
    return -1;
  }
  bool EffectSpawned(int number) const {
    // Up to a fixed slot: an effect spawned in this frame lies above the high-water mark.
    for (int s = FirstEffectSlot; s < 200; ++s)
      if (ActorTable[s].kind == ActorKind::Effect && ActorTable[s].number == number && ActorTable[s].life > 0)
        return true;
    return false;
  }
};

TEST_F(MemberStateTest, RunInsArriveHomeOnTheirFrames) {
  struct Case {
    int character;
    int idleAfter;  // frames from the run-in's first frame until the member stands idle
  };
  // The timeline's frame + 2: the battle start leaves the state frame at -1, and the
  // update that ends the state runs on its frame.
  const Case cases[] = {{3, 49}, {7, 49}, {1, 62}, {2, 52}, {4, 52}, {6, 52}, {0, 30}, {5, 30}};
  for (const Case& c : cases) {
    ResetAllActors();
    Party({c.character});
    Actor& a = ActorTable[0];
    MoveActorCentreTo(0, HomePos[0][0] + RunInOffset(c.character), HomePos[0][1]);
    a.state = StateRunIn;
    a.stateFrame = -1;
    EXPECT_EQ(FramesUntilState(0, StateIdle), c.idleAfter) << "character " << c.character;
    EXPECT_NEAR(a.centerX, HomePos[0][0], c.character == 3 || c.character == 7 ? 0.01 : 16.0) << c.character;
  }
}

TEST_F(MemberStateTest, CharacterEightStandsInHerRunInUntilTheQueueMovesHer) {
  Party({8});
  ActorTable[0].state = StateRunIn;
  EXPECT_EQ(FramesUntilState(0, StateIdle, 300), -1);
}

TEST_F(MemberStateTest, AnAttackStrikesAtFrameTenAndEndsAtThirtyBackHome) {
  Party({0, 1});
  Enemies({0});
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  PartyTurnGauges[0] = TurnGaugeFull;
  MemberActionTarget[0] = 0;
  SetActorState(0, StateAttack);
  int struck = -1;
  for (int i = 0; i < 40 && ActorTable[0].state == StateAttack; ++i) {
    UpdateActors();
    if (struck < 0 && (EffectSpawned(2) || EffectSpawned(25))) struck = ActorTable[0].stateFrame - 1;
  }
  EXPECT_EQ(struck, 10);
  EXPECT_EQ(ActorTable[0].state, StateIdle);
  EXPECT_EQ(MemberQueued[0], 0);
  EXPECT_EQ(PartyTurnGauges[0], 0);
  EXPECT_FLOAT_EQ(ActorTable[0].centerX, HomePos[0][0]);
  EXPECT_FLOAT_EQ(ActorTable[0].centerY, HomePos[0][1]);
}

TEST_F(MemberStateTest, TheFirstHalfOfADoubleActionKeepsTheGaugeFull) {
  Party({0});
  Enemies({0});
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  PartyTurnGauges[0] = TurnGaugeFull;
  ActorTable[0].statusCounters[StatusDoubleAction] = 1;
  SetActorState(0, StateAttack);
  FramesUntilState(0, StateIdle);
  EXPECT_EQ(PartyTurnGauges[0], TurnGaugeFull);
  EXPECT_EQ(DoubleActionPhase, 1);
}

TEST_F(MemberStateTest, AHitReactionReturnsToTheChosenPoseAtFrame40) {
  Party({0});
  MemberCmdState[0] = StateDefend;
  SetActorState(0, StateHit);
  EXPECT_EQ(FramesUntilState(0, StateDefend), 42);
}

TEST_F(MemberStateTest, AnItemHealsAtFrame150AndIsUsedUpAt250) {
  Party({0, 1});
  SaveRecord& rec = CurrentRecord();
  InitItemTable();
  rec.ItemCounts()[0] = 1;
  rec.Member(1).hp() = 100;
  ChosenItem[0] = 1;
  MemberActionTarget[0] = 1;
  MemberQueued[0] = 1;
  SetActorState(0, StateItemUse);
  for (int i = 0; i < 152; ++i) UpdateActors();
  EXPECT_EQ(rec.Member(1).hp(), 180);
  EXPECT_EQ(rec.ItemCounts()[0], 1);
  EXPECT_EQ(FramesUntilState(0, StateIdle), 100);
  EXPECT_EQ(rec.ItemCounts()[0], 0);
  EXPECT_EQ(rec.ItemUsedTotals()[0], 1);
  EXPECT_EQ(MemberQueued[0], 0);
}

TEST_F(MemberStateTest, AnItemsVisualStandsWhereItsKindPutsIt) {
  struct Case {
    int item, effect, dy;  // dy: from the target's centre
  };
  // Only the snacks lift their glow a little; the drinks and cures sit on the centre.
  const Case cases[] = {{0, 10, -5}, {3, 10, -5}, {5, 10, 0}, {8, 10, 0}, {10, 9, 0}};
  for (const Case& c : cases) {
    ResetAllActors();
    Party({0, 1});
    InitItemTable();
    CurrentRecord().ItemCounts()[static_cast<std::size_t>(c.item)] = 1;
    ChosenItem[0] = c.item + 1;
    MemberActionTarget[0] = 1;
    SetActorState(0, StateItemUse);
    int found = -1;
    for (int i = 0; i < 120 && found < 0; ++i) {
      UpdateActors();
      for (int s = FirstEffectSlot; s < 200 && found < 0; ++s) {
        const Actor& a = ActorTable[s];
        if (a.kind == ActorKind::Effect && a.life > 0 && a.number == c.effect) found = s;
      }
    }
    ASSERT_GE(found, 0) << "item " << c.item;
    EXPECT_FLOAT_EQ(ActorTable[found].centerX, ActorTable[1].centerX) << "item " << c.item;
    EXPECT_FLOAT_EQ(ActorTable[found].centerY, ActorTable[1].centerY + c.dy) << "item " << c.item;
  }
}

TEST_F(MemberStateTest, TheLastUnitUsedTwiceHasNoSecondEffect) {
  Party({0, 1});
  SaveRecord& rec = CurrentRecord();
  InitItemTable();
  rec.ItemCounts()[0] = 0;  // the other member took the last one
  rec.Member(1).hp() = 100;
  ChosenItem[0] = 1;
  MemberActionTarget[0] = 1;
  SetActorState(0, StateItemUse);
  FramesUntilState(0, StateIdle);
  EXPECT_EQ(rec.Member(1).hp(), 100);
  EXPECT_EQ(rec.ItemCounts()[0], 0);
}

TEST_F(MemberStateTest, ASkillWithoutAScriptEndsAtOnceAndAnEntryWithNoSpellFizzles) {
  Party({1});
  ChosenSpell[0] = 6;  // a field-only spell: no battle script
  MemberQueued[0] = 1;
  SetActorState(0, StateSkill);
  EXPECT_EQ(FramesUntilState(0, StateIdle), 2);
  EXPECT_EQ(MemberQueued[0], 0);
  ChosenSpell[0] = -1;
  SetActorState(0, StateSkill);
  EXPECT_EQ(FramesUntilState(0, StateIdle), 152);
}

TEST_F(MemberStateTest, TheRunnerHandsAPartyEntryToItsMemberAtFrame60AndPopsAfter90) {
  Party({0});
  Enemies({0});
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  int started = -1;
  int popped = -1;
  for (int f = 0; f < 200 && popped < 0; ++f) {
    QueueFrame = f == 0 ? 0 : QueueFrame;
    UpdateActors();
    RunQueuedAction();
    if (started < 0 && ActorTable[0].state == StateAttack) started = QueueFrame;
    if (ActionQueue[0].side == SideFree) popped = f;
    QueueFrame = ActionQueue[0].side == SideFree ? 0 : QueueFrame + 1;
  }
  EXPECT_EQ(started, 60);
  // The member's own 30 frames begin two frames after the hand-over.
  EXPECT_EQ(popped, 92);
}

}  // namespace
}  // namespace battletest
