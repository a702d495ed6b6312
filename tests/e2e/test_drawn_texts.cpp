// Every text the game draws stays on the screen, inside the window it is drawn in, and in
// the font: over the tour of the screens the playthrough does not reach (the playthrough
// holds its own frames to the same rule), and with slips planted in the game's drawing
// and in its tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/boss_speeches.h"
#include "core/character_tables.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "demo_archive_fixture.h"
#include "e2e/drawn_texts.h"
#include "e2e/screen_tour.h"
#include "e2e/text_off_figures.h"
#include "field/camp_pages.h"
#include "field/field_dialogue_texts.h"
#include "field/field_quit.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "room_checks.h"
#include "scenes/ending.h"
#include "scenes/opening_pages.h"
#include "scenes/option_screens.h"
#include "size_checks.h"
#include "support/problem_lines.h"

namespace {

struct DrawnTextsTest : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // as the start-up makes them before the first screen
    InitColours();
    CreateFonts();
  }
  // The pictures the last tour laid out in no room, found in the same walk as its texts.
  e2e::TextProblemTally homeless;
  e2e::TextProblemTally onFigures;  // and the texts it drew on a figure
  // The problems of the whole tour, and every text it drew.
  // `only`, when given, picks the stops drawn by words of their names.
  std::vector<std::string> Tour(std::set<std::string>* drawn = nullptr, const char* only = nullptr) {
    e2e::TextProblemTally tally;
    homeless = onFigures = {};
    roomcheck::RoomFinder rooms(demo::Rooms(), roomcheck::KnownPictures());
    e2e::TextOffFigures figures(roomcheck::KnownPictures());
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          e2e::StartRecordingFrame();
          stop.draw();
          const e2e::DrawnFrame frame = e2e::StopRecordingFrame();
          tally.Add(stop.what, e2e::TextProblems(frame));
          homeless.Add(stop.what, rooms.Homeless(frame.images, frame.texts, frame.windows));
          onFigures.Add(stop.what, figures.Problems(frame));
          if (drawn)
            for (const plat::DrawnText& t : frame.texts) drawn->insert(t.text);
        },
        only ? only : "");
    return tally.Lines();
  }
};

void SetText(std::array<char, ItemTextBytes>& cell, const char* text) {
  std::snprintf(cell.data(), cell.size(), "%s", text);
}

