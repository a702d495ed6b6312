// The first fight of a new game, as a newcomer meets it: the hub's wandering monster,
// with the leader alone at level 1, fought by a player who reads the command cross for
// two seconds before every attack while the battle runs on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "e2e/autopilot.h"
#include "e2e/demo_archive_fixture.h"
#include "platform/platform.h"
#include "support/problem_lines.h"
#include "world/effect_numbers.h"

namespace {

constexpr int ThinkingFrames = 120;  // two seconds
// Twenty seeds in all, in groups that the suite runs side by side: a battle of a level-1
// leader lasts some 1300 frames.
constexpr unsigned SeedsPerGroup = 5;

struct FirstFightTest : DemoArchiveTest, ::testing::WithParamInterface<unsigned> {};

TEST_P(FirstFightTest, TheHubsMonsterIsBeatenByTheLeaderAloneWhoTakesHerTime) {
  std::string outcomes;
  for (unsigned seed = GetParam() * SeedsPerGroup + 1; seed <= (GetParam() + 1) * SeedsPerGroup; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRandom(seed);
    SetDefaultButtonConfig();
    NewGameOnTheHub();
    BattleFrame = 0;  // the battle before was left at its decision
    autopilot::Autopilot pilot([](const std::vector<int>& keys) {
      plat::SetHeldKeysForTest(keys);
      ASSERT_TRUE(RunOneFrame());
    });
    pilot.SetBattleManner({ThinkingFrames, true});
    ASSERT_EQ(CountPartyMembers(), 1);
    // The hub's wanderer, brought beside her before its first step: wherever it meets
    // her on the way to the gallery, the battle is the hub's.
    int symbol = -1;
    for (int s = FirstEffectSlot; s < ActorTableSize && symbol < 0; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.number == EffectEncounterSymbol && a.param1 == 0) symbol = s;
    }
    ASSERT_GE(symbol, 0) << "the hub has no wandering monster";
    Actor& wanderer = ActorTable[symbol];
    wanderer.centerX = wanderer.boxLeft = wanderer.boxRight = ActorTable[0].centerX + 150;
    wanderer.centerY = wanderer.boxTop = wanderer.boxBottom = ActorTable[0].centerY;
    for (int i = 0; i < 400 && CurrentScene != SceneBattle; ++i) pilot.Step({testkeys::KeyRight});
    ASSERT_EQ(CurrentScene, SceneBattle);
    ASSERT_EQ(CurrentFloor, 0);

    pilot.FightBattle(6000, true);
    MemberRecord leader = CurrentRecord().Member(0);
    char line[80];
    std::snprintf(line, sizeof line, "seed %2u: %s, %3d of %d HP left, %4d frames\n", seed,
                  pilot.lastBattleResult() == BattleVictory ? "won" : "LOST", leader.hp(), leader.maxHp(),
                  pilot.lastBattleFrames());
    outcomes += line;
    EXPECT_EQ(pilot.lastBattleResult(), BattleVictory) << line;
    EXPECT_GE(3 * leader.hp(), leader.maxHp()) << "less than a third of her HP left: " << line;
  }
  std::printf("%s", outcomes.c_str());
  EXPECT_EQ(plat::DebugLinesPrinted(), 0) << Joined(plat::DebugOverlayLines());
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, FirstFightTest, ::testing::Values(0u, 1u, 2u, 3u));

}  // namespace
