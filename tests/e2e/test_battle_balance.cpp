// The demo's enemies against a party that only attacks: the fight model, and the check
// that keeps the generated tables winnable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle_balance.h"
#include "core/character_tables.h"
#include "data_checks.h"
#include "data_set.h"
#include "floors.h"
#include "road_balance.h"

namespace {

std::string TextOf(const demo::DataSet& set, const std::string& path) {
  const auto& bytes = set.files.at(path);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<demo::RoadFloor> Road(const std::function<void(demo::FloorFiles&)>& change = {}) {
  std::vector<demo::RoadFloor> road;
  for (const int floor : demo::RoadFloorNumbers) {
    demo::FloorFiles f = demo::BuildFloor(floor);
    if (change) change(f);
    road.push_back(demo::PlanTheRoad(f));
  }
  return road;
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
  EXPECT_TRUE(demo::CheckBattleBalance(levels, enemies, symbols, Road()).empty())
      << demo::DescribeBattleBalance(levels, enemies, symbols);

  // The road's newcomer is the first to feel it.
  const auto problems = demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 1, 4), symbols, Road());
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("floor 2"), std::string::npos) << problems[0];

  // A floor boss too strong for the walk.
  EXPECT_FALSE(demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 33, 5), symbols, Road()).empty());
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

// The road from the hub to the first boss as the floors lay it out: the first floor of
// monsters alternates a symbol's leg and a save point, and the far hall's save point stands
// before the boss.
TEST(RoadBalance, TheRoadIsReadFromTheFloors) {
  const std::vector<demo::RoadFloor> road = Road();
  ASSERT_EQ(road.size(), 3u);
  std::string kinds;
  for (const demo::RoadStop& s : road[2].stops) kinds += "BRX"[s.kind];
  EXPECT_EQ(kinds, "BRBRBRRX");
  for (const demo::RoadFloor& f : road) EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  // A boss walled off from the arrival is a road that cannot be walked.
  const auto sealed = Road([](demo::FloorFiles& f) {
    if (f.floor != 2) return;
    for (const demo::ObjectRecord& o : f.objects)
      if (o.type >= 99)
        for (int dy = -3; dy <= 3; ++dy)
          for (int dx = -3; dx <= 3; ++dx)
            if (dx * dx + dy * dy >= 4)
              f.rects.push_back({static_cast<float>((o.x / 64 + dx) * 64),
                                 static_cast<float>((o.y / 64 + dy) * 64), demo::collision::Solid});
  });
  EXPECT_FALSE(sealed[2].problems.empty());
}

// The road rule fights what the game fields on each floor of the road.
TEST(RoadBalance, TheRulesTakeTheGamesOwnPools) {
  for (const int floor : demo::RoadFloorNumbers) {
    const demo::RoadEnemies copy = demo::RoadEnemiesOf(floor);
    if (copy.types.empty()) continue;  // a floor without monsters
    const EnemySelection most = SelectBattleEnemies(floor, 0, 0, [](int n) { return n; });
    EXPECT_EQ(copy.mostAtOnce, most.count) << "floor " << floor;
    const std::vector<int> pool(most.pool.begin(), most.pool.begin() + most.poolSize);
    EXPECT_EQ(copy.types, pool) << "floor " << floor;
  }
}

// Every party a new game can take from the hub keeps a fifth of its life along the road, walk
// after walk; what the road meets and the rule did not see before is caught.
TEST(RoadBalance, TheRoadToTheFirstBossForgivesEveryPartyAndSlipsAreCaught) {
  demo::DataSet set;
  demo::AddCharacterTables(set);
  const std::string levels = TextOf(set, "img/script/PlayerData.csv");
  const std::string enemies = TextOf(set, "img/script/EnemyData.csv");
  EXPECT_TRUE(demo::CheckRoadBalance(levels, enemies, Road()).empty())
      << demo::DescribeRoadBalance(levels, enemies, Road());
  // The lone leader and each of the 63 parties with recruits.
  const std::string table = demo::DescribeRoadBalance(levels, enemies, Road());
  EXPECT_NE(table.find("the party of 0 "), std::string::npos) << table;
  EXPECT_NE(table.find("the party of 0 3 6 7 "), std::string::npos) << table;

  // The first floor of monsters without its save points: poison and wounds walk on with the
  // party to the boss.
  const auto noRests = demo::CheckRoadBalance(levels, enemies, Road([](demo::FloorFiles& f) {
                                                if (f.floor != 2) return;
                                                std::erase_if(f.objects, [](const demo::ObjectRecord& o) {
                                                  return o.type == demo::object::SavePoint;
                                                });
                                              }));
  EXPECT_FALSE(noRests.empty());
  // A floor-2 monster that hits as hard as it did: the leader alone is the first to fall.
  const auto harder = demo::CheckRoadBalance(levels, WithStrongerEnemy(enemies, 2, 3), Road());
  ASSERT_FALSE(harder.empty());
  EXPECT_NE(harder[0].find("the party of 0,"), std::string::npos) << harder[0];
  // A boss too strong for the weakest recruits, though the three fighters would beat it.
  const auto boss = demo::CheckRoadBalance(levels, WithStrongerEnemy(enemies, 28, 6), Road());
  ASSERT_FALSE(boss.empty());
  EXPECT_NE(boss[0].find("boss"), std::string::npos) << boss[0];
  // And the whole data check carries the road's verdicts.
  EXPECT_FALSE(
      demo::CheckBattleBalance(levels, WithStrongerEnemy(enemies, 2, 3), SymbolsPerFloor(), Road()).empty());
}

}  // namespace
