// Pictures the game lays side by side at a fixed step, or over a fixed area, must be at
// least that big: a smaller one lets the bare screen show through. Pictures it draws into
// a box or at a pitch must be at most that big: a larger one sticks out of its window or
// covers its neighbour.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// One line per picture smaller or larger than the game draws it, or per rule no picture
// answers.
std::vector<std::string> CheckPictureSizes(const DataSet& set);

}  // namespace demo
