// Names a player tells apart: in every list a player picks from (the members, the enemies
// of a battle and of the monster book, the items by tab and in the item book, each
// member's spells, each shop's wares), no two entries share a name as a player reads it
// on the screen. Read from the game's tables as its loading leaves them on the demo archive.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/skill_table.h"
#include "data_set.h"
#include "demo_archive_fixture.h"
#include "field/field_shop.h"
#include "platform/platform.h"
#include "platform/text_ink.h"
#include "support/problem_lines.h"

namespace {

struct PickList {
  std::string what;
  std::vector<std::pair<int, std::string>> entries;  // id, name as the game holds it
};

// The mirror witch's copies are meant to pass for her: the battle's list names them alike.
constexpr int MirrorWitch = 31, MirrorCopy = 32;
constexpr int Characters = 9;
constexpr int ShopIds = 20;  // past 19 every shop keeps the last list
constexpr int ListFont = 3;  // the lists' names, 28 pixels

std::vector<PickList> ListsAPlayerPicksFrom() {
  std::vector<PickList> lists;
  PickList members{"the members", {}};
  for (int c = 0; c < Characters; ++c) members.entries.push_back({c, CharacterName(c)});
  lists.push_back(members);

  PickList enemies{"the enemies (the monster book, a battle's targets)", {}};
  for (int t = 0; t < EnemyTypes; ++t)
    if (*EnemyName(t) != '\0' && t != MirrorCopy) enemies.entries.push_back({t, EnemyName(t)});
  lists.push_back(enemies);

  PickList book{"the item book", {}};
  std::map<int, PickList> tabs;
  for (int id = 0; id < ItemIdCount; ++id) {
    if (!IsDefinedItem(id)) continue;
    book.entries.push_back({id, ItemName(id)});
    PickList& tab = tabs[ItemKindOf(id)];
    tab.what = "the items' tab of kind " + std::to_string(ItemKindOf(id));
    tab.entries.push_back({id, ItemName(id)});
  }
  lists.push_back(book);
  for (auto& [kind, tab] : tabs) lists.push_back(tab);

  for (int c = 0; c < Characters; ++c) {
    PickList spells{"the spells of character " + std::to_string(c), {}};
    for (int slot = 0; slot < SkillSlots; ++slot)
      if (*SkillName(c, slot) != '\0') spells.entries.push_back({slot, SkillName(c, slot)});
    lists.push_back(spells);
  }

  for (int shop = 0; shop < ShopIds; ++shop) {
    BuildShopList(shop);
    PickList wares{"shop " + std::to_string(shop) + "'s wares", {}};
    for (const std::int32_t id : ShopList) {
      if (id < 0) break;
      wares.entries.push_back({id, ItemName(id)});
    }
    lists.push_back(wares);
  }
  return lists;
}

// A name as a player reads it: the letters the game's list font puts on the screen, cut
// to their ink. Names a player cannot tell apart read alike, whatever their bytes: a space
// before or after (half- or full-width), a character code page 932 holds twice (its NEC
// and IBM rows), a control character that draws nothing, a character the font lacks in
// place of another (both its missing-glyph box).
std::string AsRead(const std::string& name) {
  plat::StartRecordingTextInk();
  DrawTextWithFont(40, 40, name.c_str(), MakeColor(255, 255, 255), FontHandles[ListFont], 0);
  const std::vector<plat::TextInk> inks = plat::StopRecordingTextInk();
  if (inks.empty()) return "";  // no letter at all
  const plat::TextInk& ink = inks.front();
  std::string seen = std::to_string(ink.x2 - ink.x1) + "x" + std::to_string(ink.y2 - ink.y1) + ":";
  seen.append(ink.letters.begin(), ink.letters.end());
  return seen;
}

// One line per name that two entries of a list share, as a player reads them.
std::vector<std::string> SharedNames(const std::vector<PickList>& lists) {
  std::vector<std::string> out;
  std::map<std::string, std::string> read;  // each name drawn once
  for (const PickList& list : lists) {
    std::map<std::string, std::pair<int, std::string>> first;
    for (const auto& [id, name] : list.entries) {
      auto known = read.find(name);
      if (known == read.end()) known = read.emplace(name, AsRead(name)).first;
      const auto [at, fresh] = first.emplace(known->second, std::pair{id, name});
      if (fresh) continue;
      const std::string& other = at->second.second;
      out.push_back(
          list.what + ": " + std::to_string(at->second.first) + " and " + std::to_string(id) +
          " are both named \"" + demo::ToUtf8(other) + "\"" +
          (other == name ? "" : " (the second as \"" + demo::ToUtf8(name) + "\", which reads alike)"));
    }
  }
  return out;
}

struct ListNames : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();
    CreateFonts();
  }
};

