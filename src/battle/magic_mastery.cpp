// Placeholder until the mastery table is written: every spell at its first level.
#include "battle/magic_mastery.h"

int GetMagicLevel(int) { return 1; }
int GetMagicPower(int) { return 0; }
void CheckMagicMasteryTrophy() {}