// The entries of the game's tables of texts that the tour never drew: each item's name and
// help line, each skill's help line, each trophy's, enemy's and enemy skill's name, and
// every line of the story's words and the bosses' speeches.
std::vector<std::string> Unseen(const std::set<std::string>& drawn) {
  std::vector<std::string> unseen;
  const auto expectDrawn = [&](const char* text, const std::string& what) {
    if (text[0] != '\0' && !drawn.count(text)) unseen.push_back(what);
  };
  for (int id = 0; id < ItemIdCount; ++id) {
    if (ItemName(id)[0] == '\0') continue;
    expectDrawn(ItemName(id), "item " + std::to_string(id) + "'s name");
    expectDrawn(ItemDescription(id), "item " + std::to_string(id) + "'s help line");
  }
  for (int c = 0; c < SkillCharacters; ++c)
    for (int slot = 0; slot < SkillSlots && IsPlayableCharacter(c); ++slot)
      expectDrawn(SkillDescription(c, slot),
                  "character " + std::to_string(c) + "'s skill " + std::to_string(slot) + " help line");
  for (int t = 0; t < TrophyCount; ++t)
    expectDrawn(TrophyTexts[t], "trophy " + std::to_string(t) + "'s name");
  // Every enemy's name, and the message of its drop with the item's name in it.
  for (int t = 0; t < EnemyTypes; ++t) {
    expectDrawn(EnemyName(t), "enemy " + std::to_string(t) + "'s name");
    const int drop = EnemyTable[t].dropItem;
    if (EnemyName(t)[0] == '\0' || !IsItemId(drop)) continue;
    const bool message = std::any_of(drawn.begin(), drawn.end(), [&](const std::string& text) {
      return text.rfind(EnemyName(t), 0) == 0 && text.find(ItemName(drop)) != std::string::npos &&
             text != EnemyName(t);
    });
    if (!message) unseen.push_back("the drop message of enemy " + std::to_string(t));
  }
  for (int id = 0; id < EnemySkillNameCount; ++id)
    expectDrawn(EnemySkillName(id), "enemy skill " + std::to_string(id) + "'s name");
  // Every line of the story's words: the opening's pages, the ending's script with either
  // line pair of each friend, and the pages of the fairies, the recruits and the events.
  for (int page = 0; page < OpeningPageCount; ++page)
    for (const char* line : OpeningPageTable[page].lines)
      expectDrawn(line, "the opening's page " + std::to_string(page));
  for (const int pair : {0, 1}) {
    for (int c = 1; c < PlayableCharacters; ++c)
      for (int level = 1; level < 100 && EndingLinePair(CurrentRecord().Member(c).level()) != pair; ++level)
        CurrentRecord().Member(c).level() = level;
    BuildEndingScript();
    for (int m = 0; m < EndingMessages; ++m)
      for (const auto& line : EndingScript[m])
        expectDrawn(line.data(),
                    "the ending's message " + std::to_string(m) + " of line pair " + std::to_string(pair));
  }
  for (int c = 0; c < PlayableCharacters; ++c)
    if (const char* line = FarewellLine(c))
      expectDrawn(line, "character " + std::to_string(c) + "'s farewell");
  // The button assignment's line for every button, as each press moves it on.
  for (int n = 0; n < RebindableButtons; ++n)
    expectDrawn(AssignPrompts[n], "the button assignment's prompt " + std::to_string(n));
  const auto expectPageDrawn = [&](const DialoguePageLines& page, const std::string& what) {
    for (const DialogueLine& line : page) expectDrawn(line.data(), what);
  };
  for (int f = 0; f < TalkFloors; ++f)
    for (int s = 0; s < TalkSpots; ++s)
      for (int p = 0; p < TalkPages; ++p)
        expectPageDrawn(TalkTextTable[f][s][p], "talk spot " + std::to_string(s) + " of floor " +
                                                    std::to_string(f) + ", page " + std::to_string(p));
  for (int c = 0; c < RecruitCharacters; ++c)
    for (int p = 0; p < RecruitPagesPerCharacter; ++p)
      expectPageDrawn(RecruitTextTable[c][p],
                      "the recruit text's row " + std::to_string(c) + ", page " + std::to_string(p));
  for (int e = 0; e < StoryScripts; ++e)
    for (int p = 0; p < StoryPages; ++p)
      expectPageDrawn(StoryScriptTable[e][p],
                      "story event " + std::to_string(e) + ", page " + std::to_string(p));
  // Every line of the bosses' speeches.
  for (int s = 0; s < BossSpeechCount; ++s)
    for (int p = 0; p < BossSpeechPages(s); ++p)
      for (int line = 0; line < BossSpeechLines; ++line)
        expectDrawn(BossSpeechLine(s, p, line), "the boss speech " + std::to_string(s) + ", page " +
                                                    std::to_string(p) + ", line " + std::to_string(line));
  return unseen;
}

TEST_F(DrawnTextsTest, EveryTextOfEveryScreenKeepsToItsWindowTheScreenAndTheFont) {
  std::set<std::string> drawn;
  const std::vector<std::string> problems = Tour(&drawn);
  EXPECT_TRUE(problems.empty()) << problems.size() << " texts drawn wrong:\n" << Joined(problems);
  const std::vector<std::string> unseen = Unseen(drawn);
  EXPECT_TRUE(unseen.empty()) << "the tour never drew:\n" << Joined(unseen);
  EXPECT_TRUE(homeless.Empty()) << "pictures laid out in no room:\n" << Joined(homeless.Lines());
  EXPECT_TRUE(onFigures.Empty()) << "texts on a figure:\n" << Joined(onFigures.Lines());
}

