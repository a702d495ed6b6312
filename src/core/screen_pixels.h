// Positions are floats that come partly from data (floor files, animation offsets) and
// may lie far beyond any screen; the platform draws at int pixels. A float outside the
// int range has no int value, so positions are clamped before they are converted. The
// limit is far off every screen, and leaves room for the platform to add image sizes.
#pragma once

#include <cstdint>

constexpr int ScreenPixelLimit = 1 << 28;

// Truncated toward zero like a plain conversion; NaN gives 0.
constexpr int ToScreenPixel(float v) {
  if (!(v == v)) return 0;
  if (v >= static_cast<float>(ScreenPixelLimit)) return ScreenPixelLimit;
  if (v <= -static_cast<float>(ScreenPixelLimit)) return -ScreenPixelLimit;
  return static_cast<int>(v);
}

constexpr int ToScreenPixel(std::int64_t v) {
  return v > ScreenPixelLimit    ? ScreenPixelLimit
         : v < -ScreenPixelLimit ? -ScreenPixelLimit
                                 : static_cast<int>(v);
}
