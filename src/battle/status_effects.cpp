#include "battle/status_effects.h"

// The statuses' own upkeep comes with the status effects; until then a status lasts
// until something clears it.
void UpdateStatusEffects() {}
