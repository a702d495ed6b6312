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
#include "core/character_tables.h"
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
  // A player who thinks over every command lets the enemies strike more often meanwhile.
  const auto quick = demo::SimulateAttackOnlyFight({hero}, {rat, rat, rat});
  const auto slowHands = demo::SimulateAttackOnlyFight({hero}, {rat, rat, rat}, 180);
  EXPECT_TRUE(quick.won);
  EXPECT_LT(slowHands.partyHpLeft, quick.partyHpLeft);
  EXPECT_GT(slowHands.frames, quick.frames);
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

  // The road's newcomer is the first to feel it.
  const auto problems = demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 1, 4), symbols);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("floor 2 (4 x type 1)"), std::string::npos) << problems[0];

  // A floor boss too strong for the walk.
  EXPECT_FALSE(demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 33, 3), symbols).empty());
  // Bosses that would speak before the first blow.
  EXPECT_TRUE(demo::CheckEnemyData(enemies).empty());
}

TEST(BattleBalance, TheRulesTakeTheGamesOwnStartingStatistics) {
  for (int c = 0; c < 8; ++c) {
    const demo::Fighter f = demo::StartingFighter(c);
    const StartingStats& game = StartingStatsTable[static_cast<std::size_t>(c)];
    EXPECT_EQ(f.hp, game.maxHp) << "character " << c;
    EXPECT_EQ(f.attack, game.attack) << "character " << c;
    EXPECT_EQ(f.defence, game.defence) << "character " << c;
    EXPECT_EQ(f.speed, game.speed) << "character " << c;
  }
}

// The road from the hub to the first boss, for every party a new game can take there.
TEST(BattleBalance, TheRoadToTheFirstBossForgivesEveryPartyAndSlipsAreCaught) {
  demo::DataSet set;
  demo::AddCharacterTables(set);
  const std::string levels = TextOf(set, "img/script/PlayerData.csv");
  const std::string enemies = TextOf(set, "img/script/EnemyData.csv");
  const std::map<int, int> symbols = SymbolsPerFloor();
  EXPECT_TRUE(demo::CheckRoadBalance(levels, enemies, symbols).empty())
      << demo::DescribeRoadBalance(levels, enemies, symbols);
  // The lone leader and each of the 63 parties with recruits, on both floors of the road.
  const std::string table = demo::DescribeRoadBalance(levels, enemies, symbols);
  EXPECT_NE(table.find("the party of 0, floor 0"), std::string::npos) << table;
  EXPECT_NE(table.find("the party of 0 3 6 7, floor 2, the boss"), std::string::npos) << table;

  // A floor-2 monster that hits as hard as it did: the leader alone is the first to fall.
  const auto harder = demo::CheckRoadBalance(levels, WithStrongerEnemy(enemies, 2, 3), symbols);
  ASSERT_FALSE(harder.empty());
  EXPECT_NE(harder[0].find("the party of 0,"), std::string::npos) << harder[0];
  // A boss too strong for the weakest recruits, though the three fighters would beat it.
  const auto boss = demo::CheckRoadBalance(levels, WithStrongerEnemy(enemies, 28, 6), symbols);
  ASSERT_FALSE(boss.empty());
  EXPECT_NE(boss[0].find("boss"), std::string::npos) << boss[0];
  EXPECT_TRUE(std::none_of(boss.begin(), boss.end(), [](const std::string& line) {
    return line.find("party of 0 1 2 5,") != std::string::npos;
  }));
  // And the whole data check carries the road's verdicts.
  EXPECT_FALSE(demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 2, 3), symbols).empty());
}

}  // namespace
