// The party member's states as timelines on its stateFrame, driven through the actor
// pool's own update.
#include "battle/action_runner.h"
#include "battle/battle_hits.h"
#include "battle/battle_setup.h"
#include "battle/member_states.h"
#include "battle_fixture.h"
#include "core/item_table.h"
#include "core/skill_table.h"
#include "draw_script.h"

namespace battletest {
namespace {

// Adds two helpers to the battle fixture. Both drive the world update or read the actor table
// directly, so the tests can measure timelines in whole frames.
struct MemberStateTest : BattleUnitFixture {
  // Frames of the world update until the member's state is `state`; -1 if it never is.
  int FramesUntilState(int slot, int state, int limit = 400) {
    // The state is checked only after each update, so the earliest count is 1. A member already in
    // `state` before the call is still counted from the first update on.
    for (int i = 0; i < limit; ++i) {
      UpdateActors();
      if (ActorTable[slot].state == state) return i + 1;
    }
    // Reaching `limit` without a match returns -1. Tests that expect a state never to come compare
    // against this.
    return -1;
  }
  // Any live effect with that number matches, not only one spawned by the last update. Callers
  // that want the spawning frame latch the first hit themselves.
  bool EffectSpawned(int number) const {
    // Up to a fixed slot: an effect spawned in this frame lies above the high-water mark.
    for (int s = FirstEffectSlot; s < 200; ++s)
      if (ActorTable[s].kind == ActorKind::Effect && ActorTable[s].number == number && ActorTable[s].life > 0)
        return true;
    return false;
  }
};

// Each character's run-in starts at its own distance from home and must stand idle after a fixed
// number of updates.
TEST_F(MemberStateTest, RunInsArriveHomeOnTheirFrames) {
  struct Case {
    int character;
    int idleAfter;  // frames from the run-in's first frame until the member stands idle
  };
  // The timeline's frame + 2: the battle start leaves the state frame at -1, and the
  // update that ends the state runs on its frame.
  const Case cases[] = {{3, 49}, {7, 49}, {1, 62}, {2, 52}, {4, 52}, {6, 52}, {0, 30}, {5, 30}};
  // Resetting every actor keeps one case's member, positions and effects from leaking into the
  // next.
  for (const Case& c : cases) {
    ResetAllActors();
    Party({c.character});
    Actor& a = ActorTable[0];
    // The member starts displaced by its character's run-in offset, so the run-in has the full
    // distance to cover.
    MoveActorCentreTo(0, HomePos[0][0] + RunInOffset(c.character), HomePos[0][1]);
    // The state is assigned directly, together with the frame on the next line, so the timeline
    // starts exactly as the battle start leaves it.
    a.state = StateRunIn;
    a.stateFrame = -1;
    // Worked example: character 0's run-in ends on timeline frame 28, and 28 + 2 gives the 30
    // updates expected here.
    EXPECT_EQ(FramesUntilState(0, StateIdle), c.idleAfter) << "character " << c.character;
    // Characters 3 and 7 must land on their home x to within 0.01. The others only need to end
    // within 16 units of it.
    EXPECT_NEAR(a.centerX, HomePos[0][0], c.character == 3 || c.character == 7 ? 0.01 : 16.0) << c.character;
  }
}

// Character 8's run-in has no end of its own, so 300 updates pass without her reaching idle.
TEST_F(MemberStateTest, CharacterEightStandsInHerRunInUntilTheQueueMovesHer) {
  Party({8});
  ActorTable[0].state = StateRunIn;
  EXPECT_EQ(FramesUntilState(0, StateIdle, 300), -1);
}

TEST_F(MemberStateTest, AnAttackStrikesAtFrameTenAndEndsAtThirtyBackHome) {
  Party({0, 1});
  Enemies({0});
  // A queued attack and a full gauge are set up so the end of the attack can be seen clearing
  // both.
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  PartyTurnGauges[0] = TurnGaugeFull;
  MemberActionTarget[0] = 0;
  SetActorState(0, StateAttack);
  int struck = -1;
  // The loop stops as soon as the member leaves the attack state. The 40-update cap keeps a stuck
  // timeline from looping on.
  for (int i = 0; i < 40 && ActorTable[0].state == StateAttack; ++i) {
    UpdateActors();
    // Effect 2 is what the card test counts as a blow, and 25 is what the chance tests read as the
    // miss marker. Either one means the strike happened, hit or miss. The frame counter has
    // already moved one past the striking frame when read here, hence the - 1.
    if (struck < 0 && (EffectSpawned(2) || EffectSpawned(25))) struck = ActorTable[0].stateFrame - 1;
  }
  EXPECT_EQ(struck, 10);
  EXPECT_EQ(ActorTable[0].state, StateIdle);
  // After the attack, the queue flag must be cleared and the gauge emptied, and the member must
  // stand exactly on her home point.
  EXPECT_EQ(MemberQueued[0], 0);
  EXPECT_EQ(PartyTurnGauges[0], 0);
  EXPECT_FLOAT_EQ(ActorTable[0].centerX, HomePos[0][0]);
  EXPECT_FLOAT_EQ(ActorTable[0].centerY, HomePos[0][1]);
}

// With the double-action status set and two attacks queued, ending the first attack must leave the
// gauge full and advance the double-action phase to 1.
TEST_F(MemberStateTest, TheFirstHalfOfADoubleActionKeepsTheGaugeFull) {
  Party({0});
  Enemies({0});
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  PartyTurnGauges[0] = TurnGaugeFull;
  ActorTable[0].statusCounters[StatusDoubleAction] = 1;
  SetActorState(0, StateAttack);
  // The frame count is not needed here, only the state after the first attack ends.
  FramesUntilState(0, StateIdle);
  EXPECT_EQ(PartyTurnGauges[0], TurnGaugeFull);
  EXPECT_EQ(DoubleActionPhase, 1);
}

// A hit reaction returns to the pose chosen in MemberCmdState rather than to idle. The result is
// 42, which is frame 40 + 2.
TEST_F(MemberStateTest, AHitReactionReturnsToTheChosenPoseAtFrame40) {
  Party({0});
  MemberCmdState[0] = StateDefend;
  SetActorState(0, StateHit);
  EXPECT_EQ(FramesUntilState(0, StateDefend), 42);
}

// ChosenItem is one-based: the value 1 picks item 0, whose count is set here.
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
  // 152 updates reach timeline frame 150, where the heal lands. Item 0 heals 80, taking 100 to
  // 180.
  for (int i = 0; i < 152; ++i) UpdateActors();
  EXPECT_EQ(rec.Member(1).hp(), 180);
  // The item is not spent when it heals. Its count only drops when the timeline ends.
  EXPECT_EQ(rec.ItemCounts()[0], 1);
  // 100 more updates make 252, that is, frame 250 + 2, where the member returns to idle and the
  // unit is taken.
  EXPECT_EQ(FramesUntilState(0, StateIdle), 100);
  EXPECT_EQ(rec.ItemCounts()[0], 0);
  EXPECT_EQ(rec.ItemUsedTotals()[0], 1);
  EXPECT_EQ(MemberQueued[0], 0);
}

// Each item's visual must appear on the target's x, with its y offset from the target's centre by
// the case's dy.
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
    // ChosenItem is one-based, so item c.item is chosen as c.item + 1.
    ChosenItem[0] = c.item + 1;
    MemberActionTarget[0] = 1;
    SetActorState(0, StateItemUse);
    int found = -1;
    // The scan stops at the first live effect of the case's number. Up to 120 updates are allowed
    // for it to spawn.
    for (int i = 0; i < 120 && found < 0; ++i) {
      UpdateActors();
      for (int s = FirstEffectSlot; s < 200 && found < 0; ++s) {
        const Actor& a = ActorTable[s];
        if (a.kind == ActorKind::Effect && a.life > 0 && a.number == c.effect) found = s;
      }
    }
    // ASSERT rather than EXPECT, so a missing effect stops the case before its slot is used as an
    // index.
    ASSERT_GE(found, 0) << "item " << c.item;
    EXPECT_FLOAT_EQ(ActorTable[found].centerX, ActorTable[1].centerX) << "item " << c.item;
    EXPECT_FLOAT_EQ(ActorTable[found].centerY, ActorTable[1].centerY + c.dy) << "item " << c.item;
  }
}

