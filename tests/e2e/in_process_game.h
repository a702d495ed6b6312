// The real program run in-process on the demo data: its own start-up without the
// question, a private save folder, keys held through the real input path, and
// screenshots kept in the build folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "e2e/autopilot.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/demo_archive.h"

namespace e2e {

namespace fs = std::filesystem;

struct InProcessGame : ::testing::Test {
  fs::path appData;
  fs::path oldCwd;
  fs::path screens = fs::path(VELMORA_BUILD_DIR) / "test-screens";

  // A save folder of its own for each test and process: checkouts tested side by side
  // run the same test at the same time.
  void SetUp() override {
    REQUIRE_DEMO_ARCHIVE();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    appData = fs::temp_directory_path() / ("velmora-" + std::string(info->test_suite_name()) + "-" +
                                           info->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(appData);
    fs::create_directories(appData);
    fs::create_directories(screens);
    oldCwd = fs::current_path();
    ::setenv("XDG_DATA_HOME", appData.c_str(), 1);
  }

  void TearDown() override {
    if (oldCwd.empty()) return;  // set-up stopped before the game started
    ShutdownPlatform();
    fs::current_path(oldCwd);
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(appData);
  }

  fs::path SaveDir() const { return appData / "CORVANTH" / "QELDRA_CO" / "SaveData"; }
  fs::path SlotPath(int slot) const {
    char name[32];
    std::snprintf(name, sizeof name, "SaveData%02d.dat", slot);
    return SaveDir() / name;
  }

  // The program's own start-up, without the question (answered "large").
  void StartGame(unsigned seed = 7) { ASSERT_TRUE(autopilot::StartHeadlessProgram(seed)); }

  void Step(std::vector<int> keys = {}) {
    plat::SetHeldKeysForTest(keys);
    ASSERT_TRUE(RunOneFrame());
  }
  // A key pressed for one frame and let go; the scene sees it in the second frame.
  void Press(int key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Step({key});
      Step();
    }
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames, int pressKey = -1) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      if (pressKey >= 0) {
        Press(pressKey);
      } else {
        Step();
      }
    }
    return done();
  }
  void Shot(const char* name) { plat::WriteFramebufferPng((screens / name).string()); }
};

}  // namespace e2e
