// Music, sound effects and the screen fade. (Placeholder.)
#include "core/game_hooks.h"
#include "core/loading_steps.h"
void UpdateScreenFade() {}
void LoadSoundEffects() {}
void LoadBgm() {}
