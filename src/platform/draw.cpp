// Software drawing into the back buffer: the draw state, images (plain, part, rotated,
// pivoted) and shapes. Every coordinate a caller passes is clipped here before any
// memory is touched, so no argument can reach outside the back buffer or an image.
// Each draw is worked out here, under the draw state it was made in, and drawn by
// draw_run.cpp, now or in the frame's bands.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/blend_span.h"
#include "platform/draw_queue.h"
#include "platform/draw_recording.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sample_run.h"

namespace plat {
namespace {

Box ClipBox(long long x1, long long y1, long long x2, long long y2) {
  const DrawState& s = CurrentDrawState();
  const long long cx1 = std::clamp(s.clipX1, 0, ScreenWidth), cx2 = std::clamp(s.clipX2, 0, ScreenWidth);
  const long long cy1 = std::clamp(s.clipY1, 0, ScreenHeight), cy2 = std::clamp(s.clipY2, 0, ScreenHeight);
  return Box{std::max(x1, cx1), std::max(y1, cy1), std::min(x2, cx2), std::min(y2, cy2)};
}

// The source rectangle [sx, sx+w) x [sy, sy+h) of an image, top-left at (x, y), 1:1.
void BlitImageRect(const ImageRecord& img, long long x, long long y, long long sx, long long sy, long long w,
                   long long h, bool transparent) {
  // Keep the source rectangle inside the image, moving the destination with it.
  if (sx < 0) {
    x -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    h += sy;
    sy = 0;
  }
  w = std::min(w, img.width - sx);
  h = std::min(h, img.height - sy);
  if (w <= 0 || h <= 0) return;
  Draw draw;
  draw.kind = DrawKind::Picture;
  draw.area = ClipBox(x, y, x + w, y + h);
  if (draw.area.Empty()) return;
  draw.sourceAlpha = transparent && !img.opaque;
  draw.blend = MakeSpanBlend(CurrentDrawState(), draw.sourceAlpha);
  draw.image = img;
  draw.ox = x - sx;
  draw.oy = y - sy;
  SubmitDraw(draw);
}

// Nearest-neighbour by inverse mapping: the image point (px, py) lands on (x, y), the
// image scaled by (scaleX, scaleY), then turned by angle (clockwise on screen, y down).
// A mirrored image is flipped left to right before anything else.
void BlitImageTransformed(const ImageRecord& img, double x, double y, double px, double py, double scaleX,
                          double scaleY, double angle, bool mirrored, bool transparent) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(px) || !std::isfinite(py) ||
      !std::isfinite(scaleX) || !std::isfinite(scaleY) || !std::isfinite(angle))
    return;
  // Below this an image is a fraction of a pixel, and the fixed-point steps below
  // would no longer fit.
  constexpr double MinScale = 1e-5;
  if (scaleX < MinScale || scaleY < MinScale) return;
  // Beyond this one image pixel already covers the screen many times over; capping keeps
  // the corner arithmetic finite.
  constexpr double MaxScale = 1e12;
  scaleX = std::min(scaleX, MaxScale);
  scaleY = std::min(scaleY, MaxScale);

  // The common case of an unturned, unscaled, unmirrored image on whole pixels.
  if (angle == 0.0 && scaleX == 1.0 && scaleY == 1.0 && !mirrored && x - px == std::floor(x - px) &&
      y - py == std::floor(y - py) && std::abs(x - px) < 1e9 && std::abs(y - py) < 1e9) {
    BlitImageRect(img, static_cast<long long>(x - px), static_cast<long long>(y - py), 0, 0, img.width,
                  img.height, transparent);
    return;
  }

