// Pictures the game lays side by side at a fixed step, or over a fixed area, must be at
// least that big: a smaller one lets the bare screen show through.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// One line per picture smaller than the game draws it, or per rule no picture answers.
std::vector<std::string> CheckPictureSizes(const DataSet& set);

}  // namespace demo
