// The windows whose pages are not built yet: the camp menu. Each only closes on its key so that play goes on; each is replaced
// whole when its window is built.
#include "core/actor.h"
#include "core/input.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "field/field_windows.h"

void UpdateCampMenu() {
  if (LogicalButtons[ButtonMenu] == 1 || LogicalButtons[ButtonCancel] == 1) {
    PlaySoundEffect(13);
    CampMenuOpen = 0;
    SetFreezeAllActors(0);
  }
}

void DrawCampMenu() {}
