// How every test starts the game: program-start state everywhere, and the platform
// without a window, on the virtual clock, with a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include "core/game_reset.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

inline void StartHeadlessGame(std::uint32_t seed = 0) {
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  plat::Options().haveSeed = true;
  plat::Options().seed = seed;
  ASSERT_EQ(InitPlatform(), 0);
}
