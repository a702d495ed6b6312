// Placeholder timelines: each ends its action on its first frame until it is written.
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"

void RunSkillSilenceAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillDefenceDownAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillSleepEveryone(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillDefenceDownEveryone(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillDrainSp(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillPressure(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
