#include "core/game_reset.h"
void ResetWorldState() {}
