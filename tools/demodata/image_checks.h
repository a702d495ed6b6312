// Checks of the pictures as a player sees them over the game's own drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"

namespace demo {

std::vector<std::string> CheckImages(const DataSet& set);

// Where a picture's open ground begins, read from its pixels: the plain is a band up from
// the picture's foot whose rows each show mostly one colour, shading evenly from row to
// row, up to the horizon, where the sky or the hills stand sharply apart from it. None
// when there is no such band, or when it reaches the picture's top: a picture of one
// colour is a wall, not open ground.
std::optional<int> OpenGroundTop(const Canvas& picture);

}  // namespace demo
