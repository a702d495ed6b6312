/*
 * Resets the title, slot-screen, opening, option-screen and ending state by calling their five
 * reset functions in turn.
 */
#include "core/game_reset.h"
#include "scenes/ending.h"
#include "scenes/opening.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"

void ResetScenesState() {
  ResetTitleState();
  ResetSaveSlotScreensState();
  ResetOpeningState();
  ResetOptionScreensState();
  ResetEndingState();
}