// Starting with a count of 0, the whole item timeline runs but must neither heal nor push the
// count below zero.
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

// Spell 6 has no battle script and is over after 2 updates. Spell -1 instead takes the fizzle path
// and ends on frame 150, which is 152 updates.
TEST_F(MemberStateTest, ASkillWithoutAScriptEndsAtOnceAndAnEntryWithNoSpellFizzles) {
  Party({1});
  ChosenSpell[0] = 6;  // a field-only spell: no battle script
  MemberQueued[0] = 1;
  SetActorState(0, StateSkill);
  EXPECT_EQ(FramesUntilState(0, StateIdle), 2);
  EXPECT_EQ(MemberQueued[0], 0);
  // The second cast reuses the same member without a reset. MemberQueued is already 0 from the
  // first cast.
  ChosenSpell[0] = -1;
  SetActorState(0, StateSkill);
  EXPECT_EQ(FramesUntilState(0, StateIdle), 152);
}

// The test drives QueueFrame by hand, as the runner's caller would. It counts from 0 while the
// head entry is busy and restarts at 0 once the head is free again.
TEST_F(MemberStateTest, TheRunnerHandsAPartyEntryToItsMemberAtFrame60AndPopsAfter90) {
  Party({0});
  Enemies({0});
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  int started = -1;
  int popped = -1;
  for (int f = 0; f < 200 && popped < 0; ++f) {
    // The first pass forces the counter to 0. After that it carries over from the line at the end
    // of the loop.
    QueueFrame = f == 0 ? 0 : QueueFrame;
    UpdateActors();
    RunQueuedAction();
    // `started` records the queue frame on which the member first enters the attack. `popped`
    // records the loop pass on which the head slot is freed.
    if (started < 0 && ActorTable[0].state == StateAttack) started = QueueFrame;
    if (ActionQueue[0].side == SideFree) popped = f;
    QueueFrame = ActionQueue[0].side == SideFree ? 0 : QueueFrame + 1;
  }
  EXPECT_EQ(started, 60);
  // The member's own 30 frames begin two frames after the hand-over.
  EXPECT_EQ(popped, 92);
}

