// Our enemies' names, from the demo data's EnemyData.csv, fit every place the game draws
// them at the game's own font, measured the way the game measures a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_reset.h"
#include "core/item_table.h"
#include "core/window_box.h"
#include "data_checks.h"
#include "data_set.h"
#include "name_checks.h"
#include "platform/platform.h"
#include "text_width.h"

namespace {

// The demo data's enemies, with the game's own items for the names of their drops.
demo::NameBook DemoNameBook() {
  InitItemTable();
  InitEquipmentTable();
  demo::NameBook book;
  for (int id = 0; id < ItemIdCount; ++id)
    if (IsDefinedItem(id)) book.items.push_back({id, ItemName(id)});
  demo::DataSet set;
  demo::AddCharacterTables(set);
  book.enemies = demo::EnemiesOf(set);
  return book;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

struct NameColumns : ::testing::Test {
  void TearDown() override { ResetGameState(); }
};

TEST_F(NameColumns, EveryEnemyFitsEveryPlaceItIsDrawnIn) {
  const demo::NameBook book = DemoNameBook();
  ASSERT_EQ(book.enemies.size(), 46u);
  ASSERT_GT(book.items.size(), 80u);
  demo::TextWidths widths;
  ASSERT_TRUE(widths.Loaded());
  const std::vector<std::string> problems = demo::CheckNameColumns(book, widths);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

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

// An enemy named too long for each place is caught there, and the data set's own checks,
// which the generator runs before it writes the archive, report it.
TEST_F(NameColumns, AnEnemyNameTooLongForItsPlaceIsReported) {
  struct Case {
    const char* what;
    demo::NamedEnemy enemy;
    const char* place;
  };
  const Case cases[] = {
      {"wider than the battle's enemy window",
       {"ウルヴィンザ・クリムゾンレッド・ナイト", -1},
       "battle enemy window"},
      {"wider than the monster book", {"グランドクリムゾンゴーレムキング", -1}, "monster book"},
      {"with its drop, wider than the result window",
       {"ウルヴィンザ・クリムゾンレッド・ナイトメア", 182},
       "battle drop message"},
  };
  const demo::NameBook game = DemoNameBook();
  demo::TextWidths widths;
  for (const Case& c : cases) {
    demo::NameBook book;
    book.items = game.items;
    book.enemies = {c.enemy};
    const std::vector<std::string> problems = demo::CheckNameColumns(book, widths);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.rfind(c.place, 0) == 0; }))
        << c.what << "\n"
        << Joined(problems);
  }

  demo::DataSet set;
  demo::AddCharacterTables(set);
  EXPECT_TRUE(demo::CheckDataSetNames(set).empty());
  const std::string planted = "ウルヴィンザ・クリムゾンレッド・ナイト";
  auto& csv = set.files.at("img/script/EnemyData.csv");
  const std::string text(csv.begin(), csv.end());
  const std::size_t firstRow = text.find('\n') + 1;
  const std::size_t firstComma = text.find(',', firstRow);
  const std::string changed = text.substr(0, firstRow) + planted + text.substr(firstComma);
  csv.assign(changed.begin(), changed.end());
  const std::vector<std::string> problems = demo::CheckDataSet(set);
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
    return p.find("battle enemy window") != std::string::npos;
  })) << Joined(problems);
}

}  // namespace
