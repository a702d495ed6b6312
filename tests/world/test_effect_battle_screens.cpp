// One show of each effect family in a real battle on the demo data: each must put its
// pictures on the screen where the battle shows it. VELMORA_EFFECT_PNG names a folder to
// keep the frames in, for looking at them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/file_layer.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/block_tables.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "world/effect_numbers.h"

namespace {

namespace fs = std::filesystem;

struct EffectBattleScreens : ::testing::Test {
  fs::path appData;
  fs::path oldCwd;

  void SetUp() override {
    if (!fs::exists(fs::path(VELMORA_BUILD_DIR) / "img.kwb")) GTEST_SKIP() << "no demo archive";
    appData = fs::temp_directory_path() / ("velmora-effect-screens-" + std::to_string(::getpid()));
    fs::create_directories(appData);
    oldCwd = fs::current_path();
    ::setenv("XDG_DATA_HOME", appData.c_str(), 1);
    fs::current_path(VELMORA_BUILD_DIR);
    ResetGameState();
    plat::Options() = plat::RunOptions{};
    plat::Options().headless = true;
    plat::Options().haveSeed = true;
    plat::Options().seed = 3;
    std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", GetLocalAppDataFolder().c_str());
    ConfigureDataArchive();
    ASSERT_EQ(InitPlatform(), 0);
    CreateFonts();
    for (int i = 0; i < 200 && CurrentScene != SceneTitle; ++i) ASSERT_TRUE(RunOneFrame());
    ASSERT_EQ(CurrentScene, SceneTitle);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    ShutdownPlatform();
    fs::current_path(oldCwd);
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(appData);
  }

  // A party of three on floor 2, handed over as the field's wipe hands a battle over,
  // then frozen so that nothing but the effect moves.
  void StartBattle() {
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SaveRecord& rec = CurrentRecord();
    rec.inUse() = 1;
    for (int p = 0; p < PartyPlaces; ++p) rec.PartyList()[p] = p < 3 ? p : -1;
    for (int c = 0; c < 3; ++c) {
      MemberRecord m = rec.Member(c);
      m.level() = 10;
      m.maxHp() = 500;
      m.hp() = 500;
    }
    CurrentFloor = 2;
    BossBattleCode = 0;
    ArenaRound = 0;
    SavedCameraX = 1280;
    SavedCameraY = 720;
    BattleFrame = 0;
    FieldFrame = -1;
    CurrentScene = SceneBattle;
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(RunOneFrame());
    ASSERT_EQ(CurrentScene, SceneBattle);
    for (int s = 0; s < FirstEffectSlot; ++s) ActorTable[s].frozen = 1;
  }

  static std::vector<std::uint32_t> Screen() {
    const std::uint32_t* fb = plat::Framebuffer();
    return {fb, fb + plat::ScreenWidth * plat::ScreenHeight};
  }
};

struct Show {
  const char* family;
  int number, mode, param2, param3;
  int on;      // -1 the middle of the view, else the actor slot it is spawned on
  int frames;  // shown at the end of this frame
};

TEST_F(EffectBattleScreens, OneShowOfEachFamilyDrawsItsPictures) {
  const Show shows[] = {
      {"hit_feedback", EffectGuardCrash, 0, 0, 0, FirstEnemySlot, 6},
      {"spell_emitters", EffectHeal, 0, 1, 0, 0, 8},
      {"particles", EffectSmoke, 0, 0, 0, FirstEnemySlot, 6},
      {"status_marks", EffectPowerUpAura, 0, 0, 1, 1, 30},
      {"projectiles", EffectFallingSword, 0, 120, 2, -1, 14},
      {"party_specials", EffectCurtainFans, 0, 0, 0, -1, 32},
      {"enemy_attacks", EffectPoisonShots, 0, 0, 0, FirstEnemySlot, 14},
      {"summon_entrances", EffectSeventhSummon, 0, 0, 0, -1, 90},
      {"encounter_symbols", EffectEncounterSymbol, 1, 0, 0, FirstEnemySlot, 8},
  };
  const char* keep = std::getenv("VELMORA_EFFECT_PNG");
  for (const Show& s : shows) {
    SCOPED_TRACE(s.family);
    StartBattle();
    const std::vector<std::uint32_t> before = Screen();
    float x = CameraX + 640, y = CameraY + 200;
    if (s.on >= 0) {
      x = ActorTable[s.on].centerX;
      y = ActorTable[s.on].centerY;
    }
    ASSERT_GE(
        SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, s.number, 0, s.mode, s.param2, s.param3, 0),
        FirstEffectSlot);
    for (int f = 0; f < s.frames; ++f) ASSERT_TRUE(RunOneFrame());
    const std::vector<std::uint32_t> after = Screen();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += (after[i] & 0xFFFFFF) != (before[i] & 0xFFFFFF);
    // The battle's own gauges and cursor change a few hundred pixels meanwhile.
    EXPECT_GT(changed, 1000) << "the show left the screen as it was";
    if (keep) {
      EXPECT_TRUE(plat::WriteFramebufferPng((fs::path(keep) / (std::string(s.family) + ".png")).string()));
    }
  }
}

}  // namespace
