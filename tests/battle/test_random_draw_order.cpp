// Routines that draw several random numbers for one spawn draw them in a fixed order
// (x before y, then the rest), whatever order a compiler gives to a call's arguments:
// the positions below are the seed's draws taken in that order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/action_runner.h"
#include "battle/battle_state.h"
#include "battle/member_states.h"
#include "battle/skill_scripts.h"
#include "battle/status_effects.h"
#include "battle_fixture.h"
#include "core/actor.h"
#include "core/save_record.h"
#include "platform/platform.h"

namespace battletest {
namespace {

using DrawOrderTest = BattleUnitFixture;

// The first live effect of `number`, or -1.
int FindEffect(int number) {
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number) return s;
  }
  return -1;
}

TEST_F(DrawOrderTest, SpawnsTakeTheirDrawsInTheWrittenOrder) {
  constexpr std::uint32_t Seed = 20231;
  struct Case {
    std::string what;
    std::vector<int> bounds;  // the draws, in order
    int effect;
    std::function<void()> run;
    // Where the effect must stand, and its param2, from the draws in order.
    std::function<void(const std::vector<int>&, float&, float&, int&)> expect;
  };
  const Case cases[] = {
      {"the offering box's sparkles",
       {1280, 720, 3},
       11,
       [] {
         ChosenItem[0] = 23;
         MemberActionTarget[0] = 0;
         ActorTable[0].stateFrame = 105;
         RunMemberItemUse(GetPartyMember(0), 0);
       },
       [](const std::vector<int>& d, float& x, float& y, int& p2) {
         x = static_cast<float>(d[0]);
         y = static_cast<float>(d[1]);
         p2 = d[2];
       }},
      {"the finisher's bursts",
       {1280, 720},
       5,
       [] {
         MemberActionTarget[0] = 0;
         ActorTable[0].stateFrame = 111;
         RunTechniqueFinisher(0);
       },
       [](const std::vector<int>& d, float& x, float& y, int& p2) {
         x = static_cast<float>(d[0]);
         y = static_cast<float>(d[1]);
         p2 = 0;
       }},
      {"the fleeing enemy's smoke",
       {120, 120},
       27,
       [] {
         RunEnemySkill(36, EnemySkillFrame{62, 0, FirstEnemySlot, 0});
       },
       [](const std::vector<int>& d, float& x, float& y, int& p2) {
         const Actor& e = ActorTable[FirstEnemySlot];
         x = e.centerX + 60 - d[0];
         y = e.centerY + 60 - d[1];
         p2 = 0;
       }},
      {"the poison mark",
       {40, 10},
       15,
       [] {
         ActorTable[0].statusCounters[StatusPoison] = 30;
         UpdateStatusEffects();
       },
       [](const std::vector<int>& d, float& x, float& y, int& p2) {
         const Actor& m = ActorTable[0];
         x = m.centerX - 20 + d[0];
         y = m.boxBottom + d[1];
         p2 = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({0, 1, 2});
    Enemies({3, 4});
    CurrentRecord().ItemCounts()[22] = 5;
    SeedRandom(Seed);
    std::vector<int> draws;
    for (int bound : c.bounds) draws.push_back(RandomUpTo(bound));
    float x = 0, y = 0;
    int p2 = 0;
    c.expect(draws, x, y, p2);

    SeedRandom(Seed);
    c.run();
    const int slot = FindEffect(c.effect);
    ASSERT_GE(slot, 0);
    EXPECT_FLOAT_EQ(ActorTable[slot].centerX, x);
    EXPECT_FLOAT_EQ(ActorTable[slot].centerY, y);
    EXPECT_EQ(ActorTable[slot].param2, p2);
  }
}

}  // namespace
}  // namespace battletest
