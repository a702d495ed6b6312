#include "core/game_reset.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"

// Each part of the core adds its own reset here.
void ResetCoreState() {
  ResetMainLoopState();
  ResetInputState();
  ResetActorsAndResources();
  ResetSoundState();
  ResetSavesState();
}