// Place 0's item `id` on target `t` at one frame of its timeline.
void ItemFrame(int character, int id, int t, int frame) {
  // ChosenItem is one-based, as in the update-driven tests.
  ChosenItem[0] = id + 1;
  MemberActionTarget[0] = t;
  // The state and frame are set directly, so RunMemberItemUse runs just that one frame's step,
  // without the update loop or the frames before it.
  ActorTable[0].state = StateItemUse;
  ActorTable[0].stateFrame = frame;
  RunMemberItemUse(character, 0);
}

// Each case checks place 1's hp and sp and place 2's hp after the item's frame-150 step.
TEST_F(MemberStateTest, EachItemDoesItsOwnAmountToItsTarget) {
  struct Case {
    int item;
    int hp, sp;  // of place 1 before (max 1000 and 100)
    int hpAfter, spAfter;
    int otherHpAfter;  // place 2, at 100 of 1000
  };
  // Worked cases: item 3 on 900 hp stops at the maximum of 1000. Item 4 raises place 2 to 400 as
  // well, so it reaches past its target. Item 9 takes a fallen member to full hp but leaves a
  // standing one unchanged.
  const Case cases[] = {
      {0, 100, 0, 180, 0, 100},    {1, 100, 0, 250, 0, 100},  {2, 100, 0, 400, 0, 100},
      {3, 100, 0, 600, 0, 100},    {3, 900, 0, 1000, 0, 100}, {4, 100, 0, 400, 0, 400},
      {5, 100, 0, 100, 10, 100},   {6, 100, 0, 100, 20, 100}, {7, 100, 5, 100, 100, 100},
      {8, 100, 5, 1000, 100, 100}, {0, 0, 0, 0, 0, 100},      // the fallen are not healed
      {9, 0, 0, 1000, 0, 100},     {9, 100, 0, 100, 0, 100},  // only the fallen are raised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " on hp " << c.hp);
    ResetAllActors();
    Party({0, 1, 2});
    InitItemTable();
    SaveRecord& rec = CurrentRecord();
    rec.ItemCounts()[static_cast<std::size_t>(c.item)] = 1;
    // Both members get the same maximums and starting values. Only place 1 is then changed by the
    // case.
    for (int ch : {1, 2}) {
      rec.Member(ch).maxHp() = 1000;
      rec.Member(ch).maxSp() = 100;
      rec.Member(ch).hp() = 100;
      rec.Member(ch).sp() = 0;
    }
    rec.Member(1).hp() = c.hp;
    rec.Member(1).sp() = c.sp;
    // An hp of 0 is paired with the knocked-out state, so the item sees the member as fallen the
    // way a battle would.
    if (c.hp == 0) ActorTable[1].state = StateKnockedOut;
    ItemFrame(0, c.item, 1, 150);
    EXPECT_EQ(rec.Member(1).hp(), c.hpAfter);
    EXPECT_EQ(rec.Member(1).sp(), c.spAfter);
    EXPECT_EQ(rec.Member(2).hp(), c.otherHpAfter);
    // Only a raise on a fallen member is expected to put the actor back to idle.
    if (c.item == 9 && c.hp == 0) {
      EXPECT_EQ(ActorTable[1].state, StateIdle);
    }
  }
}

