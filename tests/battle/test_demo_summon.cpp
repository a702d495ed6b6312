// Character 5's summon coming by itself on the demo data: her plain attack, chosen
// through the command menu, turns into a summon she did not own, which plays to its end.
#include "battle/skill_seam.h"
#include "demo_cast_driver.h"

namespace battletest {
namespace {

constexpr int SleepAll = 13;

TEST_F(DemoCastBattle, ASummonTakesThePlaceOfHerAttackAndSendsTheEnemiesToSleep) {
  StartPlannedBattle({5, 1, 2, 3}, {});
  ASSERT_FALSE(HasFatalFailure());
  for (int s = 0; s < 8; ++s) CurrentRecord().SummonOwned()[s] = 0;
  done.push_back({5, SleepAll, Outcome::EnemyStatus, StatusSleep, false, {{114, -1}}, 0, 310, 0});
  shots = {{5, SleepAll, 170, "summon_sleep_all.png"}};
  const int spBefore = CurrentRecord().Member(5).sp();
  int seed = 0;
  auto player = [&]() -> std::vector<int> {
    if (frames % 2 == 1 || !MenuReady()) return {};
    if (MenuMember != 0 || seed != 0) return {KeyC};
    if (CommandMenuState == ScreenCross) return {CommandCursor == 0 ? KeyZ : KeyUp};
    if (CommandMenuState != ScreenEnemyTarget) return {KeyX};
    // On this floor and at her level the escape and the sleep may come; the seed is the
    // first whose draws, as the confirm makes them, bring the sleep.
    for (int s = 1; s <= 2000 && seed == 0; ++s) {
      SeedRandom(static_cast<std::uint32_t>(s));
      if (RollSummonAppearance() == SleepAll) seed = s;
    }
    if (seed == 0) return {};
    SeedRandom(static_cast<std::uint32_t>(seed));
    lastConfirm = frames;
    return {KeyZ};
  };
  for (int i = 0; i < 3000 && (casts.empty() || casts[0].endFrame < 0); ++i) {
    EnemyTurnGauges.fill(0);
    for (int p = 1; p < BattlePlaces; ++p) PartyTurnGauges[p] = 0;
    Step(player());
    ASSERT_FALSE(HasFatalFailure());
    Watch();
    // Her attack became the summon as it was confirmed.
    if (seed != 0 && casts.empty() && frames > lastConfirm + 4) {
      ASSERT_EQ(ChosenSpell[0], SleepAll);
    }
  }
  ASSERT_NE(seed, 0) << "no seed within 2000 brings the summon";
  ASSERT_EQ(casts.size(), 1u);
  const CastRecord& r = casts[0];
  EXPECT_EQ(r.spell, SleepAll);
  EXPECT_TRUE(r.firstSummon);
  EXPECT_EQ(CurrentRecord().SummonOwned()[SleepAll - 9], 1);
  EXPECT_EQ(CurrentRecord().Member(5).sp(), spBefore);
  for (int p = 0; p < CountPartyMembers(); ++p) EXPECT_EQ(ActorTable[p].alpha, 255) << p;
  EXPECT_EQ(ActorTable[0].state, StateIdle);
  EXPECT_EQ(MemberQueued[0], 0);
  EXPECT_EQ(BattleResult, BattleFighting);
  for (int i = 0; i < 600 && !UnfreedEffects().empty(); ++i) {
    EnemyTurnGauges.fill(0);
    Step();
    Watch();
  }
  EXPECT_EQ(failures, "");
  EXPECT_EQ(UnfreedEffects(), "");
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
}

}  // namespace
}  // namespace battletest