  const double c = std::cos(angle), s = std::sin(angle);
  // The four corners on screen bound the pixels to visit.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (int corner = 0; corner < 4; ++corner) {
    const double u = ((corner & 1) ? img.width : 0) - px;
    const double v = ((corner & 2) ? img.height : 0) - py;
    const double ox = x + c * u * scaleX - s * v * scaleY;
    const double oy = y + s * u * scaleX + c * v * scaleY;
    minX = std::min(minX, ox);
    maxX = std::max(maxX, ox);
    minY = std::min(minY, oy);
    maxY = std::max(maxY, oy);
  }
  const auto limit = [](double v, int lo, int hi) {
    return static_cast<long long>(std::clamp(v, double(lo), double(hi)));
  };
  const Box box = ClipBox(
      limit(std::floor(minX), -1, ScreenWidth + 1), limit(std::floor(minY), -1, ScreenHeight + 1),
      limit(std::ceil(maxX) + 1, -1, ScreenWidth + 1), limit(std::ceil(maxY) + 1, -1, ScreenHeight + 1));
  if (box.Empty()) return;
  const bool sourceAlpha = transparent && !img.opaque;
  const SpanBlend blend = MakeSpanBlend(CurrentDrawState(), sourceAlpha);
  if (blend.kind == SpanKind::Nothing) return;

  // Image coordinates in 32.32 fixed point. A step right along a screen row adds
  // (stepU, stepV), a step down adds (rowU, rowV). A mirrored image reads column
  // w-1-u, which is the floor of the negated coordinate below.
  //
  // The origin is rounded once, at the corner of the picture's whole box on screen, and
  // every pixel steps from there: a picture reads the same image pixel at a screen pixel
  // wherever it is clipped, so drawing it in pieces gives what drawing it whole does.
  constexpr double One = 4294967296.0;
  const double cornerX = std::floor(minX), cornerY = std::floor(minY);
  const double ddx = (cornerX + 0.5) - x;
  const double ddy = (cornerY + 0.5) - y;
  const double uCorner = px + (c * ddx + s * ddy) / scaleX;
  const double vCorner = py + (-s * ddx + c * ddy) / scaleY;
  if (std::abs(uCorner) > 1e9 || std::abs(vCorner) > 1e9) return;
  const long long stepU = RoundHalfAway(c / scaleX * One), rowU = RoundHalfAway(s / scaleX * One);
  const long long stepV = RoundHalfAway(-s / scaleY * One), rowV = RoundHalfAway(c / scaleY * One);
  Draw draw;
  draw.kind = DrawKind::Turned;
  draw.area = box;
  draw.sourceAlpha = sourceAlpha;
  draw.blend = blend;
  draw.image = img;
  Turn& t = draw.turn;
  // Far beyond the screen, a corner no longer fits the steps from it.
  if (std::abs(cornerX) > 1e18 || std::abs(cornerY) > 1e18) return;
  t.cornerX = static_cast<long long>(cornerX);
  t.cornerY = static_cast<long long>(cornerY);
  t.u = RoundHalfAway(uCorner * One);
  t.v = RoundHalfAway(vCorner * One);
  t.stepU = stepU;
  t.stepV = stepV;
  t.rowU = rowU;
  t.rowV = rowV;
  t.mirrored = mirrored;
  // Turned by a whole number of turns at scale 1 (a left-facing actor is drawn at an
  // angle of 2 pi): the fixed-point steps are exact, so this is a plain blit.
  constexpr long long Unit = 1LL << 32;
  if (!mirrored && stepU == Unit && stepV == 0 && rowU == 0 && rowV == Unit) {
    BlitImageRect(img, t.cornerX - (t.u >> 32), t.cornerY - (t.v >> 32), 0, 0, img.width, img.height,
                  transparent);
    return;
  }
  SubmitDraw(draw);
}

DrawRecording<DrawnFill>& FillRecording() {
  static DrawRecording<DrawnFill> recording;
  return recording;
}

void FillBox(long long x1, long long y1, long long x2, long long y2, std::uint32_t colour,
             const SpanBlend& blend) {
  Draw draw;
  draw.kind = DrawKind::Fill;
  draw.area = ClipBox(x1, y1, x2, y2);
  if (draw.area.Empty() || blend.kind == SpanKind::Nothing) return;
  if (FillRecording().On()) {
    const DrawState& s = CurrentDrawState();
    FillRecording().Add({static_cast<int>(draw.area.x1), static_cast<int>(draw.area.y1),
                         static_cast<int>(draw.area.x2), static_cast<int>(draw.area.y2), s.blendMode,
                         s.strength, NextRecordedOrder()});
  }
  draw.blend = blend;
  draw.colour = colour;
  if (draw.area.x1 == 0 && draw.area.y1 == 0 && draw.area.x2 == ScreenWidth && draw.area.y2 == ScreenHeight) {
    if (blend.kind == SpanKind::Copy || blend.kind == SpanKind::Over) {
      FillWholeScreenLater(colour);
      return;
    }
    // Over a screen that is one colour still, the blend gives one colour too: blend a
    // single pixel and keep the fill waiting.
    if (std::uint32_t under; PendingWholeScreenFill(under)) {
      const std::uint32_t source = (colour & 0x00FFFFFFu) | 0xFF000000u;
      BlendRows(&under, 0, &source, 0, 1, 1, blend);
      FillWholeScreenLater(under);
      return;
    }
  }
  SubmitDraw(draw);
}

// Pixels (cx + dx, cy + dy) with (dx/rx)^2 + (dy/ry)^2 <= 1; the outline keeps those
// of them that have a 4-neighbour outside.
void DrawEllipseSpans(long long cx, long long cy, long long rx, long long ry, std::uint32_t colour,
                      bool filled) {
  if (rx <= 0 || ry <= 0) return;
  const SpanBlend blend = MakeSpanBlend(CurrentDrawState(), false);
  if (blend.kind == SpanKind::Nothing) return;
  const Box clip = ClipBox(cx - rx, cy - ry, cx + rx + 1, cy + ry + 1);
  if (clip.Empty()) return;
  // Half-width of the row dy, or -1 outside the ellipse.
  auto half = [&](long long dy) -> long long {
    if (dy < -ry || dy > ry) return -1;
    const double t = static_cast<double>(dy) / static_cast<double>(ry);
    const double hw = static_cast<double>(rx) * std::sqrt(std::max(0.0, 1.0 - t * t));
    return static_cast<long long>(std::floor(hw + 1e-9));
  };
  for (long long y = clip.y1; y < clip.y2; ++y) {
    const long long dy = y - cy;
    const long long hw = half(dy);
    if (hw < 0) continue;
    if (filled) {
      FillBox(cx - hw, y, cx + hw + 1, y + 1, colour, blend);
      continue;
    }
    const long long inner = std::min({half(dy - 1), half(dy + 1), hw - 1});
    if (inner < 0) {
      FillBox(cx - hw, y, cx + hw + 1, y + 1, colour, blend);
    } else {
      FillBox(cx - hw, y, cx - inner, y + 1, colour, blend);
      FillBox(cx + inner + 1, y, cx + hw + 1, y + 1, colour, blend);
    }
  }
}