// The bottle comes back on a draw of 0 to 2 with bound 3, but not on 3. Item 6 takes no such draw
// and is always spent.
TEST_F(MemberStateTest, TheBottleComesBackOnADrawBelowThree) {
  struct Case {
    int item, draw;
    int left;
  };
  const Case cases[] = {{7, 0, 1}, {7, 2, 1}, {7, 3, 0}, {6, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " draw " << c.draw);
    ResetAllActors();
    Party({0, 1});
    InitItemTable();
    SaveRecord& rec = CurrentRecord();
    rec.ItemCounts()[static_cast<std::size_t>(c.item)] = 1;
    rec.ItemObtainedTotals()[static_cast<std::size_t>(c.item)] = 1;
    rec.ItemUsedTotals()[static_cast<std::size_t>(c.item)] = 0;
    // Arranges that the first draw with bound 3 comes out as c.draw.
    ASSERT_TRUE(ArrangeDraws({{3, c.draw}}));
    ItemFrame(0, c.item, 1, 250);
    EXPECT_EQ(ActorTable[0].state, StateIdle);
    EXPECT_EQ(rec.ItemCounts()[static_cast<std::size_t>(c.item)], c.left);
    // A bottle that comes back also counts as obtained again, but the use is recorded either way.
    EXPECT_EQ(rec.ItemObtainedTotals()[static_cast<std::size_t>(c.item)], 1 + c.left);
    EXPECT_EQ(rec.ItemUsedTotals()[static_cast<std::size_t>(c.item)], 1);
  }
}

// The three arranged draws are consumed in enemy slot order. The first enemy, given 0, stays
// unsilenced, while 1 and 2 silence the other two.
TEST_F(MemberStateTest, ThePowderSilencesEachStandingEnemyOnADrawAboveZero) {
  Party({0});
  Enemies({3, 4, 5});
  InitItemTable();
  CurrentRecord().ItemCounts()[15] = 1;
  ASSERT_TRUE(ArrangeDraws({{2, 0}, {2, 1}, {2, 2}}));
  // Target 0 is passed, yet every standing enemy is tried.
  ItemFrame(0, 15, 0, 150);
  EXPECT_EQ(ActorTable[FirstEnemySlot].statusCounters[StatusSilence], 0);
  EXPECT_EQ(ActorTable[FirstEnemySlot + 1].statusCounters[StatusSilence], 1);
  EXPECT_EQ(ActorTable[FirstEnemySlot + 2].statusCounters[StatusSilence], 1);
}

