// Whole battles on the demo data: won, lost and fled, and the way back to the field.
#include "battle_fixture.h"
#include "field/field_loading.h"

namespace battletest {
namespace {

TEST_F(BattleFixture, AttackingUntilVictoryPaysOutAndReturnsToTheField) {
  PrepareParty({0, 1, 2, 4}, 12);
  SaveRecord& rec = CurrentRecord();
  rec.money() = 100;
  const int expBefore = rec.Member(0).exp();
  StartBattleOn(2);
  bool menuShot = false, hitShot = false, resultShot = false;
  // The player sends AttackerKeys every frame and takes each picture once: the comma expression
  // shoots, then sets the flag, so later frames showing the same moment skip it. The same lambda
  // drives both runs, so the result page can still be caught after the first run stops at the
  // victory.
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
  // Back on the field, the battle's frame counter reads 0 again.
  EXPECT_EQ(BattleFrame, 0);
  EXPECT_GT(rec.money(), 100);
  EXPECT_GT(rec.Member(0).exp(), expBefore);
  // Neither the battle nor the return wrote a debug line.
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

std::vector<int> PagesOnly(int frame) {
  // Z is pressed on every 40th frame, and only once the battle is decided. The party never acts in
  // the fight, yet the result pages are still turned.
  return frame % 40 == 0 && BattleResult != BattleFighting ? std::vector<int>{KeyZ} : std::vector<int>{};
}

TEST_F(BattleFixture, AWeakenedPartyIsWipedOutAndWakesHealedOnItsReturnFloorWithHalfItsMoney) {
  PrepareParty({0}, 1);
  SaveRecord& rec = CurrentRecord();
  MemberRecord leader = rec.Member(0);
  // One hit point, no defence and poison leave the lone member to fall while PagesOnly gives no
  // commands.
  leader.hp() = 1;
  leader.defence() = 0;
  leader.poisoned() = 1;
  rec.money() = 1001;
  rec.returnFloor() = 1;
  const int wipeouts = rec.wipeoutCount();
  StartBattleOn(2);
  ASSERT_TRUE(RunBattleUntil([] { return BattleResult != BattleFighting; }, 6000,
                             [this] { return PagesOnly(frames); }));
  EXPECT_EQ(BattleResult, BattleDefeat);
  EXPECT_EQ(rec.wipeoutCount(), wipeouts + 1);
  EXPECT_EQ(ActorTable[0].state, StateKnockedOut);
  ASSERT_TRUE(
      RunBattleUntil([] { return CurrentScene == SceneField; }, 3000, [this] { return PagesOnly(frames); }));
  // 1001 halved with rounding down leaves 500. Hit points are back to full, the poison is cleared,
  // and the floor is the return floor set above.
  EXPECT_EQ(rec.money(), 500);
  EXPECT_EQ(leader.hp(), leader.maxHp());
  EXPECT_EQ(leader.poisoned(), 0);
  EXPECT_EQ(CurrentFloor, 1);
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
}

TEST_F(BattleFixture, HoldingLAndRFillsTheEscapeGaugeAndTheCameraComesBack) {
  PrepareParty({0, 1}, 20);
  CurrentRecord().money() = 300;
  StartBattleOn(3);
  auto flee = [this]() -> std::vector<int> {
    if (BattleResult == BattleFighting)
      return BattleFrame > 100 ? std::vector<int>{KeyA, KeyS} : std::vector<int>{};
    return PagesOnly(frames);
  };
  ASSERT_TRUE(RunBattleUntil([] { return BattleResult != BattleFighting; }, 4000, flee));
  EXPECT_EQ(BattleResult, BattleEscaped);
  EXPECT_EQ(ActionQueue[0].side, SideFree);
  // After the escape, place 0 moves at 10 along x; once back on the field, the camera stands at
  // (1280, 720).
  EXPECT_FLOAT_EQ(ActorTable[0].velocityX, 10.0f);
  ASSERT_TRUE(RunBattleUntil([] { return CurrentScene == SceneField; }, 3000, flee));
  EXPECT_FLOAT_EQ(CameraX, 1280.0f);
  EXPECT_FLOAT_EQ(CameraY, 720.0f);
  // Fleeing left the money untouched.
  EXPECT_EQ(CurrentRecord().money(), 300);
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
}

TEST_F(BattleFixture, TheFloorElevenTriosPowerUpShowsItsBannerWindowWithoutWords) {
  PrepareParty({0, 1}, 20);
  StartBattleOn(11, 101);
  ASSERT_TRUE(RunBattleUntil([] { return BannerKind == 0 && BannerFrames == 90; }, 1200,
                             [] { return std::vector<int>{}; }));
  Shot("battle_power_up_banner.png");
  // Reads a framebuffer pixel by column and row; the mask drops the top byte so only the colour
  // channels are compared.
  const auto at = [](int x, int y) { return plat::Framebuffer()[y * plat::ScreenWidth + x] & 0xFFFFFFu; };
  const auto fill = static_cast<std::uint32_t>(CurrentRecord().windowFillColour()) & 0xFFFFFFu;
  // Points near both top corners carry the save record's window fill colour.
  EXPECT_EQ(at(30, 40), fill);
  EXPECT_EQ(at(1250, 40), fill);
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
}

TEST_F(BattleFixture, InABossBattleTheEscapeGaugeStaysAtOne) {
  PrepareParty({0, 1}, 20);
  StartBattleOn(4, 3);
  int highest = 0;
  auto flee = [&]() -> std::vector<int> {
    // Holds the highest gauge seen in any frame; holding the keys must never lift it past 1.
    highest = std::max(highest, EscapeGauge);
    return BattleFrame > 100 ? std::vector<int>{KeyA, KeyS} : std::vector<int>{};
  };
  // The run's own result is not checked, because it may stop at frame 900 or at the limit with the
  // battle still going.
  RunBattleUntil([] { return BattleFrame > 900 || BattleResult != BattleFighting; }, 1000, flee);
  EXPECT_EQ(highest, 1);
  EXPECT_NE(BattleResult, BattleEscaped);
  EXPECT_EQ(BattleEnemyTypes[0], 29);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

int NearestSymbol() {
  int best = -1;
  float bestD = 1e12f;
  // Scans the effect slots up to the high-water mark for live effects numbered 33. It keeps the
  // one with the smallest squared distance to place 0, so no square root is needed, and returns -1
  // when there is none.
  for (int s = FirstEffectSlot; s < ActorHighWater; ++s) {
    const Actor& a = ActorTable[s];
    if (a.kind != ActorKind::Effect || a.life <= 0 || a.number != 33) continue;
    const float dx = a.centerX - ActorTable[0].centerX;
    const float dy = a.centerY - ActorTable[0].centerY;
    if (dx * dx + dy * dy < bestD) {
      bestD = dx * dx + dy * dy;
      best = s;
    }
  }
  return best;
}

TEST_F(BattleFixture, WalkingIntoASymbolOnFloor2FightsItsEnemiesAndComesBackWithoutIt) {
  PrepareParty({0, 1, 2, 4}, 12);
  SaveRecord& rec = CurrentRecord();
  rec.money() = 50;
  rec.returnFloor() = 2;
  CurrentFloor = -1;
  CurrentScene = SceneField;
  LoadFieldBlock(2, 0);
  FieldFrame = 1;
  // The assert below needs these two Steps after loading block 2 before CurrentFloor reads 2.
  Step();
  Step();
  ASSERT_EQ(CurrentFloor, 2);
  const int symbol = NearestSymbol();
  ASSERT_GE(symbol, 0) << "floor 2 has no encounter symbol";
  auto activeRecords = [] {
    int n = 0;
    // The loop is bounded by both the object count and the table's capacity, so a count above
    // capacity cannot read past the table.
    for (int i = 0; i < BlockObjectCount && i < BlockObjectCapacity; ++i)
      n += BlockObjectTable[i].active != 0;
    return n;
  };
  const int activeBefore = activeRecords();
  // Toward the nearest symbol, on whichever axis is farther off.
  auto walker = [&]() -> std::vector<int> {
    if (CurrentScene != SceneField) return {};
    // The nearest symbol is looked up again every frame, and one arrow key closes the larger of
    // the two gaps.
    const int s = NearestSymbol();
    if (s < 0) return {};
    const float dx = ActorTable[s].centerX - ActorTable[0].centerX;
    const float dy = ActorTable[s].centerY - ActorTable[0].centerY;
    if (std::abs(dx) > std::abs(dy)) return {dx < 0 ? KeyLeft : KeyRight};
    return {dy < 0 ? KeyUp : KeyDown};
  };
  ASSERT_TRUE(RunBattleUntil([] { return CurrentScene == SceneBattle; }, 3000, walker));
  // Eight battle frames pass with no input before the start-wipe picture is taken.
  ASSERT_TRUE(RunBattleUntil([] { return BattleFrame == 8; }, 200, [] { return std::vector<int>{}; }));
  Shot("battle_start_wipe.png");
  EXPECT_GE(EnemyCount, 1);
  // The enemies met through floor 2's symbol are all of type 2 or below.
  for (int e = 0; e < EnemyCount; ++e) EXPECT_LE(BattleEnemyTypes[e], 2);
  ASSERT_TRUE(
      RunBattleUntil([] { return CurrentScene == SceneField; }, 9000, [this] { return AttackerKeys(); }));
  EXPECT_GT(rec.money(), 50);
  // As on the way in, two Steps on the field come before the floor is checked.
  Step();
  Step();
  EXPECT_EQ(CurrentFloor, 2);
  // The symbol that was touched stays spent.
  EXPECT_EQ(activeRecords(), activeBefore - 1);
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleFixture, TheResultPagesRaiseEachMemberOneLevelPerPageInPlaceOrder) {
  PrepareParty({0, 1}, 12);
  SaveRecord& rec = CurrentRecord();
  // Each member starts one point short of the next-level experience at level 12, so the victory's
  // experience lifts both to 13.
  for (int c : {0, 1}) rec.Member(c).exp() = PlayerDataAtLevel(c, PlayerColNextLevelExp, 12) - 1;
  StartBattleOn(2);
  std::vector<int> stages;
  std::vector<int> levelUpChars;
  bool shot = false;
  auto player = [&] {
    // Records each result stage once, when it changes, and at stage 10 records which character is
    // levelling.
    if (BattleResult == BattleVictory && (stages.empty() || stages.back() != ResultStage)) {
      stages.push_back(ResultStage);
      if (ResultStage == 10) levelUpChars.push_back(LevelUpChar);
    }
    if (!shot && ResultStage == 10 && MessageFrames == 20) shot = (Shot("battle_level_up.png"), true);
    return AttackerKeys();
  };
  ASSERT_TRUE(RunBattleUntil([] { return CurrentScene == SceneField; }, 9000, player));
  // The stages run from 0 to 101, and stage 10 comes once for each member in place order, 0 then
  // 1.
  ASSERT_GE(stages.size(), 4u);
  EXPECT_EQ(stages.front(), 0);
  EXPECT_EQ(stages.back(), 101);
  EXPECT_EQ(levelUpChars, (std::vector<int>{0, 1}));
  EXPECT_EQ(rec.Member(0).level(), 13);
  EXPECT_EQ(rec.Member(1).level(), 13);
  // Member 0 ends with hit points at their maximum.
  EXPECT_EQ(rec.Member(0).hp(), rec.Member(0).maxHp());
  EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace battletest