DrawRecording<DrawnImage>& Recording() {
  static DrawRecording<DrawnImage> recording;
  return recording;
}

void Record(int image, int x, int y, int pivotX, int pivotY, double scaleX, double scaleY, double angle = 0.0,
            bool mirrored = false) {
  if (!Recording().On()) return;
  const DrawState& s = CurrentDrawState();
  Recording().Add({image, x, y, pivotX, pivotY, scaleX, scaleY, angle, mirrored, s.blendMode, s.strength,
                   CurrentlyDrawingFor(), NextRecordedOrder()});
}

}  // namespace

void StartRecordingImages() { Recording().Start(); }

std::vector<DrawnImage> StopRecordingImages() { return Recording().Stop(); }

void StartRecordingFills() { FillRecording().Start(); }

std::vector<DrawnFill> StopRecordingFills() { return FillRecording().Stop(); }

}  // namespace plat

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

int DrawImage(int x, int y, int image, int transparent) {
  const plat::ImageRecord* img = plat::FindImage(image);
  if (!img) return -1;
  plat::Record(image, x, y, 0, 0, 1.0, 1.0);
  plat::BlitImageRect(*img, x, y, 0, 0, img->width, img->height, transparent != 0);
  return 0;
}

int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image, int transparent) {
  const plat::ImageRecord* img = plat::FindImage(image);
  if (!img) return -1;
  // Where the whole picture would stand; a part asked for far off the screen stands past
  // what an int holds, and is kept at its end.
  const auto origin = [](int at, int src) {
    return static_cast<int>(std::clamp(static_cast<long long>(at) - src, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
  };
  plat::Record(image, origin(x, srcX), origin(y, srcY), 0, 0, 1.0, 1.0);
  plat::BlitImageRect(*img, x, y, srcX, srcY, width, height, transparent != 0);
  return 0;
}

int DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent, int mirrored) {
  const plat::ImageRecord* img = plat::FindImage(image);
  if (!img) return -1;
  // The centre is the whole pixel (w/2, h/2), so an unturned image of odd size still
  // lands on whole pixels, exactly as DrawImage would put it.
  plat::Record(image, cx, cy, img->width / 2, img->height / 2, scale, scale, angle, mirrored != 0);
  plat::BlitImageTransformed(*img, cx, cy, img->width / 2, img->height / 2, scale, scale, angle,
                             mirrored != 0, transparent != 0);
  return 0;
}

int DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY, double angle,
                          int image, int transparent, int mirrored) {
  const plat::ImageRecord* img = plat::FindImage(image);
  if (!img) return -1;
  plat::Record(image, x, y, pivotX, pivotY, scaleX, scaleY, angle, mirrored != 0);
  plat::BlitImageTransformed(*img, x, y, pivotX, pivotY, scaleX, scaleY, angle, mirrored != 0,
                             transparent != 0);
  return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  const plat::SpanBlend blend = plat::MakeSpanBlend(plat::CurrentDrawState(), false);
  if (blend.kind == plat::SpanKind::Nothing) return 0;
  const long long ax = x1, ay = y1, bx = x2, by = y2;
  if (bx <= ax || by <= ay) return 0;
  if (filled) {
    plat::FillBox(ax, ay, bx, by, colour, blend);
    return 0;
  }
  // Each border pixel once, so a translucent outline has no darker corners.
  plat::FillBox(ax, ay, bx, ay + 1, colour, blend);
  if (by - 1 > ay) plat::FillBox(ax, by - 1, bx, by, colour, blend);
  plat::FillBox(ax, ay + 1, ax + 1, by - 1, colour, blend);
  if (bx - 1 > ax) plat::FillBox(bx - 1, ay + 1, bx, by - 1, colour, blend);
  return 0;
}

int DrawCircleShape(int cx, int cy, int radius, unsigned colour, int filled) {
  plat::DrawEllipseSpans(cx, cy, radius, radius, colour, filled != 0);
  return 0;
}

int DrawEllipse(int cx, int cy, int radiusX, int radiusY, unsigned colour, int filled) {
  plat::DrawEllipseSpans(cx, cy, radiusX, radiusY, colour, filled != 0);
  return 0;
}
