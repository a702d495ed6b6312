// The road a newcomer takes from a new game to the first boss, played slowly: two
// seconds over each command and one over each target while the battle runs on, the
// nearest way down each time, and either nobody recruited or the first three who can be
// reached. She must keep a fifth of her party's life through every battle before the boss's
// door, as the generator's road rule promises; with three recruits she must beat the boss and
// keep a fifth of the party's life doing so, as the rule's walks of that party all do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "e2e/autopilot.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "platform/run_options.h"
#include "platform/test_seams.h"
#include "support/demo_archive.h"
#include "support/problem_lines.h"

namespace fs = std::filesystem;

namespace {

constexpr int CommandThinking = 120;  // two seconds
constexpr int TargetThinking = 60;    // one
constexpr int BossFloor = 2;
constexpr int BossFlag = 0;  // set once the second floor's boss is beaten
constexpr float DoorDistance = 320;
constexpr int SpareShare = 20;  // per cent of the party's life, the road rule's margin
// Twenty seeds in groups the suite runs side by side, small enough that a group stays well
// inside the per-test timeout in the sanitizer build too.
constexpr unsigned SeedsPerGroup = 2;
constexpr unsigned Groups = 10;

struct Road {
  int recruits;
  unsigned group;
};

void PrintTo(const Road& road, std::ostream* out) {
  *out << road.recruits << " recruits, seeds " << road.group * SeedsPerGroup + 1 << " to "
       << (road.group + 1) * SeedsPerGroup;
}

std::string PartyHp() {
  std::string out;
  int hp = 0, max = 0;
  for (int p = 0; p < PartyPlaces; ++p) {
    const int c = GetPartyMember(p);
    if (c < 0) continue;
    const MemberRecord m = CurrentRecord().Member(c);
    out += std::to_string(c) + ":" + std::to_string(m.hp()) + "/" + std::to_string(m.maxHp()) + " ";
    hp += m.hp();
    max += m.maxHp();
  }
  char share[32];
  std::snprintf(share, sizeof share, "(%d %%)", max > 0 ? 100 * hp / max : 0);
  return out + share;
}

// The party's hit points as a share of its maximum, in per cent.
int PartyShare() {
  int hp = 0, max = 0;
  for (int p = 0; p < PartyPlaces; ++p) {
    const int c = GetPartyMember(p);
    if (c < 0) continue;
    hp += std::max(0, CurrentRecord().Member(c).hp());
    max += CurrentRecord().Member(c).maxHp();
  }
  return max > 0 ? 100 * hp / max : 0;
}

struct RoadTest : ::testing::TestWithParam<Road> {
  fs::path oldCwd, saves;
  void SetUp() override {
    REQUIRE_DEMO_ARCHIVE();
    oldCwd = fs::current_path();
    saves = fs::temp_directory_path() / ("velmora-road-" + std::to_string(::getpid()));
    fs::create_directories(saves);
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
  }
  void TearDown() override {
    if (oldCwd.empty()) return;
    fs::current_path(oldCwd);
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(saves);
  }
};

TEST_P(RoadTest, ANewcomerWhoTakesHerTimeReachesTheFirstBoss) {
  const Road road = GetParam();
  for (unsigned seed = road.group * SeedsPerGroup + 1; seed <= (road.group + 1) * SeedsPerGroup; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::remove_all(saves / "CORVANTH");
    ASSERT_TRUE(autopilot::StartHeadlessProgram(seed));
    int lowest = 100;  // the party's lowest share of its hit points in a battle on the way
    bool toTheDoor = true;
    int battles = 0;
    bool inBattle = false;
    std::string knockedOut;  // where the party fell, if it did
    std::string decided;     // the party's hit points as the last battle was decided
    int decidedShare = 0;
    autopilot::Autopilot pilot([&](const std::vector<int>& keys) {
      plat::SetHeldKeysForTest(keys);
      ASSERT_TRUE(RunOneFrame());
      if (CurrentScene == SceneBattle && !inBattle) ++battles;
      inBattle = CurrentScene == SceneBattle;
      if (toTheDoor && inBattle) lowest = std::min(lowest, PartyShare());
      if (inBattle && BattleFrame == 1) decided.clear();
      if (inBattle && BattleResult != BattleFighting && BattleFrame > 1 && decided.empty()) {
        decided = PartyHp();
        decidedShare = PartyShare();
      }
      if (inBattle && BattleResult == BattleDefeat && knockedOut.empty()) {
        char line[96];
        std::snprintf(line, sizeof line, "knocked out in battle %d, on floor %d, %.0f s into it", battles,
                      CurrentFloor, BattleFrame / 60.0);
        knockedOut = line;
      }
    });
    pilot.SetBattleManner({CommandThinking, true, TargetThinking});
    ASSERT_TRUE(pilot.NewGame()) << pilot.log();
    ASSERT_EQ(CurrentFloor, 0);
    ASSERT_EQ(pilot.RecruitNearest(road.recruits), road.recruits) << pilot.log();

    // Down by the nearest way each time until the boss's floor.
    for (int hop = 0; hop < 4 && CurrentFloor != BossFloor && pilot.defeats() == 0; ++hop)
      pilot.TakeExit(true);
    const bool onTheFloor = CurrentFloor == BossFloor && pilot.defeats() == 0;
    const bool atTheDoor = onTheFloor && pilot.WalkToBossDoor(DoorDistance) && pilot.defeats() == 0;
    toTheDoor = false;
    const std::string stopped =
        !knockedOut.empty() ? knockedOut : "stopped on floor " + std::to_string(CurrentFloor);
    std::printf("seed %2u, %d recruits: %s at frame %d after %d battles, lowest in battle %d %%, HP %s\n",
                seed, road.recruits, atTheDoor ? "at the boss's door" : stopped.c_str(), pilot.frames(),
                battles, lowest, PartyHp().c_str());
    EXPECT_TRUE(atTheDoor) << stopped << "\n" << pilot.log();
    EXPECT_GE(lowest, SpareShare) << "the party fell below a fifth of its life before the boss's door\n"
                                  << pilot.log();
    if (atTheDoor && road.recruits > 0) {
      autopilot::WorldPoint boss;
      for (int tries = 0; tries < 4 && autopilot::Autopilot::BossSymbolAt(boss) && pilot.defeats() == 0;
           ++tries)
        pilot.WalkTo(boss);
      const bool beaten = CurrentRecord().EventFlags()[BossFlag] == 1 && pilot.defeats() == 0;
      const std::string outcome = beaten ? "beaten" : knockedOut.empty() ? "not met" : knockedOut;
      std::printf("seed %2u, %d recruits: the boss %s at frame %d, HP %s as it was decided\n", seed,
                  road.recruits, outcome.c_str(), pilot.frames(), decided.c_str());
      EXPECT_TRUE(beaten) << knockedOut << "\n" << pilot.log();
      if (beaten) {
        EXPECT_GE(decidedShare, SpareShare) << "the boss left the party " << decided;
      }
    }
    EXPECT_EQ(plat::DebugLinesPrinted(), 0) << Joined(plat::DebugOverlayLines());
    ShutdownPlatform();
  }
}

std::vector<Road> Roads() {
  std::vector<Road> out;
  for (const int recruits : {0, 3})
    for (unsigned g = 0; g < Groups; ++g) out.push_back({recruits, g});
  return out;
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, RoadTest, ::testing::ValuesIn(Roads()),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return (info.param.recruits == 0 ? std::string("Alone")
                                                            : std::string("ThreeRecruits")) +
                                  "_Seeds" + std::to_string(info.param.group * SeedsPerGroup + 1) + "To" +
                                  std::to_string((info.param.group + 1) * SeedsPerGroup);
                         });

}  // namespace
