/*
 * Parses the demo's enemy and level CSV text into rows for the balance check, and gives the game's
 * turn-gauge gain and blow formula. Enemy rows are taken in runs of 11 cells and level rows in
 * runs of 7, with a '/' cell starting the next character's table.
 */
#include "balance_tables.h"

#include <cstdlib>

#include "csv_text.h"

namespace demo {

namespace {

// strtol is given no end pointer, so a cell with no leading number reads as 0.
long Number(const std::string& cell) { return std::strtol(cell.c_str(), nullptr, 10); }

}  // namespace

std::vector<EnemyRow> ReadEnemies(const std::string& csv) {
  std::vector<std::string> ignored;
  const std::vector<std::string> cells = ReadCells("EnemyData.csv", csv, 1, ignored);
  std::vector<EnemyRow> rows;
  // A trailing run shorter than 11 cells is dropped.
  for (std::size_t r = 0; r + 10 < cells.size(); r += 11) {
    EnemyRow e;
    // The table's hp cell is in tens: a cell of 30 gives 300 hp.
    e.stats.hp = static_cast<int>(Number(cells[r + 1]) * 10);
    e.exp = static_cast<int>(Number(cells[r + 3]));
    e.stats.attack = static_cast<int>(Number(cells[r + 4]));
    e.stats.defence = static_cast<int>(Number(cells[r + 5]));
    e.stats.speed = static_cast<int>(Number(cells[r + 6]));
    rows.push_back(e);
  }
  return rows;
}

std::vector<std::vector<LevelRow>> ReadLevels(const std::string& csv) {
  std::vector<std::string> ignored;
  const std::vector<std::string> cells = ReadCells("PlayerData.csv", csv, 1, ignored, true);
  // The first character's table exists before any '/', so N slash cells give N+1 tables.
  std::vector<std::vector<LevelRow>> out(1);
  std::vector<long> row;
  for (const std::string& cell : cells) {
    if (cell == "/") {
      out.emplace_back();
      // A half-read row before a '/' is thrown away.
      row.clear();
      continue;
    }
    row.push_back(Number(cell));
    if (row.size() == 7) {
      // Of the seven cells, 1 and 3 to 6 are kept; cells 0 and 2 are skipped.
      out.back().push_back({static_cast<int>(row[1]), static_cast<int>(row[3]), static_cast<int>(row[4]),
                            static_cast<int>(row[5]), static_cast<int>(row[6])});
      row.clear();
    }
  }
  return out;
}

// Speed 80 adds 30 a frame, so an empty gauge of 10000 fills in 334 frames.
int Gain(int speed) { return speed / 8 + 20; }

double Blow(int attack, int defence) {
  // Attack 10 against defence 5 gives (20 - 5) * 2.5 = 37.5; attack 2 against defence 8 gives -10,
  // which falls back to 4.5.
  const double d = (2.0 * attack - defence) * 2.5;
  return d >= 1 ? d : 4.5;  // a few points whatever the guard
}

}  // namespace demo
