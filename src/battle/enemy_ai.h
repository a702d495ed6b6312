// The enemies' choice of action when their turn gauge is full.
#pragma once

// The action of the enemy in actor slot `slot` of this type: 0 a plain attack, else an
// enemy skill id (1..45).
int ChooseEnemyAction(int slot, int type);
