// Every text the game draws stands out from what lies beside its letters: over the whole
// tour of screens, in each of the window colour schemes a player can choose on the camp's
// options page, and with slips planted in the measure's own fixture and in the game's
// colours.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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
  // The stops are read in order, as the frames of a screen: the staff roll's, a stop every
  // half second, bring its results in as a player sees them fade in.
  static std::vector<std::string> Tour(int scheme, const char* only = "") {
    e2e::TextProblemTally tally;
    e2e::ContrastOverFrames frames;
    std::string before;
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          CurrentRecord().windowType() = scheme;
          ApplyWindowColourScheme(-1);
          plat::StartRecordingTextInk();
          stop.draw();
          tally.Add(before, frames.Add(plat::StopRecordingTextInk()));
          before = stop.what;
        },
        only);
    tally.Add(before, frames.Finish());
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

// A word shown over a few frames at the strengths given, on a ground of one colour: held
// where it settles, never while it fades in or out, and held faint where it stays faint.
TEST_F(TextContrastTest, TranslucentTextIsHeldAtTheStrengthItKeeps) {
  struct Case {
    const char* what;
    unsigned ground, ink;
    std::vector<int> strengths;  // frame by frame; at 0 it is not drawn
    bool caught;
  };
  constexpr unsigned Black = 0x000000, White = 0xFFFFFF, Grey = 0x606060, LightGrey = 0x808080;
  const Case cases[] = {
      {"white fading in on black", Black, White, {20, 60, 120, 255, 255}, false},
      {"white fading in to 180 on black and staying", Black, White, {60, 120, 180, 180}, false},
      {"white fading out on black", Black, White, {255, 120, 60, 0}, false},
      {"grey on grey fading in", Grey, LightGrey, {60, 120, 255}, true},
      {"grey on grey left at 254", Grey, LightGrey, {254}, true},
      {"grey on grey left at 254, frame after frame", Grey, LightGrey, {254, 254, 254}, true},
      {"white left at 60 on black", Black, White, {60}, true},
      {"white fading in to 60 on black and staying", Black, White, {20, 40, 60, 60}, true},
  };
  const auto colour = [](unsigned rgb) {
    return MakeColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  };
  for (const Case& c : cases) {
    e2e::ContrastOverFrames frames;
    std::vector<std::string> problems;
    for (const int strength : c.strengths) {
      ClearBackBuffer();
      DrawRect(100, 100, 400, 160, colour(c.ground), 1);
      SelectBlendMode(strength == 255 ? 0 : 1, strength);
      plat::StartRecordingTextInk();
      if (strength > 0)
        DrawTextWithFont(110, 110, "\x8A\x4F\x82\xCC W", colour(c.ink), FontHandles[2], 0);  // "外の W"
      std::vector<plat::TextInk> frame = plat::StopRecordingTextInk();
      SelectBlendMode(0, 255);
      ASSERT_EQ(frame.size(), strength > 0 ? 1u : 0u) << c.what;
      for (const std::string& p : frames.Add(std::move(frame))) problems.push_back(p);
    }
    for (const std::string& p : frames.Finish()) problems.push_back(p);
    EXPECT_EQ(!problems.empty(), c.caught) << c.what << ":\n" << Joined(problems);
  }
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