// Each stop of the button assignment shows what was pressed so far: the name of every key
// (or the number of every pad button) taken, beside whatever else the screen draws, and the
// prompt for the next button.
TEST_F(DrawnTextsTest, EveryButtonAssignmentShowsEachPressTakenAndAsksForTheNext) {
  std::map<std::string, std::map<std::string, int>> drawn;  // texts drawn, by stop
  e2e::WalkScreenTour(
      [&](const e2e::TourStop& stop) {
        plat::StartRecordingTexts();
        stop.draw();
        for (const plat::DrawnText& t : plat::StopRecordingTexts()) drawn[stop.what][t.text] += 1;
      },
      "the button assignment");
  for (const int keyboard : {0, 1}) {
    const auto stop = [&](int n) {
      return "the button assignment, keyboard " + std::to_string(keyboard) + ", assigned " +
             std::to_string(n);
    };
    const std::map<std::string, int>& none = drawn["the button assignment, nothing assigned"];
    std::map<std::string, int> taken;
    for (int n = 1; n < RebindableButtons; ++n) {
      const int pressed = keyboard != 0 ? DefaultKeyBindings[n - 1] : DefaultPadBindings[n - 1];
      taken[keyboard != 0 ? KeyNameOf(pressed) : std::to_string(pressed)] += 1;
      const std::map<std::string, int>& texts = drawn[stop(n)];
      for (const auto& [name, times] : taken) {
        const auto before = none.find(name), now = texts.find(name);
        EXPECT_EQ(now == texts.end() ? 0 : now->second, (before == none.end() ? 0 : before->second) + times)
            << stop(n) << ": \"" << name << "\"";
      }
      EXPECT_TRUE(texts.count(AssignPrompts[n])) << stop(n) << " never asks for the next button";
    }
  }
}

