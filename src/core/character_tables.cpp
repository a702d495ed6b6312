// Character and enemy tables. (Placeholder.)
#include "core/loading_steps.h"
void LoadPlayerDataCsv() {}
void LoadEnemyDataCsv() {}
void InitCharacterNamesAndStats() {}