// Each card is stepped at frames 100, 150 and 250, checking the count after the first and last
// step and the blows spawned at 150.
TEST_F(MemberStateTest, TheCardsAreUsedUpWhenTheyStrike) {
  struct Case {
    int item, owned;
    int leftAt100, leftAt250;
    int blowsAt150;
  };
  // The double card is used up with its first blow: when that was the last one, the
  // second blow finds none left and does not come.
  const Case cases[] = {{12, 2, 1, 1, 1}, {12, 1, 0, 0, 0}, {13, 2, 2, 1, 1}, {14, 2, 2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " owned " << c.owned);
    ResetAllActors();
    Party({0});
    Enemies({3});
    InitItemTable();
    SaveRecord& rec = CurrentRecord();
    rec.ItemCounts()[static_cast<std::size_t>(c.item)] = c.owned;
    ItemFrame(0, c.item, 0, 100);
    EXPECT_EQ(rec.ItemCounts()[static_cast<std::size_t>(c.item)], c.leftAt100);
    // Effects left from the frame-100 step are cleared, so only blows spawned at frame 150 are
    // counted.
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) ResetActor(s);
    ItemFrame(0, c.item, 0, 150);
    int blows = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& box = ActorTable[s];
      if (box.life <= 0 || box.kind != ActorKind::Effect || box.number != 2) continue;
      ++blows;
      // Attack 20: the double card strikes as an ordinary blow on the enemy's defence of 20,
      // the others twice as hard through no guard.
      EXPECT_EQ(box.param1, c.item == 12 ? 20 : 40);
      EXPECT_EQ(box.param2, c.item == 12 ? 20 : 0);
    }
    EXPECT_EQ(blows, c.blowsAt150);
    ItemFrame(0, c.item, 0, 250);
    EXPECT_EQ(rec.ItemCounts()[static_cast<std::size_t>(c.item)], c.leftAt250);
  }
}

