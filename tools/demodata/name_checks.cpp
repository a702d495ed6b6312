#include "name_checks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "csv_text.h"

namespace demo {

namespace {

constexpr int NameGap = 4;  // what a name keeps clear of the text beside it (the game's own rule)

// How far a name may go: Reach, up to a window's inner edge; Clear, to NameGap before a
// text on its line.
enum class Edge { Reach, Clear };

struct Column {
  const char* where;
  int size;  // font, pixels
  int x;     // where the line starts
  int right;
  Edge edge;
};

// Windows have a 4-pixel frame inside their edge, so a window (x1, y1)-(x2, y2) leaves
// x2 - 4 for its texts. Each limit below is the narrowest row of that place.
constexpr std::array<Column, 2> Columns{{
    // Battle enemy window: (20, 500)-(495, 677), names at 40.
    {"battle enemy window", 28, 40, 491, Edge::Reach},
    // Monster book: window (10, 10)-(600, 690), names at 150. (The "▲" and "▼" at 570 on
    // the first and the last row's line are the game's to keep clear of: it draws a name
    // there smaller where it needs to, as it does the item and skill names.)
    {"monster book", 28, 150, 596, Edge::Reach},
}};

// Battle result window (20, 5)-(1260, 75), 36 px from 40: "<enemy>は<item>を落とした".
constexpr Column DropLine{"battle drop message", 36, 40, 1256, Edge::Reach};

class Checker {
 public:
  explicit Checker(TextWidths& widths) : widths_(widths) {}

  // The name with the texts around it on its line; `name`, `before` and `after` are CP932.
  void Fit(const Column& c, const std::string& name, const std::string& before = "",
           const std::string& after = "") {
    const int nameWidth = widths_.Width(name, c.size);
    const int width = widths_.Width(before + name + after, c.size);
    if (nameWidth < 0 || width < 0) {
      Report(Format("%s: the game's font cannot be measured", c.where));
      return;
    }
    const int limit = c.right - (c.edge == Edge::Clear ? NameGap : 0);
    if (c.x + width > limit)
      Report(Format("%s: \"%s\" is %d px wide and ends at x %d, past %d", c.where, ToUtf8(name).c_str(),
                    nameWidth, c.x + width, limit));
  }

  std::vector<std::string> Take() { return std::move(out_); }

 private:
  void Report(const std::string& line) {
    // The same name fails a place once, however many ways it is listed.
    for (const std::string& seen : out_)
      if (seen == line) return;
    out_.push_back(line);
  }

  TextWidths& widths_;
  std::vector<std::string> out_;
};

constexpr int MirrorWitch = 31, MirrorCopy = 32;

// A frame of an enemy's animation as the battle shows it: the cells the game reads from it
// but the life, which the enemy table's replaces.
struct ShownFrame {
  int motion = 0, frame = 0;
  std::array<long, 6> cells{};  // layer, ticks, offsetX, offsetY, box width, box height
};
constexpr std::array<const char*, 6> ShownCellNames{"layer",    "ticks (pace)", "x offset",
                                                    "y offset", "box width",    "box height"};
constexpr std::size_t CellsPerFrame = 18;
static_assert(CellsPerFrame >= ShownCellNames.size());

std::vector<ShownFrame> ShownFrames(const DataSet& set, const std::string& path) {
  std::vector<ShownFrame> frames;
  const auto it = set.files.find(path);
  if (it == set.files.end()) return frames;  // a missing table is reported with the animations
  std::vector<std::string> ignored;          // and so are its faults
  const std::vector<std::string> cells =
      ReadCells(path, std::string(it->second.begin(), it->second.end()), 2, ignored, true);
  for (const CsvRecord& r : SplitRecords(cells, CellsPerFrame)) {
    ShownFrame& shown = frames.emplace_back(ShownFrame{r.section, r.index, {}});
    std::copy_n(r.cells.begin(), shown.cells.size(), shown.cells.begin());
  }
  return frames;
}

std::string FirstDifference(const ShownFrame& a, const ShownFrame& b) {
  for (std::size_t k = 0; k < a.cells.size(); ++k)
    if (a.cells[k] != b.cells[k])
      return Format("%s %ld, hers %ld", ShownCellNames[k], b.cells[k], a.cells[k]);
  return "cells";
}

const NamedItem* FindItem(const NameBook& book, int id) {
  for (const NamedItem& item : book.items)
    if (item.id == id) return &item;
  return nullptr;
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
  std::vector<std::string> out;
  if (book.items.empty())
    out.push_back("battle drop message: the game's item names were not given to measure it");
  for (const NamedEnemy& e : book.enemies) {
    for (const Column& c : Columns) check.Fit(c, e.name);
    if (e.drop < 0 || book.items.empty()) continue;
    if (const NamedItem* item = FindItem(book, e.drop))
      check.Fit(DropLine, e.name, "", ToCp932("は") + item->name + ToCp932("を落とした"));
    else
      out.push_back(
          Format("%s: \"%s\" drops item %d, which the game does not have: the message names nothing",
                 DropLine.where, ToUtf8(e.name).c_str(), e.drop));
  }
  std::vector<std::string> fits = check.Take();
  out.insert(out.end(), fits.begin(), fits.end());
  return out;
}

std::vector<std::string> CheckDataSetNames(const DataSet& set, const std::vector<NamedItem>& gameItems) {
  NameBook book;
  book.enemies = EnemiesOf(set);
  book.items = gameItems;
  TextWidths widths;
  return CheckNameColumns(book, widths);
}

std::vector<std::string> CheckMirrorWitchCopies(const DataSet& set) {
  std::vector<std::string> out;
  const std::vector<NamedEnemy> enemies = EnemiesOf(set);
  const std::size_t her = MirrorWitch, copies = MirrorCopy;
  if (enemies.size() > copies && enemies[her].name != enemies[copies].name)
    out.push_back(
        Format("EnemyData.csv: the mirror witch's copies are named \"%s\" and she \"%s\": the "
               "enemy window tells them apart",
               ToUtf8(enemies[copies].name).c_str(), ToUtf8(enemies[her].name).c_str()));

  const std::string witchPath = Format("img/enemy/Enemy%02dAnime.csv", MirrorWitch);
  const std::string copyPath = Format("img/enemy/Enemy%02dAnime.csv", MirrorCopy);
  const std::vector<ShownFrame> witch = ShownFrames(set, witchPath), copy = ShownFrames(set, copyPath);
  const auto find = [](const std::vector<ShownFrame>& frames, const ShownFrame& like) -> const ShownFrame* {
    for (const ShownFrame& f : frames)
      if (f.motion == like.motion && f.frame == like.frame) return &f;
    return nullptr;
  };
  std::string difference;
  for (const ShownFrame& w : witch) {
    const ShownFrame* c = find(copy, w);
    if (c == nullptr)
      difference = Format("lacks her motion %d frame %d", w.motion, w.frame);
    else if (c->cells != w.cells)
      difference = Format("differs from her in motion %d frame %d: its %s", w.motion, w.frame,
                          FirstDifference(w, *c).c_str());
    if (!difference.empty()) break;
  }
  for (const ShownFrame& c : copy)
    if (difference.empty() && find(witch, c) == nullptr)
      difference = Format("has a motion %d frame %d she lacks", c.motion, c.frame);
  if (!difference.empty())
    out.push_back(Format("%s: the mirror witch's copy %s (%s), which gives her away", copyPath.c_str(),
                         difference.c_str(), witchPath.c_str()));
  return out;
}

}  // namespace demo
