// The first hour as a newcomer plays it, from a new game to the first boss: what the road
// meets, read from the floors, and whether every party a new game can field keeps a fifth
// of its life along it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "floors.h"

namespace demo {

// The floors of the road, in the order she walks them.
inline constexpr std::array<int, 3> RoadFloorNumbers{0, 1, 2};

// What she meets on a floor, in the order she meets it walking from her arrival to the
// floor's boss (or its way down): a symbol's battle, a save point (which heals and cures),
// the boss. walkFrames: the frames walked since the stop before (or the arrival).
struct RoadStop {
  enum Kind : std::uint8_t { Battle, Rest, Boss };
  Kind kind = Battle;
  int walkFrames = 0;
};

struct RoadFloor {
  int floor = 0;
  std::vector<RoadStop> stops;
  std::vector<std::string> problems;  // a road the floor does not let her walk
};

// The road across one built floor: the shortest walk over its cells from the arrival to the
// boss symbol, or to the way down where there is none. Every ordinary symbol is met where the
// road passes nearest to it (they wander and give chase); a save point only if the road
// passes within a few steps of it.
RoadFloor PlanTheRoad(const FloorFiles& f);

// What the game fields in a battle on a floor of the road: a copy of its own pools and of
// its most at once, held against it by the tests.
struct RoadEnemies {
  std::vector<int> types;
  int mostAtOnce = 0;
};
RoadEnemies RoadEnemiesOf(int floor);

// The road as a slow newcomer plays it, each battle as the game draws it (one to four of
// the floor's pool, the boss alone and roused by its speech), blows varied as the game
// varies them, the enemies' poison and storm on the turns the game gives them, poison
// ticking in battle and as she walks, a save point healing and curing. Every party a new
// game can take from the hub (the leader and any three or fewer of characters 1 to 7) walks
// it many times over; each must keep a fifth of its life or more through every battle before
// the boss's door, on every walk; every party of four must beat the boss on every walk, and
// keep a fifth of its life doing so on nine walks in ten. One line per failure.
std::vector<std::string> CheckRoadBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                          const std::vector<RoadFloor>& road);
// The lowest share of its life each party fell to, road by road, for tuning by hand.
std::string DescribeRoadBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                const std::vector<RoadFloor>& road);

}  // namespace demo
