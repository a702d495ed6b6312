// The enemies' side of a hit, run by the actor pool and the battle frame.
#pragma once

// The hit shake of the enemy in this slot (its per-frame routine).
void UpdateEnemyActor(int slot);
// Dying enemies fade out and leave the pool; a boss records its story flag.
void UpdateEnemyDeathFade();
// Easy mode, as every battle rule reads it.
bool IsEasyMode();
