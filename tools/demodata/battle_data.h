// The fighting strength of the demo's enemies, by how deep in the game they are met.
#pragma once

namespace demo {

struct EnemyStats {
  int life10, money, exp, attack, defence, speed;
};

// band: roughly the floor where an enemy is first met (14 and up for the hidden dungeon).
EnemyStats EnemyStatsOf(int band, bool boss);

}  // namespace demo
