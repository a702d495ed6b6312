// The data-file layer. (Placeholder.)
#include "core/game_hooks.h"
#include "core/game_reset.h"
void ConfigureDataArchive() {}
void ResetArchiveState() {}
