// Logo and loading scene. (Placeholder: goes straight to the title.)
#include "core/game_hooks.h"
#include "core/loading_steps.h"
#include "core/main_loop.h"
void RunLogoScene() { CurrentScene = 1; }
void DrawLoadingScreen() {}
