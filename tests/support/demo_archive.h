// The demo archive beside the program. A build that makes it (the default) must have it:
// there a test that plays on it fails when it is missing, where a skip would let a build
// without the data pass the whole game unplayed. Only a build configured without the demo
// data skips those tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#ifndef VELMORA_DEMO_DATA_BUILT
#define VELMORA_DEMO_DATA_BUILT 0
#endif

inline std::filesystem::path DemoArchivePath() {
  return std::filesystem::path(VELMORA_BUILD_DIR) / "img.kwb";
}

// Returns from the calling SetUp or test when the archive is not there.
#define REQUIRE_DEMO_ARCHIVE()                                                                         \
  do {                                                                                                 \
    if (!std::filesystem::exists(DemoArchivePath())) {                                                 \
      if (VELMORA_DEMO_DATA_BUILT)                                                                     \
        GTEST_FAIL() << "no demo archive at " << DemoArchivePath() << ", though this build makes one"; \
      else                                                                                             \
        GTEST_SKIP() << "no demo archive: this build is configured without the demo data";             \
    }                                                                                                  \
  } while (0)
