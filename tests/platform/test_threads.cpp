// The platform's threads: how many draw a frame, and the parked helpers' rounds.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw_queue.h"
#include "platform/parked_threads.h"
#include "platform/run_options.h"

namespace {

// VELMORA_DRAW_THREADS is read whole, as the command line's numbers are, and anything
// but a count from 1 to 16 is refused with a message that names it.
TEST(DrawThreadsSetting, TakesOnlyAWholeNumberFromOneToSixteen) {
  struct Case {
    const char* text;
    int threads;  // 0: unset; -1: refused
  };
  const Case cases[] = {
      {nullptr, 0}, {"", 0},    {"1", 1},    {"4", 4},    {"16", 16},         {"08", 8},
      {"+3", 3},    {"0", -1},  {"17", -1},  {"-1", -1},  {"abc", -1},        {"4x", -1},
      {" 4", -1},   {"4 ", -1}, {"2.5", -1}, {"1e1", -1}, {"4294967298", -1}, {"99999999999999999999999", -1},
  };
  for (const Case& c : cases) {
    const std::string shown = c.text ? c.text : "(unset)";
    int threads = -2;
    std::string error;
    const bool ok = plat::ParseDrawThreadsSetting(c.text, threads, error);
    EXPECT_EQ(ok, c.threads >= 0) << shown;
    if (c.threads >= 0) {
      EXPECT_EQ(threads, c.threads) << shown;
      EXPECT_EQ(error, "") << shown;
    } else {
      EXPECT_EQ(error, "VELMORA_DRAW_THREADS needs a whole number from 1 to 16, not '" + shown + "'");
    }
  }
}

// A window's default is one drawing thread for each core the game may run on (at most
// eight), not for each core of the machine: pinned to one core, it draws on one thread.
TEST(DrawThreadsSetting, AWindowDrawsWithTheCoresTheGameMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  struct Restore {
    cpu_set_t set;
    ~Restore() { sched_setaffinity(0, sizeof set, &set); }
  } restore{all};
  EXPECT_EQ(plat::DefaultDrawThreads(true), 1);
  EXPECT_EQ(plat::DefaultDrawThreads(false), std::min(CPU_COUNT(&all), 8));
  std::vector<int> cores;
  for (int core = 0; core < CPU_SETSIZE; ++core)
    if (CPU_ISSET(core, &all)) cores.push_back(core);
  for (std::size_t count : {1u, 2u}) {
    if (cores.size() < count) continue;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (std::size_t i = 0; i < count; ++i) CPU_SET(cores[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(plat::AllowedCores(), static_cast<int>(count));
    EXPECT_EQ(plat::DefaultDrawThreads(false), static_cast<int>(count));
    EXPECT_EQ(plat::DefaultDrawThreads(true), 1);
  }
}

// A lane that throws ends its round only once every other lane is done with the
// caller's work, which the caller may destroy as soon as the round is over; the first
// exception is then the caller's, and the threads serve the next round as before.
TEST(ParkedThreads, ARoundThatThrowsEndsOnceEveryLaneIsDone) {
  plat::ParkedThreads threads(4);
  ASSERT_EQ(threads.Count(), 4);
  for (int thrower : {0, 2}) {
    std::atomic<int> finished{0};
    std::string caught;
    try {
      threads.Run(4, [&finished, thrower](int lane) {
        if (lane == thrower) throw std::runtime_error("lane " + std::to_string(lane));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished.fetch_add(1);
      });
    } catch (const std::runtime_error& e) {
      caught = e.what();
      EXPECT_EQ(finished.load(), 3) << "lane " << thrower << " threw";
    }
    EXPECT_EQ(caught, "lane " + std::to_string(thrower));
  }
  std::atomic<int> ran{0};
  threads.Run(4, [&ran](int) { ran.fetch_add(1); });
  EXPECT_EQ(ran.load(), 4);
}

}  // namespace