// Slips in the drawing: a text run past its window's frame, past the screen, out of every
// window, over a window drawn after it, and the ones that keep inside or stand free on purpose.
TEST_F(DrawnTextsTest, ATextPastItsWindowOutOfEveryWindowOrPastTheScreenIsCaughtAndOneInsideIsNot) {
  struct Case {
    const char* what;
    void (*draw)(int font);
    const char* expected;  // words of the one problem, "" when none
  };
  const Case cases[] = {
      {"a line inside its window",
       [](int font) {
         DrawWindowBox(100, 100, 400, 160, -1, -1, 4);
         DrawTextWithFont(120, 115, "アイテム", ColourWhite, font, 0);
       },
       ""},
      {"a line run into its window's frame",
       [](int font) {
         DrawWindowBox(100, 100, 300, 160, -1, -1, 4);
         DrawTextWithFont(120, 115, "とても長いアイテムの説明", ColourWhite, font, 0);
       },
       "leaves the inside (104, 104)-(296, 156) of its window (100, 100)-(300, 160)"},
      {"a line whose foot reaches the frame",
       [](int font) {
         DrawWindowBox(100, 100, 400, 140, -1, -1, 4);
         DrawTextWithFont(120, 112, "アイテム", ColourWhite, font, 0);
       },
       "leaves the inside"},
      {"a line in a window inside another, past the inner one",
       [](int font) {
         DrawWindowBox(0, 0, 1280, 720, -1, -1, 4);
         DrawWindowBox(100, 100, 300, 160, -1, -1, 4);
         DrawTextWithFont(120, 115, "とても長いアイテムの説明", ColourWhite, font, 0);
       },
       "of its window (100, 100)-(300, 160)"},
      {"a line over a window drawn after it",
       [](int font) {
         DrawTextWithFont(120, 115, "とても長いアイテムの説明", ColourWhite, font, 0);
         DrawWindowBox(100, 100, 300, 160, -1, -1, 4);
       },
       ""},
      {"a word inside the plain box it is drawn on",
       [](int font) {
         DrawWindowBox(100, 100, 600, 300, -1, -1, 4);
         DrawPlainBox(200, 150, 340, 190, ColourRed);
         DrawTextWithFont(210, 152, "MAX", ColourWhite, font, 0);
       },
       ""},
      {"a word run out of the plain box it is drawn on, inside the window round it",
       [](int font) {
         DrawWindowBox(100, 100, 600, 300, -1, -1, 4);
         DrawPlainBox(200, 150, 340, 190, ColourRed);
         DrawTextWithFont(210, 152, "アイテム名", ColourWhite, font, 0);
       },
       "of its window (200, 150)-(340, 190)"},
      {"a line past the screen's right edge",
       [](int font) { DrawTextWithFont(1200, 10, "アイテム", ColourWhite, font, 0); }, "leaves the screen"},
      {"a line cut by the screen's top",
       [](int font) { DrawTextWithFont(10, -8, "アイテム", ColourWhite, font, 0); }, "leaves the screen"},
      {"a line drawn at no strength",
       [](int font) {
         SelectBlendMode(1, 0);
         DrawTextWithFont(1200, 10, "アイテム", ColourWhite, font, 0);
         SelectBlendMode(0, 255);
       },
       ""},
      {"a line with a character the font has no glyph for",
       [](int font) { DrawTextWithFont(10, 10, "アイ\x85\x40テム", ColourWhite, font, 0); },
       "1 character(s) the font has no glyph for"},
      {"a line with a tab in it", [](int font) { DrawTextWithFont(10, 10, "A\tB", ColourWhite, font, 0); },
       "1 character(s) the font has no glyph for"},
      {"a line drawn at no strength with a character the font has no glyph for",
       [](int font) {
         SelectBlendMode(1, 0);
         DrawTextWithFont(1200, 10, "アイ\x85\x40テム", ColourWhite, font, 0);
         SelectBlendMode(0, 255);
       },
       "1 character(s) the font has no glyph for"},
      // A frame round a chosen word and the bands a list's rows stand in hold their words as
      // a window does.
      {"a word inside the frame round it",
       [](int font) {
         DrawWindowBox(310, 250, 970, 470, -1, -1, 4);
         DrawFrameBox(444, 362, 604, 430, ColourWhite);
         DrawTextWithFont(490, 380, "はい", ColourWhite, font, 0);
       },
       ""},
      {"a word run past the frame round it, inside the window round both",
       [](int font) {
         DrawWindowBox(310, 250, 970, 470, -1, -1, 4);
         DrawFrameBox(444, 362, 604, 430, ColourWhite);
         DrawTextWithFont(540, 380, "いいえ", ColourWhite, font, 0);
       },
       "leaves the inside (445, 363)-(603, 429) of its window (444, 362)-(604, 430)"},
      {"a word in its row's band, with nothing painted",
       [](int font) {
         MarkTextBand(400, 310, 650, 350);
         MarkTextBand(400, 350, 650, 390);
         DrawTextWithFont(560, 352, "ESC", ColourWhite, font, 0);
       },
       ""},
      {"a word moved off the bands of its list's rows",
       [](int font) {
         MarkTextBand(400, 310, 650, 350);
         MarkTextBand(400, 350, 650, 390);
         DrawTextWithFont(1075, 352, "ESC", ColourWhite, font, 0);
       },
       "stands in none of the windows drawn before it"},
      {"a word run out of its row's band",
       [](int font) {
         MarkTextBand(400, 310, 650, 350);
         DrawTextWithFont(600, 312, "ESC", ColourWhite, font, 0);
       },
       "of its window (400, 310)-(650, 350)"},
      // Out of every window: a window's words come after its box, the scene's before.
      {"a line drawn after a window, away from it",
       [](int font) {
         DrawWindowBox(100, 100, 400, 160, -1, -1, 4);
         DrawTextWithFont(500, 300, "アイテム", ColourWhite, font, 0);
       },
       "stands in none of the windows drawn before it"},
      {"a line starting left of its window and running into it",
       [](int font) {
         DrawWindowBox(100, 100, 400, 160, -1, -1, 4);
         DrawTextWithFont(90, 115, "アイテム", ColourWhite, font, 0);
       },
       "its ink (94, 118)-(232, 150) stands in none of the windows drawn before it"},
      {"a line of the scene, drawn before the windows over it",
       [](int font) {
         DrawTextWithFont(500, 300, "アイテム", ColourWhite, font, 0);
         DrawWindowBox(100, 100, 400, 160, -1, -1, 4);
       },
       ""},
      {"the frame rate in the corner, after a window",
       [](int) {
         DrawWindowBox(100, 100, 400, 160, -1, -1, 4);
         std::snprintf(FramePacer.FpsReadout, sizeof FramePacer.FpsReadout, "%s", "59.9");
         DrawTextWithFont(1228, 700, FramePacer.FpsReadout, ColourWhite, OutlinedFontHandle(0), ColourBlack);
       },
       ""},
      {"another small outlined number in the corner, after a window",
       [](int) {
         DrawWindowBox(100, 100, 400, 160, -1, -1, 4);
         DrawTextWithFont(1228, 700, "12.5", ColourWhite, OutlinedFontHandle(0), ColourBlack);
       },
       "stands in none of the windows drawn before it"},
      // A window cut to its line's width runs the line into its frame, not past its edge.
      {"a line in a window cut to its width, centred on the screen",
       [](int) {
         const int font = FontHandles[4];  // the stone's
         const char* line = "どうやら、まだ壊すことは出来なさそうだ…";
         const int w = GetStringWidth(line, font);
         DrawWindowBox(640 - w / 2, 450, 640 + w / 2, 525, -1, -1, 4);
         DrawTextWithFont(640 - w / 2, 470, line, ColourWhite, font, 0);
       },
       ""},
      {"the same window and line off the screen's centre",
       [](int) {
         const int font = FontHandles[4];  // the stone's
         const char* line = "どうやら、まだ壊すことは出来なさそうだ…";
         const int w = GetStringWidth(line, font);
         DrawWindowBox(600 - w / 2, 450, 600 + w / 2, 525, -1, -1, 4);
         DrawTextWithFont(600 - w / 2, 470, line, ColourWhite, font, 0);
       },
       "leaves the inside"},
      {"a line past the edge of a centred window cut too short for it",
       [](int) {
         const int font = FontHandles[4];  // the stone's
         const char* line = "どうやら、まだ壊すことは出来なさそうだ…";
         const int w = GetStringWidth(line, font) - 40;
         DrawWindowBox(640 - w / 2, 450, 640 + w / 2, 525, -1, -1, 4);
         DrawTextWithFont(640 - w / 2, 470, line, ColourWhite, font, 0);
       },
       "leaves the inside"},
  };
  const int font = FontHandles[5];
  CurrentScene = SceneField;  // where the stone's window stands
  for (const Case& c : cases) {
    e2e::StartRecordingFrame();
    c.draw(font);
    const std::vector<std::string> problems = e2e::TextProblems(e2e::StopRecordingFrame());
    if (*c.expected == '\0') {
      EXPECT_TRUE(problems.empty()) << c.what << "\n" << Joined(problems);
    } else {
      EXPECT_EQ(problems.size(), 1u) << c.what << "\n" << Joined(problems);
      EXPECT_TRUE(AnyProblemMentions(problems, c.expected)) << c.what << "\n" << Joined(problems);
    }
  }
}

