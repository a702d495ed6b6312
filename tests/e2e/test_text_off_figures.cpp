// A text keeps off the figures drawn in the same frame: the check, held to what the game
// draws on its own screens with slips planted in the game's tables, and to the few ways a
// figure may share a frame with a text without standing under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actor.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "e2e/drawn_texts.h"
#include "e2e/screen_tour.h"
#include "e2e/text_off_figures.h"
#include "platform/layout_marks.h"
#include "platform/platform.h"
#include "room_checks.h"
#include "scenes/save_slot_screens.h"
#include "support/problem_lines.h"

namespace {

struct TextOffFiguresTest : DemoRoomsTest {
  // The problems of the tour's stops whose names hold `only`.
  std::vector<std::string> Tour(const char* only) {
    e2e::TextProblemTally tally;
    e2e::TextOffFigures figures(roomcheck::KnownPictures());
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          e2e::StartRecordingFrame();
          stop.draw();
          tally.Add(stop.what, figures.Problems(e2e::StopRecordingFrame()));
        },
        only);
    return tally.Lines();
  }
  // Character 1's standing figure, as the slot list and the shop draw it.
  static int StandingFrame() {
    const AnimMotion* motion = FindAnimMotion(ActorKind::Player, 1, 0);
    return motion ? (*motion)[0].image : 0;
  }
};

// The slot list draws each member over her level; the shop's paying-the-difference list
// each member over the comparison of her strength. Both keep clear of the labels; dropping
// the members' standing figures by the height of a label's line (their frames' offset,
// which both screens read) puts their feet on the words, and the check names the text and
// the figure.
TEST_F(TextOffFiguresTest, AFigureDroppedOntoItsLabelIsCaughtOnTheScreensThatLabelIt) {
  const auto slots = [] {
    e2e::TextOffFigures figures(roomcheck::KnownPictures());
    // Every slot saved with a party of four, as the load screen shows a player's saves.
    for (int slot = 0; slot < SaveSlotsUsed; ++slot) {
      SaveSlots[static_cast<std::size_t>(slot)] = CurrentRecord();
      SaveSlots[static_cast<std::size_t>(slot)].inUse() = 1;
      const SaveRowSpan party = SaveSlots[static_cast<std::size_t>(slot)].PartyList();
      for (int place = 0; place < PartyPlaces; ++place) party[place] = (slot + place * 2) % 9;
    }
    e2e::StartRecordingFrame();
    DrawSaveSlotList();
    return figures.Problems(e2e::StopRecordingFrame());
  };
  EXPECT_TRUE(slots().empty()) << Joined(slots());
  EXPECT_TRUE(Tour("paying the difference").empty()) << Joined(Tour("paying the difference"));
  for (int character = 0; character < 9; ++character) {
    AnimMotion* motion = FindAnimMotionForWrite(ActorKind::Player, character, 0);
    ASSERT_NE(motion, nullptr);
    for (AnimFrame& frame : *motion) frame.offsetY += 16;
  }
  const std::vector<std::string> onLevels = slots(), shop = Tour("paying the difference");
  ASSERT_EQ(onLevels.size(), 6u * PartyPlaces) << Joined(onLevels);
  EXPECT_NE(onLevels.front().find("\"LEVEL "), std::string::npos) << onLevels.front();
  EXPECT_NE(onLevels.front().find("img/player/player"), std::string::npos) << onLevels.front();
  EXPECT_FALSE(shop.empty()) << "a member's feet on her comparison went unseen";
}

// The same figure and text, in the ways they may meet: a text on her legs is caught, one
// beside her is not, nor one in a window drawn over her; a window drawn before her hides
// nothing of her, and nor does what is laid over her after her without painting her out:
// a band of a row that paints nothing, a one-pixel frame round the words, a window filled
// translucent. A picture that is no figure (a tile of the interface) may bear words.
TEST_F(TextOffFiguresTest, ATextOnAFiguresInkIsCaughtUnlessWhatIsPaintedOverHerHidesHer) {
  const int figure = StandingFrame();
  ASSERT_GT(figure, 0);
  int width = 0, height = 0;
  GetImageDimensions(figure, &width, &height);
  const int x = 300, y = 200;            // her top-left corner
  const int legs = y + height / 2 + 24;  // her feet stand some 40 px below her middle
  enum class Over { Nothing, Window, Band, Frame, FaintWindow };
  struct Case {
    const char* what;
    bool windowBefore;
    Over after;
    int textX, textY;
    int picture;
    int strength;  // blended at it, or drawn plain at 255
    bool caught;
  };
  const int onLegs = x + width / 2 - 20;
  const std::vector<Case> cases{
      {"a text on her legs", false, Over::Nothing, onLegs, legs, figure, 255, true},
      {"a text on her legs as she fades in", false, Over::Nothing, onLegs, legs, figure, 40, true},
      {"a text where she stands faded out", false, Over::Nothing, onLegs, legs, figure, 0, false},
      {"a text beside her", false, Over::Nothing, x + width + 10, legs, figure, 255, false},
      {"a text in a window drawn over her", false, Over::Window, onLegs, legs, figure, 255, false},
      {"a text in a window drawn under her, on her legs", true, Over::Nothing, onLegs, legs, figure, 255,
       true},
      {"a text in a band marked over her, painting nothing", false, Over::Band, onLegs, legs, figure, 255,
       true},
      {"a text in a one-pixel frame drawn over her", false, Over::Frame, onLegs, legs, figure, 255, true},
      {"a text in a window filled translucent over her", false, Over::FaintWindow, onLegs, legs, figure, 255,
       true},
      {"a text on a picture of the interface", false, Over::Nothing, x + 10, y + 10, UiImages[14], 255,
       false},
  };
  e2e::TextOffFigures check(roomcheck::KnownPictures());
  for (const Case& c : cases) {
    e2e::StartRecordingFrame();
    if (c.windowBefore) DrawWindowBox(x - 40, y - 40, x + width + 40, y + height + 40, 0, 0xFFFFFF, 4);
    SelectBlendMode(c.strength == 255 ? 0 : 1, c.strength);
    DrawImage(x, y, c.picture, 1);
    SelectBlendMode(0, 255);
    const int x1 = x - 40, y1 = legs - 10, x2 = x + width + 40, y2 = legs + 40;
    switch (c.after) {
      case Over::Nothing: break;
      case Over::Window: DrawWindowBox(x1, y1, x2, y2, 0, 0xFFFFFF, 4); break;
      case Over::Band: MarkTextBand(x1, y1, x2, y2); break;
      case Over::Frame: DrawFrameBox(x1, y1, x2, y2, 0xFFFFFF); break;
      case Over::FaintWindow:
        SelectBlendMode(1, 128);
        DrawWindowBox(x1, y1, x2, y2, 0, 0xFFFFFF, 4);
        SelectBlendMode(0, 255);
        break;
    }
    DrawTextWithFont(c.textX, c.textY, "LEVEL 9", 0xFFFFFF, FontHandles[1], 0);
    const std::vector<std::string> problems = check.Problems(e2e::StopRecordingFrame());
    EXPECT_EQ(!problems.empty(), c.caught) << c.what << ":\n" << Joined(problems);
  }
}

}  // namespace