TEST_F(ListNames, EveryListAPlayerPicksFromNamesEachEntryApart) {
  const std::vector<PickList> lists = ListsAPlayerPicksFrom();
  EXPECT_TRUE(SharedNames(lists).empty()) << Joined(SharedNames(lists));
  // The lists hold what the game loaded, not nothing.
  for (const PickList& list : lists) EXPECT_FALSE(list.entries.empty()) << list.what;
}

// Slips of the family, planted in the tables as loaded: each is caught, by its list.
TEST_F(ListNames, ANameTwoEntriesShareIsCaughtInItsList) {
  auto copyName = [](std::array<char, NameBytes>& to, const char* from) {
    std::snprintf(to.data(), to.size(), "%s", from);
  };
  struct Slip {
    const char* what;
    std::function<void()> plant;
    const char* list;
  };
  const std::vector<Slip> slips = {
      {"an enemy named as another", [&] { copyName(EnemyTable[6].name, EnemyName(5)); },
       "the enemies (the monster book, a battle's targets): 5 and 6"},
      {"a member named as another", [&] { copyName(CharacterNames[4], CharacterName(2)); },
       "the members: 2 and 4"},
      {"a spell named as its neighbour",
       [] { std::snprintf(SkillTable.name[3][1].data(), SkillTextBytes, "%s", SkillName(3, 0)); },
       "the spells of character 3: 0 and 1"},
      {"a shop's ware named as another",
       [] { std::snprintf(ItemTable.name[129].data(), ItemTextBytes, "%s", ItemName(128)); },
       "shop 0's wares: 128 and 129"},
      // Names that differ in their bytes but not on the screen.
      {"an enemy named as another with a space after",
       [&] { copyName(EnemyTable[6].name, (std::string(EnemyName(5)) + " ").c_str()); },
       "the enemies (the monster book, a battle's targets): 5 and 6"},
      {"a member named as another with a full-width space before",
       [&] { copyName(CharacterNames[4], (demo::ToCp932("\u3000") + CharacterName(2)).c_str()); },
       "the members: 2 and 4"},
      {"a spell named as its neighbour with spaces either side",
       [] {
         std::snprintf(SkillTable.name[3][1].data(), SkillTextBytes, " %s%s", SkillName(3, 0),
                       demo::ToCp932("\u3000").c_str());
       },
       "the spells of character 3: 0 and 1"},
      {"two enemies named with the two codes of one sign",
       [&] {
         const std::string base = EnemyName(5);
         copyName(EnemyTable[5].name, (base + "\x81\xE6").c_str());  // "because", in the first row of signs
         copyName(EnemyTable[6].name, (base + "\xFA\x5B").c_str());  // and in the IBM rows
       },
       "the enemies (the monster book, a battle's targets): 5 and 6"},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.what);
    const EnemyRecord enemy = EnemyTable[6], before = EnemyTable[5];
    const auto characters = CharacterNames;
    const auto skills = SkillTable.name;
    const auto items = ItemTable.name;
    slip.plant();
    const std::string found = Joined(SharedNames(ListsAPlayerPicksFrom()));
    EXPECT_NE(found.find(slip.list), std::string::npos) << found;
    EnemyTable[6] = enemy;
    EnemyTable[5] = before;
    CharacterNames = characters;
    SkillTable.name = skills;
    ItemTable.name = items;
  }
}

}  // namespace
