// What the world's effects and the battle's own scripts may do to the fighters: the only
// ways damage reaches an enemy or a party member, the members' evade roll, and the
// queue operations the enemies' choice of action and the scripts need.
#pragma once

// Deals damage to the standing enemy in actor slot `slot`; noNumber 1 shows no damage
// number. Anything that is not a standing enemy is left alone.
void DamageEnemy(int damage, int noNumber, int slot);

// How an enemy's hit on a member is measured. The mode is its own argument, so a fixed
// damage that came out as 0 stays a hit of 0.
enum class EnemyHitMode {
  Computed,  // an ordinary attack of the enemy at the queue head, worked out here
  Fixed,     // the damage given
  Flinch,    // the hit reaction only, no damage
};
// member: party place 0..3. noFlinch 1 leaves a surviving member in its current state.
void ApplyEnemyHitToMember(int member, EnemyHitMode mode, int damage, int noFlinch);

// 1 when the member of that character avoids an enemy skill with this factor.
int RollLevelEvade(int character, double factor);

// ---- the action queue ----
// Writes {side, actor, action, target} into the first free entry and marks the actor as
// queued; false when all eight are occupied (nothing written, no mark).
bool EnqueueAction(int side, int actor, int action, int target);
void ClearActionQueue();
void RemoveQueueEntry(int k);
void AdvanceActionQueue();
void DropQueueEntriesOfEnemy(int slot);
void DropQueueEntriesOfMember(int place);
// Target pickers: a random living member (place 0 after 30 failed draws), a random hurt
// standing enemy (enemy 0 after 30), the lowest standing enemy into TargetCursor (-1 none).
int PickRandomLivingMember();
int PickRandomHurtEnemy();
int FindFirstLivingEnemy();

// Closes the command menu when it belongs to this place.
void CloseMemberMenu(int place);

// True for an enemy actor that can still be hit: kind Enemy, life above 0, not dying.
bool IsStandingEnemy(int slot);
