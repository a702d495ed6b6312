// The playthrough's screenshots (VELMORA_PLAYTHROUGH_SHOTS): taken where the screen
// changes and between, named by what they show, listed in the play's order, and leaving
// no trace on the play.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

fs::path OrderList(const fs::path& dir, int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "s%d-order.txt", stage);
  return dir / name;
}

// The shots of a stage as its list gives them, in the play's order: names, and frames.
std::vector<std::string> ListedInOrder(const fs::path& dir, int stage) {
  std::ifstream in(OrderList(dir, stage));
  std::vector<std::string> out;
  int frame = 0;
  for (std::string name; in >> frame >> name;) out.push_back(name);
  return out;
}
std::vector<int> FramesInOrder(const fs::path& dir, int stage) {
  std::ifstream in(OrderList(dir, stage));
  std::vector<int> out;
  int frame = 0;
  for (std::string name; in >> frame >> name;) out.push_back(frame);
  return out;
}

struct PlaythroughShotsTest : e2e::InProcessGame {
  struct Outcome {
    int frames = 0;
    int floor = -1;
    float x = 0, y = 0;
    std::vector<std::int32_t> record;
    std::vector<std::uint32_t> screen;
  };

  // A new game through the opening to the hub, the camp menu's item page opened and
  // closed, and a walk to the right; with shots taken when a recorder is given, and
  // `dawdle` frames more on the title.
  Outcome Play(ShotRecorder* shots, int dawdle = 0) {
    fs::remove_all(appData / "CORVANTH");  // the title opens on "new game" only without saves
    StartGame();
    Autopilot pilot([&](const std::vector<int>& keys) {
      Step(keys);
      if (shots != nullptr) shots->AfterFrame();
    });
    EXPECT_TRUE(pilot.WaitUntil([] { return CurrentScene == SceneTitle; }, 300));
    pilot.Idle(dawdle);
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

  // Listed in the play's order, a shot at each change of screen, and between them at
  // the interval.
  const std::vector<std::string> names = ListedInOrder(dir, 3);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png") files.push_back(e.path().filename().string());
  ASSERT_EQ(static_cast<int>(files.size()), shots.written());
  ASSERT_EQ(static_cast<int>(names.size()), shots.written());
  ASSERT_EQ(shots.failures(), 0);
  for (const std::string& n : names) EXPECT_TRUE(fs::exists(dir / n)) << n << " listed, not written";
  int lastFrame = 0;
  for (const int frame : FramesInOrder(dir, 3)) {
    EXPECT_GT(frame, lastFrame);
    EXPECT_LE(frame - lastFrame, 300) << "no shot for longer than the interval before frame " << frame;
    lastFrame = frame;
  }
  auto has = [&](const std::string& whole) {
    return std::find(names.begin(), names.end(), whole) != names.end();
  };
  for (const char* whole : {"s3-title.png", "s3-opening.png", "s3-opening-2.png", "s3-f00-field-0-story.png",
                            "s3-f00-field-0-camp.png", "s3-f00-field-0-camp-items.png", "s3-f01-field-0.png"})
    EXPECT_TRUE(has(whole)) << "no shot named " << whole << " in " << ::testing::PrintToString(names);
  // Closing the menu goes back to the hub's field, which holds nothing new: no shot of it.
  const auto camp = std::find(names.begin(), names.end(), "s3-f00-field-0-camp.png");
  EXPECT_TRUE(std::none_of(camp, names.end(), [](const std::string& n) {
    return n.rfind("s3-f00-field-0.", 0) == 0 || n.rfind("s3-f00-field-0-2.", 0) == 0;
  })) << ::testing::PrintToString(names);
}

// A play whose course moves (here: a while longer on the title) takes the same shots under
// the same names, so that a change of course still pairs each screen before with after.
TEST_F(PlaythroughShotsTest, ACourseMovedByFramesKeepsTheShotsNames) {
  const fs::path dir = appData / "shots";
  std::vector<std::vector<std::string>> named;
  std::vector<std::vector<int>> frames;
  for (const int dawdle : {0, 37}) {
    ShotRecorder shots(dir, 2, 300);
    Play(&shots, dawdle);
    if (HasFatalFailure()) return;
    named.push_back(ListedInOrder(dir, 2));
    frames.push_back(FramesInOrder(dir, 2));
  }
  ASSERT_GT(named[0].size(), 8u);
  EXPECT_EQ(named[1], named[0]);
  EXPECT_NE(frames[1], frames[0]) << "the course did not move";
}

TEST(PlaythroughShotNames, SayTheStageFloorStretchAndWhatIsShown) {
  struct Case {
    int stage, floor;
    const char* stretch;
    const char* what;
    int count;
    const char* name;
  };
  const Case cases[] = {
      {2, 3, "battle-2", "victory", 1, "s2-f03-battle-2-victory"},
      {2, 3, "battle-2", "battle", 1, "s2-f03-battle-2"},
      {2, 3, "battle-2", "battle-menu", 3, "s2-f03-battle-2-menu-3"},
      {2, 3, "battle-2", "battle-tick", 2, "s2-f03-battle-2-tick-2"},
      {1, 0, "field-0", "camp-items", 1, "s1-f00-field-0-camp-items"},
      {5, 13, "field-4", "field", 2, "s5-f13-field-4-2"},
      {1, -1, "title", "title-tick", 1, "s1-title-tick"},
      {1, -1, "opening", "opening", 4, "s1-opening-4"},
      {6, -1, "ending", "clear-save", 1, "s6-ending-clear-save"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShotName(c.stage, c.floor, c.stretch, c.what, c.count), c.name) << c.name;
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
