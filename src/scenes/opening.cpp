// Opening story. (Placeholder.)
#include "core/game_hooks.h"
void RunOpeningScene() {}
