// The per-kind routines that UpdateActors runs for each live, unfrozen actor.
// They belong to the battle and the world; the pool only dispatches to them.
#pragma once

void RunPartyMemberState(int slot);  // kind Player: the party member's battle state machine
void RunEnemyHitReaction(int slot);  // kind Enemy
void RunEffectRoutine(int slot);     // kind Effect: dispatch by effect number
