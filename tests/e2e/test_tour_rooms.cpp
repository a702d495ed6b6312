// Every picture the interface lays out on a screen of the tour stands in a room (the walk
// itself holds the whole tour to that, beside its texts): here slips are planted on screens
// only the tour reaches, a picture drawn a little off its place, a new one with no room, one
// of no picture table, and a room taken out of the rules, and each is caught by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/resources.h"
#include "drawn_texts.h"
#include "e2e/screen_tour.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "room_checks.h"
#include "size_checks.h"
#include "support/problem_lines.h"

namespace {

// What the stops named by `only` laid out in none of `rooms`, each line with its stop; `slip`
// draws after each stop, as the game would have drawn it wrong.
std::vector<std::string> Homeless(const std::vector<demo::Room>& rooms, const std::string& only,
                                  const std::function<void()>& slip) {
  roomcheck::RoomFinder finder(rooms, roomcheck::KnownPictures());
  std::vector<std::string> out;
  e2e::WalkScreenTour(
      [&](const e2e::TourStop& stop) {
        e2e::StartRecordingFrame();
        stop.draw();
        slip();
        const e2e::DrawnFrame drawn = e2e::StopRecordingFrame();
        for (const std::string& p : finder.Homeless(drawn.images, drawn.texts, drawn.windows))
          out.push_back(stop.what + ": " + p);
      },
      only);
  return out;
}

std::vector<demo::Room> Without(const char* words) {
  std::vector<demo::Room> rooms = demo::Rooms();
  rooms.erase(std::remove_if(
                  rooms.begin(), rooms.end(),
                  [&](const demo::Room& r) { return std::string(r.place).find(words) != std::string::npos; }),
              rooms.end());
  return rooms;
}

// The first frame of the standing motion of an enemy, as the monster book shows it.
int StandingFrameOfEnemy(int type) {
  const AnimMotion* m = FindAnimMotion(ActorKind::Enemy, type, 0);
  return m ? (*m)[0].image : 0;
}

constexpr double HalfTurn = 3.14159265358979323846;

TEST_F(DemoRoomsTest, APictureOutOfEveryRoomOnAToursScreenIsCaught) {
  struct Slip {
    const char* what;
    const char* stop;
    std::function<void()> draw;
    const char* roomTakenOut;  // "" when the rules are whole
    const char* expected;
  };
  const Slip slips[] = {
      {"the boss scene's backdrop drawn a pixel right", "the story event 10, page 0",
       [] { DrawImageRotated(641, 360, 1.0, 0.0, UiImages[14], 1, 0); }, "",
       "the story event 10, page 0: drew img/ui/14.png centred on (641, 360) at 100%, in no room"},
      {"the event picture hung from y -50", "the story event 4, page 0",
       [] { DrawImage(0, -50, UiImages[16], 1); }, "",
       "drew img/ui/16.png top-left at (0, -50) at 100%, in no room"},
      {"the difficulty mark drawn at 0.75", "the camp's options on easy",
       [] { DrawImageRotated(143, 405, 0.75, 0.0, UiImages[11], 1, 0); }, "",
       "the camp's options on easy: drew img/ui/11.png centred on (143, 405) at 75%, in no room"},
      {"the save slots' pointer on a row 190 px down", "the load screen, slot 2",
       [] { DrawImageRotated(55, 385, 1.0, 0.0, UiImages[7], 1, 0); }, "",
       "drew img/ui/07.png centred on (55, 385) at 100%, in no room"},
      {"a logo letter laid a pixel past its neighbour", "the logo scene, letters shown 13",
       [] { DrawImage(375, 320, LoadImageFile("img/cp/ZezozivLogo_02.png", 0), 1); }, "",
       "of no picture table"},
      {"a new picture beside the manual's page", "the camp's manual, page 0",
       [] { DrawImage(1100, 300, UiImages[25], 1); }, "",
       "drew img/ui/25.png top-left at (1100, 300) at 100%, in no room"},
      {"the start wipe's lower half a frame ahead of its room", "the battle's start wipe, frame 0",
       [] { DrawImageRotatedPivot(640, 345, 1, 360, 640, 1, 0.0, UiImages[8], 1, 0); }, "",
       "drew img/ui/08.png centred on (640, 345) at 64000% across, 100% down, in no room"},
      {"the boss battle's mark with its room taken out", "the boss battle's escape gauge", [] {},
       "boss battle's mark", "drew img/ui/11.png top-left at (1080, 105) at 100%, in no room"},
      {"the minimap with its room taken out", "the minimap of floor 3", [] {}, "the minimap, the tile",
       "drew img/map/03.png top-left at"},
      // Pictures drawn as the game transforms them: stretched, turned, mirrored, pivoted.
      {"the difficulty mark stretched 3.2 times down", "the camp's options on easy",
       [] { DrawImageRotatedPivot(143, 405, 16, 16, 0.7, 2.24, 0.0, UiImages[11], 1, 0); }, "",
       "drew img/ui/11.png centred on (143, 405) at 70% across, 224% down, in no room"},
      {"the save slots' pointer turned away", "the load screen, slot 0",
       [] { DrawImageRotated(55, 195, 1.0, HalfTurn, UiImages[7], 1, 0); }, "",
       "drew img/ui/07.png centred on (55, 195) at 100%, turned 180 degrees, in no room"},
      {"the save slots' pointer mirrored", "the load screen, slot 0",
       [] { DrawImageRotated(55, 195, 1.0, 0.0, UiImages[7], 1, 1); }, "",
       "drew img/ui/07.png centred on (55, 195) at 100%, mirrored, in no room"},
      {"the boss scene's backdrop turned about a point beside its centre", "the story event 10, page 0",
       [] { DrawImageRotatedPivot(640, 360, 641, 360, 1.0, 1.0, 0.0, UiImages[14], 1, 0); }, "",
       "drew img/ui/14.png centred on (639, 360) at 100%, in no room"},
      // Figures the interface draws stand on the screen and in their windows.
      {"the monster book's figure half off the screen", "the monster book, enemy 0",
       [] { DrawImageRotated(0, 140, 1.5, 0.0, StandingFrameOfEnemy(0), 1, 0); }, "",
       "drew the figure img/enemy/enemy00_00_00.png centred on (0, 140) at 150%, inked over (-"},
      {"the monster book's figure across its window's edge", "the monster book, enemy 0",
       [] { DrawImageRotated(1030, 300, 1.5, 0.0, StandingFrameOfEnemy(0), 1, 0); }, "",
       "drew the figure img/enemy/enemy00_00_00.png centred on (1030, 300) at 150%"},
      {"the opening's face with its room taken out", "the opening, page 9", [] {}, "opening's face box",
       "drew img/charaface/04.png top-left at (1000, 588) at 100%, in no room"},
  };
  for (const Slip& s : slips) {
    const std::vector<demo::Room> rooms = *s.roomTakenOut ? Without(s.roomTakenOut) : demo::Rooms();
    EXPECT_TRUE(Homeless(demo::Rooms(), s.stop, [] {}).empty())
        << s.what << ": the stop is not clean as it is";
    const std::vector<std::string> caught = Homeless(rooms, s.stop, s.draw);
    EXPECT_TRUE(AnyProblemMentions(caught, s.expected))
        << s.what << ": expected \"" << s.expected << "\" among:\n"
        << Joined(caught);
  }
}

}  // namespace
