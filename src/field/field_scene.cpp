// Field scene. (Placeholder.)
#include "core/game_hooks.h"
void RunFieldScene() {}
