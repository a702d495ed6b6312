// Battles on every floor with a pool, driven by a player who presses keys at random: none
// may crash, print a debug line or last past 20,000 frames. VELMORA_BATTLE_SOAK sets the
// battles per floor (two by default; a few hundred for a run by hand).
#include <cstdlib>
#include <random>
#include <string>

#include "battle_fixture.h"

namespace battletest {
namespace {

constexpr int PooledFloors[] = {0, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 20, 21, 22, 23};
constexpr int BattleFrameLimit = 20000;

int BattlesPerFloor() {
  const char* v = std::getenv("VELMORA_BATTLE_SOAK");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 2;
}

// One test per floor, so that the floors run side by side and none comes near the
// suite's time limit under the sanitizers.
struct BattleSoak : BattleFixture, ::testing::WithParamInterface<int> {};

TEST_P(BattleSoak, RandomCommandsNeverCrashOrStick) {
  const int floor = GetParam();
  std::mt19937 rng(20240611u + static_cast<unsigned>(floor));
  const std::vector<std::vector<int>> choices = {
      {},        {},         {KeyZ}, {KeyZ}, {KeyZ},       {KeyUp},      {KeyDown},
      {KeyLeft}, {KeyRight}, {KeyX}, {KeyC}, {KeyA, KeyS}, {KeyZ, KeyA},
  };
  const int perFloor = BattlesPerFloor();
  for (int b = 0; b < perFloor; ++b) {
    const int level = floor >= 20 ? 30 : 6 + 2 * floor;
    PrepareParty({0, 1, 2, 4}, level);
    CurrentRecord().returnFloor() = 1;
    CurrentRecord().waitMode() = b % 2;
    for (int id = 0; id < 16; ++id) CurrentRecord().ItemCounts()[id] = 2;
    StartBattleOn(floor);
    int held = 0;
    std::vector<int> keys;
    auto player = [&]() -> std::vector<int> {
      // Keys are held for a few frames at a time, then changed.
      if (held-- <= 0) {
        keys = choices[rng() % choices.size()];
        held = static_cast<int>(rng() % 6);
      }
      return keys;
    };
    const bool ended =
        RunBattleUntil([] { return CurrentScene != SceneBattle; }, BattleFrameLimit + 2000, player);
    ASSERT_TRUE(ended) << "floor " << floor << " battle " << b << " stuck at result " << BattleResult
                       << ", queue head side " << ActionQueue[0].side << ", frame " << BattleFrame;
    ASSERT_EQ(DebugLineCount(), debugLinesAtStart) << "floor " << floor << ": " << DebugLines();
    ASSERT_EQ(CurrentScene, SceneField);
    // Back on the field for a frame, as the game would be before its next battle.
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPooledFloor, BattleSoak, ::testing::ValuesIn(PooledFloors),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Floor" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace battletest
