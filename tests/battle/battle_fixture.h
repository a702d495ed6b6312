// Battles on the demo data, in-process: the program's own start-up and loading, a slot
// set up in memory, the battle handed over as the field's wipe hands it over, and keys
// held through the real input path.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "archive/file_layer.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/report.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/demo_archive.h"
#include "support/headless.h"
#include "support/key_codes.h"

namespace battletest {

namespace fs = std::filesystem;

using namespace testkeys;

struct BattleFixture : ::testing::Test {
  fs::path appData;
  fs::path oldCwd;
  fs::path screens = fs::path(VELMORA_BUILD_DIR) / "test-screens";
  int frames = 0;
  int debugLinesAtStart = 0;

  void SetUp() override {
    REQUIRE_DEMO_ARCHIVE();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    appData = fs::temp_directory_path() /
              ("velmora-battle-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(appData);
    fs::create_directories(appData);
    fs::create_directories(screens);
    oldCwd = fs::current_path();
    ::setenv("XDG_DATA_HOME", appData.c_str(), 1);
    StartGame();
  }

  void TearDown() override {
    if (oldCwd.empty()) return;  // set-up stopped before the game started
    ShutdownPlatform();
    fs::current_path(oldCwd);
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(appData);
  }

  // The program's start-up and its loading, up to the title.
  void StartGame() {
    fs::current_path(VELMORA_BUILD_DIR);
    ResetGameState();
    plat::Options() = plat::RunOptions{};
    plat::Options().headless = true;
    plat::Options().haveSeed = true;
    plat::Options().seed = 11;
    std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", GetLocalAppDataFolder().c_str());
    ConfigureDataArchive();
    BgmEnabled = 1;
    SoundEffectsEnabled = 1;
    ASSERT_EQ(InitPlatform(), 0);
    CreateFonts();
    for (int i = 0; i < 200 && CurrentScene != SceneTitle; ++i) ASSERT_TRUE(RunOneFrame());
    ASSERT_EQ(CurrentScene, SceneTitle);
  }

  // Slot 0 with this party at this level, everyone at full health.
  void PrepareParty(std::initializer_list<int> party, int level) {
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SaveRecord& rec = CurrentRecord();
    rec.inUse() = 1;
    int k = 0;
    for (int c : party) rec.PartyList()[k++] = c;
    for (; k < PartyPlaces; ++k) rec.PartyList()[k] = -1;
    for (int c : party) {
      MemberRecord m = rec.Member(c);
      m.level() = level;
      m.maxHp() = 300 + 40 * level;
      m.hp() = m.maxHp();
      m.attack() = 10 + 3 * level;
      m.defence() = 6 + 2 * level;
      m.speed() = 20 + level;
    }
  }

  // The hand-over that the field's battle-start wipe makes.
  void StartBattleOn(int floor, int bossCode = 0) {
    CurrentFloor = floor;
    BossBattleCode = bossCode;
    ArenaRound = 0;
    SavedCameraX = 1280;
    SavedCameraY = 720;
    BattleFrame = 0;
    FieldFrame = -1;
    CurrentScene = SceneBattle;
    debugLinesAtStart = DebugLineCount();
  }

  static int DebugLineCount() {
    for (const auto& [k, v] : CollectReport())
      if (k == "debug_lines") return std::atoi(v.c_str());
    return 0;
  }

  // The debug lines printed since the battle was handed over, for the failure message.
  static std::string DebugLines() {
    std::string all;
    for (const std::string& line : plat::DebugOverlayLines()) all += line;
    return all;
  }

  void Step(const std::vector<int>& keys = {}) {
    plat::SetHeldKeysForTest(keys);
    ASSERT_TRUE(RunOneFrame());
    ++frames;
  }

  void Shot(const std::string& name) { plat::WriteFramebufferPng((screens / name).string()); }

  static bool HasEffect(int number) {
    for (int s = FirstEffectSlot; s < ActorHighWater; ++s)
      if (ActorTable[s].kind == ActorKind::Effect && ActorTable[s].life > 0 && ActorTable[s].number == number)
        return true;
    return false;
  }

  bool MenuReady() const {
    return BattleResult == BattleFighting && MenuMember >= 0 && MenuWindowState == MenuWindowOpen &&
           MenuSlide == 10 && SpeechActive <= 0;
  }

  // A player who attacks the first enemy offered with every member, and pages through
  // the result screen. Keys are fresh presses: held every other frame.
  std::vector<int> AttackerKeys() const {
    if (frames % 2 == 1) return {};
    if (BattleResult != BattleFighting) return frames % 40 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{};
    if (!MenuReady()) return {};
    if (CommandMenuState == ScreenCross && CommandCursor != 0) return {KeyUp};
    if (CommandMenuState == ScreenCross || CommandMenuState == ScreenEnemyTarget ||
        CommandMenuState == ScreenGroupTarget) {
      return {KeyZ};
    }
    return {KeyX};
  }

  // Runs until `done`, with keys from `player`; false when the limit came first.
  bool RunBattleUntil(const std::function<bool()>& done, int limit,
                      const std::function<std::vector<int>()>& player) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step(player());
      if (HasFatalFailure()) return false;
    }
    return done();
  }
};

