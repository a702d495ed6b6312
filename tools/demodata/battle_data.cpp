// Tuned against the walk of battle_balance.cpp: a party of the three fighters that only
// attacks wins every battle a floor can field, and every floor boss, with life to spare;
// and against its road: every party a new game can take from the hub, played slowly,
// reaches the first boss, and every party of four beats it.
#include "battle_data.h"

namespace demo {

EnemyStats EnemyStatsOf(int band, bool boss) {
  const int k = band;
  EnemyStats s{6 + 3 * k, 4 + 4 * k, 8 + 8 * k, 6 + 2 * k, 3 + 2 * k, 20 + 2 * k};
  if (boss) {
    s.life10 *= 5;
    s.attack = s.attack * 13 / 10;
    s.money *= 5;
    s.exp *= 6;
  }
  return s;
}

EnemyStats RoadEnemyStats(bool boss) {
  // One blow of the level-1 leader fells an ordinary one; its own blow scratches her, and
  // each battle brings her a level, which heals: a party reaches the boss at levels 3 to 5,
  // with the life to stand two of his storms. The boss's speech comes below 300 hit points, so it
  // starts on them, bare of guard and slow, so that a party of four weighing every command
  // beats it between its storms.
  if (boss) return {30, 40, 120, 3, 0, 4};
  return {3, 6, 60, 3, 2, 4};
}

}  // namespace demo
