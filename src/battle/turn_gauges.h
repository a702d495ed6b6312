// Turn gauges of the party and the enemies, the wait option and the escape buttons.
#pragma once

void ResetPartyBattleFlags();
// With the wait option on, every gauge stands still while value is 1.
void SetBattleTimeStop(int value);
void UpdatePartyGauges();
void UpdateEnemyGauges();
void UpdateEscapeButtons();