// The screens with no window draw their words on bands (a list's rows, the volumes' rows, the
// help line at the foot): each word the game draws there stands on one and keeps inside it.
// The assignment screen is drawn with every key already assigned, in the longest names the
// keyboard has, and with none.
TEST_F(DrawnTextsTest, TheOptionScreensWordsEachStandOnTheirBand) {
  std::vector<std::pair<int, const char*>> longest;
  for (int code = 0; code < 256; ++code) longest.emplace_back(code, KeyNameOf(code));
  std::stable_sort(longest.begin(), longest.end(), [](const auto& a, const auto& b) {
    return std::strlen(a.second) > std::strlen(b.second);
  });
  struct Screen {
    std::string what;
    std::function<void()> draw;
  };
  std::vector<Screen> screens;
  for (const int keyboard : {0, 1})
    for (const int assigned : {0, RebindableButtons / 2, RebindableButtons})
      screens.push_back({"the button assignment, keyboard " + std::to_string(keyboard) + ", assigned " +
                             std::to_string(assigned),
                         [keyboard, assigned, &longest] {
                           ButtonConfigStarted = 1;
                           ButtonConfigKeyboard = keyboard;
                           AssignedCount = assigned;
                           AssignGapFrame = 0;  // no key is read this frame
                           for (int i = 0; i < RebindableButtons; ++i)
                             PendingBindings[static_cast<std::size_t>(i)] =
                                 keyboard ? longest[static_cast<std::size_t>(i)].first : 13 - i;
                           RunButtonConfig();
                         }});
  for (int mode = 0; mode < 3; ++mode)
    screens.push_back({"the volume screen, mode " + std::to_string(mode), [mode] {
                         VolumeScreenStarted = 1;
                         VolumeEditMode = mode;
                         CommonData.musicVolume = 100;
                         CommonData.soundVolume = 100;
                         RunVolumeMenu();
                       }});
  screens.push_back({"the trophy list", [] {
                       for (int t = 0; t < TrophyCount; ++t) TrophyData[static_cast<std::size_t>(t)] = t % 2;
                       RunTrophyList();
                     }});
  for (const Screen& s : screens) {
    ResetOptionScreensState();
    e2e::StartRecordingFrame();
    s.draw();
    const e2e::DrawnFrame frame = e2e::StopRecordingFrame();
    const std::vector<std::string> problems = e2e::TextProblems(frame);
    EXPECT_TRUE(problems.empty()) << s.what << "\n" << Joined(problems);
    EXPECT_FALSE(frame.texts.empty()) << s.what;
    for (const plat::DrawnText& t : frame.texts) {
      const bool onABand =
          std::any_of(frame.windows.begin(), frame.windows.end(), [&](const plat::DrawnWindowBox& w) {
            return w.order < t.order && t.x >= w.x1 && t.x < w.x2 && t.y >= w.y1 && t.y < w.y2;
          });
      EXPECT_TRUE(onABand) << s.what << ": \"" << demo::ToUtf8(t.text) << "\" at (" << t.x << ", " << t.y
                           << ") stands on no band";
    }
  }
}

