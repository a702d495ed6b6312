// Placeholder timelines: each ends its action on its first frame until it is written.
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"
#include "battle/skill_seam.h"

void RunSummonEscape(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSummonDeath(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSummonDispel(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSummonRegen(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSummonSleepAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSummonWeakenAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSummonFullRestore(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSummonSlowAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}

int RollSummonAppearance() { return -1; }
