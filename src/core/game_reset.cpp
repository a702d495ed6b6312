/*
 * Resets the platform, then the archive, then each game part from the core up to the scenes.
 */
#include "core/game_reset.h"

#include "archive/file_layer.h"
#include "platform/run_options.h"

void ResetGameState() {
  plat::ResetPlatformState();
  ResetArchiveState();
  ResetCoreState();
  ResetWorldState();
  ResetFieldState();
  ResetBattleState();
  ResetScenesState();
}
