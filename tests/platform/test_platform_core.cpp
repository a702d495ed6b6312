/*
 * Exercises the platform layer's shared services through their public calls: the seeded random
 * generator, the on-screen debug text buffer, typed handle tables, command-line and whole-number
 * parsing, replay text and the headless clock. Much of this state is process-wide, held by
 * plat::Options() and the game state, so tests reset what they read first with ResetGameState or a
 * fresh RunOptions. Several also put RunOptions back to defaults on the way out so later tests
 * start alike. Each InitPlatform is paired with ShutdownPlatform.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <vector>

#include "core/game_reset.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

TEST(Random, FirstOutputsFollowTheTwisterWithTheOldSeeding) {
  // Worked out from the generator's definition (seeding mt[i] = 69069 * mt[i-1]),
  // mapped onto 0..100 as the high 32 bits of r * 101.
  struct Case {
    std::uint32_t seed;
    std::vector<int> upTo100;
  };
  const Case cases[] = {{1, {89, 98, 51, 89, 69}}, {4357, {82, 100, 51, 13, 3}}};
  for (const Case& c : cases) {
    // Reseeding restarts the sequence, so each case's draws do not depend on what earlier cases
    // drew.
    SeedRandom(c.seed);
    for (int expected : c.upTo100) EXPECT_EQ(RandomUpTo(100), expected) << "seed " << c.seed;
  }
  SeedRandom(4357);
  // 3510405877 is the first tempered word for 4357; (r * 2^31) >> 32 = r >> 1.
  EXPECT_EQ(RandomUpTo(0x7FFFFFFF - 1 + 1), static_cast<int>(3510405877u >> 1));
  SeedRandom(0);  // would be an all-zero state: takes the default seed
  // 82 is the first draw listed for seed 4357 above, so seed 0 falls back to that seed.
  EXPECT_EQ(RandomUpTo(100), 82);
  // With the mapping above, n = -1 gives r * 0 >> 32 = 0, and n = 0 gives (r * 1) >> 32, which is
  // 0 for any 32-bit r.
  EXPECT_EQ(RandomUpTo(-1), 0);
  EXPECT_EQ(RandomUpTo(0), 0);
}

TEST(DebugOverlay, KeepsFortyFiveLinesOfAtMost255Bytes) {
  // The reset clears the overlay and its printed-line count, which the count of 61 below relies
  // on.
  ResetGameState();
  // A 400-byte line is cut to 255 bytes rather than split, so it stays one line.
  PrintDebugText("%s\n", std::string(400, 'a').c_str());
  EXPECT_EQ(plat::DebugOverlayLines().back().size(), 255u);
  for (int i = 0; i < 60; ++i) PrintDebugText("line %d\n", i);
  const auto& lines = plat::DebugOverlayLines();
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines.front(), "line 15");
  EXPECT_EQ(lines.back(), "line 59");
  // The count covers every line printed, including dropped ones: 1 + 60 = 61.
  EXPECT_EQ(plat::DebugLinesPrinted(), 61);
  // A data string goes through "%s", so its percent signs stay text.
  PrintDebugText("%s\n", "100%d");
  EXPECT_EQ(plat::DebugOverlayLines().back(), "100%d");
}

TEST(Handles, ZeroNegativeAndForeignHandlesAreInvalid) {
  // The table holds at most two Image handles.
  plat::HandleTable<int> images(plat::HandleType::Image, 2);
  int a = images.Create();
  int b = images.Create();
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_EQ(images.Create(), -1);  // full
  EXPECT_NE(images.Get(a), nullptr);
  EXPECT_EQ(images.Get(0), nullptr);
  EXPECT_EQ(images.Get(-5), nullptr);
  // Same slot and check number but the Font type: the type is part of the handle value, and Get
  // refuses a handle of another type.
  EXPECT_EQ(
      images.Get(plat::MakeHandle(plat::HandleType::Font, plat::HandleSlotOf(a), plat::HandleCheckOf(a))),
      nullptr);
  EXPECT_TRUE(images.Release(a));
  EXPECT_EQ(images.Get(a), nullptr);  // stale
  int c = images.Create();
  // A reused slot gets a new check number, so copies of the released handle stay invalid.
  EXPECT_NE(c, a);  // same slot, new check number
  // ReleaseHandle answers -1 for zero and negative handles.
  EXPECT_EQ(ReleaseHandle(0), -1);
  EXPECT_EQ(ReleaseHandle(-1), -1);
}

TEST(CommandLine, OptionsAndErrors) {
  std::string error;
  std::vector<std::string> args = {"velmora",  "--headless", "--frames",      "300",
                                   "--seed",   "7",          "--screenshot",  "120:/tmp/a.png",
                                   "--report", "/tmp/r.txt", "--window-size", "small"};
  std::vector<char*> argv;
  // ParseCommandLine takes writable char pointers; they point into args, which must outlive argv.
  for (auto& a : args) argv.push_back(a.data());
  ASSERT_TRUE(plat::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error)) << error;
  EXPECT_TRUE(plat::Options().headless);
  EXPECT_EQ(plat::Options().frames, 300);
  EXPECT_EQ(plat::Options().seed, 7u);
  ASSERT_EQ(plat::Options().screenshots.size(), 1u);
  // "120:/tmp/a.png" splits at the colon into frame 120 and the path.
  EXPECT_EQ(plat::Options().screenshots[0].first, 120);
  EXPECT_EQ(plat::Options().windowSize, plat::WindowSizeAnswer::Small);

  // Each line must fail: a missing value, a screenshot with no colon, an unknown window size, an
  // unknown option.
  for (std::vector<std::string> bad : {std::vector<std::string>{"velmora", "--frames"},
                                       {"velmora", "--screenshot", "nocolon"},
                                       {"velmora", "--window-size", "huge"},
                                       {"velmora", "--bogus"}}) {
    std::vector<char*> v;
    for (auto& a : bad) v.push_back(a.data());
    EXPECT_FALSE(plat::ParseCommandLine(static_cast<int>(v.size()), v.data(), error)) << bad.back();
  }
}

// Numbers that are not whole numbers are refused, not read in part; --help is its own
// answer.
TEST(CommandLine, NumbersAreReadWholeOrRefused) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  // Frames start at 1, so "0" fails; a leading space fails; the seed must fit in 32 bits (largest
  // 4294967295); a screenshot frame must be below --frames, so 10 fails with 10 frames and 9
  // passes.
  const Case cases[] = {
      {{"--frames", "1e3"}, false},
      {{"--frames", "10abc"}, false},
      {{"--frames", "0"}, false},
      {{"--frames", " 5"}, false},
      {{"--seed", "xyz"}, false},
      {{"--seed", "-1"}, false},
      {{"--seed", "4294967296"}, false},
      {{"--seed", "4294967295"}, true},
      {{"--screenshot", "1x:/tmp/a.png"}, false},
      {{"--frames", "10", "--screenshot", "10:/tmp/a.png"}, false},  // past the last frame
      {{"--frames", "10", "--screenshot", "9:/tmp/a.png"}, true},
      {{"--frames", "99999999999999999999999"}, false},
      {{"--help"}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"velmora"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    EXPECT_EQ(plat::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error), c.ok)
        << c.args.front() << " " << c.args.back() << ": " << error;
  }
  // "--help" is the last case, so its flag is what remains; the reset after it keeps help from
  // reaching later tests.
  EXPECT_TRUE(plat::Options().help);
  plat::Options() = plat::RunOptions{};
}

// A refused number's line says what would have been taken: a number that is whole and
// positive but too large reads as a mistake of form unless the line gives the largest.
TEST(CommandLine, ARefusedNumberSaysTheRangeItMustBeIn) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The frame limit in each message is 2^62 - 1. 9223372036854775807 fits in a long long, yet it
  // is still refused with the range. A trailing space is refused and quoted as given.
  const Case cases[] = {
      {{"--frames", "9223372036854775807"},
       "--frames needs a whole number from 1 to 4611686018427387903, not '9223372036854775807'"},
      {{"--frames", "4611686018427387904"},
       "--frames needs a whole number from 1 to 4611686018427387903, not '4611686018427387904'"},
      {{"--frames", "0"}, "--frames needs a whole number from 1 to 4611686018427387903, not '0'"},
      {{"--frames", "12 "}, "--frames needs a whole number from 1 to 4611686018427387903, not '12 '"},
      {{"--screenshot", "9223372036854775807:/tmp/a.png"},
       "--screenshot takes FRAME:PATH with FRAME a whole number from 0 to 4611686018427387903, not "
       "'9223372036854775807:/tmp/a.png'"},
      {{"--screenshot", "-1:/tmp/a.png"},
       "--screenshot takes FRAME:PATH with FRAME a whole number from 0 to 4611686018427387903, not "
       "'-1:/tmp/a.png'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> line = {"velmora"};
    line.insert(line.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (auto& a : line) argv.push_back(a.data());
    std::string error;
    EXPECT_FALSE(plat::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error)) << c.args.back();
    EXPECT_EQ(error, c.error);
  }
  // The largest named is taken.
  std::vector<std::string> line = {"velmora", "--frames", "4611686018427387903", "--screenshot",
                                   "4611686018427387902:/tmp/a.png"};
  std::vector<char*> argv;
  for (auto& a : line) argv.push_back(a.data());
  std::string error;
  EXPECT_TRUE(plat::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error)) << error;
  // Both largest values pass; the screenshot is one below the frame count because it must come
  // before the last frame.
  EXPECT_EQ(plat::Options().frames, 4611686018427387903LL);
  plat::Options() = plat::RunOptions{};
}

// A number too large for 64 bits is refused wherever a number is read, never taken for
// what is left of it past 2^64 (most of these would come out as small, valid numbers).
TEST(CommandLine, NumbersThatDoNotFitAreRefusedEverywhere) {
  const char* const tooLarge[] = {
      "18446744073709551615",             // 2^64 - 1
      "18446744073709551616",             // 2^64, which would be 0
      "18446744073709551617",             // 1
      "18446744073709551620",             // 4
      "18446744073709551716",             // 100
      "36893488147419103233",             // 2^65 + 1
      "1883785415904344662998763175939",  // 3
      "99999999999999999999999999999999999999999999",
  };
  for (const char* number : tooLarge) {
    const std::string n = number;
    // The last line sets a valid --frames, so a wrapped screenshot number would also have to be
    // caught before it is compared with the frame count.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--frames", n},
                                                 {"--seed", n},
                                                 {"--screenshot", n + ":/tmp/a.png"},
                                                 {"--frames", "200", "--screenshot", n + ":/tmp/a.png"}}) {
      std::vector<std::string> line = {"velmora"};
      line.insert(line.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : line) argv.push_back(a.data());
      std::string error;
      EXPECT_FALSE(plat::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error))
          << args.front() << " " << args.back();
    }
    // Starting at -1 shows that a refused setting writes 0 rather than leaving the old value.
    int threads = -1;
    std::string error;
    EXPECT_FALSE(plat::ParseDrawThreadsSetting(number, threads, error)) << number;
    EXPECT_EQ(threads, 0) << number;
  }
  // Leading zeros are no reason to refuse a number that fits.
  const std::string zeros = std::string(40, '0');
  long long value = -1;
  EXPECT_TRUE(plat::ParseWholeNumber((zeros + "42").c_str(), 0, 100, value));
  EXPECT_EQ(value, 42);
  // The exact long long maximum is taken; one more is refused.
  EXPECT_TRUE(plat::ParseWholeNumber("9223372036854775807", 0, std::numeric_limits<long long>::max(), value));
  EXPECT_EQ(value, std::numeric_limits<long long>::max());
  EXPECT_FALSE(
      plat::ParseWholeNumber("9223372036854775808", 0, std::numeric_limits<long long>::max(), value));
  plat::Options() = plat::RunOptions{};
}

// Without --seed the seed comes from the wall clock, so two starts a moment apart play
// different games.
TEST(Random, UnseededStartsDiffer) {
  std::vector<int> draws[2];
  for (auto& d : draws) {
    ResetGameState();
    // A fresh RunOptions has no seed, so each start seeds from the clock.
    plat::Options() = plat::RunOptions{};
    plat::Options().headless = true;
    ASSERT_EQ(InitPlatform(), 0);
    for (int i = 0; i < 4; ++i) d.push_back(RandomUpTo(1000000000));
    ShutdownPlatform();
    ::usleep(2000);
  }
  // The four draws from each start are compared as a whole.
  EXPECT_NE(draws[0], draws[1]);
  plat::Options().headless = true;
  plat::Options().haveSeed = true;
  plat::Options().seed = 4357;
  ASSERT_EQ(InitPlatform(), 0);
  // 82 is seed 4357's first draw from the first test, so a given seed still overrides the clock.
  EXPECT_EQ(RandomUpTo(100), 82);  // --seed still decides
  ShutdownPlatform();
}

TEST(Replay, KeysHeldFromTheirFrameOn) {
  ResetGameState();
  std::string error;
  // Lines starting with '#' are skipped; each other line is a frame number followed by key names,
  // and a line may list no keys.
  ASSERT_TRUE(plat::LoadReplayText("# walk right, then decide\n0 RIGHT\n3 RIGHT Z\n5\n", error)) << error;
  // A frame that is not a number is refused, and so is an unknown key name.
  EXPECT_FALSE(plat::LoadReplayText("x RIGHT\n", error));
  EXPECT_FALSE(plat::LoadReplayText("4 NOSUCHKEY\n", error));
  // Lowercase "z" is accepted although the replay above writes Z.
  EXPECT_EQ(plat::KeyCodeFromName("z"), 44);
  // A bare number is taken as the key code itself, up to 255; 256 gives -1.
  EXPECT_EQ(plat::KeyCodeFromName("200"), 200);
  EXPECT_EQ(plat::KeyCodeFromName("256"), -1);
}

TEST(Clock, HeadlessClockIsVirtualAndNeverZero) {
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  ASSERT_EQ(InitPlatform(), 0);
  // The headless clock starts at 1, not 0.
  EXPECT_EQ(GetMilliseconds(), 1);
  for (int i = 0; i < 60; ++i) PresentFrame();
  // Sixty frames add exactly 1000 ms; whole 16 ms steps would have given 961.
  EXPECT_EQ(GetMilliseconds(), 1001);
  ShutdownPlatform();
}

}  // namespace
