// The windows whose pages are not built yet: the story events, the minimap and the floor
// banner. Each only closes on its key so that play goes on; each is replaced
// whole when its window is built.
#include "core/actor.h"
#include "core/input.h"
#include "core/sound.h"
#include "field/field_dialogue_texts.h"
#include "field/field_state.h"
#include "field/field_windows.h"

// Events started by a floor load do not freeze the world; closing one leaves it as it is.
void UpdateStoryEvent() {
  if (LogicalButtons[ButtonDecide] == 1) {
    PlaySoundEffect(4);
    CurrentStoryEvent = -1;
  }
}

// The story events' scripts come with their window.
void BuildStoryScripts() {}

void DrawMinimap() {}
void DrawStoryEvent() {}
void DrawFloorBanner() {}
