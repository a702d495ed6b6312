// The demo's enemies against a party that only attacks: the fight model, and the check
// that keeps the generated tables winnable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle_balance.h"
#include "data_checks.h"
#include "data_set.h"
#include "floors.h"

namespace {

std::string TextOf(const demo::DataSet& set, const std::string& path) {
  const auto& bytes = set.files.at(path);
  return std::string(bytes.begin(), bytes.end());
}

std::map<int, int> SymbolsPerFloor() {
  std::map<int, int> symbols;
  for (const int floor : demo::FloorNumbers) {
    const demo::FloorFiles f = demo::BuildFloor(floor);
    symbols[floor] = static_cast<int>(std::count_if(f.objects.begin(), f.objects.end(),
                                                    [](const demo::ObjectRecord& o) { return o.type == 0; }));
  }
  return symbols;
}

// The enemy table with one type's attack multiplied.
std::string WithStrongerEnemy(const std::string& csv, int type, int factor) {
  std::istringstream in(csv);
  std::string line, out;
  int row = -1;
  while (std::getline(in, line)) {
    if (row == type) {
      std::vector<std::string> cells;
      std::stringstream cellStream(line);
      std::string cell;
      while (std::getline(cellStream, cell, ',')) cells.push_back(cell);
      cells[4] = std::to_string(std::atoi(cells[4].c_str()) * factor);
      line.clear();
      for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
    }
    out += line + "\n";
    ++row;
  }
  return out;
}

TEST(BattleBalance, TheFightModelFavoursTheStrongerSide) {
  const demo::Fighter hero{200, 20, 10, 20};
  const demo::Fighter rat{60, 8, 4, 20};
  const demo::Fighter ogre{2000, 60, 40, 30};
  const auto even = demo::SimulateAttackOnlyFight({hero, hero}, {rat, rat});
  EXPECT_TRUE(even.won);
  EXPECT_GT(even.partyHpLeft, 0.5);
  const auto hopeless = demo::SimulateAttackOnlyFight({hero}, {ogre});
  EXPECT_FALSE(hopeless.won);
  EXPECT_EQ(hopeless.partyHpLeft, 0);
  // An attack that cannot pass the guard still wears an enemy down a few points a blow.
  const auto slow =
      demo::SimulateAttackOnlyFight({demo::Fighter{5000, 1, 100, 40}}, {demo::Fighter{40, 1, 100, 1}});
  EXPECT_TRUE(slow.won);
}

TEST(BattleBalance, TheDemoTablesAreWonAndAStrongerFloorTwoIsCaught) {
  demo::DataSet set;
  demo::AddCharacterTables(set);
  const std::string levels = TextOf(set, "img/script/PlayerData.csv");
  const std::string enemies = TextOf(set, "img/script/EnemyData.csv");
  const std::map<int, int> symbols = SymbolsPerFloor();
  EXPECT_TRUE(demo::CheckBattleBalance(levels, enemies, symbols).empty())
      << demo::DescribeBattleBalance(levels, enemies, symbols);

  const auto problems = demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 1, 4), symbols);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("floor 2, 4 x type 1"), std::string::npos) << problems[0];

  // A floor boss too strong for the walk.
  EXPECT_FALSE(demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 33, 3), symbols).empty());
  // Bosses that would speak before the first blow.
  EXPECT_TRUE(demo::CheckEnemyData(enemies).empty());
}

}  // namespace
