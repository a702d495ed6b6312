// Whole battles on the demo data: won, lost and fled, and the way back to the field.
#include "battle_fixture.h"

namespace battletest {
namespace {

TEST_F(BattleFixture, AttackingUntilVictoryPaysOutAndReturnsToTheField) {
  PrepareParty({0, 1, 2, 4}, 12);
  SaveRecord& rec = CurrentRecord();
  rec.money() = 100;
  const int expBefore = rec.Member(0).exp();
  StartBattleOn(2);
  bool menuShot = false, hitShot = false, resultShot = false;
  auto player = [&] {
    // Pictures of the moments a player looks at: the menu, a blow with its number, a page.
    if (!menuShot && MenuReady()) menuShot = (Shot("battle_menu.png"), true);
    if (!hitShot && HasEffect(0)) hitShot = (Shot("battle_hit.png"), true);
    if (!resultShot && BattleResult == BattleVictory && ResultFrames > 200 && MessageFrames > 12)
      resultShot = (Shot("battle_result.png"), true);
    return AttackerKeys();
  };
  ASSERT_TRUE(RunBattleUntil([] { return BattleResult != BattleFighting; }, 6000, player));
  EXPECT_EQ(BattleResult, BattleVictory);
  ASSERT_TRUE(RunBattleUntil([] { return CurrentScene == SceneField; }, 3000, player));
  EXPECT_TRUE(menuShot && hitShot && resultShot);
  EXPECT_EQ(BattleFrame, 0);
  EXPECT_GT(rec.money(), 100);
  EXPECT_GT(rec.Member(0).exp(), expBefore);
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart);
}

}  // namespace
}  // namespace battletest