// The monster book's rate stands beside its windows on purpose; the same rate drawn anywhere
// else on the page is held as any text is: here over the edge of the list's window.
TEST_F(DrawnTextsTest, OnlyTheMonsterBooksOwnRateStandsFreeOfItsWindows) {
  for (const bool slip : {false, true}) {
    std::vector<std::string> problems;
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          e2e::StartRecordingFrame();
          stop.draw();
          if (slip) {
            char rate[32];
            FormatMonsterBookRate(rate, sizeof rate);
            DrawTextWithFont(540, MonsterRateY, rate, ColourWhite, FontHandles[4], 0);
          }
          problems = e2e::TextProblems(e2e::StopRecordingFrame());
        },
        "the monster book, nothing known");
    if (!slip) {
      EXPECT_TRUE(problems.empty()) << Joined(problems);
    } else {
      EXPECT_EQ(problems.size(), 1u) << Joined(problems);
      EXPECT_TRUE(AnyProblemMentions(problems, "of its window (10, 10)-(600, 690)")) << Joined(problems);
    }
  }
}

// Slips in the tables: a help line too long for the narrowest window that shows it, a
// name and a help line with a character the font lacks. The tour finds each where the game
// draws it.
TEST_F(DrawnTextsTest, ATableTextTooLongOrOutOfTheFontIsCaughtWhereTheGameDrawsIt) {
  constexpr int Cookie = 1;
  SetText(ItemTable.description[Cookie],
          "食べると体力が少し回復する、とても甘くてさくさくとした焼きたての大きなクッキーです。");
  // The camp and the shop step a long help line down a size; the battle's help line does not.
  std::vector<std::string> problems = Tour(nullptr, "item 1");
  EXPECT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_TRUE(AnyProblemMentions(problems, "the battle's item list, item 1: ")) << Joined(problems);
  EXPECT_TRUE(AnyProblemMentions(problems, "leaves the inside (34, 659)-(1196, 711)")) << Joined(problems);

  InitItemTable();
  SetText(ItemTable.name[Cookie], "クッ\x85\x40キー");
  problems = Tour(nullptr, "item 1");
  EXPECT_TRUE(AnyProblemMentions(problems, "the font has no glyph for")) << Joined(problems);

  InitItemTable();
  std::snprintf(SkillTable.description[0][0].data(), SkillTextBytes, "%s", "炎で敵を焼く\x81");
  problems = Tour(nullptr, "character 0");
  EXPECT_TRUE(AnyProblemMentions(problems, "the font has no glyph for")) << Joined(problems);
}

