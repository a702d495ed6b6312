// Placeholder timelines: each ends its action on its first frame until it is written.
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"

void RunMagicHeal(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunMagicAttack(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunMagicFraction(int, int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunMagicAwaken(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunMagicSleep(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunMagicSlow(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunMagicRevive(int, int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunMagicDeath(int, int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
