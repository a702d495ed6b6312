// Fonts and resource loading. (Placeholder.)
#include "core/game_hooks.h"
void CreateFonts() {}
int OutlinedFontHandle(int) { return -1; }
