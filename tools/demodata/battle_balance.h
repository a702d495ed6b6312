// Whether the demo's battles can be won: a party that only attacks, at the levels a
// straight walk through the floors brings it to, against the hardest battle each floor
// can field and against every floor boss.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace demo {

struct Fighter {
  int hp = 0;
  int attack = 0;
  int defence = 0;
  int speed = 0;
};

struct FightOutcome {
  bool won = false;
  double partyHpLeft = 0;  // share of the party's hit points at the start, 0..1
  int frames = 0;
  std::vector<double> hpLeft;  // each member's, in party order
};

// The fight in expected values: turn gauges filled at the game's rates, every blow the
// ordinary attack's damage without its variation, the party striking the first standing
// enemy, the enemies taking the members in turn. A player who thinks over each command
// answers one member at a time, `thinkingFrames` each, while the enemies go on.
FightOutcome SimulateAttackOnlyFight(std::vector<Fighter> party, std::vector<Fighter> enemies,
                                     int thinkingFrames = 0);

// One line per battle the walk cannot win with a fifth of its hit points to spare, and the
// road's verdicts (see CheckRoadBalance in road_balance.h).
// symbols: ordinary encounter symbols per floor, as the floor files place them.
struct RoadFloor;
std::vector<std::string> CheckBattleBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                            const std::map<int, int>& symbols,
                                            const std::vector<RoadFloor>& road);

// The same walk as a readable table, for tuning by hand.
std::string DescribeBattleBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                  const std::map<int, int>& symbols);

// A character's level-1 statistics as the rules take them (0 to 7, the leader and the seven
// a new game can recruit): a copy of the game's own, held against it by the tests.
Fighter StartingFighter(int character);

}  // namespace demo
