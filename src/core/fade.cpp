// Screen fade. (Placeholder.)
#include "core/game_hooks.h"
void UpdateScreenFade() {}
