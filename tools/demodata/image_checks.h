// Checks of the pictures as a player sees them over the game's own drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"

namespace demo {

std::vector<std::string> CheckImages(const DataSet& set);

// The item tabs' labels (img/sorttext/) are drawn centred on the tab frames (img/ui/00.png,
// plain, and 01.png, chosen), wherever the game shows the tabs: a label's ink must stay
// inside each frame, and its letters stand at least half as tall as the frame's inside.
// One line per label and tab that breaks it; CheckImages holds them too.
std::vector<std::string> CheckTabLabels(const DataSet& set);

// Where a picture's open ground begins, read from its pixels: the plain is a band up from
// the picture's foot whose rows each show mostly one colour, shading evenly from row to
// row, up to the horizon, where the sky or the hills stand sharply apart from it. None
// when there is no such band, or when it reaches the picture's top: a picture of one
// colour is a wall, not open ground.
std::optional<int> OpenGroundTop(const Canvas& picture);

}  // namespace demo
