#include "name_checks.h"

#include <iconv.h>

#include <array>
#include <cstdlib>

#include "csv_text.h"

namespace demo {

namespace {

constexpr int NameGap = 4;  // what a name keeps clear of the text beside it (the game's own rule)

// What a column shows: which of the book's names are drawn there.
enum class Drawn {
  EveryItem,
  Equipment,
  CampSpells,   // the spell page of every character but 6 and 7 (character 5's summons too)
  Techniques,   // character 6's
  Magic,        // character 7's
  PartySkills,  // every skill of the nine
  EnemySkills,
  Enemies,
};

// How far a name may go: Reach, up to a window's inner edge or a scroll mark set above
// or below its row; Clear, to NameGap before a text or pointer on its row.
enum class Edge { Reach, Clear };

struct Column {
  const char* where;
  Drawn names;
  int size;  // font, pixels
  int x;     // where the line starts, or its centre when centred
  bool centred;
  int left;  // a centred line's inner window edge on the left
  int right;
  Edge edge;
  const char* before = "";  // text drawn on the same line before the name, and after it
  const char* after = "";
  int afterGap = 0;  // pixels between the name and a figure drawn after it
};

// Windows have a 4-pixel frame inside their edge, so a window (x1, y1)-(x2, y2) leaves
// x2 - 4 for its texts. Each limit below is the narrowest row of that place.
constexpr std::array<Column, 24> Columns{{
    // Camp menu, items page: window (10, 200)-(600, 650); rows hold two cells, "→" count
    // name at x 40/95/130 and 310/365/400; the "▼" at (570, 620) stands 20 px below the
    // last row. The use/discard box opens at x 605.
    {"camp items, left cell", Drawn::EveryItem, 28, 130, false, 0, 310, Edge::Clear},
    {"camp items, right cell", Drawn::EveryItem, 28, 400, false, 0, 570, Edge::Reach},
    // Shop sell list: the same cells in window (10, 10)-(620, 450); the "▼" at x 590
    // (16 px) stands on the last row's line.
    {"shop sell list, left cell", Drawn::EveryItem, 28, 130, false, 0, 310, Edge::Clear},
    {"shop sell list, right cell", Drawn::EveryItem, 28, 400, false, 0, 590, Edge::Clear},
    // Battle item menu: window (30, 415)-(650, 652); count centred at 100/350, name at
    // 120/370, the pointer picture centred at 50/300; "▲" "▼" at x 610 (16 px) beside
    // the first and last rows. The left name is held to the right pointer's centre: the
    // pointer is a picture, and how far left of its centre it reaches is the picture's.
    {"battle item menu, left cell", Drawn::EveryItem, 28, 120, false, 0, 300, Edge::Clear},
    {"battle item menu, right cell", Drawn::EveryItem, 28, 370, false, 0, 610, Edge::Clear},
    // Library, item book: names at 80, the "累計入手数" column from 300.
    {"item book", Drawn::EveryItem, 28, 80, false, 0, 300, Edge::Clear},
    // Battle name banner: window (340, 5)-(940, 75), the name centred on 640.
    {"battle name banner", Drawn::EveryItem, 36, 640, true, 344, 936, Edge::Reach},
    // Chest message: window (340, 500)-(940, 555), centred on 640.
    {"chest message", Drawn::EveryItem, 32, 640, true, 344, 936, Edge::Reach, "", "を手に入れた！"},
    // Battle steal banner: window (20, 5)-(1260, 75), text at 40.
    {"battle steal banner", Drawn::EveryItem, 36, 40, false, 0, 1256, Edge::Reach, "", "を盗んだ！！"},
    // Monster book detail: window (610, 10)-(1050, 690).
    {"monster book drop line", Drawn::EveryItem, 28, 630, false, 0, 1046, Edge::Reach, "落とすアイテム："},

    // Camp equipment page: window (10, 200)-(435, 355); the worn piece at 118, then 20 px
    // on its statistic and the bonus of the piece in view: a statistic stays below 1000
    // up to the level cap, and every bonus below 100.
    {"camp equipment, worn piece", Drawn::Equipment, 28, 118, false, 0, 431, Edge::Reach, "", "999 + 99", 20},
    // The pieces to choose from: window (440, 200)-(730, 580), names at 510.
    {"camp equipment, choices", Drawn::Equipment, 28, 510, false, 0, 726, Edge::Reach},
    // Status page: window (10, 200)-(1030, 700), a column per member from 70 + 252 p; the
    // first three reach the next column's labels at + 232, the fourth the frame.
    {"camp status, fourth member", Drawn::Equipment, 28, 826, false, 0, 1026, Edge::Reach},
    // Shop buy and pay-the-difference lists of the equipment shops: the price "%4d" at 340.
    {"shop equipment lists", Drawn::Equipment, 28, 80, false, 0, 340, Edge::Clear},
    // The pay list's box of the worn piece: window (475, 650)-(700, 700), text at 488.
    {"shop worn piece", Drawn::Equipment, 28, 488, false, 0, 696, Edge::Reach},

    // Camp spell page: window (10, 200)-(400, 650), names at 130.
    {"camp spells", Drawn::CampSpells, 28, 130, false, 0, 396, Edge::Reach},
    // Character 6's page: window (10, 200)-(590, 650), names at 85.
    {"camp techniques", Drawn::Techniques, 28, 85, false, 0, 586, Edge::Reach},
    // Character 7's page: names at 85, the "レベル" column at 285.
    {"camp magic", Drawn::Magic, 28, 85, false, 0, 285, Edge::Clear},
    {"battle name banner", Drawn::PartySkills, 36, 640, true, 344, 936, Edge::Reach},

    {"monster book special attacks", Drawn::EnemySkills, 28, 650, false, 0, 1046, Edge::Reach},
    {"battle name banner", Drawn::EnemySkills, 36, 640, true, 344, 936, Edge::Reach},

    // Battle enemy window: (20, 500)-(495, 677), names at 40.
    {"battle enemy window", Drawn::Enemies, 28, 40, false, 0, 491, Edge::Reach},
    // Monster book: window (10, 10)-(600, 690), names at 150; "▲" "▼" at 570, 3 px
    // below the first row and 12 px below the last.
    {"monster book", Drawn::Enemies, 28, 150, false, 0, 570, Edge::Reach},
}};

// Battle spell and summon lists: window (30, 475)-(700, 652), even entries at 90, odd at
// 390; the pointer picture centred at 50/350 (held to its centre, as in the item menu).
constexpr Column SpellListLeft{
    "battle spell list, left cell", Drawn::PartySkills, 28, 90, false, 0, 350, Edge::Clear};
constexpr Column SpellListRight{
    "battle spell list, right cell", Drawn::PartySkills, 28, 390, false, 0, 696, Edge::Reach};

// Item shop buy list: the name and " x N" (N up to 20) at 80, the price of N "%4d" at 290.
constexpr int ShopNameX = 80, ShopPriceX = 290, ShopMostAtOnce = 20;

// Battle result window (20, 5)-(1260, 75), 36 px from 40.
constexpr Column ResultLine{"battle result line", Drawn::PartySkills, 36, 40, false, 0, 1256, Edge::Reach};

constexpr int TechniqueCharacter = 6, MagicCharacter = 7, SummonCharacter = 5, FirstSummonSlot = 8;

std::string ToUtf8(const std::string& cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return cp932;
  std::string in = cp932;
  std::string out(in.size() * 3 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t srcLeft = in.size(), dstLeft = out.size();
  const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return "(not CP932)";
  out.resize(out.size() - dstLeft);
  return out;
}

class Checker {
 public:
  explicit Checker(TextWidths& widths) : widths_(widths) {}

  // The name with the texts around it, against the column; before and after are CP932.
  void Fit(const Column& c, const std::string& name, const std::string& before, const std::string& after) {
    const int nameWidth = widths_.Width(name, c.size);
    const int beforeWidth = widths_.Width(before, c.size);
    const int afterWidth = widths_.Width(after, c.size);
    if (nameWidth < 0 || beforeWidth < 0 || afterWidth < 0) {
      Report(Format("%s: the game's font cannot be measured", c.where));
      return;
    }
    const int width = beforeWidth + nameWidth + (after.empty() ? 0 : c.afterGap + afterWidth);
    const int start = c.centred ? c.x - width / 2 : c.x;
    const int limit = c.right - (c.edge == Edge::Clear ? NameGap : 0);
    if (start + width > limit)
      Report(Format("%s: \"%s\" is %d px wide and ends at x %d, past %d", c.where, ToUtf8(name).c_str(),
                    nameWidth, start + width, limit));
    else if (c.centred && start < c.left)
      Report(Format("%s: \"%s\" is %d px wide and starts at x %d, before %d", c.where, ToUtf8(name).c_str(),
                    nameWidth, start, c.left));
  }

  void Fit(const Column& c, const std::string& name) { Fit(c, name, ToCp932(c.before), ToCp932(c.after)); }

  std::vector<std::string> Take() { return std::move(out_); }

 private:
  void Report(const std::string& line) {
    // The same name fails a column once, however many ways it is listed.
    for (const std::string& seen : out_)
      if (seen == line) return;
    out_.push_back(line);
  }

  TextWidths& widths_;
  std::vector<std::string> out_;
};

bool ShowsSkill(Drawn names, const NamedSkill& s) {
  const bool summon = s.character == SummonCharacter && s.slot >= FirstSummonSlot;
  switch (names) {
    case Drawn::CampSpells:
      return s.character != TechniqueCharacter && s.character != MagicCharacter &&
             (s.slot < FirstSummonSlot || summon);
    case Drawn::Techniques: return s.character == TechniqueCharacter;
    case Drawn::Magic: return s.character == MagicCharacter;
    case Drawn::PartySkills: return true;
    default: return false;
  }
}

void FitColumn(Checker& check, const Column& c, const NameBook& book) {
  switch (c.names) {
    case Drawn::EveryItem:
    case Drawn::Equipment:
      for (const NamedItem& item : book.items)
        if (c.names == Drawn::EveryItem || item.equipment) check.Fit(c, item.name);
      break;
    case Drawn::EnemySkills:
      for (const std::string& name : book.enemySkills) check.Fit(c, name);
      break;
    case Drawn::Enemies:
      for (const NamedEnemy& e : book.enemies) check.Fit(c, e.name);
      break;
    default:
      for (const NamedSkill& s : book.skills)
        if (ShowsSkill(c.names, s)) check.Fit(c, s.name);
      break;
  }
}

const NamedItem* FindItem(const NameBook& book, int id) {
  for (const NamedItem& item : book.items)
    if (item.id == id) return &item;
  return nullptr;
}

// The battle lists put entry i (a spell slot, or a summon counted from the first) in the
// left cell when i is even.
void FitBattleSpellLists(Checker& check, const NameBook& book) {
  for (const NamedSkill& s : book.skills) {
    if (s.character == TechniqueCharacter) continue;  // she has no list in battle
    const bool summon = s.character == SummonCharacter && s.slot >= FirstSummonSlot;
    if (s.slot >= FirstSummonSlot && !summon) continue;
    const int entry = summon ? s.slot - FirstSummonSlot : s.slot;
    check.Fit(entry % 2 == 0 ? SpellListLeft : SpellListRight, s.name);
  }
}

// The price is right-aligned in the room of four digits: a shorter one starts past its spaces.
void FitItemShopList(Checker& check, const NameBook& book, TextWidths& widths) {
  for (const int id : book.itemShopGoods) {
    const NamedItem* item = FindItem(book, id);
    if (!item) continue;
    const std::string price = Format("%4d", item->price * ShopMostAtOnce);
    const std::string digits = Format("%d", item->price * ShopMostAtOnce);
    const int priceX = ShopPriceX + widths.Width(price, 28) - widths.Width(digits, 28);
    const Column c{"item shop buy list", Drawn::EveryItem, 28, ShopNameX, false, 0, priceX, Edge::Clear};
    check.Fit(c, item->name, "", Format(" x %d", ShopMostAtOnce));
  }
}

void FitResultLines(Checker& check, const NameBook& book) {
  for (const NamedEnemy& e : book.enemies) {
    const NamedItem* item = FindItem(book, e.drop);
    if (item) check.Fit(ResultLine, item->name, e.name + ToCp932("は"), ToCp932("を落とした"));
  }
  for (const NamedSkill& s : book.skills) {
    if (s.character == TechniqueCharacter || s.slot >= FirstSummonSlot) continue;
    if (s.character < 0 || s.character >= static_cast<int>(book.characters.size())) continue;
    check.Fit(ResultLine, s.name,
              book.characters[static_cast<std::size_t>(s.character)] + ToCp932("は新しいスペル【"),
              ToCp932("】を覚えた"));
  }
}

}  // namespace

std::vector<NamedEnemy> EnemiesOf(const DataSet& set) {
  std::vector<NamedEnemy> enemies;
  const auto it = set.files.find("img/script/EnemyData.csv");
  if (it == set.files.end()) return enemies;
  std::vector<std::string> ignored;  // the enemy table's own check reports its faults
  const std::vector<std::string> cells =
      ReadCells("EnemyData.csv", std::string(it->second.begin(), it->second.end()), 1, ignored);
  for (std::size_t r = 0; r + 10 < cells.size(); r += 11)
    enemies.push_back({cells[r], static_cast<int>(std::strtol(cells[r + 7].c_str(), nullptr, 10))});
  return enemies;
}

std::vector<std::string> CheckNameColumns(const NameBook& book, TextWidths& widths) {
  if (!widths.Loaded()) return {"the names cannot be measured without the game's font"};
  Checker check(widths);
  for (const Column& c : Columns) FitColumn(check, c, book);
  FitBattleSpellLists(check, book);
  FitItemShopList(check, book, widths);
  FitResultLines(check, book);
  return check.Take();
}

std::vector<std::string> CheckDataSetNames(const DataSet& set) {
  NameBook book;
  book.enemies = EnemiesOf(set);
  TextWidths widths;
  return CheckNameColumns(book, widths);
}

}  // namespace demo
