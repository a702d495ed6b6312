// The record of what the game asks of its platform (request_record.h): the tour's held to its
// reference, the comparison seen naming a change, the rules seen failing on slips of their
// own, and the full screen the saved settings ask for seen asked at start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "demo_archive_fixture.h"
#include "e2e/in_process_game.h"
#include "e2e/request_record.h"
#include "e2e/screen_tour.h"
#include "platform/platform.h"
#include "platform/request_record.h"
#include "platform/test_seams.h"
#include "scenes/title.h"
#include "support/key_codes.h"
#include "support/problem_lines.h"

namespace fs = std::filesystem;

namespace {

struct RequestRecordTest : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();  // as the start-up makes them before the first screen
    CreateFonts();
  }

  // The tour's stops named by `only`, each from the same state of chance as the net of
  // screens draws them, each heading what it asked.
  static void WalkInto(reqrec::RequestLog& log, const std::string& only = "") {
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          log.Heading(stop.what);
          SeedRandom(21);
          stop.draw();
          log.Cut();
        },
        only);
  }
};

TEST_F(RequestRecordTest, EveryRequestOfTheTourIsAsLastLookedAt) {
  reqrec::RequestLog log("requests-tour", "the tour's requests");
  WalkInto(log);
  for (const std::string& line : log.Finish()) ADD_FAILURE() << line;
}

// A short play on the hub as a player has it: the camp menu opened, a move, a page entered and
// left, the menu closed; then a way down to floor 3. Each frame's facts beside the record.
struct HubPlay {
  explicit HubPlay(const std::string& family = "") : log(family, "the hub's requests") {}
  reqrec::RequestLog log;
  void Frame(std::vector<int> keys = {}) {
    plat::SetHeldKeysForTest(keys);
    log.BeforeFrame();
    ASSERT_TRUE(RunOneFrame());
  }
  void Press(int key) {
    Frame({key});
    for (int i = 0; i < 12; ++i) Frame();
  }
  void Play() {
    using namespace testkeys;
    log.Cut();
    log.Heading("a play on the hub");
    LoadButtonConfig();  // the default keys, as the logo's first frame reads them
    DemoArchiveTest::NewGameOnTheHub();
    for (int i = 0; i < 40; ++i) Frame();
    for (const int key : {KeyV, KeyDown, KeyZ, KeyX, KeyX}) Press(key);
    CurrentFloor = -1;
    LoadFieldBlock(3, 0);  // as the hub's way down does, between two frames
    for (int i = 0; i < 40; ++i) Frame();
  }
};

// The rules hold on the game as it plays, and fail on each slip of their kind planted in
// what it asked: a menu's cancel with the decide cue, a floor with another track.
TEST_F(RequestRecordTest, TheRulesNameACueOrATrackTheMenuOrFloorDoesNotAskFor) {
  HubPlay play;
  play.Play();
  if (HasFatalFailure()) return;
  const std::vector<plat::PlatformRequest> asked = play.log.Requests();
  ASSERT_TRUE(reqrec::BrokenRules(asked, play.log.Frames()).empty())
      << Joined(reqrec::BrokenRules(asked, play.log.Frames())) << "\n"
      << Joined(play.log.Lines());
  struct Slip {
    const char* what;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Slip slips[] = {
      {"the camp menu's cancel with the decide cue", "img/se/se03.mp3", "img/se/se04.mp3",
       "the camp menu: Cancel asked for se04; its answer to that is se03 or se13"},
      {"the camp menu's move with the cancel cue", "img/se/se02.mp3", "img/se/se03.mp3",
       "the camp menu: a move asked for se03; its answer to that is se02"},
      {"the camp menu's close with the open cue", "img/se/se13.mp3", "img/se/se12.mp3",
       "the camp menu: Cancel asked for se12; its answer to that is se03 or se13"},
      {"floor 3 with the hub's track", "img/bgm/03.mp3", "img/bgm/06.mp3",
       "the field on floor 3: the track playing on arrival is bgm 06, not bgm 03, the floor's"},
  };
  for (const Slip& slip : slips) {
    std::vector<plat::PlatformRequest> slipped = asked;
    int planted = 0;
    for (plat::PlatformRequest& r : slipped)
      if (r.sound == slip.from) {
        r.sound = slip.to;
        ++planted;
      }
    ASSERT_GT(planted, 0) << slip.what << ": nothing asked for " << slip.from;
    const std::vector<std::string> caught = reqrec::BrokenRules(slipped, play.log.Frames());
    EXPECT_TRUE(AnyProblemMentions(caught, slip.expected))
        << slip.what << ": expected \"" << slip.expected << "\" among:\n"
        << Joined(caught);
  }
}

// A record compared with the one last looked at names the lines that changed, as they read.
TEST_F(RequestRecordTest, AChangedRequestIsNamedByItsLines) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-requests-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const auto run = [&](const std::string& recordInto, int effectVolume) {
    StopAllBgm();  // each run from silence
    HubPlay play("requests-hub");
    play.log.UseFolders(dir.string(), recordInto);
    CommonData.soundVolume = effectVolume;
    SetSoundEffectVolume(effectVolume);
    play.Play();
    return play.log.Finish();
  };
  ASSERT_TRUE(run(dir.string(), 7).empty());
  const std::vector<std::string> same = run("", 7);
  EXPECT_TRUE(same.empty()) << Joined(same);
  const std::vector<std::string> louder = run("", 50);
  for (const char* expected :
       {"- ", "+ ", "effect img/se/se12.mp3 once, volume 17", "effect img/se/se12.mp3 once, volume 127",
        "scripts/reference-changes", "scripts/record-references"})
    EXPECT_TRUE(AnyProblemMentions(louder, expected)) << "expected \"" << expected << "\" among:\n"
                                                      << Joined(louder);
  fs::remove_all(dir);
}

