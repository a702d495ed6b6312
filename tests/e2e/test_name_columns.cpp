// Our enemies' names, from the demo data's EnemyData.csv, fit every place the game draws
// them at the game's own font, measured the way the game measures a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_results.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/character_tables.h"
#include "core/game_reset.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "data_checks.h"
#include "data_set.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "field/field_state.h"
#include "game_items.h"
#include "name_checks.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/demo_archive.h"
#include "support/headless.h"
#include "support/problem_lines.h"
#include "text_width.h"

namespace fs = std::filesystem;

namespace {

// The demo data's enemies, with the game's own items for the names of their drops.
demo::NameBook DemoNameBook() {
  demo::NameBook book;
  book.items = demo::GameItems();
  demo::DataSet set;
  demo::AddCharacterTables(set);
  book.enemies = demo::EnemiesOf(set);
  return book;
}

bool StartsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

struct NameColumns : ::testing::Test {
  void TearDown() override { ResetGameState(); }
};

// The check's widths are the game's: every name and the texts around them, at the sizes
// those places use, plus the characters whose rules differ (half-width katakana, ASCII, a
// control character, a lead byte without its trail, a pair that maps to nothing).
TEST_F(NameColumns, TheCheckMeasuresAsTheGameDoes) {
  const demo::NameBook book = DemoNameBook();
  std::vector<std::string> lines = {"ｲﾙﾒｰﾀﾞ", "A\tB", "\x82", "\x82\x20", "\x85\x40", "を落とした"};
  for (const demo::NamedItem& i : book.items) lines.push_back(i.name);
  for (const demo::NamedEnemy& e : book.enemies) lines.push_back(e.name);
  demo::TextWidths widths;
  for (const int size : {16, 28, 36}) {
    const int font = CreateFontToHandle(nullptr, size, 1, FontAntialiased, 0);
    ASSERT_GT(font, 0);
    for (const std::string& line : lines)
      EXPECT_EQ(widths.Width(line, size), GetStringWidth(line.c_str(), font)) << line << " at " << size;
    ReleaseHandle(font);
  }
}

// An enemy named too long for a place is caught there, and only there when it fits the
// others; so is a drop the game has no item for, whose message would name nothing. The
// data set's own checks, which the generator runs with the game's items before it writes
// the archive, report them.
TEST_F(NameColumns, AnEnemyNameTooLongForItsPlaceIsReported) {
  struct Case {
    const char* what;
    demo::NamedEnemy enemy;
    const char* place;
    bool onlyThere;
  };
  // Fits the enemy window and the monster book, as the demo's longest name does.
  const char* fitsTheWindows = "ウルヴィンザ・クリムゾンレッド";
  constexpr int LongItem = 511;  // no item of the game's: a name longer than any of theirs
  const Case cases[] = {
      {"wider than the battle's enemy window",
       {"ウルヴィンザ・クリムゾンレッド・ナイト", -1},
       "battle enemy window",
       false},
      {"wider than the monster book", {"グランドクリムゾンゴーレムキング", -1}, "monster book", false},
      {"with its drop, wider than the result window",
       {"ウルヴィンザ・クリムゾンレッド・ナイトメア", 182},
       "battle drop message",
       false},
      {"fitting the windows, but not with a long item's drop message",
       {fitsTheWindows, LongItem},
       "battle drop message",
       true},
      {"dropping an item the game does not have", {"ピコリン", 100}, "battle drop message", true},
  };
  demo::NameBook game = DemoNameBook();
  game.items.push_back({LongItem, "クリムゾンレッド・ティーポット・オブ・ウルヴィンザ"});
  demo::TextWidths widths;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    demo::NameBook book;
    book.items = game.items;
    book.enemies = {c.enemy};
    const std::vector<std::string> problems = demo::CheckNameColumns(book, widths);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return StartsWith(p, c.place);
    })) << Joined(problems);
    if (c.onlyThere) {
      EXPECT_TRUE(std::all_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return StartsWith(p, c.place);
      })) << Joined(problems);
    }
  }

  demo::DataSet set;
  demo::AddCharacterTables(set);
  const std::vector<demo::NamedItem> items = demo::GameItems();
  EXPECT_TRUE(demo::CheckDataSetNames(set, items).empty()) << Joined(demo::CheckDataSetNames(set, items));
  // Without the game's items the drop messages cannot be measured, and that is a fault.
  const std::vector<std::string> unmeasured = demo::CheckDataSetNames(set, {});
  ASSERT_EQ(unmeasured.size(), 1u) << Joined(unmeasured);
  EXPECT_EQ(unmeasured[0], "battle drop message: the game's item names were not given to measure it");
  // The first enemy named too long for the enemy window, and dropping an item the game
  // does not have.
  auto& csv = set.files.at("img/script/EnemyData.csv");
  const std::string text(csv.begin(), csv.end());
  const std::size_t firstRow = text.find('\n') + 1;
  const std::size_t nextRow = text.find('\n', firstRow);
  std::string row = text.substr(firstRow, nextRow - firstRow);
  std::vector<std::string> cells;
  for (std::size_t at = 0; at != std::string::npos;) {
    const std::size_t comma = row.find(',', at);
    cells.push_back(row.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    at = comma == std::string::npos ? comma : comma + 1;
  }
  ASSERT_EQ(cells.size(), 11u);
  cells[0] = "ウルヴィンザ・クリムゾンレッド・ナイト";
  cells[7] = "100";
  row.clear();
  for (const std::string& cell : cells) row += (row.empty() ? "" : ",") + cell;
  const std::string changed = text.substr(0, firstRow) + row + text.substr(nextRow);
  csv.assign(changed.begin(), changed.end());
  const std::vector<std::string> problems = demo::CheckDataSet(set, items);
  for (const char* place : {"battle enemy window", "battle drop message"})
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return StartsWith(p, place); }))
        << place << "\n"
        << Joined(problems);
}