// Each case pays for spell c.spell at frame 0 and checks the SP left and the SkillNoSp flag.
TEST_F(MemberStateTest, ASpellIsPaidForAtItsFirstFrameAndFizzlesWithoutTheSp) {
  struct Case {
    const char* what;
    int character, spell;
    int sp, cost;
    int crystals, beside;  // counts of item 25 and of item 24 beside it
    bool owned;            // the summon, for spells above 8
    int spAfter;
    bool fizzles;
  };
  const Case cases[] = {
      {"SP for exactly one", 1, 1, 7, 7, 0, 0, false, 0, false},
      {"one SP short", 1, 1, 6, 7, 0, 0, false, 6, true},
      {"the crystal triples the price", 3, 1, 21, 7, 1, 0, false, 0, false},
      {"the crystal, one short", 3, 1, 20, 7, 1, 0, false, 20, true},
      {"the item beside the crystal", 3, 1, 7, 7, 0, 1, false, 0, false},
      {"the crystal on another caster", 2, 1, 7, 7, 1, 0, false, 0, false},
      {"a first summon is free", 5, 9, 0, 30, 0, 0, false, 0, false},
      {"a summon called before", 5, 9, 30, 30, 0, 0, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({c.character});
    Enemies({3});
    SaveRecord& rec = CurrentRecord();
    rec.ItemCounts()[25] = c.crystals;
    rec.ItemCounts()[24] = c.beside;
    rec.SummonOwned()[0] = c.owned ? 1 : 0;
    rec.Member(c.character).sp() = c.sp;
    // The skill table is indexed by spell - 1, so spells are one-based here.
    SkillTable.cost[c.character][c.spell - 1] = c.cost;
    SkillTable.target[c.character][c.spell - 1] = TargetOneEnemy;
    ChosenSpell[0] = c.spell;
    MemberActionTarget[0] = 0;
    ActorTable[0].state = StateSkill;
    // Frame 0 is the frame on which the price is taken.
    ActorTable[0].stateFrame = 0;
    RunMemberSkill(c.character, 0);
    EXPECT_EQ(rec.Member(c.character).sp(), c.spAfter);
    // SkillNoSp is 1 only when the caster could not pay.
    EXPECT_EQ(SkillNoSp, c.fizzles ? 1 : 0);
    // Spell 9 marks summon slot 0, whether it was free or paid for.
    if (c.spell > 8) {
      EXPECT_EQ(rec.SummonOwned()[0], 1);
    }
  }
}

// Silence does not stop the payment: 10 - 7 leaves 3, and the cast still takes the fizzle's 152
// updates.
TEST_F(MemberStateTest, ASilencedCasterPaysAndFizzles) {
  Party({1});
  Enemies({3});
  SkillTable.cost[1][0] = 7;
  SkillTable.target[1][0] = TargetOneEnemy;
  CurrentRecord().Member(1).sp() = 10;
  ActorTable[0].statusCounters[StatusSilence] = 1;
  EXPECT_EQ(PerformSkillFromPlace0(1, 0), 152);  // the fizzle's walk back, ending at 150
  EXPECT_EQ(CurrentRecord().Member(1).sp(), 3);
  ResetAllActors();
  Party({1});
  Enemies({3});
  CurrentRecord().Member(1).sp() = 10;
  // Without silence the same caster takes some other number of updates, so the 152 above comes
  // from the silence.
  EXPECT_NE(PerformSkillFromPlace0(1, 0), 152);
}

// Draws of 50 and 50 give a plain hit with no critical. A member striking herself stays in her
// confused attack, while another member struck is put into the hit state.
TEST_F(MemberStateTest, AConfusedMemberStrikingItselfDoesNotFlinch) {
  struct Case {
    int target;
    int selfState, otherState;
  };
  for (const Case c : {Case{0, StateConfusedAttack, StateIdle}, Case{1, StateConfusedAttack, StateHit}}) {
    SCOPED_TRACE(c.target);
    ResetAllActors();
    Party({0, 1});
    MemberActionTarget[0] = c.target;
    ActorTable[0].state = StateConfusedAttack;
    ActorTable[0].stateFrame = 10;
    ASSERT_TRUE(ArrangeDraws({{99, 50}, {99, 50}}));
    RunMemberConfusedAttack(0, 0);
    // The target loses hp in both cases.
    EXPECT_LT(GetPartyMemberHp(c.target), 500);
    EXPECT_EQ(ActorTable[0].state, c.selfState);
    EXPECT_EQ(ActorTable[1].state, c.otherState);
  }
}

// The first draw decides hit or miss and the second the critical. The heavy weapon adds a bound-9
// draw between them.
TEST_F(MemberStateTest, AConfusedBlowMissesOrCriticalsByItsDraws) {
  struct Case {
    const char* what;
    bool blind;
    int weapon;
    std::initializer_list<WantedDraw> draws;
    int damage;  // before the variation of about 5 % either way
  };
  // Attack 20 on defence 10: (40 - 10) x 2.5 = 75.
  const Case cases[] = {
      {"a miss at 1", false, -1, {{99, 1}}, 0},
      {"a hit at 2", false, -1, {{99, 2}, {99, 2}}, 75},
      {"blind, a miss at 39", true, -1, {{99, 39}}, 0},
      {"blind, a hit at 40", true, -1, {{99, 40}, {99, 2}}, 75},
      {"a critical at 1", false, -1, {{99, 50}, {99, 1}}, 200},
      {"the heavy weapon at 0", false, 211, {{99, 50}, {9, 0}}, 1100},
      {"the heavy weapon at 1", false, 211, {{99, 50}, {9, 1}, {99, 50}}, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({0, 1});
    CurrentRecord().Member(0).weapon() = c.weapon;
    CurrentRecord().Member(1).maxHp() = CurrentRecord().Member(1).hp() = 2000;
    ActorTable[0].statusCounters[StatusBlind] = c.blind ? 1 : 0;
    MemberActionTarget[0] = 1;
    ActorTable[0].state = StateConfusedAttack;
    ActorTable[0].stateFrame = 10;
    ASSERT_TRUE(ArrangeDraws(c.draws));
    RunMemberConfusedAttack(0, 0);
    // Worked example: a damage of 75 gives w = 8, so 71 to 79 is accepted.
    const int w = c.damage / 10 + 1;
    const int dealt = 2000 - GetPartyMemberHp(1);
    // Rows that expect a miss require no damage at all.
    if (c.damage == 0) {
      EXPECT_EQ(dealt, 0);
    } else {
      EXPECT_GE(dealt, c.damage - w / 2);
      EXPECT_LE(dealt, c.damage + w - w / 2);
    }
  }
}

}  // namespace
}  // namespace battletest
