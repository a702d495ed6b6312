// The open ground of the battles and the boss talk.
#include "grounds.h"

#include <algorithm>
#include <cmath>

namespace demo {

Canvas OpenGround(int width, int height, int horizon, int hue, std::uint32_t seed) {
  Canvas c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height), y0 = static_cast<float>(horizon);
  std::uint32_t s = seed * 747796405u + 1u;
  const auto next = [&s](float range) {  // 0 <= next < range
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) % 100000u) / 100000.0f * range;
  };
  c.VerticalGradient(0, 0, width, horizon, Hue(hue, 0.5f, 0.3f), Hue(hue + 25, 0.45f, 0.85f));
  for (int k = 0; k < 40; ++k) {  // stars, high in the darker sky
    const float x = next(w), y = next(y0 / 2);
    c.Disc(x, y, 1.5f, Rgba{255, 255, 230, 200});
  }
  // Far hills, then nearer ones; the plain drawn below cuts them off at the horizon.
  for (int k = 0; k < 9; ++k) {
    const float x = next(w), rise = 30 + next(60);
    c.Ellipse(x, y0, w * 0.12f, rise, Hue(hue + 160, 0.35f, 0.45f));
  }
  for (int k = 0; k < 7; ++k) {
    const float x = next(w), rise = 20 + next(35);
    c.Ellipse(x, y0, w * 0.09f, rise, Hue(hue + 160, 0.4f, 0.33f));
  }
  const Rgba far = Hue(hue + 150, 0.35f, 0.55f), near = Hue(hue + 150, 0.5f, 0.22f);
  for (int y = horizon; y < height; ++y)
    c.FillRect(0, y, width, 1, Mix(far, near, std::sqrt((static_cast<float>(y) - y0) / (h - y0))));
  // Stones and tufts: small and many near the horizon, larger nearer the viewer.
  for (int k = 0; k < 260; ++k) {
    const float depth = next(1.0f);
    const float y = y0 + 4 + depth * depth * (h - y0);
    const float size = 1.5f + depth * depth * 9;
    const float x = next(w + 40) - 20;
    const Rgba tone = Mix(far, near, depth);
    if (k % 3 == 0) {
      c.Ellipse(x, y, size * 1.6f, size * 0.7f, Shade(tone, 0.7f));
      c.Ellipse(x - size * 0.3f, y - size * 0.2f, size * 0.9f, size * 0.35f, Shade(tone, 1.25f));
    } else {
      for (int blade = -1; blade <= 1; ++blade)
        c.Line(x, y, x + static_cast<float>(blade) * size * 0.6f, y - size * 1.4f,
               std::max(1.0f, size * 0.25f), Shade(Hue(hue + 110, 0.45f, 0.5f), 0.6f + depth * 0.4f));
    }
  }
  return c;
}

}  // namespace demo
