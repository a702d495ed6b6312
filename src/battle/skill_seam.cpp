#include "battle/skill_seam.h"

// No skill has a script yet: the skill state ends at once, and no summon appears.
bool HasMemberSkillScript(int, int) { return false; }
void RunMemberSkillScript(int, int, int) {}
int RollSummonAppearance() { return -1; }
