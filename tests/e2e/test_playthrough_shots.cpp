// The playthrough's screenshots (VELMORA_PLAYTHROUGH_SHOTS): taken where the screen
// changes and between, named in the play's order, and leaving no trace on the play.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "e2e/autopilot.h"
#include "e2e/in_process_game.h"
#include "e2e/playthrough_shots.h"
#include "field/floor_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

namespace fs = std::filesystem;
using namespace autopilot;

namespace {

struct PlaythroughShotsTest : e2e::InProcessGame {
  struct Outcome {
    int frames = 0;
    int floor = -1;
    float x = 0, y = 0;
    std::vector<std::int32_t> record;
    std::vector<std::uint32_t> screen;
  };

  // A new game through the opening to the hub, the camp menu's item page opened and
  // closed, and a walk to the right; with shots taken when a recorder is given.
  Outcome Play(ShotRecorder* shots) {
    fs::remove_all(appData / "CORVANTH");  // the title opens on "new game" only without saves
    StartGame();
    Autopilot pilot([&](const std::vector<int>& keys) {
      Step(keys);
      if (shots != nullptr) shots->AfterFrame();
    });
    EXPECT_TRUE(pilot.NewGame()) << pilot.log();
    pilot.Press(KeyV);
    pilot.Idle(40);
    pilot.Press(KeyDown);
    pilot.Press(KeyZ);
    pilot.Idle(60);
    pilot.Press(KeyX);
    pilot.Idle(10);
    pilot.Press(KeyX);
    pilot.Idle(30);
    for (int i = 0; i < 200; ++i) pilot.Step({KeyRight});  // into the niche of the way down
    pilot.Idle(20);
    Outcome out;
    out.frames = pilot.frames();
    out.floor = CurrentFloor;
    out.x = ActorTable[0].centerX;
    out.y = ActorTable[0].centerY;
    out.record.assign(CurrentRecord().words.begin(), CurrentRecord().words.end());
    const std::uint32_t* fb = plat::Framebuffer();
    out.screen.assign(fb, fb + plat::ScreenWidth * plat::ScreenHeight);
    ShutdownPlatform();
    return out;
  }
};

TEST_F(PlaythroughShotsTest, ShotsFollowThePlayInOrderAndLeaveItAsItWas) {
  const Outcome plain = Play(nullptr);
  if (HasFatalFailure()) return;
  const fs::path dir = appData / "shots";
  ShotRecorder shots(dir, 3, 300);
  const Outcome shot = Play(&shots);

  // The same play to the frame and the pixel, with the same record.
  EXPECT_EQ(shot.frames, plain.frames);
  EXPECT_EQ(shot.floor, plain.floor);
  EXPECT_EQ(shot.x, plain.x);
  EXPECT_EQ(shot.y, plain.y);
  EXPECT_TRUE(shot.record == plain.record) << "the saved record differs with shots on";
  EXPECT_TRUE(shot.screen == plain.screen) << "the last frame differs with shots on";

  // Named by stage and frame, so that the listing is the play in order; a shot at each
  // change of screen, and between them at the interval.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(static_cast<int>(names.size()), shots.written());
  ASSERT_EQ(shots.failures(), 0);
  int lastFrame = 0;
  auto has = [&](const std::string& part) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return n.find(part) != n.npos; });
  };
  for (const std::string& n : names) {
    ASSERT_EQ(n.rfind("s3-", 0), 0u) << n;
    const int frame = std::stoi(n.substr(3, 7));
    EXPECT_GT(frame, lastFrame) << n;
    EXPECT_LE(frame - lastFrame, 300) << "no shot for longer than the interval before " << n;
    lastFrame = frame;
  }
  for (const char* part : {"-title.png", "-opening.png", "-f00-story.png", "-f00-camp.png",
                           "-f00-camp-items.png", "-f01-field.png"})
    EXPECT_TRUE(has(part)) << "no shot named *" << part << " in " << ::testing::PrintToString(names);
  // Closing the menu goes back to the hub's field, which holds nothing new: no shot of it.
  const auto camp = std::find_if(names.begin(), names.end(),
                                 [](const std::string& n) { return n.find("-camp") != n.npos; });
  EXPECT_TRUE(std::none_of(camp, names.end(), [](const std::string& n) {
    return n.find("-f00-field") != n.npos;
  })) << ::testing::PrintToString(names);
}

