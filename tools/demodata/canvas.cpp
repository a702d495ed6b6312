/*
 * A software RGBA canvas whose primitives blend colour into a row-major pixel vector while
 * recording which drawing each pixel shows most, each drawing's ink box, and the ink of every text
 * line. The Stroke guard groups nested primitive calls into one numbered drawing. Text sets
 * inText_, so the FillRect calls it makes mark text ink rather than drawings. TextCut and
 * TextCrowding then read this record to report text that leaves the picture, its area, a drawing
 * or another line. EncodePng and DecodePng move pixels to and from PNG through libpng.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tiny_font.h"

namespace demo {

namespace {

// Clamps to 0..255, then rounds half up by adding 0.5 before truncating: 127.6 gives 128, -3 gives
// 0 and 300 gives 255.
std::uint8_t ClampByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

// Straight per-channel interpolation, alpha included: t 0 gives a and t 1 gives b. For example,
// red 100 towards 200 at t 0.25 gives 125.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
          ClampByte(a.b + (b.b - a.b) * t), ClampByte(a.a + (b.a - a.a) * t)};
}

// Factors up to 1 darken by scaling the colour and keep alpha. Above 1 the colour moves towards
// white by f - 1, capped at 1, so 1.2 is a fifth of the way to white and 2 or more is white.
Rgba Shade(Rgba c, float f) {
  if (f <= 1.0f) return {ClampByte(c.r * f), ClampByte(c.g * f), ClampByte(c.b * f), c.a};
  const float t = std::min(1.0f, f - 1.0f);
  return Mix(c, Rgba{255, 255, 255, c.a}, t);
}

// HSV to RGB. Degrees wrap into 0..359 even when negative, so -30 becomes 330. The integer part of
// h picks one of six sectors; 90 degrees gives h 1.5, sector 1 and f 0.5, so green is v, red is q
// and blue is p.
Rgba Hue(int degrees, float s, float v) {
  const float h = static_cast<float>(((degrees % 360) + 360) % 360) / 60.0f;
  const int i = static_cast<int>(h);
  const float f = h - static_cast<float>(i);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  float r = v, g = t, b = p;
  switch (i) {
    case 0:
      r = v;
      g = t;
      b = p;
      break;
    case 1:
      r = q;
      g = v;
      b = p;
      break;
    case 2:
      r = p;
      g = v;
      b = t;
      break;
    case 3:
      r = p;
      g = q;
      b = v;
      break;
    case 4:
      r = t;
      g = p;
      b = v;
      break;
    default:
      r = v;
      g = p;
      b = q;
      break;
  }
  return {ClampByte(r * 255), ClampByte(g * 255), ClampByte(b * 255), 255};
}

Rgba WithAlpha(Rgba c, std::uint8_t a) {
  c.a = a;
  return c;
}

// Boxes are half-open, so two boxes that only share an edge (a.Right() equal to b.x) do not
// overlap.
bool Overlap(PixelBox a, PixelBox b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

bool Inside(PixelBox inner, PixelBox outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// Grows the box by the same amount on every side; a negative amount shrinks it.
PixelBox Grow(PixelBox b, int by) { return {b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by}; }

// Ink here is any pixel with nonzero alpha, whether or not it was recorded as text.
std::optional<PixelBox> InkBox(const Canvas& c) {
  return InkBox(c.Width(), c.Height(), [&c](int x, int y) { return c.Get(x, y).a > 0; });
}

// Sizes below 1 become 1, so the buffers are never empty. Every pixel starts credited to drawing 0
// (none) and marked as not text.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      drawnBy_(pixels_.size(), 0),
      textInk_(pixels_.size(), false) {}

namespace {

// What a run of pixels set or blended one by one is called: a figure copied in.
constexpr const char* FigureKind = "figure";

}  // namespace

// Everything a primitive paints, the primitives it calls included, is one drawing; text
// paints none.
class Canvas::Stroke {
 public:
  // Only the outermost Stroke begins a drawing. Disc's stroke opens a "disc" and the Ellipse it
  // calls only raises the depth, so the pixels are credited to the disc. Inside text, no drawing
  // begins at all.
  Stroke(Canvas& c, const char* kind) : c_(c) {
    if (c_.strokeDepth_++ == 0 && !c_.inText_) c_.BeginDrawing(kind);
  }
  ~Stroke() { --c_.strokeDepth_; }
  Stroke(const Stroke&) = delete;
  Stroke& operator=(const Stroke&) = delete;

 private:
  Canvas& c_;
};

// Drawing numbers are positions in drawings_ plus 1, so 0 can mean none. Once 0xFFFF entries
// exist, nothing more is pushed and drawing_ stays on the last one, so later painting merges into
// it.
void Canvas::BeginDrawing(const char* kind) {
  pixelByPixel_ = false;
  if (drawings_.size() < 0xFFFF) drawings_.push_back({kind, {}});
  drawing_ = static_cast<std::uint16_t>(drawings_.size());
}

// A Set or Blend made outside any primitive or text begins one "figure" drawing. Later such calls
// join that figure until a primitive, text or a text pixel clears pixelByPixel_.
void Canvas::OnePixel() {
  if (strokeDepth_ > 0 || inText_ || pixelByPixel_) return;
  BeginDrawing(FigureKind);
  pixelByPixel_ = true;
}

// Text pixels only gather textInk_ and leave drawnBy_ alone, so the drawing under the text stays
// on record. Otherwise, when this drawing shows most, the pixel is credited to it, or to 0 if it
// painted clear, and any earlier text mark is dropped because the text is now covered. An ink
// width of 0 marks an empty box.
void Canvas::Record(int x, int y, bool inked, bool showsMost) {
  const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
  if (inText_) {
    textInk_[at] = textInk_[at] || inked;
    return;
  }
  if (showsMost) {
    drawnBy_[at] = inked ? drawing_ : 0;
    textInk_[at] = false;
  }
  if (!inked || drawing_ == 0) return;
  PixelBox& ink = drawings_[drawing_ - 1u].ink;
  if (ink.width == 0) {
    ink = {x, y, 1, 1};
    return;
  }
  // For example, a box (5, 5, 1, 1) grown by the pixel (2, 9) gets right 6 and bottom 10, giving
  // (2, 5, 4, 5).
  const int right = std::max(ink.Right(), x + 1), bottom = std::max(ink.Bottom(), y + 1);
  ink.x = std::min(ink.x, x);
  ink.y = std::min(ink.y, y);
  ink.width = right - ink.x;
  ink.height = bottom - ink.y;
}

// Overwrites without blending. The bounds test comes before OnePixel, so a Set that falls off the
// picture begins no figure.
void Canvas::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  OnePixel();
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
  Record(x, y, c.a > 0);
}

// Pixels off the canvas read as clear and not text, so Outline's neighbour tests at the border see
// transparency.
Pixel Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {Clear, false};
  const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
  return {pixels_[at], textInk_[at]};
}

void Canvas::Blend(int x, int y, Rgba c) {
  OnePixel();
  Paint(x, y, c);
}

// A copied text pixel is written with inText_ set, so it marks textInk_ without taking drawnBy_
// from the drawing beneath. A clear text pixel adds nothing to the line's ink.
void Canvas::Set(int x, int y, const Pixel& c) {
  if (!c.text) return Set(x, y, static_cast<Rgba>(c));
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
  pixelByPixel_ = false;
  inText_ = true;
  Record(x, y, c.a > 0);
  inText_ = false;
  if (c.a > 0) NoteTextInk(x, y, 1, 1);
}

void Canvas::Blend(int x, int y, const Pixel& c) {
  if (c.text)
    BlendText(x, y, c);
  else
    Blend(x, y, static_cast<Rgba>(c));
}

void Canvas::Paint(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) return;
  // Worked cases for the rule below, over an opaque pixel: alpha 128 gives 256 >= 128 + 127 and
  // shows most, while alpha 127 gives 254 >= 127 + 128, which fails.
  Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // A drawing shows most at a pixel when its colour is at least half of what the pixel
  // shows after it: over a clear pixel always, over an opaque one from alpha 128.
  Record(x, y, true, d.a == 0 || c.a * 2 >= c.a + d.a * (255 - c.a) / 255);
  // An opaque source or a clear destination is copied straight, which also keeps the division by
  // oa below away from zero.
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  // Source-over on unpremultiplied channels: the output alpha is sa + da(1 - sa), and each channel
  // is weighted and divided by it. Half-alpha white (128) over opaque black gives alpha 255 and
  // red about 128.
  const float sa = c.a / 255.0f, da = d.a / 255.0f;
  const float oa = sa + da * (1 - sa);
  auto ch = [&](std::uint8_t s, std::uint8_t dd) { return ClampByte((s * sa + dd * da * (1 - sa)) / oa); };
  d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), ClampByte(oa * 255)};
}

// Clipped to the canvas, so a zero or negative width or height draws nothing. The drawing still
// opens first, with an empty ink box.
void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
  const Stroke stroke(*this, "fill");
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) Blend(i, j, c);
}

// The side bands run between the top and bottom bands, so no corner pixel is blended twice, which
// would darken translucent colours.
void Canvas::FrameRect(int x, int y, int w, int h, Rgba c, int t) {
  const Stroke stroke(*this, "frame");
  FillRect(x, y, w, t, c);
  FillRect(x, y + h - t, w, t, c);
  FillRect(x, y + t, t, h - 2 * t, c);
  FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

// Row j takes the colour at j / (h - 1) between top and bottom; a height of 1 uses top. Clipping
// is left to Paint.
void Canvas::VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
  const Stroke stroke(*this, "gradient");
  for (int j = 0; j < h; ++j) {
    const Rgba c = Mix(top, bottom, h > 1 ? static_cast<float>(j) / (h - 1) : 0.0f);
    for (int i = 0; i < w; ++i) Blend(x + i, y + j, c);
  }
}

// Coverage comes from the normalised distance d of each pixel centre. A centre exactly on the rim
// gets half alpha, and centres a little over half a pixel inside, measured on the smaller radius,
// get full alpha.
void Canvas::Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
  const Stroke stroke(*this, "ellipse");
  if (rx <= 0 || ry <= 0) return;
  for (int j = static_cast<int>(cy - ry - 1); j <= static_cast<int>(cy + ry + 1); ++j)
    for (int i = static_cast<int>(cx - rx - 1); i <= static_cast<int>(cx + rx + 1); ++i) {
      const float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      // one pixel of soft edge keeps curves from looking jagged
      const float edge = std::clamp((1.0f - d) * std::min(rx, ry) + 0.5f, 0.0f, 1.0f);
      if (edge > 0) Blend(i, j, WithAlpha(c, ClampByte(c.a * edge)));
    }
}

void Canvas::Disc(float cx, float cy, float r, Rgba c) {
  const Stroke stroke(*this, "disc");
  Ellipse(cx, cy, r, r, c);
}

// The band is centred on radius r - t/2, so its outer edge lies at r. With r 6 and t 2 it is full
// where the distance is within 0.5 of 5 and gone past 1.5.
void Canvas::Ring(float cx, float cy, float r, float t, Rgba c) {
  const Stroke stroke(*this, "ring");
  for (int j = static_cast<int>(cy - r - 1); j <= static_cast<int>(cy + r + 1); ++j)
    for (int i = static_cast<int>(cx - r - 1); i <= static_cast<int>(cx + r + 1); ++i) {
      const float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy);
      const float k = std::clamp(t / 2 + 0.5f - std::fabs(d - (r - t / 2)), 0.0f, 1.0f);
      if (k > 0) Blend(i, j, WithAlpha(c, ClampByte(c.a * k)));
    }
}

// Alpha falls as the square of 1 - d, from full at the centre to zero at radius r.
void Canvas::RadialGlow(float cx, float cy, float r, Rgba c) {
  const Stroke stroke(*this, "glow");
  for (int j = static_cast<int>(cy - r); j <= static_cast<int>(cy + r); ++j)
    for (int i = static_cast<int>(cx - r); i <= static_cast<int>(cx + r); ++i) {
      const float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy) / r;
      if (d < 1) Blend(i, j, WithAlpha(c, ClampByte(c.a * (1 - d) * (1 - d))));
    }
}

// Distance is measured to the nearest point of the segment, with u clamped to 0..1, which gives
// round caps. Coverage is full up to t/2 - 0.5 and zero from t/2 + 0.5. A zero-length segment
// draws a round dot.
void Canvas::Line(float x0, float y0, float x1, float y1, float t, Rgba c) {
  const Stroke stroke(*this, "line");
  const float minX = std::min(x0, x1) - t, maxX = std::max(x0, x1) + t;
  const float minY = std::min(y0, y1) - t, maxY = std::max(y0, y1) + t;
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int j = static_cast<int>(minY); j <= static_cast<int>(maxY); ++j)
    for (int i = static_cast<int>(minX); i <= static_cast<int>(maxX); ++i) {
      const float px = i + 0.5f - x0, py = j + 0.5f - y0;
      const float u = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
      const float d = std::hypot(px - u * dx, py - u * dy);
      const float k = std::clamp(t / 2 + 0.5f - d, 0.0f, 1.0f);
      if (k > 0) Blend(i, j, WithAlpha(c, ClampByte(c.a * k)));
    }
}

// Even-odd scanline fill. Each row is cut at its pixel-centre height, and the half-open edge test
// counts a shared vertex once. Spans run from one rounded crossing up to the next, exclusive.
// Fewer than three x,y pairs draw nothing, and a trailing odd value is ignored.
void Canvas::Polygon(const std::vector<float>& xy, Rgba c) {
  const Stroke stroke(*this, "shape");
  const std::size_t n = xy.size() / 2;
  if (n < 3) return;
  float minY = xy[1], maxY = xy[1];
  for (std::size_t k = 0; k < n; ++k) {
    minY = std::min(minY, xy[2 * k + 1]);
    maxY = std::max(maxY, xy[2 * k + 1]);
  }
  for (int j = static_cast<int>(minY); j <= static_cast<int>(maxY); ++j) {
    const float y = j + 0.5f;
    std::vector<float> xs;
    for (std::size_t k = 0; k < n; ++k) {
      const float ax = xy[2 * k], ay = xy[2 * k + 1];
      const float bx = xy[2 * ((k + 1) % n)], by = xy[2 * ((k + 1) % n) + 1];
      if ((ay <= y && by > y) || (by <= y && ay > y)) xs.push_back(ax + (y - ay) / (by - ay) * (bx - ax));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int i = static_cast<int>(std::lround(xs[k])); i < static_cast<int>(std::lround(xs[k + 1])); ++i)
        Blend(i, j, c);
  }
}

// Builds 2 × points vertices, alternating outer and inner radius, pi / points apart and starting
// straight up, turned by turn. With 8 points they are 22.5 degrees apart.
void Canvas::Star(float cx, float cy, float outer, float inner, int points, Rgba c, float turn) {
  const Stroke stroke(*this, "star");
  std::vector<float> xy;
  for (int k = 0; k < points * 2; ++k) {
    const float a = turn + static_cast<float>(k) * 3.14159265f / points - 1.5707963f;
    const float r = (k % 2 == 0) ? outer : inner;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy + r * std::sin(a));
  }
  Polygon(xy, c);
}

// Each pass paints c on every pixel under alpha 128 that has an edge neighbour at 128 or more. The
// pass reads the old pixels and writes a copy, so the rim grows one pixel per pass. The rim
// bypasses Blend and is not recorded as a drawing. rimCut_ stays true once a solid pixel is found
// on the border. textRim_ grows only if text was already drawn.
void Canvas::Outline(Rgba c, int thickness) {
  if (hasText_) textRim_ += std::max(0, thickness);
  for (int pass = 0; pass < thickness; ++pass) {
    for (int x = 0; x < width_ && !rimCut_; ++x) rimCut_ = Get(x, 0).a >= 128 || Get(x, height_ - 1).a >= 128;
    for (int y = 0; y < height_ && !rimCut_; ++y) rimCut_ = Get(0, y).a >= 128 || Get(width_ - 1, y).a >= 128;
    std::vector<Rgba> next = pixels_;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (Get(x, y).a >= 128) continue;
        const bool touches = Get(x - 1, y).a >= 128 || Get(x + 1, y).a >= 128 || Get(x, y - 1).a >= 128 ||
                             Get(x, y + 1).a >= 128;
        if (touches) next[static_cast<std::size_t>(y) * width_ + x] = c;
      }
    pixels_.swap(next);
  }
}

// The generator advances on every pixel, clear ones included, so each pixel's offset depends only
// on its position and the seed. One offset in -amount..amount is added to all three colours; alpha
// is untouched.
void Canvas::Noise(std::uint32_t seed, int amount) {
  std::uint32_t s = seed * 2654435761u + 12345u;
  for (Rgba& p : pixels_) {
    s = s * 1664525u + 1013904223u;
    if (p.a == 0) continue;
    const int d = static_cast<int>((s >> 24) % (2 * amount + 1)) - amount;
    p.r = static_cast<std::uint8_t>(std::clamp(p.r + d, 0, 255));
    p.g = static_cast<std::uint8_t>(std::clamp(p.g + d, 0, 255));
    p.b = static_cast<std::uint8_t>(std::clamp(p.b + d, 0, 255));
  }
}

// Glyph count times advance times scale, minus one scale. For example, "ab" at scale 2 is 4 ×
// TinyGlyphAdvance - 2.
int Canvas::TextWidth(const std::string& text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * TinyGlyphAdvance * scale - scale;
}

void Canvas::Text(int x, int y, const std::string& text, int scale, Rgba c) {
  Text(x, y, text, scale, scale, c);
}

// Each set bit becomes a scaleX by scaleY block, with bit 0x10 as column 0. Position follows the
// character index, so a character without a glyph leaves its gap. Such characters are reported
// once per call. The line closes only after inText_ is cleared.
void Canvas::Text(int x, int y, const std::string& text, int scaleX, int scaleY, Rgba c) {
  pixelByPixel_ = false;
  inText_ = true;
  bool missing = false;
  for (std::size_t n = 0; n < text.size(); ++n) {
    const TinyGlyph* g = FindTinyGlyph(text[n]);
    missing = missing || !g;
    if (!g) continue;
    const int gx = x + static_cast<int>(n) * TinyGlyphAdvance * scaleX;
    for (int row = 0; row < TinyGlyphRows; ++row)
      for (int col = 0; col < TinyGlyphColumns; ++col)
        if (g->rows[static_cast<std::size_t>(row)] & (0x10 >> col)) {
          FillRect(gx + col * scaleX, y + row * scaleY, scaleX, scaleY, c);
          NoteTextInk(gx + col * scaleX, y + row * scaleY, scaleX, scaleY);
        }
  }
  if (missing) NoteMissingGlyph(text);
  inText_ = false;
  EndTextLine(text);
}

// Clear pixels return before anything is noted, so they add no text ink.
void Canvas::BlendText(int x, int y, Rgba c) {
  if (c.a == 0) return;
  pixelByPixel_ = false;
  inText_ = true;
  Paint(x, y, c);
  inText_ = false;
  NoteTextInk(x, y, 1, 1);
}

// Feeds three records: merged runs for the current line, the line's box, and the box of all text
// used by TextCut. A run (10, 4, 2, 2) followed by (12, 4, 2, 2) merges into (10, 4, 4, 2).
void Canvas::NoteTextInk(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // Pixels noted one by one along a row make one run.
  PixelBox* last = lineGlyphs_.empty() ? nullptr : &lineGlyphs_.back();
  if (last && last->y == y && last->height == h && last->Right() == x) {
    last->width += w;
  } else {
    lineGlyphs_.push_back({x, y, w, h});
  }
  if (!lineInk_) {
    lineInk_ = PixelBox{x, y, w, h};
  } else {
    const int right = std::max(lineInk_->Right(), x + w), bottom = std::max(lineInk_->Bottom(), y + h);
    lineInk_->x = std::min(lineInk_->x, x);
    lineInk_->y = std::min(lineInk_->y, y);
    lineInk_->width = right - lineInk_->x;
    lineInk_->height = bottom - lineInk_->y;
  }
  if (!hasText_) {
    textLeft_ = x;
    textTop_ = y;
    textRight_ = x + w;
    textBottom_ = y + h;
    hasText_ = true;
    return;
  }
  textLeft_ = std::min(textLeft_, x);
  textTop_ = std::min(textTop_, y);
  textRight_ = std::max(textRight_, x + w);
  textBottom_ = std::max(textBottom_, y + h);
}

// Text closer to an edge than the outline rim counts as cut: a left edge of 1 with a rim of 2
// gives -1.
bool Canvas::TextCut() const {
  return hasText_ && (textLeft_ - textRim_ < 0 || textTop_ - textRim_ < 0 || textRight_ + textRim_ > width_ ||
                      textBottom_ + textRim_ > height_);
}

// Only lines ended after this call take the new area.
void Canvas::SetTextArea(std::optional<PixelBox> area) { textArea_ = area; }

// A line that inked nothing is dropped. Moving the runs out and then clearing them leaves an empty
// list ready for the next line.
void Canvas::EndTextLine(const std::string& text) {
  if (lineInk_) lines_.push_back({text, *lineInk_, textArea_, std::move(lineGlyphs_)});
  lineInk_.reset();
  lineGlyphs_.clear();
}

// A line still open, with ink noted by Set or BlendText outside Text, is reported with empty text.
std::vector<TextLine> Canvas::TextLines() const {
  std::vector<TextLine> lines = lines_;
  if (lineInk_) lines.push_back({"", *lineInk_, textArea_, lineGlyphs_});
  return lines;
}

namespace {

std::string Where(PixelBox b) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d, %d)-(%d, %d)", b.x, b.y, b.Right(), b.Bottom());
  return text;
}

std::string Named(const TextLine& line, PixelBox ink) {
  return (line.text.empty() ? "its text" : "its line \"" + line.text + "\"") + " at " + Where(ink);
}

}  // namespace

// The drawing a line runs into, by its number; 0 when it stands clear. Its own ink shows
// what it stands on; around it, a pixel of air and, on the bare picture, the rim Outline
// gives it must show the same. A figure is no plate for text, however wholly the line
// keeps to it: words on a face or a body read as a mark on the picture. Pixels off the
// picture are TextCut's.
std::string Canvas::FirstClash(const TextLine& line) const {
  // Reads the number of the drawing a pixel was last credited to, 0 for none.
  const auto under = [this](int x, int y) { return drawnBy_[static_cast<std::size_t>(y) * width_ + x]; };
  const auto each = [this, &line](int grow, auto visit) {
    for (const PixelBox& run : line.glyphs) {
      const PixelBox r = Grow(run, grow);
      for (int y = std::max(0, r.y); y < std::min(height_, r.Bottom()); ++y)
        for (int x = std::max(0, r.x); x < std::min(width_, r.Right()); ++x) visit(x, y);
    }
  };
  // ground is the drawing under the first inked pixel. clash keeps the highest differing number,
  // which is the drawing begun last.
  std::optional<std::uint16_t> ground;
  std::uint16_t clash = 0;
  each(0, [&](int x, int y) {
    const std::uint16_t d = under(x, y);
    if (!ground) ground = d;
    if (d != *ground) clash = std::max({clash, d, *ground});
  });
  if (!ground) return {};
  if (clash == 0 && *ground != 0 && std::string_view(drawings_[*ground - 1u].kind) == FigureKind)
    return " stands on the figure drawn at " + Where(drawings_[*ground - 1u].ink);
  // The clearance pass adds a pixel of air, and over the bare picture also textRim_, because
  // Outline's rim would cover that much.
  if (clash == 0)
    each(1 + (*ground == 0 ? textRim_ : 0), [&](int x, int y) {
      const std::uint16_t d = under(x, y);
      if (d != *ground) clash = std::max(clash, d);
    });
  if (clash == 0) return {};
  const Drawing& d = drawings_[clash - 1u];
  return std::string(" runs into the ") + d.kind + " drawn at " + Where(d.ink);
}

// For each line, checks its area first, then clashes with drawings, then overlap with later lines;
// only lines that both have areas are compared. Returns at the first problem, or empty when there
// is none.
std::string Canvas::TextCrowding() const {
  // A line with its outline, and a pixel of air around it: text that touches a drawing or
  // another line reads as running into it.
  const auto inked = [this](const TextLine& line) { return Grow(line.ink, textRim_); };
  const std::vector<TextLine> lines = TextLines();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TextLine& line = lines[k];
    const PixelBox ink = inked(line);
    if (line.area && !Inside(ink, *line.area))
      return Named(line, ink) + " runs out of its text area " + Where(*line.area);
    if (const std::string clash = FirstClash(line); !clash.empty()) return Named(line, ink) + clash;
    if (!line.area) continue;
    for (std::size_t j = k + 1; j < lines.size(); ++j)
      if (lines[j].area && Overlap(Grow(ink, 1), inked(lines[j])))
        return Named(line, ink) + " runs into " + Named(lines[j], inked(lines[j]));
  }
  return {};
}

// Takes a glyph as 7 rows tall: at scale 2 the top sits 7 pixels above cy.
void Canvas::TextCentred(int cx, int cy, const std::string& text, int scale, Rgba c) {
  Text(cx - TextWidth(text, scale) / 2, cy - 7 * scale / 2, text, scale, c);
}

// Returns an empty vector when libpng cannot be set up or reports an error through setjmp. Rows
// are copied as raw Rgba bytes, 4 per pixel.
std::vector<std::uint8_t> Canvas::EncodePng() const {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return out;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t len) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + len);
      },
      nullptr);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * 4);
  for (int y = 0; y < height_; ++y) {
    std::memcpy(row.data(), &pixels_[static_cast<std::size_t>(y) * width_], row.size());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Rejects empty data, a zero size and any side over 16384. The pixels are decoded as 8-bit RGBA
// straight into the canvas, with stride 0 meaning tightly packed rows. The result records no
// drawings or text.
std::optional<Canvas> Canvas::DecodePng(const std::vector<std::uint8_t>& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
  constexpr png_uint_32 Largest = 1u << 14;
  if (image.width == 0 || image.height == 0 || image.width > Largest || image.height > Largest) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Canvas c(static_cast<int>(image.width), static_cast<int>(image.height));
  static_assert(sizeof(Rgba) == 4);
  if (!png_image_finish_read(&image, nullptr, c.pixels_.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return c;
}

}  // namespace demo
