// Building a floor from its three files: tiles, collision rectangles and objects.
#pragma once

#include "field/floor_requests.h"

// Closes the field's windows, empties the actor pool, reads the floor's files (the object
// file only when the floor changes), places the camera and the player, spawns the floor's
// figures and objects, chooses the music and runs the floor's load-time triggers. entry 1
// arrives at the floor's far end, anything else at its start. A floor that does not exist
// is refused with a debug line and the current floor stays.
void LoadFieldBlock(int floor, int entry);

// Runs the load asked for by RequestFloorLoad, if any; the field calls it right after the
// world update.
void RunPendingFloorLoad();
void ResetPendingFloorLoad();

// The start camera of a floor by its entry (the player stands 640 right of and 360 below it).
struct CameraStart {
  float x;
  float y;
};
CameraStart FloorStartCamera(int floor, int entry);

// Where a character waits at the hub while not in the party; false for one who has no
// place there.
bool HubFigurePlace(int character, float& x, float& y);
