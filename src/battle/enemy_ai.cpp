#include "battle/enemy_ai.h"

// Until the table by type is in, every enemy attacks.
int ChooseEnemyAction(int, int) { return 0; }
