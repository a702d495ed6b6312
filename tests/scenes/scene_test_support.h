// A headless title or opening run without data files: a temporary save folder, and
// frames driven by pressing logical buttons directly.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/game_reset.h"
#include "core/input.h"
#include "core/loading_steps.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/headless.h"

struct SceneTest : ::testing::Test {
  std::filesystem::path appData;

  void SetUp() override {
    StartHeadlessGame();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    appData =
        std::filesystem::temp_directory_path() / ("velmora-scenes-" + std::string(info->test_suite_name()) +
                                                  "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(appData);
    std::filesystem::create_directories(appData);
    std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", appData.string().c_str());
    BuildSaveFolderPath();
    SaveButtonConfig();  // makes the save folder, as the first start does
    InitColours();
    InitCharacterNamesAndStats();
    ActorCapacity = ActorTableSize;
  }

  void TearDown() override {
    ShutdownPlatform();
    std::filesystem::remove_all(appData);
  }

  // One frame of the current scene with these buttons freshly pressed (and no other).
  void Frame(std::initializer_list<LogicalButton> pressed = {}) {
    LogicalButtons.fill(0);
    for (LogicalButton b : pressed) LogicalButtons[b] = 1;
    RunSceneFunction(CurrentScene);
    UpdateScreenFade();
    FrameCounter += 1;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static std::vector<char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static std::string SlotFile(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "SaveData%02d.dat", slot);
    return SaveFilePath(name);
  }

  // A used slot on disk and in memory: a reset slot marked in use, with a recognisable sum
  // of money and the given return floor.
  static void WriteUsedSlot(int slot, int money, int returnFloor) {
    ResetSaveSlot(slot);
    SaveSlots[slot].inUse() = 1;
    SaveSlots[slot].money() = money;
    SaveSlots[slot].returnFloor() = returnFloor;
    ASSERT_TRUE(WriteSaveSlot(slot));
  }
};
