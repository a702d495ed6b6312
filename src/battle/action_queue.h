// The queue's own upkeep, run by the battle frame (the operations others call are in
// battle_hits.h).
#pragma once

// Drops a head that has been left dropped for 120 frames, releasing its owner.
void TimeoutActionQueue();
// A hurt enemy that can still be healed (standing, below its full life).
bool IsHurtStandingEnemy(int enemyIndex);
