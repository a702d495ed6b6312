#include "core/game_reset.h"
void ResetFieldState() {}
