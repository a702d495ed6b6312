// No text is printed over another: over the whole tour of screens, and held to the ways two
// texts may meet in a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resources.h"
#include "core/window_box.h"
#include "demo_archive_fixture.h"
#include "e2e/drawn_texts.h"
#include "e2e/screen_tour.h"
#include "e2e/text_over_text.h"
#include "platform/layout_marks.h"
#include "platform/platform.h"
#include "support/problem_lines.h"

namespace {

struct TextOverTextTest : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();
    CreateFonts();
  }
  // The problems of the tour's stops whose names hold `only`.
  static std::vector<std::string> Tour(const char* only = "") {
    e2e::TextProblemTally tally;
    e2e::TextOverText check;
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          e2e::StartRecordingFrame();
          stop.draw();
          tally.Add(stop.what, check.Problems(e2e::StopRecordingFrame()));
        },
        only);
    return tally.Lines();
  }
};

TEST_F(TextOverTextTest, NoTextOfTheTourIsPrintedOverAnother) {
  const std::vector<std::string> problems = Tour();
  EXPECT_TRUE(problems.empty()) << problems.size() << " texts printed over others:\n" << Joined(problems);
}

// Two texts in the ways they may meet: one on the other is caught, at any strength either is
// seen at and whether the second is drawn in a band or a frame over the first; lines one
// under the other, or a text on one a window painted out before it was drawn, are not; nor
// is a text drawn at no strength, or one its clip keeps off the other.
TEST_F(TextOverTextTest, ATextOnAnothersLettersIsCaughtUnlessTheyArePaintedOutBetween) {
  const int font = FontHandles[3];
  const char* const first = "EASY";
  const char* const second = "(LEVEL6) (LEVEL6)";
  enum class Between { Nothing, Window, Band, Frame, FaintWindow };
  struct Case {
    const char* what;
    int dx, dy;  // the second text's place from the first's
    Between between;
    int strength;  // of the second, blended at it, or drawn plain at 255
    int clipLeft;  // the second's clip's left edge from the first's place, or 0 for none
    bool caught;
  };
  const std::vector<Case> cases{
      {"a text on another", 20, 4, Between::Nothing, 255, 0, true},
      {"a faint text on another", 20, 4, Between::Nothing, 128, 0, true},
      {"a text on another, in a band marked between", 20, 4, Between::Band, 255, 0, true},
      {"a text on another, in a frame drawn between", 20, 4, Between::Frame, 255, 0, true},
      {"a text on another, in a window filled translucent between", 20, 4, Between::FaintWindow, 255, 0,
       true},
      {"a text on another, in a window painted over it between", 20, 4, Between::Window, 255, 0, false},
      {"a line under another", 0, 50, Between::Nothing, 255, 0, false},
      {"a text after another on its line", 400, 0, Between::Nothing, 255, 0, false},
      {"a text at no strength on another", 20, 4, Between::Nothing, 0, 0, false},
      {"a text clipped off another", 20, 4, Between::Nothing, 255, 100, false},
  };
  e2e::TextOverText check;
  const int x = 100, y = 200;
  for (const Case& c : cases) {
    ClearBackBuffer();
    e2e::StartRecordingFrame();
    DrawTextWithFont(x, y, first, 0xFFFFFF, font, 0);
    const int x1 = x + c.dx - 10, y1 = y + c.dy - 6, x2 = x + c.dx + 200, y2 = y + c.dy + 40;
    switch (c.between) {
      case Between::Nothing: break;
      case Between::Window: DrawWindowBox(x1, y1, x2, y2, 0, 0xFFFFFF, 4); break;
      case Between::Band: MarkTextBand(x1, y1, x2, y2); break;
      case Between::Frame: DrawFrameBox(x1, y1, x2, y2, 0xFFFFFF); break;
      case Between::FaintWindow:
        SelectBlendMode(1, 128);
        DrawWindowBox(x1, y1, x2, y2, 0, 0xFFFFFF, 4);
        break;
    }
    SelectBlendMode(c.strength == 255 ? 0 : 1, c.strength);
    if (c.clipLeft > 0) SetClipRect(x + c.clipLeft, 0, 1280, 720);
    DrawTextWithFont(x + c.dx, y + c.dy, second, 0xFF0505, font, 0);
    ResetClipRect();
    SelectBlendMode(0, 255);
    const std::vector<std::string> problems = check.Problems(e2e::StopRecordingFrame());
    EXPECT_EQ(!problems.empty(), c.caught) << c.what << ":\n" << Joined(problems);
    if (c.caught && !problems.empty()) {
      EXPECT_NE(problems[0].find("EASY\" at (100, 200)"), std::string::npos) << problems[0];
      EXPECT_NE(problems[0].find("\"(LEVEL6) (LEVEL6)\""), std::string::npos) << problems[0];
    }
  }
}

}  // namespace
