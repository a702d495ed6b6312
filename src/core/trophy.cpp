// Trophies. (Placeholder.)
#include "core/game_hooks.h"
void DrawTrophyBanner() {}
