// What the game tells a test of its layout about draws the platform cannot tell apart:
// a window box is drawn as rectangles like any other. Nothing is kept unless a test
// records (test_seams.h).
#pragma once

namespace plat {

// The window box [x1, x2) x [y1, y2) with a frame `frame` pixels wide inside its edge.
void MarkWindowBox(int x1, int y1, int x2, int y2, int frame);

}  // namespace plat
