// What the rooms tests read of a screen the game drew: the pictures it knows, where a draw
// put its picture and what it inked, the rooms each draw must stand in and what each must
// keep clear of; and a battle whose party the game has brought home.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "demo_archive_fixture.h"
#include "platform/test_seams.h"
#include "size_checks.h"

// With the game's fonts, so that the texts a pointer stands beside are drawn and measured.
struct DemoRoomsTest : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) CreateFonts();
  }
};

namespace roomcheck {

// What the test knows of every loaded picture: the archive path of each picture the
// interface lays out (a handle of one of the picture tables), and the handles of the
// actors' and effects' frames and the map tiles, which stand where their motion takes
// them. A drawn handle in neither is a picture the interface drew from somewhere new.
struct LoadedPictures {
  std::map<int, std::string> laidOut;
  std::map<int, std::string> frames;
  std::map<int, int> characterOf;  // of the members' frames: whose figure each is
  // Of the actors' and effects' frames (not the tiles): the frame's offset from the point
  // its actor stands on.
  std::map<int, std::pair<int, int>> offsetOf;
};

LoadedPictures KnownPictures();

// The place a recorded draw put its picture at, as the size rules write places.
demo::Placing PlacingOf(const plat::DrawnImage& d);
std::string Describe(const demo::Placing& p);
std::string Describe(const demo::ScreenBox& b);
bool Overlap(const demo::ScreenBox& a, const demo::ScreenBox& b);

// The pixels a recorded draw inked: the picture drawn again alone, as it was put, over
// black and over white. Nothing when it inked none.
std::optional<demo::ScreenBox> InkOf(const plat::DrawnImage& d);

// Where a recorded draw's ink reaches, on the screen or off it: the box of the picture's own
// ink, put as the draw put the picture. Nothing when it has none, or is larger than the
// screen.
std::optional<demo::ScreenBox> ReachOf(const plat::DrawnImage& d);

// The line a recorded text stands on: its width in its font, its font's height.
demo::ScreenBox LineOf(const plat::DrawnText& t);

// What the picture of a room's copy must keep clear of, among what its screen drew, each
// fault a line of `out` that begins with the room's place and `what`.
void CheckKeepClear(const demo::Room& room, const plat::DrawnImage& d, const std::string& path,
                    const std::vector<plat::DrawnImage>& drawn, const LoadedPictures& known,
                    const std::vector<plat::DrawnText>& texts, const std::string& what,
                    std::vector<std::string>& out);

// Whether a picture put at `at` stands where one of the room's copies stands.
bool AtACopy(const demo::Room& room, const demo::Placing& at);

// The point the actor of a frame drawn for it stands on: the frame's point less its
// offset, which turns with the figure. Nothing for a picture that is no actor's frame.
std::optional<std::pair<int, int>> StandPointOf(const plat::DrawnImage& f, const LoadedPictures& known);

// Whether one of the room's patterns answers the picture's path.
bool Answers(const demo::Room& room, const std::string& path);

// Every picture the interface lays out, wherever a screen draws it, stands in a room: one
// whose patterns answer its path and one of whose copies stands where and as large as it
// was drawn. A draw once held is not looked up again, so that frames drawing the same
// screen over and over cost little.
class RoomFinder {
 public:
  RoomFinder(std::vector<demo::Room> rooms, LoadedPictures known);
  // One line per laid-out picture of `drawn` that stands in no room, naming its path and
  // place, and per picture of no picture table. A room whose copies trail a line of text
  // is tried right of its place by each line of `texts` that starts there; a room beside
  // a figure from the point of each figure drawn for an actor. What the game drew for an
  // actor stands where its motion takes it, but only an actor's or effect's frame may be
  // drawn so, and only a number's digits for a pop-up: anything else is a fault, so that
  // the mark hides no picture of the interface. An actor's frame the interface draws (a
  // figure in a menu) stands on the screen and inside the window its point stands in.
  std::vector<std::string> Homeless(const std::vector<plat::DrawnImage>& drawn,
                                    const std::vector<plat::DrawnText>& texts,
                                    const std::vector<plat::DrawnWindowBox>& windows);

 private:
  std::vector<demo::Room> rooms_;
  LoadedPictures known_;
  std::map<std::array<int, 8>, std::string> held_;  // a draw's handle and placing, and its fault
  // A pointer's place and a figure's handle and place, and whether the pointer keeps off it.
  std::map<std::array<int, 8>, bool> clearOf_;
  // A figure's handle, placing and the window it stands in, and its fault.
  std::map<std::array<int, 12>, std::string> figuresHeld_;
  std::string FigureOffItsWindow(const plat::DrawnImage& d, const std::string& path,
                                 const std::vector<plat::DrawnWindowBox>& windows);
  std::string BesideNoFigure(const plat::DrawnImage& d, const std::string& path,
                             const std::vector<plat::DrawnImage>& drawn);
};

// The window box drawn last of those that hold the point (x, y); none when none does.
const plat::DrawnWindowBox* WindowUnder(const std::vector<plat::DrawnWindowBox>& windows, int x, int y);

// The one room whose place holds `words`; the rooms the list of words names, each missing
// one a line of `out`.
const demo::Room* RoomNamed(const std::vector<demo::Room>& rooms, const char* words);
std::vector<const demo::Room*> RoomsOf(const std::vector<demo::Room>& rooms,
                                       const std::vector<const char*>& words, std::vector<std::string>& out);

// What one drawing of a screen put down, held to the screen's rooms: every picture the
// interface laid out must stand in one of them, at one of its copies' places (or `shift`
// right of it), and keep clear of what that room says; and every room must be answered.
void DrawnOutOfRooms(const std::vector<const demo::Room*>& own, const std::string& what, int shift,
                     const std::vector<plat::DrawnImage>& drawn, const std::vector<plat::DrawnText>& texts,
                     const LoadedPictures& known, std::vector<std::string>& out);

// The party of the current record, the places after the members empty.
void SetParty(std::initializer_list<int> members);

// Whether the member at `place` stands still on her home point.
bool StandsAtHome(int place);

// What a member's figure shows: the motion of her animation table, and which way she faces.
using Pose = std::pair<int, int>;

// A battle on the third floor, run until every member has stood still on her home point
// for a second, so that all the run-ins are over, those that pose where the member stands
// included. Those poses, held on the home point during the run-in, go to `runIns` by place.
// False when a member never came home.
bool BattleAtHomeOfItsParty(std::array<std::set<Pose>, BattlePlaces>* runIns = nullptr);

// The command cross of the member at `place`, opened by the game as her gauge fills and
// slid all the way out.
void OpenCommandCrossOf(int place);

}  // namespace roomcheck
