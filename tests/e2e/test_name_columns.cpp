// The names the game draws fit the columns the layout gives them: the item and skill
// names built into the game, the enemies of the demo data, measured the way the game
// measures a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/character_tables.h"
#include "core/game_reset.h"
#include "core/item_table.h"
#include "core/logo.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/window_box.h"
#include "data_set.h"
#include "field/field_shop.h"
#include "field/field_talk.h"
#include "name_checks.h"
#include "platform/platform.h"
#include "text_width.h"

namespace {

// The game's own tables, as the menus read them.
demo::NameBook GameNameBook() {
  InitItemTable();
  InitEquipmentTable();
  InitSkillTable();
  InitCharacterNamesAndStats();
  LoadingFrameCount = 0;  // the skill table ends with a loading frame of its own
  demo::NameBook book;
  for (int id = 0; id < ItemIdCount; ++id) {
    if (!IsDefinedItem(id)) continue;
    book.items.push_back(
        {id, ItemName(id), ItemKindOf(id) >= ItemWeapon, ItemTable.bonus[id], ItemTable.price[id]});
  }
  for (int c = 0; c < SkillCharacters; ++c)
    for (int slot = 0; slot < SkillSlots; ++slot)
      if (SkillName(c, slot)[0] != '\0') book.skills.push_back({c, slot, SkillName(c, slot)});
  for (int id = 0; id < EnemySkillNameCount; ++id)
    if (EnemySkillName(id)[0] != '\0') book.enemySkills.push_back(EnemySkillName(id));
  for (int c = 0; c < PlayableCharacters; ++c) book.characters.push_back(CharacterName(c));
  // The item shops the floors' talk spots open count out their goods.
  std::set<int> itemShops;
  for (int floor = 0; floor < 32; ++floor)
    for (int spot = 0; spot < 32; ++spot)
      if (const int shop = ShopOfTalkSpot(floor, spot); shop >= 0 && shop % 4 == 3) itemShops.insert(shop);
  for (const int shop : itemShops) {
    BuildShopList(shop);
    for (int i = 0; i < ShopListLength && ShopList[i] >= 0; ++i) book.itemShopGoods.push_back(ShopList[i]);
  }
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

TEST_F(NameColumns, EveryNameFitsEveryColumnItIsDrawnIn) {
  const demo::NameBook book = GameNameBook();
  ASSERT_GT(book.items.size(), 80u);
  ASSERT_GT(book.skills.size(), 70u);
  ASSERT_EQ(book.enemies.size(), 46u);
  ASSERT_FALSE(book.itemShopGoods.empty());
  demo::TextWidths widths;
  ASSERT_TRUE(widths.Loaded());
  const std::vector<std::string> problems = demo::CheckNameColumns(book, widths);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The check's widths are the game's: every name and the texts around them, at the sizes
// the menus use, plus the characters whose rules differ (half-width katakana, ASCII, a
// control character, a lead byte without its trail, a pair that maps to nothing).
TEST_F(NameColumns, TheCheckMeasuresAsTheGameDoes) {
  const demo::NameBook book = GameNameBook();
  std::vector<std::string> lines = {"ｲﾙﾒｰﾀﾞ",        "999 + 99", " x 20",    "A\tB",
                                    "\x82",          "\x82\x20", "\x85\x40", "落とすアイテム：",
                                    "を手に入れた！"};
  for (const demo::NamedItem& i : book.items) lines.push_back(i.name);
  for (const demo::NamedSkill& s : book.skills) lines.push_back(s.name);
  for (const std::string& s : book.enemySkills) lines.push_back(s);
  for (const demo::NamedEnemy& e : book.enemies) lines.push_back(e.name);
  demo::TextWidths widths;
  for (const int size : {16, 28, 32, 36}) {
    const int font = CreateFontToHandle(nullptr, size, 1, FontAntialiased, 0);
    ASSERT_GT(font, 0);
    for (const std::string& line : lines)
      EXPECT_EQ(widths.Width(line, size), GetStringWidth(line.c_str(), font)) << line << " at " << size;
    ReleaseHandle(font);
  }
}

// Each kind of name, made too long for one place, is caught there.
TEST_F(NameColumns, ANameTooLongForItsColumnIsReported) {
  struct Case {
    const char* what;
    std::function<void(demo::NameBook&)> plant;
    const char* place;
  };
  const Case cases[] = {
      {"a consumable wider than the right cell of the items page",
       [](demo::NameBook& b) {
         b.items.push_back({26, "ダスミラの陰陽玉", false, 0, 10});
       },
       "camp items, right cell"},
      {"a piece whose figure leaves the equipment window",
       [](demo::NameBook& b) {
         b.items.push_back({384, "ダスミラの巫女靴", true, 80, 0});
       },
       "camp equipment, worn piece"},
      {"an item-shop ware whose count runs into its price",
       [](demo::NameBook& b) {
         b.items.push_back({26, "ひなあられ", false, 0, 700});
         b.itemShopGoods.push_back(26);
       },
       "item shop buy list"},
      {"a summon in the right cell of the battle list",
       [](demo::NameBook& b) {
         b.skills.push_back({5, 11, "ゼルバエルネラ・オプリナ"});
       },
       "battle spell list, right cell"},
      {"a technique wider than the battle banner",
       [](demo::NameBook& b) {
         b.skills.push_back({6, 6, "ケストロウゾベンナグランドラッシュ！"});
       },
       "battle name banner"},
      {"an enemy skill wider than the monster book",
       [](demo::NameBook& b) { b.enemySkills.push_back("ドレヴァク ダイヤモンドダスト"); },
       "monster book special attacks"},
      {"an enemy wider than the battle enemy window",
       [](demo::NameBook& b) {
         b.enemies.push_back({"ウルヴィンザ・クリムゾンレッド・ナイト", -1});
       },
       "battle enemy window"},
  };
  demo::TextWidths widths;
  for (const Case& c : cases) {
    demo::NameBook book;
    c.plant(book);
    const std::vector<std::string> problems = demo::CheckNameColumns(book, widths);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.rfind(c.place, 0) == 0; }))
        << c.what << "\n"
        << Joined(problems);
  }
}

}  // namespace
