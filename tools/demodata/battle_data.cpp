// Tuned against the walk of battle_balance.cpp: a party of the three fighters that only
// attacks wins every battle a floor can field, and every floor boss, with life to spare.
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

}  // namespace demo