// The program's own start-up, in-process and headless, for a few frames: the start-up
// question answered, the saved settings read in the logo's first frame.
std::vector<std::string> StartUpRequests() {
  fs::current_path(VELMORA_BUILD_DIR);
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  plat::Options().haveSeed = true;
  plat::Options().frames = 3;
  reqrec::RequestLog log("", "the start-up's requests");
  EXPECT_EQ(WinMain(), 0);
  std::vector<std::string> windows;
  for (const plat::PlatformRequest& r : log.Requests())
    if (r.kind == plat::RequestKind::WindowMode || r.kind == plat::RequestKind::WindowScale)
      windows.push_back(plat::RequestLine(r));
  return windows;
}

struct FullScreenStartTest : e2e::InProcessGame {
  std::unique_ptr<reqrec::RequestLog> log;  // the title's menus, held to their cues
  void Frame(std::vector<int> keys = {}) {
    plat::SetHeldKeysForTest(keys);
    log->BeforeFrame();
    ASSERT_TRUE(RunOneFrame());
  }
  void Tap(int key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Frame({key});
      Frame();
    }
  }
};

// Full screen chosen on the title as a player does, which saves it and ends the game; the
// next start must ask for it before the logo shows, after the window the start-up opens with.
TEST_F(FullScreenStartTest, SavedFullScreenIsAskedForAtTheNextStart) {
  using namespace testkeys;
  const std::vector<std::string> windowed = StartUpRequests();
  EXPECT_EQ(windowed,
            (std::vector<std::string>{"     0  window mode: window", "     0  window size 1280 x 720"}));

  log = std::make_unique<reqrec::RequestLog>("", "the title's requests");
  StartGame();
  for (int i = 0; i < 200 && CurrentScene != SceneTitle; ++i) Frame();
  Frame();
  Frame();
  Tap(KeyZ);  // past the intro, to the menu on LOAD
  ASSERT_EQ(TitleState, TitleMenu);
  Tap(KeyDown);  // OPTIONS
  Tap(KeyZ);
  ASSERT_EQ(TitleState, TitleOptions);
  Tap(KeyDown, 2);  // SCREEN
  Tap(KeyZ);
  ASSERT_EQ(TitleState, TitleScreenMode);
  Tap(KeyZ);  // WINDOW, the mode in use: refused
  ASSERT_EQ(QuitRequest, 0);
  Tap(KeyRight);  // FULL SCREEN
  Tap(KeyZ);
  ASSERT_EQ(QuitRequest, 1);  // the game ends after the frame that chose it
  ShutdownPlatform();
  const std::vector<std::string> broken = log->Broken();
  EXPECT_TRUE(broken.empty()) << Joined(broken);
  log.reset();

  const std::vector<std::string> full = StartUpRequests();
  EXPECT_EQ(full, (std::vector<std::string>{"     0  window mode: window", "     0  window size 1280 x 720",
                                            "     0  window mode: full screen"}));
}

}  // namespace
