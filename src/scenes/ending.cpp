// Ending: not built yet; the scene number runs nothing.
#include "core/game_hooks.h"
void RunEndingScene() {}
