// Placeholder timelines: each ends its action on its first frame until it is written.
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"

void RunTechniqueNap(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunTechniqueBlind(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunTechniqueRandomPunch(int, int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunTechniqueDemoralize(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunTechniqueSteal(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunTechniqueHug(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunTechniqueRush(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunTechniqueFinisher(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
