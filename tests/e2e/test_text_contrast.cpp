// Every text the game draws stands out from what lies beside its letters: over the whole
// tour of screens, in each of the window colour schemes a player can choose on the camp's
// options page, and with slips planted in the measure's own fixture and in the game's
// colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "demo_archive_fixture.h"
#include "e2e/drawn_texts.h"
#include "e2e/screen_tour.h"
#include "e2e/text_contrast.h"
#include "field/camp_pages.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "platform/text_ink.h"
#include "support/problem_lines.h"

namespace {

constexpr int WindowSchemes = 5;  // the choices of the options page's window colour

struct TextContrastTest : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();
    CreateFonts();
  }
  // The texts of the tour (or of its stops named with `only`) under the floor, drawn in
  // the window colour scheme a player chose.
  static std::vector<std::string> Tour(int scheme, const char* only = "") {
    e2e::TextProblemTally tally;
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          CurrentRecord().windowType() = scheme;
          ApplyWindowColourScheme(-1);
          plat::StartRecordingTextInk();
          stop.draw();
          tally.Add(stop.what, e2e::ContrastProblems(plat::StopRecordingTextInk()));
        },
        only);
    return tally.Lines();
  }
};

// A line drawn on a box of one colour, read back as the check reads the game's.
e2e::InkContrast Measured(unsigned ground, unsigned ink, int font, unsigned edge = 0) {
  ClearBackBuffer();
  DrawRect(100, 100, 400, 160, ground, 1);
  plat::StartRecordingTextInk();
  DrawTextWithFont(110, 110, "\x8A\x4F\x82\xCC W", ink, font, edge);  // "外の W"
  const std::vector<plat::TextInk> inks = plat::StopRecordingTextInk();
  EXPECT_EQ(inks.size(), 1u);
  return inks.empty() ? e2e::InkContrast{} : e2e::MeasureInkContrast(inks[0]);
}

TEST_F(TextContrastTest, TheMeasureTellsLegibleLettersFromGreyOnGrey) {
  const int plain = FontHandles[2], outlined = OutlinedFontHandle(2);
  struct Case {
    const char* what;
    unsigned ground, ink, edge;
    int font;
    bool legible;
  };
  const Case cases[] = {
      {"white on black", 0x000000, 0xFFFFFF, 0, plain, true},
      {"black on the light grey window", 0xBEBEBE, 0x000000, 0, plain, true},
      {"white on the blue window", 0x2850A0, 0xFFFFFF, 0, plain, true},
      {"grey on grey", 0x606060, 0x808080, 0, plain, false},
      {"dark blue on black", 0x000000, 0x000080, 0, plain, false},
      {"white on white, held by a black outline", 0xFFFFFF, 0xFFFFFF, 0x000000, outlined, true},
      {"white on black, lost in a white outline", 0x000000, 0xFFFFFF, 0xFFFFFF, outlined, false},
  };
  for (const Case& c : cases) {
    const e2e::InkContrast m =
        Measured(MakeColor((c.ground >> 16) & 0xFF, (c.ground >> 8) & 0xFF, c.ground & 0xFF),
                 MakeColor((c.ink >> 16) & 0xFF, (c.ink >> 8) & 0xFF, c.ink & 0xFF), c.font,
                 MakeColor((c.edge >> 16) & 0xFF, (c.edge >> 8) & 0xFF, c.edge & 0xFF));
    ASSERT_TRUE(m.measured) << c.what;
    EXPECT_EQ(m.ratio >= e2e::ContrastFloor, c.legible) << c.what << ": contrast " << m.ratio;
  }
}

TEST_F(TextContrastTest, TranslucentTextIsHeldOnlyOnceWhole) {
  ClearBackBuffer();
  SelectBlendMode(1, 60);
  plat::StartRecordingTextInk();
  DrawTextWithFont(110, 110, "W", MakeColor(255, 255, 255), FontHandles[2], 0);
  const std::vector<plat::TextInk> faint = plat::StopRecordingTextInk();
  SelectBlendMode(0, 255);
  ASSERT_EQ(faint.size(), 1u);
  EXPECT_LT(e2e::MeasureInkContrast(faint[0]).ratio, 2.0);
  EXPECT_TRUE(e2e::ContrastProblems(faint).empty());
}

struct EveryScheme : TextContrastTest, ::testing::WithParamInterface<int> {};

TEST_P(EveryScheme, EveryTextOfTheTourStandsOut) {
  const std::vector<std::string> problems = Tour(GetParam());
  EXPECT_TRUE(problems.empty()) << problems.size() << " texts too faint:\n" << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(WindowColours, EveryScheme, ::testing::Range(0, WindowSchemes));

// A scheme whose ink lies close to its fill: every window's words sink into it.
TEST_F(TextContrastTest, ASchemeWithGreyInkOnItsGreyWindowsIsCaught) {
  e2e::TextProblemTally tally;
  e2e::WalkScreenTour(
      [&](const e2e::TourStop& stop) {
        CurrentRecord().windowType() = 1;
        ApplyWindowColourScheme(-1);
        CurrentRecord().windowTextColour() = static_cast<std::int32_t>(MakeColor(150, 150, 150));
        plat::StartRecordingTextInk();
        stop.draw();
        tally.Add(stop.what, e2e::ContrastProblems(plat::StopRecordingTextInk()));
      },
      "the camp menu's page");
  const std::vector<std::string> problems = tally.Lines();
  EXPECT_TRUE(AnyProblemMentions(problems, "letters #969696 on #BEBEBE")) << Joined(problems);
}

}  // namespace
