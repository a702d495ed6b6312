// The game loaded in the build folder, where the generated demo archive lies, with its
// saves in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_reset.h"
#include "core/logo.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/demo_archive.h"

// Runs the game's loading in the build folder, where the generated archive lies.
struct DemoArchiveTest : ::testing::Test {
  std::filesystem::path oldCwd;
  std::filesystem::path saves;
  void SetUp() override {
    REQUIRE_DEMO_ARCHIVE();
    // Without its stamp the archive is a player's own, not the one these tests know.
    const std::filesystem::path stamp = std::filesystem::path(VELMORA_BUILD_DIR) / "img.kwb.demo";
    if (VELMORA_DEMO_DATA_BUILT) {
      ASSERT_TRUE(std::filesystem::exists(stamp)) << "the demo archive has no stamp " << stamp;
    }
    if (!std::filesystem::exists(stamp))
      GTEST_SKIP() << "the archive in the build folder is not the demo data";
    oldCwd = std::filesystem::current_path();
    saves = std::filesystem::temp_directory_path() / ("velmora-demodata-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    std::filesystem::current_path(VELMORA_BUILD_DIR);
    ResetGameState();
    std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", saves.c_str());
    BuildSaveFolderPath();
    plat::Options() = plat::RunOptions{};
    plat::Options().headless = true;
    ASSERT_EQ(InitPlatform(), 0);
    // as the start-up leaves them when the player's settings have sound on
    SoundEffectsEnabled = 1;
    BgmEnabled = 1;
    LoadLogoLetters();  // as the logo scene's first frame does, before the rest
    LoadAllResources();
  }
  // A new game in slot 0, on the hub floor, its introduction already seen.
  static void NewGameOnTheHub() {
    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentScene = SceneField;
    CurrentRecord().EventFlags()[5] = 1;
    CurrentFloor = -1;
    LoadFieldBlock(0, 0);
    FieldFrame = 1;
  }
  void TearDown() override {
    if (oldCwd.empty()) return;
    ShutdownPlatform();
    std::filesystem::current_path(oldCwd);
    ResetGameState();
    std::filesystem::remove_all(saves);
  }
};