// The names as the game reads them from the built archive, drawn by the game's own code at
// each place the check measures: each keeps the place's font (the game steps a name down
// where it would not fit) and ends inside the place's window.
struct DemoEnemiesAsDrawn : ::testing::Test {
  fs::path oldCwd;
  void SetUp() override {
    REQUIRE_DEMO_ARCHIVE();
    if (!fs::exists(fs::path(VELMORA_BUILD_DIR) / "img.kwb.demo")) {
      if (VELMORA_DEMO_DATA_BUILT) GTEST_FAIL() << "the demo archive has no stamp";
      GTEST_SKIP() << "the archive in the build folder is not the demo data";
    }
    oldCwd = fs::current_path();
    fs::current_path(VELMORA_BUILD_DIR);
    StartHeadlessGame();
    InitColours();
    CreateFonts();
    InitItemTable();
    InitEquipmentTable();
    LoadEnemyDataCsv();
    ResetSaveSlot(0);
    CurrentSlot = 0;
  }
  void TearDown() override {
    if (oldCwd.empty()) return;
    ShutdownPlatform();
    fs::current_path(oldCwd);
    ResetGameState();
  }

  struct Place {
    const char* what;
    int x;      // where the game starts the line
    int right;  // the window's inner edge (its 4-pixel frame inside the box)
    int font;
  };

  // The drawing of `text` at the place's x; fails the test unless the game drew it there
  // at the place's font and it ends inside the window.
  static void ExpectDrawnWhole(const Place& p, const std::string& text,
                               const std::vector<plat::DrawnText>& drawn) {
    SCOPED_TRACE(std::string(p.what) + ": \"" + text + "\"");
    const int font = FontHandles[static_cast<std::size_t>(p.font)];
    auto it = std::find_if(drawn.begin(), drawn.end(), [&](const plat::DrawnText& t) {
      return t.text == text && t.x == p.x && t.font == font;
    });
    if (it == drawn.end())
      it = std::find_if(drawn.begin(), drawn.end(),
                        [&](const plat::DrawnText& t) { return t.text == text && t.x == p.x; });
    ASSERT_NE(it, drawn.end()) << "not drawn at x " << p.x;
    EXPECT_EQ(it->font, font) << "drawn smaller than the place's font";
    EXPECT_LE(it->x + GetStringWidth(text.c_str(), it->font), p.right) << "ends past the window's frame";
  }
};

TEST_F(DemoEnemiesAsDrawn, EveryEnemyFitsEveryPlaceItIsDrawnIn) {
  constexpr Place EnemyWindow{"battle enemy window", 40, 491, 3};  // (20, 500)-(495, 677)
  constexpr Place MonsterBook{"monster book", 150, 596, 3};        // (10, 10)-(600, 690)
  constexpr Place DropLine{"battle drop message", 40, 1256, 5};    // (20, 5)-(1260, 75)
  constexpr int DropStage = 80;
  std::vector<int> types;
  for (int t = 0; t < EnemyTypes; ++t)
    if (EnemyName(t)[0] != '\0') types.push_back(t);
  ASSERT_EQ(types.size(), 46u);

  for (const int t : types) {
    Actor& a = ActorTable[FirstEnemySlot];
    a = Actor{};
    a.kind = ActorKind::Enemy;
    a.life = 1;
    a.number = t;
    EnemyCount = 1;
    plat::StartRecordingTexts();
    DrawEnemyWindow();
    ExpectDrawnWhole(EnemyWindow, EnemyName(t), plat::StopRecordingTexts());

    const int drop = EnemyTable[static_cast<std::size_t>(t)].dropItem;
    if (drop < 0) continue;
    EXPECT_TRUE(IsDefinedItem(drop)) << EnemyName(t) << " drops " << drop;
    BattleResult = BattleVictory;
    ResultStage = DropStage;
    ResultFrames = 200;
    MessageFrames = 20;
    DropType = t;
    plat::StartRecordingTexts();
    DrawResultMessages();
    ExpectDrawnWhole(DropLine, std::string(EnemyName(t)) + "は" + ItemName(drop) + "を落とした",
                     plat::StopRecordingTexts());
  }

  // The book's list at every scroll: a name on the first or the last row shares its line
  // with a scroll mark, so each is taken where it stands on a row between them.
  for (const int t : types) CurrentRecord().MonsterCounts()[static_cast<std::size_t>(t)] = 1;
  std::vector<plat::DrawnText> book;
  for (int scroll = 0; scroll < EnemyTypes; ++scroll) {
    CampMenuOpen = 1;
    CampPage = CampOptionsPage;
    CampStep = camp_options::MonsterBook;
    CampUseCursor = scroll;
    MenuItemScroll = scroll;
    plat::StartRecordingTexts();
    DrawCampLibrary();
    const std::vector<plat::DrawnText> drawn = plat::StopRecordingTexts();
    book.insert(book.end(), drawn.begin(), drawn.end());
  }
  for (const int t : types) ExpectDrawnWhole(MonsterBook, EnemyName(t), book);
}

}  // namespace
