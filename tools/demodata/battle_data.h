// The fighting strength of the demo's enemies, by how deep in the game they are met.
#pragma once

namespace demo {

struct EnemyStats {
  int life10, money, exp, attack, defence, speed;
};

// band: roughly the floor where an enemy is first met (14 and up for the hidden dungeon).
EnemyStats EnemyStatsOf(int band, bool boss);

// The enemies met between the hub and the first boss are met by a newcomer, perhaps alone
// and still reading the command cross: weak blows, a short life, a slow turn.
EnemyStats RoadEnemyStats(bool boss);

}  // namespace demo
