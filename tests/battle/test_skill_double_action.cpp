// Character 0's double action: the skills that may hand over to the second half flip the
// phase only for a member who has the double action, and keep the gauge only while the
// second half waits in the queue; the punch's own end keeps it by the same rule.
#include "battle/battle_hits.h"
#include "battle/skill_seam.h"
#include "script_scene.h"

namespace battletest {
namespace {

using DoubleActionTest = ScriptScene;

TEST_F(DoubleActionTest, OnlyAMemberWithTheDoubleActionFlipsThePhase) {
  struct Row {
    const char* what;
    int character, spell, frame;
    bool flips;  // with the double action on
  };
  const Row rows[] = {
      {"cure poison", 0, 1, 250, true},  {"sweets", 0, 2, 220, true}, {"light rain", 0, 8, 360, true},
      {"shadow clone", 0, 7, 100, true}, {"slash", 0, 4, 60, true},   {"spear rain", 8, 7, 360, true},
      {"heal", 1, 1, 220, false},        {"claw", 5, 2, 180, false},
  };
  for (const Row& r : rows) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(::testing::Message() << r.what << (on ? " with" : " without") << " the double action");
      Scene({r.character, 1}, {0});
      ActorTable[0].statusCounters[StatusDoubleAction] = on ? 20 : 0;
      DoubleActionPhase = 0;
      SlashStep = 87;  // the slash ends on its 88th step
      CastFrame(r.character, r.spell, r.frame);
      EXPECT_EQ(DoubleActionPhase, on && r.flips ? 1 : 0);
    }
  }
}

// The gauge is kept only while the next entry is the same member's second half at the
// same target.
TEST_F(DoubleActionTest, TheGaugeWaitsOnlyForTheSameActionAtTheSameTarget) {
  struct Row {
    const char* what;
    int side, actor, target;  // of queue entry 1; side -1: none
    bool kept;
  };
  const Row rows[] = {
      {"second half", SideParty, 0, 0, true},       {"nothing queued", -1, 0, 0, false},
      {"another target", SideParty, 0, 1, false},   {"another member", SideParty, 1, 0, false},
      {"an enemy's entry", SideEnemy, 0, 0, false},
  };
  for (const Row& r : rows) {
    for (bool punch : {false, true}) {
      SCOPED_TRACE(::testing::Message() << r.what << (punch ? ", punch" : ", cure"));
      Scene({punch ? 6 : 0, 1}, {0});
      ClearActionQueue();
      EnqueueAction(SideParty, 0, ActionSpell, 0);
      if (r.side >= 0) EnqueueAction(r.side, r.actor, ActionSpell, r.target);
      PartyTurnGauges[0] = 777;
      if (punch) {
        CastFrame(6, 3, 80);
      } else {
        CastFrame(0, 1, 250);
      }
      EXPECT_EQ(ActorTable[0].state, StateIdle);
      EXPECT_EQ(PartyTurnGauges[0], r.kept ? 777 : 0);
    }
  }
}

}  // namespace
}  // namespace battletest
