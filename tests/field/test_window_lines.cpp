// The story events' and the recruits' lines stay inside the windows they are drawn in, at
// the game's font, as the talk lines do: a line longer than its window would be cut at the
// frame at every new game.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/save_record.h"
#include "core/trophy.h"
#include "field/field_dialogue_texts.h"
#include "field/field_recruit.h"
#include "field/hub_fixture.h"
#include "support/window_lines.h"

namespace fieldtest {
namespace {

using windowlines::Joined;
using windowlines::LinesOutside;
using windowlines::Place;

// The story events draw their lines in the message window, but the hot spring's bath
// (event 7, pages 5 to 12) lowers the window to leave the picture free.
constexpr Place StoryWindow{"story window", 40, 470, 1240, 690, 60, 490, 50, 4};
constexpr Place BathWindow{"hot spring bath window", 40, 570, 1240, 690, 60, 590, 50, 4};
// The recruit talk draws in the same message window, but its question page in one a line
// high, with the answers below it.
constexpr Place RecruitWindow{"recruit window", 40, 470, 1240, 690, 60, 490, 50, 4};
constexpr Place RecruitQuestionWindow{"recruit question window", 40, 470, 1240, 545, 60, 490, 50, 4};

const Place& StoryPlace(int event, int page) {
  return event == 7 && page >= 5 && page <= 12 ? BathWindow : StoryWindow;
}

std::vector<std::string> Lines(const DialoguePageLines& page) {
  std::vector<std::string> lines;
  for (const DialogueLine& line : page) lines.emplace_back(line.data());
  return lines;
}

std::string PageName(const char* what, int number, int page) {
  return std::string(what) + " " + std::to_string(number) + " page " + std::to_string(page);
}

// Every page a story event shows, each in its window.
std::vector<std::string> StoryLinesOutside() {
  std::vector<std::string> out;
  for (int event = 0; event < StoryScripts; ++event)
    for (int page = 0; !PageEnds(StoryPage(event, page)); ++page) {
      const auto more = LinesOutside(StoryPlace(event, page), PageName("event", event, page),
                                     Lines(*StoryPage(event, page)));
      out.insert(out.end(), more.begin(), more.end());
    }
  return out;
}

// Every page a character's recruit talk shows: its pitch and its question, and the pages
// the last recruit opens on before she will join (past her eight, in the rows after).
std::vector<std::string> RecruitLinesOutside() {
  std::vector<std::pair<int, int>> shown;
  for (int c = 0; c < PlayableCharacters; ++c) {
    shown.emplace_back(c, 0);
    shown.emplace_back(c, RecruitQuestionPage);
  }
  SaveRecord& record = CurrentRecord();
  const auto cleared = record.cleared();
  const auto trophies = TrophyData;
  TrophyData.fill(0);
  for (const int clear : {0, 1}) {
    record.cleared() = clear;
    shown.emplace_back(LastRecruit, FirstRecruitPage(LastRecruit));
  }
  record.cleared() = cleared;
  TrophyData = trophies;

  std::vector<std::string> out;
  for (const auto& [c, page] : shown) {
    const DialoguePageLines* lines = RecruitPage(c, page);
    if (lines == nullptr) continue;
    const Place& at = page == RecruitQuestionPage ? RecruitQuestionWindow : RecruitWindow;
    const auto more = LinesOutside(at, PageName("character", c, page), Lines(*lines));
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

struct WindowLines : HubFixture {
  void SetUp() override {
    HubFixture::SetUp();
    CreateFonts();
  }
};

TEST_F(WindowLines, EveryStoryAndRecruitLineFitsItsWindow) {
  ASSERT_GT(GetStringWidth("あ", FontHandles[4]), 0);
  ASSERT_FALSE(PageEnds(StoryPage(7, 12)));  // the bath's window is in use
  EXPECT_TRUE(StoryLinesOutside().empty()) << Joined(StoryLinesOutside());
  EXPECT_TRUE(RecruitLinesOutside().empty()) << Joined(RecruitLinesOutside());
}

// A line made longer than its window, or a line added where the window has no room for
// it, is reported where it is drawn.
TEST_F(WindowLines, ALineThatLeavesItsWindowIsReported) {
  ASSERT_GT(GetStringWidth("あ", FontHandles[4]), 0);
  const std::string sentence = "みんなを助けて、ここから出るんだ。";
  const std::string tooLong = sentence + sentence + sentence;  // 51 characters at 32 px
  struct Case {
    const char* what;
    DialoguePageLines* page;
    int line;
    std::string text;
    std::vector<std::string> (*measure)();
    const char* reported;
  };
  const Case cases[] = {
      {"a long story line", &StoryScriptTable[0][1], 1, tooLong, StoryLinesOutside,
       "story window, event 0 page 1, line 1"},
      {"a third line in the bath", &StoryScriptTable[7][5], 2, sentence, StoryLinesOutside,
       "hot spring bath window, event 7 page 5, line 2"},
      {"a long recruit pitch", &RecruitTextTable[3][0], 2, tooLong, RecruitLinesOutside,
       "recruit window, character 3 page 0, line 2"},
      {"a second line to the question", &RecruitTextTable[5][1], 1, sentence, RecruitLinesOutside,
       "recruit question window, character 5 page 1, line 1"},
      {"a long line of the last recruit's refusal", &RecruitTextTable[9][2], 0, tooLong, RecruitLinesOutside,
       "character 8 page 10, line 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DialogueLine kept = (*c.page)[c.line];
    ASSERT_TRUE(c.measure().empty());
    std::snprintf((*c.page)[c.line].data(), DialogueLineBytes, "%s", c.text.c_str());
    const std::vector<std::string> problems = c.measure();
    EXPECT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(Joined(problems).find(c.reported), std::string::npos) << Joined(problems);
    (*c.page)[c.line] = kept;
  }
}

}  // namespace
}  // namespace fieldtest
