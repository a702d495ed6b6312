// The open ground figures stand on in the battles and the boss talk: a low sky with hills
// on the horizon, and a plain whose stones and tufts grow as they come nearer.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace demo {

Canvas OpenGround(int width, int height, int horizon, int hue, std::uint32_t seed);

// The title's landscape, before its house is drawn on it: the checks find the house as
// what the title picture holds beyond it.
Canvas TitleLandscape();

}  // namespace demo