// Slips in the demo data's words and names, each of a shape no width rule was written for:
// a line too long for the window of the fairy, the recruit or the story event that shows
// it, an enemy's name too long for the battle's enemy window or with a character the font
// lacks, and a line written where no screen shows it. The tour finds each where the game
// draws it, or names what it never drew.
TEST_F(DrawnTextsTest, ADialogueLineOrAnEnemyNameTheWindowsCannotHoldIsCaughtWhereTheGameDrawsIt) {
  // A line a little wider than a message window: 38 full-width characters of 32 pixels.
  constexpr const char* Long = "ようこそ、沈んだお屋敷の広間へ。わたしはここの案内役で、道案内をしています。";
  struct Case {
    const char* what;
    void (*plant)(const char* text);
    const char* stops;     // the tour's stops that show it
    const char* expected;  // words of a problem found there
  };
  const Case cases[] = {
      {"a fairy's line", [](const char* text) { WritePage(TalkTextTable[1][0][0], {text}); },
       "the talk spot of floor 1, spot 0, page 0", "leaves the inside (44, 474)-(1236, 686)"},
      {"a recruit's third line",
       [](const char* text) {
         WritePage(RecruitTextTable[3][0], {"おう、トヴェナ！", "待ちくたびれたぜ。", text});
       },
       "the recruit window of character 3", "of its window (40, 470)-(1240, 690)"},
      {"a story event's line",
       [](const char* text) {
         WriteStoryPage(7, 5, 0, {"はぁ～……", text});
       },
       "the story event 7, page 5", "leaves the inside (44, 574)-(1236, 686)"},
      {"an enemy's name too long for the enemy window",
       [](const char*) {
         std::snprintf(EnemyTable[3].name.data(), EnemyTable[3].name.size(), "%s",
                       "とても長い名前の恐ろしい魔物の王様");
       },
       "the battle's enemy window, enemy 3", "of its window (20, 500)-(495, 677)"},
      {"an enemy's name with a character the font lacks",
       [](const char*) {
         std::snprintf(EnemyTable[3].name.data(), EnemyTable[3].name.size(), "%s", "スラ\x85\x40イム");
       },
       "enemy 3", "1 character(s) the font has no glyph for"},
  };
  for (const Case& c : cases) {
    c.plant(Long);
    const std::vector<std::string> problems = Tour(nullptr, c.stops);
    EXPECT_TRUE(AnyProblemMentions(problems, c.expected)) << c.what << "\n" << Joined(problems);
    // as the tables were loaded
    ResetDialogueTexts();
    BuildFieldTexts();
    LoadEnemyDataCsv();
  }

  // A line where no screen shows it: the fifth page of a recruit's run, past the question.
  WritePage(RecruitTextTable[3][5], {"この続きは、どこにも表示されない。"});
  std::set<std::string> drawn;
  Tour(&drawn, "the recruit window");
  EXPECT_TRUE(AnyProblemMentions(Unseen(drawn), "the recruit text's row 3, page 5")) << Joined(Unseen(drawn));
}

}  // namespace
