// The field's frame in its two halves, in the order RunFieldScene runs them: the world
// (load, input, actors, the pit) and the picture (triggers, layers, windows).
#pragma once

void UpdateFieldWorld();
void DrawFieldFrame();
