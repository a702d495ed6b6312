// Treasure chest table. (Placeholder.)
#include "core/loading_steps.h"
void InitChestTable() {}