// Battles without data files: tables filled in by hand, the pool set up as InitBattle
// leaves it, for the rules that are held against frame numbers and formulas.
struct BattleUnitFixture : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame(5);
    InitSinCosTables();
    ActorCapacity = ActorTableSize;
    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentScene = SceneBattle;
    for (int kind : {ActorKind::Player, ActorKind::Enemy}) {
      for (int number = 0; number < 64; ++number) {
        for (int motion = 0; motion < 16; ++motion) {
          AnimFrame& f = AnimTable[kind][number][motion][0];
          f.boxWidth = 40;
          f.boxHeight = 80;
          f.ticks = 4;
          f.frameCount = 2;
          f.life = 1;
          AnimTable[kind][number][motion][1] = f;
        }
      }
    }
    for (int t = 0; t < 46; ++t) {
      EnemyRecord& r = EnemyTable[t];
      r.life = 10;
      r.attack = 50;
      r.defence = 20;
      r.speed = 40;
      r.exp = 10 + t;
      r.money = 5 + t;
      r.dropItem = -1;
    }
  }

  // Party members at places 0.. with full health, and enemies of these types standing.
  void Party(std::initializer_list<int> chars) {
    SaveRecord& rec = CurrentRecord();
    int p = 0;
    for (int c : chars) {
      rec.PartyList()[p] = c;
      MemberRecord m = rec.Member(c);
      m.level() = 10;
      m.maxHp() = m.hp() = 500;
      m.attack() = 20;
      m.defence() = 10;
      m.weapon() = m.armour() = m.shoes() = -1;
      HomePos[p] = {1080.0f + 25 * p, 205.0f + 77 * p};
      SpawnActor(p, ActorKind::Player, HomePos[p][0], HomePos[p][1], c, 0, 0, 0, 0, 1);
      ActorTable[p].state = StateIdle;
      ++p;
    }
    for (; p < PartyPlaces; ++p) rec.PartyList()[p] = -1;
  }
  void Enemies(std::initializer_list<int> types) {
    EnemyCount = 0;
    for (int t : types) {
      BattleEnemyTypes[EnemyCount] = t;
      SpawnActor(FirstEnemySlot + EnemyCount, ActorKind::Enemy, 300.0f + 50 * EnemyCount, 300, t, 0, 0, 0, 0,
                 1);
      ++EnemyCount;
    }
  }
};

// Plays a spell from party place 0 through the real skill state and returns the frames
// until the member stands idle again, or -1 when it never does within the limit.
inline int PerformSkillFromPlace0(int spell, int target, int limit = 600) {
  ChosenSpell[0] = spell;
  MemberActionTarget[0] = target;
  MemberQueued[0] = 1;
  SetActorState(0, StateSkill);
  for (int i = 0; i < limit; ++i) {
    UpdateActors();
    if (ActorTable[0].state == StateIdle) return i + 1;
  }
  return -1;
}

}  // namespace battletest
