#include "core/game_reset.h"

#include "platform/platform_internal.h"

void ResetGameState() {
  plat::ResetPlatformState();
  ResetArchiveState();
  ResetCoreState();
  ResetWorldState();
  ResetFieldState();
  ResetBattleState();
  ResetScenesState();
}
