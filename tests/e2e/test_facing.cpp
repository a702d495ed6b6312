// Which way things face: every figure the tour and a battle draw looks the way the game's
// mirror flag means, the two sides of a battle look at each other, and every pointer points
// at what it stands beside. Slips planted in the draws (a figure or a pointer drawn
// mirrored the wrong way, a member turned from the enemies) show each rule failing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/actor.h"
#include "core/draw_actors.h"
#include "core/resources.h"
#include "e2e/drawn_texts.h"
#include "e2e/facing.h"
#include "e2e/room_checks.h"
#include "e2e/screen_tour.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/problem_lines.h"

namespace {

struct FacingTest : DemoRoomsTest {
  roomcheck::LoadedPictures known;
  void SetUp() override {
    DemoRoomsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();
    known = roomcheck::KnownPictures();
  }
  // A battle of the party 5, 2, 7, 1 brought home (once a test: the enemies of a later
  // battle may still be running in), the first member's command window open.
  void Home() {
    roomcheck::SetParty({5, 2, 7, 1});
    EXPECT_TRUE(roomcheck::BattleAtHomeOfItsParty()) << "the party never came home";
    roomcheck::OpenCommandCrossOf(0);
  }
  // The figures, then the command window on `screen` and `target`, as the game draws them.
  static e2e::DrawnFrame Battle(int screen, int target = 0) {
    CommandMenuState = screen;
    TargetCursor = target;
    e2e::StartRecordingFrame();
    for (int layer = 0; layer < 8; ++layer) DrawActorsOfLayer(layer);
    DrawCommandMenu();
    return e2e::StopRecordingFrame();
  }
  std::vector<std::string> Problems(const e2e::DrawnFrame& frame) const {
    std::vector<std::string> all = e2e::MirrorMeaningProblems(frame.images, known);
    for (const auto& more : {e2e::BattleFacingProblems(frame.images, known),
                             e2e::PointerProblems(frame.images, frame.texts, frame.windows, known)})
      all.insert(all.end(), more.begin(), more.end());
    return all;
  }
};

TEST_F(FacingTest, EveryPictureOfAFigureShowsWhichWayItLooks) {
  int figures = 0, looking = 0;
  for (const auto& [image, path] : known.frames) {
    if (path.rfind("img/player/", 0) != 0 && path.rfind("img/enemy/", 0) != 0 &&
        path.rfind("img/boss/", 0) != 0)
      continue;
    ++figures;
    const std::optional<e2e::Facing> own = e2e::OwnFacing(image);
    if (!own) continue;
    ++looking;
    EXPECT_EQ(*own, e2e::Facing::Left)
        << path << " looks right as stored; the game mirrors a figure to face right";
  }
  // A member lying knocked out shows no eye, nor does a figure whose arm or hit flash
  // crosses it.
  EXPECT_GT(looking, figures * 3 / 4) << looking << " of " << figures << " figures show which way they look";
}

TEST_F(FacingTest, InABattleTheSidesFaceEachOtherAndThePointersTheirMarks) {
  Home();
  for (const int screen : {ScreenCross, ScreenEnemyTarget})
    for (int target = 0; target < 2; ++target) {
      const e2e::DrawnFrame frame = Battle(screen, target);
      const std::vector<std::string> problems = Problems(frame);
      EXPECT_TRUE(problems.empty()) << "screen " << screen << ", target " << target << ":\n"
                                    << Joined(problems);
    }
}

TEST_F(FacingTest, EveryFigureAndPointerOfTheTourFacesTheWayItMeans) {
  e2e::TextProblemTally tally;
  int pointers = 0;
  e2e::WalkScreenTour([&](const e2e::TourStop& stop) {
    e2e::StartRecordingFrame();
    stop.draw();
    const e2e::DrawnFrame frame = e2e::StopRecordingFrame();
    for (const plat::DrawnImage& d : frame.images)
      pointers += d.image == UiImages[3] || d.image == UiImages[7] || d.image == UiImages[2];
    tally.Add(stop.what, e2e::MirrorMeaningProblems(frame.images, known));
    tally.Add(stop.what, e2e::PointerProblems(frame.images, frame.texts, frame.windows, known));
  });
  EXPECT_GT(pointers, 500) << "the tour draws hardly a pointer: the rule reads nothing";
  const std::vector<std::string> problems = tally.Lines();
  EXPECT_TRUE(problems.empty()) << problems.size() << " faults:\n" << Joined(problems);
}

// The slips a draw can make, each planted in what the game drew: the checks draw every
// figure and pointer again from the record, so a record mirrored the other way is a figure
// or pointer the game drew mirrored.
TEST_F(FacingTest, AMemberTurnedFromTheEnemiesIsCaught) {
  Home();
  ActorTable[1].facing = 1;
  const e2e::DrawnFrame frame = Battle(ScreenCross);
  const std::vector<std::string> problems = e2e::BattleFacingProblems(frame.images, known);
  EXPECT_TRUE(AnyProblemMentions(problems, "looks right, away from the enemies on its left"))
      << Joined(problems);
}

TEST_F(FacingTest, AFigureWhosePictureLooksRightIsCaught) {
  Home();
  e2e::DrawnFrame frame = Battle(ScreenCross);
  // An enemy drawn unmirrored though it faces right: its picture as the generator would
  // have drawn it looking right.
  bool turned = false;
  for (plat::DrawnImage& d : frame.images)
    if (!turned && d.drawnFor == plat::DrawnFor::ActorFrame && known.frames.count(d.image) &&
        known.frames.at(d.image).rfind("img/enemy/", 0) == 0 && d.x > 0 && d.x < plat::ScreenWidth) {
      d.mirrored = !d.mirrored;
      turned = true;
    }
  ASSERT_TRUE(turned) << "no enemy on the screen";
  const std::vector<std::string> problems = e2e::BattleFacingProblems(frame.images, known);
  EXPECT_TRUE(AnyProblemMentions(problems, "looks left, away from the party on its right"))
      << Joined(problems);
}

// A pointer mirrored the wrong way: at a member's panel in the camp it points off the
// screen's edge; at an enemy it points away from her into the empty field.
TEST_F(FacingTest, APointerDrawnTheOtherWayIsCaught) {
  Home();
  std::vector<e2e::DrawnFrame> frames{Battle(ScreenEnemyTarget)};
  e2e::WalkScreenTour(
      [&](const e2e::TourStop& stop) {
        e2e::StartRecordingFrame();
        stop.draw();
        frames.push_back(e2e::StopRecordingFrame());
      },
      "the camp menu's page 1, member 0");
  ASSERT_EQ(frames.size(), 2u);
  for (e2e::DrawnFrame& frame : frames) {
    ASSERT_TRUE(e2e::PointerProblems(frame.images, frame.texts, frame.windows, known).empty());
    int turned = 0;
    for (plat::DrawnImage& d : frame.images)
      if (d.image == UiImages[3] || d.image == UiImages[7]) {
        d.mirrored = !d.mirrored;
        ++turned;
      }
    ASSERT_GT(turned, 0);
    const std::vector<std::string> problems =
        e2e::PointerProblems(frame.images, frame.texts, frame.windows, known);
    EXPECT_TRUE(AnyProblemMentions(problems, "at nothing")) << Joined(problems);
  }
}

}  // namespace
