// Skill table. (Placeholder.)
#include "core/loading_steps.h"
void InitSkillTable() {}
