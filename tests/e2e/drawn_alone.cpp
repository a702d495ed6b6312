/*
 * Redraws one recorded picture draw on its own, over black and then over white, in a box around
 * its point, and copies out both results. The pixels it paints over and the draw state are saved
 * first and put back last.
 */
#include "e2e/drawn_alone.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace e2e {

Alone DrawnAlone(const plat::DrawnImage& d) {
  Alone out;
  int w = 0, h = 0;
  GetImageDimensions(d.image, &w, &h);
  const double scale = std::max({1.0, std::fabs(d.scaleX), std::fabs(d.scaleY)});
  // The reach bounds any pixel the draw can land on: the picture's diagonal plus both pivot
  // offsets, times the larger scale (never below 1), plus 2 to spare. Example: a 30x40 picture,
  // pivot (10, 5), scale 2 gives ceil((50 + 15) * 2) + 2 = 132.
  const int reach =
      static_cast<int>(std::ceil((std::hypot(w, h) + std::abs(d.pivotX) + std::abs(d.pivotY)) * scale)) + 2;
  out.x1 = std::max(0, d.x - reach);
  out.y1 = std::max(0, d.y - reach);
  out.x2 = std::min(plat::ScreenWidth, d.x + reach + 1);
  out.y2 = std::min(plat::ScreenHeight, d.y + reach + 1);
  if (out.Empty()) {
    out.x2 = out.x1;
    out.y2 = out.y1;
    return out;
  }
  const plat::DrawState saved = plat::CurrentDrawState();
  // Plain blend, full tint and no clip, so both passes show the picture's own colours wherever it
  // lands.
  SelectBlendMode(0, 0);
  SetDrawTint(255, 255, 255);
  ResetClipRect();
  const int width = out.x2 - out.x1;
  std::uint32_t* frame = plat::Framebuffer();
  std::vector<std::uint32_t> kept;
  kept.reserve(static_cast<std::size_t>(width) * (out.y2 - out.y1));
  for (int y = out.y1; y < out.y2; ++y) {
    const std::uint32_t* row = frame + y * plat::ScreenWidth + out.x1;
    kept.insert(kept.end(), row, row + width);
  }
  for (const std::uint32_t under : {0x000000u, 0xFFFFFFu}) {
    DrawRect(out.x1, out.y1, out.x2, out.y2, under, 1);
    DrawImageRotatedPivot(d.x, d.y, d.pivotX, d.pivotY, d.scaleX, d.scaleY, d.angle, d.image, 1, d.mirrored);
    frame = plat::Framebuffer();
    std::vector<std::uint32_t>& into = under == 0 ? out.onBlack : out.onWhite;
    into.reserve(kept.size());
    for (int y = out.y1; y < out.y2; ++y)
      for (int x = out.x1; x < out.x2; ++x) into.push_back(frame[y * plat::ScreenWidth + x] & 0xFFFFFFu);
  }
  for (int y = out.y1; y < out.y2; ++y)
    std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(y - out.y1) * width, width,
                frame + y * plat::ScreenWidth + out.x1);
  plat::CurrentDrawState() = saved;
  return out;
}

}  // namespace e2e
