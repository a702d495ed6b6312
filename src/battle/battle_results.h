// The end of a battle: the end tests, the accounting, level-ups, the result pages and
// the way back to the field.
#pragma once

void CheckAllEnemiesDown();
void CheckPartyWiped();
// The end test of the frame: runs the accounting once when the battle is decided.
void TestBattleEnd();
void ResolveBattleEnd();
void UpdateVictoryMusic();
// One level for the member of a place, when earned; LevelUpFlag tells.
void ApplyLevelUp(int place);
void RunResultInput();
void DrawResultMessages();
void LeaveBattle();
