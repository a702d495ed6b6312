// Placeholder timelines: each ends its action on its first frame until it is written.
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"

void RunSkillCurePoison(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillMakeSweets(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillShadowClone(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHealOne(int, int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHealAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHasteAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillDefenceUpAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillAttackUp(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillAwaken(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillRegenAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
