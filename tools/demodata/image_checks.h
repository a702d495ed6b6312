// Checks of the pictures as a player sees them over the game's own drawing.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

std::vector<std::string> CheckImages(const DataSet& set);

}  // namespace demo
