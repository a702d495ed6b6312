// The field's side of a lost battle.
#include "core/main_loop.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "field/floor_requests.h"

void ReturnToFieldAfterDefeat(int returnFloor) {
  CurrentFloor = -1;
  FieldFrame = 1;
  CurrentScene = SceneField;
  LoadFieldBlock(returnFloor, 1);
}
