// Placeholder timelines: each ends its action on its first frame until it is written.
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"

void RunSkillSlash(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillLightRain(int, int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillSleepStrike(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSparkSingle(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSparkColumn(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSparkAll(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHitAll2000(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHitAll105(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHitEach210(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHitEach420(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillHitEach1000(int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
void RunSkillSpearRain(int, int p) {
  if (SkillFrame(p) >= 0) EndPlain(p);
}
