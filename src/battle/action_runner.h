// The queued-action runner and the enemies' skills.
#pragma once

// Plays the head of the action queue for one frame, and pops it when it is over.
void RunQueuedAction();

// What an enemy skill needs to know about the frame it runs in.
struct EnemySkillFrame {
  int f;     // QueueFrame
  int e;     // acting enemy index
  int slot;  // its actor slot
  int t;     // the head target
};
// One frame of enemy skill `id`; returns the skill's end frame (-1 for an id with no
// script, which ends at once).
int RunEnemySkill(int id, const EnemySkillFrame& fr);
