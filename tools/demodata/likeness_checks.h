// Figures a player must tell apart must not look alike: no two bosses, and no boss's
// copy or servant and a member a player can recruit.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"

namespace demo {

// How far apart two figures look, 0 (the same) to 255: each picture cut to its ink and
// laid on a grid of a few cells, cell by cell the difference of their mean colours and
// coverage. Cutting to the ink makes a figure and a copy of it at another size alike.
int LikenessDistance(const Canvas& a, const Canvas& b);

// Below this, two figures read as one at a glance.
constexpr int NearIdentical = 24;

// One line per pair of figures that must differ and are near-identical.
std::vector<std::string> CheckLikenesses(const DataSet& set);

}  // namespace demo
