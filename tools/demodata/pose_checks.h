// A member who is out of the fight for a while (knocked out, slowed, asleep, or left
// standing by in the shop) is shown in one pose, which must read as down, never as dead.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// Her down pose stands at least this share of her standing height, so that it never reads
// as lying; and on the ground she stands on, within this share of it.
constexpr int DownTallPercent = 55, DownGroundPercent = 4;

// One line per frame of a member's down pose that lies too low or leaves her ground.
std::vector<std::string> CheckDownPoses(const DataSet& set);

}  // namespace demo
