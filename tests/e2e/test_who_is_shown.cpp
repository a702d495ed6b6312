// Who is shown: over the whole tour and a battle brought home, each screen drawn for two
// parties that share nobody and keep no character order; a face, name or figure of a
// member must follow her place from one party to the other. Slips planted in the pictures
// (faces filed under each other's numbers) and in the records show the rule failing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/draw_actors.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "e2e/drawn_texts.h"
#include "e2e/room_checks.h"
#include "e2e/screen_tour.h"
#include "e2e/who_is_shown.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/problem_lines.h"

namespace {

// Neither in character order, and no character in both.
constexpr e2e::Party One{5, 2, 7, 1};
constexpr e2e::Party Other{3, 8, 0, 6};

// What one stop showed, and the party in play once it was drawn (a stop may set its own).
struct Seen {
  std::string what;
  e2e::Party party;
  std::vector<e2e::ShownCharacter> shown;
};
using Shows = std::vector<Seen>;

e2e::Party PartyInPlay() {
  e2e::Party party{};
  for (int p = 0; p < 4; ++p) party[static_cast<std::size_t>(p)] = CurrentRecord().PartyList()[p];
  return party;
}

struct WhoIsShownTest : DemoRoomsTest {
  roomcheck::LoadedPictures known;
  void SetUp() override {
    DemoRoomsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();
    known = roomcheck::KnownPictures();
  }
  // Every slot's record and the one in play hold `party`, so that the slot lists show it too.
  static void HoldParty(const e2e::Party& party) {
    for (int slot = 0; slot < SaveSlotsUsed; ++slot) {
      SaveRecord& rec = SaveSlots[static_cast<std::size_t>(slot)];
      rec.inUse() = 1;
      for (int p = 0; p < 4; ++p) rec.PartyList()[p] = party[static_cast<std::size_t>(p)];
    }
  }
  Shows TourShows(const e2e::Party& party, const char* only = "") const {
    Shows shows;
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          HoldParty(party);
          e2e::StartRecordingFrame();
          stop.draw();
          const e2e::DrawnFrame frame = e2e::StopRecordingFrame();
          shows.push_back({stop.what, PartyInPlay(), e2e::CharactersShown(frame.images, frame.texts, known)});
        },
        only);
    return shows;
  }
  static std::vector<std::string> Compared(const Shows& one, const Shows& other) {
    e2e::TextProblemTally tally;
    for (std::size_t i = 0; i < one.size() && i < other.size(); ++i)
      tally.Add(one[i].what,
                e2e::WhoIsShownProblems(one[i].shown, one[i].party, other[i].shown, other[i].party));
    return tally.Lines();
  }
  // A battle of `party` brought home, the first member's command cross open: the figures,
  // the party's window and the command window as the game draws them.
  std::vector<e2e::ShownCharacter> BattleShows(const e2e::Party& party) const {
    HoldParty(party);
    roomcheck::SetParty({party[0], party[1], party[2], party[3]});
    EXPECT_TRUE(roomcheck::BattleAtHomeOfItsParty()) << "the party never came home";
    roomcheck::OpenCommandCrossOf(0);
    e2e::StartRecordingFrame();
    for (int layer = 0; layer < 8; ++layer) DrawActorsOfLayer(layer);
    DrawPartyWindow();
    DrawCommandMenu();
    const e2e::DrawnFrame frame = e2e::StopRecordingFrame();
    return e2e::CharactersShown(frame.images, frame.texts, known);
  }
};

TEST_F(WhoIsShownTest, EveryMemberShownOnTheTourIsTheOneInHerPlace) {
  const Shows one = TourShows(One), other = TourShows(Other);
  ASSERT_EQ(one.size(), other.size());
  int showing = 0;
  for (const Seen& seen : one) showing += !seen.shown.empty();
  EXPECT_GT(showing, 100) << "the tour shows hardly anyone: the rule reads nothing";
  const std::vector<std::string> problems = Compared(one, other);
  EXPECT_TRUE(problems.empty()) << problems.size() << " showings:\n" << Joined(problems);
}

TEST_F(WhoIsShownTest, EveryMemberInABattleIsTheOneInHerPlace) {
  const std::vector<e2e::ShownCharacter> one = BattleShows(One);
  const std::vector<e2e::ShownCharacter> other = BattleShows(Other);
  int figures = 0, names = 0;
  for (const e2e::ShownCharacter& s : one) {
    figures += s.what == e2e::Shown::Figure;
    names += s.what == e2e::Shown::Name;
  }
  EXPECT_EQ(figures, 4);
  EXPECT_EQ(names, 4);
  const std::vector<std::string> problems = e2e::WhoIsShownProblems(one, One, other, Other);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Two characters' faces filed under each other's numbers: every screen showing a face shows
// the other one.
TEST_F(WhoIsShownTest, FacesFiledUnderEachOthersNumbersAreCaught) {
  std::swap(FaceImages[5], FaceImages[2]);
  const std::vector<std::string> problems =
      Compared(TourShows(One, "the camp menu's page"), TourShows(Other, "the camp menu's page"));
  std::swap(FaceImages[5], FaceImages[2]);
  EXPECT_TRUE(AnyProblemMentions(problems,
                                 "the face of character 2 (place 1), then the face of character 3 (place 0)"))
      << Joined(problems);
}

// A battle whose members' figures were drawn from the wrong numbers (one member's table
// standing for another's) shows figures out of their places.
TEST_F(WhoIsShownTest, AFigureDrawnFromAnothersTableIsCaught) {
  const std::vector<e2e::ShownCharacter> one = BattleShows(One);
  std::swap(AnimTable[1][8], AnimTable[1][0]);
  const std::vector<e2e::ShownCharacter> other = BattleShows(Other);
  std::swap(AnimTable[1][8], AnimTable[1][0]);
  const std::vector<std::string> problems = e2e::WhoIsShownProblems(one, One, other, Other);
  EXPECT_TRUE(AnyProblemMentions(
      problems, "the figure of character 2 (place 1), then the figure of character 0 (place 2)"))
      << Joined(problems);
}

}  // namespace
