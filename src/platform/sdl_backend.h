// Pieces of the real window backend that tests can reach without a window.
#pragma once

namespace plat {

// The window's size in pixels for the current scale (before start-up too).
int WindowPixelWidth();
int WindowPixelHeight();

}  // namespace plat
