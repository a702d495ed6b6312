// The title's routine number, for the parts of the game that send the player back to the
// title (the title itself names its values in title.h).
#pragma once

#include <cstdint>

extern std::int32_t TitleState;  // 0 the intro, which fades in afresh on every return