TEST(PlaythroughShotNames, SortByStageThenFrameAndTellFloorAndReason) {
  EXPECT_EQ(ShotFileName(3, 12345, 5, "battle"), "s3-0012345-f05-battle.png");
  EXPECT_EQ(ShotFileName(1, 7, -1, "title-tick"), "s1-0000007-title-tick.png");
  EXPECT_LT(ShotFileName(1, 99999, 13, "field"), ShotFileName(1, 100000, 0, "field"));
  EXPECT_LT(ShotFileName(1, 9999999, 13, "field"), ShotFileName(2, 1, -1, "title"));
}

// The interval is read as the game reads its numbers: a value that is no whole number in
// range is refused, never taken in part, wrapped, or taken for the default.
TEST(PlaythroughShotEvery, ReadWholeOrRefused) {
  struct Case {
    const char* text;
    int every;  // 0: refused
  };
  const Case cases[] = {
      {nullptr, 300},
      {"", 300},
      {"1", 1},
      {"45", 45},
      {"0045", 45},
      {"2147483647", 2147483647},
      {"abc", 0},
      {"-5", 0},
      {"0", 0},
      {"1000x", 0},
      {" 60", 0},
      {"60 ", 0},
      {"1e3", 0},
      {"2147483648", 0},
      {"4294967596", 0},            // 2^32 + 300: 300 once wrapped
      {"18446744073709551916", 0},  // 2^64 + 300
  };
  for (const Case& c : cases) {
    const std::string shown = c.text == nullptr ? "unset" : std::string("'") + c.text + "'";
    int every = -1;
    std::string error;
    EXPECT_EQ(ParseShotEverySetting(c.text, every, error), c.every != 0) << shown;
    if (c.every != 0) {
      EXPECT_EQ(every, c.every) << shown;
      EXPECT_EQ(error, "") << shown;
    } else {
      EXPECT_EQ(error,
                "VELMORA_PLAYTHROUGH_SHOT_EVERY needs a whole number from 1 to 2147483647, not " + shown);
    }
  }
}

// A playthrough asked for shots at a bad interval fails at once, saying why, instead of
// playing for minutes with some other interval.
TEST(PlaythroughShotEvery, ABadValueFailsTheTestBeforeItPlays) {
  struct Setting {
    const char* name;
    std::optional<std::string> before;
    explicit Setting(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) before = v;
    }
    ~Setting() {
      if (before)
        ::setenv(name, before->c_str(), 1);
      else
        ::unsetenv(name);
    }
  };
  const Setting shots("VELMORA_PLAYTHROUGH_SHOTS"), every("VELMORA_PLAYTHROUGH_SHOT_EVERY");
  const fs::path dir = fs::temp_directory_path() / ("velmora_shot_every_" + std::to_string(::getpid()));
  ::setenv("VELMORA_PLAYTHROUGH_SHOTS", dir.c_str(), 1);
  ::setenv("VELMORA_PLAYTHROUGH_SHOT_EVERY", "-5", 1);
  EXPECT_FATAL_FAILURE((void)ShotRecorder::FromEnvironment(2),
                       "VELMORA_PLAYTHROUGH_SHOT_EVERY needs a whole number from 1 to 2147483647, not '-5'");
  ::setenv("VELMORA_PLAYTHROUGH_SHOT_EVERY", "45", 1);
  EXPECT_NE(ShotRecorder::FromEnvironment(2), nullptr);
  fs::remove_all(dir);
}

}  // namespace
