// The scenes' globals that the field sets, declared only.
#pragma once

#include <cstdint>

// Set by the new game that keeps the party's strength: the opening keeps the slot.
extern std::int32_t NewGamePlusPending;
