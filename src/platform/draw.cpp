// Software drawing into the back buffer. (Placeholder until the blitter lands.)
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <algorithm>

unsigned MakeColor(int r, int g, int b) {
  auto c = [](int v) { return static_cast<unsigned>(std::clamp(v, 0, 255)); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}
int SelectBlendMode(int mode, int strength) {
  auto& s = plat::CurrentDrawState();
  s.blendMode = mode;
  s.strength = std::clamp(strength, 0, 255);
  return 0;
}
int SetDrawTint(int r, int g, int b) {
  auto& s = plat::CurrentDrawState();
  s.tintR = std::clamp(r, 0, 255);
  s.tintG = std::clamp(g, 0, 255);
  s.tintB = std::clamp(b, 0, 255);
  return 0;
}
int SetClipRect(int x1, int y1, int x2, int y2) {
  auto& s = plat::CurrentDrawState();
  s.clipX1 = std::clamp(x1, 0, plat::ScreenWidth);
  s.clipY1 = std::clamp(y1, 0, plat::ScreenHeight);
  s.clipX2 = std::clamp(x2, 0, plat::ScreenWidth);
  s.clipY2 = std::clamp(y2, 0, plat::ScreenHeight);
  return 0;
}
int ResetClipRect() { return SetClipRect(0, 0, plat::ScreenWidth, plat::ScreenHeight); }
int DrawImage(int, int, int, int) { return -1; }
int DrawImageRotated(int, int, double, double, int, int, int) { return -1; }
int DrawImagePart(int, int, int, int, int, int, int, int) { return -1; }
int DrawImageRotatedPivot(int, int, int, int, double, double, double, int, int, int) { return -1; }
int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  if (!filled) return 0;
  auto& s = plat::CurrentDrawState();
  int ax = std::max(x1, s.clipX1), bx = std::min(x2, s.clipX2);
  int ay = std::max(y1, s.clipY1), by = std::min(y2, s.clipY2);
  for (int y = ay; y < by; ++y)
    std::fill(plat::Framebuffer() + y * plat::ScreenWidth + ax,
              plat::Framebuffer() + y * plat::ScreenWidth + std::max(ax, bx), colour & 0xFFFFFF);
  return 0;
}
int DrawCircleShape(int, int, int, unsigned, int) { return 0; }
int DrawEllipse(int, int, int, int, unsigned, int) { return 0; }
