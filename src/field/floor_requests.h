// What the world and the battle may ask of the field: a floor load, taken once the world
// update of the frame has finished.
#pragma once

// A load asked for from inside the world update (a floor exit) waits until the update has
// finished, so that no actor of the new floor is aged before its own first run.
void RequestFloorLoad(int floor, int entry);
bool FloorLoadPending();

// The battle's hand-over after a defeat: the field takes the party back at the far end of
// the return floor, reloaded whole. The scene is the field's before the reload, so the
// player is placed as the field places it.
void ReturnToFieldAfterDefeat(int returnFloor);
