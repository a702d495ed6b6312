// The animation table format: two header lines, 18 cells per frame, a '/' line between
// motions.
#pragma once

#include <string>
#include <vector>

namespace demo {

struct FrameRow {
  int layer = 1;
  int ticks = 4;
  int offsetX = 0, offsetY = 0;
  int boxWidth = 0, boxHeight = 0;
  int life = 0;
};

using Motion = std::vector<FrameRow>;

std::string AnimCsv(const std::vector<Motion>& motions);

}  // namespace demo
