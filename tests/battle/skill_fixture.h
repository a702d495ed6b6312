// A member casting one spell in a bare battle: the skill state driven by the actor
// pool's own update, frame by frame, without the command menu or the queue's timing.
#pragma once

#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle_fixture.h"
#include "core/skill_table.h"

namespace battletest {

struct SkillFixture : BattleUnitFixture {
  static constexpr int Cost = 7;
  int debugLinesAtStart = 0;

  void SetUp() override {
    BattleUnitFixture::SetUp();
    debugLinesAtStart = BattleFixture::DebugLineCount();
  }

  // The member at `place` begins casting `spell` at `target`, with SP to spare.
  void Cast(int place, int spell, int target) {
    const int c = GetPartyMember(place);
    ASSERT_GE(c, 0);
    SkillTable.cost[c][spell - 1] = Cost;
    MemberRecord m = CurrentRecord().Member(c);
    m.maxSp() = 100;
    if (m.sp() == 0) m.sp() = 50;
    ChosenSpell[place] = spell;
    MemberActionTarget[place] = target;
    MemberQueued[place] = 1;
    PartyTurnGauges[place] = TurnGaugeFull;
    ClearActionQueue();
    EnqueueAction(SideParty, place, ActionSpell, target);
    ActorTable[place].state = StateSkill;
    ActorTable[place].stateFrame = 0;
  }

  // Frames of the pool's update until the caster leaves the skill state; the result is the
  // frame its script ran last (the end frame), -1 when it never leaves. `each` sees every
  // frame before it runs.
  template <typename F>
  int RunCast(int place, F&& each, int limit = 700) {
    for (int i = 0; i < limit; ++i) {
      const int f = ActorTable[place].stateFrame;
      each(f);
      UpdateActors();
      if (ActorTable[place].state != StateSkill) return f;
    }
    return -1;
  }
  int RunCast(int place, int limit = 700) {
    return RunCast(
        place, [](int) {}, limit);
  }

  int Sp(int place) const { return CurrentRecord().Member(GetPartyMember(place)).sp(); }
  int Hp(int place) const { return CurrentRecord().Member(GetPartyMember(place)).hp(); }
  void SetHp(int place, int hp) { CurrentRecord().Member(GetPartyMember(place)).hp() = hp; }
  int Status(int slot, int status) const { return ActorTable[slot].statusCounters[status]; }

  int NewDebugLines() const { return BattleFixture::DebugLineCount() - debugLinesAtStart; }
};

}  // namespace battletest
