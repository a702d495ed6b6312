// The real game on the demo data with its frames drawn in bands on eight threads, each
// frame starting on the game's thread as in play: from the title through a new game,
// the hub and the first floor with its battles, every frame the band threads drew is
// drawn again by one thread and must match it byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_state.h"
#include "core/main_loop.h"
#include "e2e/autopilot.h"
#include "e2e/in_process_game.h"
#include "platform/draw_queue.h"
#include "platform/test_seams.h"

namespace {

struct BandDrawing : e2e::InProcessGame {
  void TearDown() override {
    plat::SetDrawThreadsForTest(0);
    plat::CompareBandsWithOneThreadForTest(false);
    InProcessGame::TearDown();
  }
};

TEST_F(BandDrawing, APlayDrawnInBandsMatchesOneThreadFrameForFrame) {
  StartGame();
  plat::SetDrawThreadsForTest(8, false);
  plat::CompareBandsWithOneThreadForTest(true);
  int battleFrames = 0;
  autopilot::Autopilot pilot([&](const std::vector<int>& keys) {
    plat::SetHeldKeysForTest(keys);
    ASSERT_TRUE(RunOneFrame());
    battleFrames += CurrentScene == SceneBattle;
  });
  ASSERT_TRUE(pilot.NewGame()) << pilot.log();
  ASSERT_TRUE(pilot.PlayHub()) << pilot.log();
  ASSERT_TRUE(pilot.PlayFloor(1, false)) << pilot.log();
  const plat::BandComparison seen = plat::BandComparisonForTest();
  EXPECT_GT(seen.frames, 1000) << battleFrames;
  EXPECT_GT(battleFrames, 100);
  EXPECT_EQ(seen.differing, 0) << "of " << seen.frames << " frames";
}

}  // namespace
