#include "core/game_reset.h"
#include "core/input.h"
#include "core/main_loop.h"

// Each part of the core adds its own reset here.
void ResetCoreState() {
  ResetMainLoopState();
  ResetInputState();
}
