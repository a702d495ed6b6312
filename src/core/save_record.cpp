// Save record. (Placeholder.)
#include "core/game_hooks.h"
void CountPlayTimeFrame() {}
