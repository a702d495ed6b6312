// The clock (real, or virtual in headless runs) and the random numbers.
#include <array>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

std::chrono::steady_clock::time_point g_clockStart = std::chrono::steady_clock::now();

// MT19937 with the 1998 seeding routine (multiplier 69069).
struct Twister {
  std::array<std::uint32_t, 624> mt{};
  int index = 625;
  void Seed(std::uint32_t s) {
    mt[0] = s;
    for (int i = 1; i < 624; ++i) mt[i] = 69069u * mt[i - 1];
    index = 624;
  }
  std::uint32_t Next() {
    if (index >= 624) {
      if (index == 625) Seed(4357u);
      for (int k = 0; k < 624; ++k) {
        std::uint32_t y = (mt[k] & 0x80000000u) | (mt[(k + 1) % 624] & 0x7fffffffu);
        mt[k] = mt[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
      }
      index = 0;
    }
    std::uint32_t y = mt[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }
};
Twister g_twister;

}  // namespace

std::uint32_t WallClockSeed() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  const auto bits = static_cast<std::uint64_t>(ns);
  return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

void RestartClock() { g_clockStart = std::chrono::steady_clock::now(); }
void ResetRandom() { g_twister = Twister{}; }

void SeedRandomAtStart() {
  const RunOptions& options = Options();
  if (options.haveSeed) {
    SeedRandom(options.seed);
    return;
  }
  // The game's clock starts with the program, so it would give one of a few seeds; the
  // wall clock differs from run to run.
  SeedRandom(WallClockSeed());
}

}  // namespace plat

using namespace plat;

int GetMilliseconds() {
  if (Options().headless) {
    // 1000/60 ms a frame, starting at 1 so that the first frame never reads 0.
    return 1 + static_cast<int>((PresentedFrames() * 1000) / 60 % MillisecondClockWrap);
  }
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_clockStart)
          .count();
  return 1 + static_cast<int>(ms % MillisecondClockWrap);
}

int SleepMilliseconds(int ms) {
  if (ms > 0 && !Options().headless) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return 0;
}

// The old seeding routine turns 0 into an all-zero state that yields 0 forever; 0 takes
// the routine's own default seed instead.
void SeedRandom(std::uint32_t seed) { g_twister.Seed(seed != 0 ? seed : 4357u); }

int RandomUpTo(int n) {
  if (n < 0) return 0;
  std::uint64_t r = g_twister.Next();
  return static_cast<int>((r * (static_cast<std::uint64_t>(n) + 1)) >> 32);
}
