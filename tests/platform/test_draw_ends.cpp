// Drawing at its ends: filled shapes in every blend mode, whole-screen fills, pictures
// stretched on one axis, mirrored and turned, the radius of a circle and an ellipse,
// a letter's advance and text cut by each edge of the clip rectangle. Every pixel is held
// to a formula written out here, or to the same draw made where nothing cuts it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "platform/blend_span.h"
#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;

constexpr int W = plat::ScreenWidth, H = plat::ScreenHeight;
constexpr std::size_t Pixels = std::size_t{W} * H;

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// A background whose channels change from pixel to pixel and cover the whole range, so
// a sum saturates in some places and not in others.
std::uint32_t Background(int x, int y) {
  const std::uint32_t r = static_cast<std::uint32_t>(x * 7 + y * 3) & 0xFF;
  const std::uint32_t g = static_cast<std::uint32_t>(x * 5 + 60) & 0xFF;
  const std::uint32_t b = static_cast<std::uint32_t>(y * 11 + 30) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

void PaintBackground() {
  std::uint32_t* fb = plat::Framebuffer();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) fb[static_cast<std::size_t>(y) * W + x] = Background(x, y);
}

// The draw state of a row of a table: mode, strength and tint.
struct Blend {
  int mode, strength, r, g, b;
};

// Plain, alpha, additive and subtractive, each at full and partial strength, with and
// without a tint.
constexpr Blend Blends[] = {
    {0, 255, 255, 255, 255}, {0, 90, 200, 120, 60},   {1, 255, 255, 255, 255}, {1, 128, 255, 255, 255},
    {1, 200, 90, 255, 160},  {2, 255, 255, 255, 255}, {2, 150, 255, 80, 200},  {3, 255, 255, 255, 255},
    {3, 90, 200, 255, 40},   {0, 255, 255, 255, 100}, {1, 255, 255, 255, 60},  // a tint of blue alone
};

void Apply(const Blend& b) {
  SelectBlendMode(b.mode, b.strength);
  SetDrawTint(b.r, b.g, b.b);
}

// One channel of a source of colour `src` and alpha `alpha` over `dst`, from the rules:
// none lerp(dst, src, a); alpha lerp(dst, src, a s); additive min(255, dst + src a s);
// subtractive max(0, dst - src a s); the source's colour scaled by the tint first.
double Blended(const Blend& b, double dst, double src, double alpha, double tint) {
  const double s = b.mode == 0 ? 1.0 : b.strength / 255.0;
  const double a = alpha / 255.0, c = src * tint / 255.0;
  switch (b.mode) {
    case 0:
    case 1: return dst + (c - dst) * a * s;
    case 2: return std::min(255.0, dst + c * a * s);
    default: return std::max(0.0, dst - c * a * s);
  }
}

// Whether the pixel `got` is `src` (0xAARRGGBB, straight) blended over `dst` by `b`,
// to within the rounding of one step.
bool BlendsTo(std::uint32_t got, std::uint32_t dst, std::uint32_t src, const Blend& b) {
  const double alpha = src >> 24;
  const int tint[3] = {b.b, b.g, b.r};
  for (int c = 0; c < 3; ++c) {
    const double want = Blended(b, Channel(dst, 8 * c), Channel(src, 8 * c), alpha, tint[c]);
    if (std::abs(Channel(got, 8 * c) - want) > 1.0) return false;
  }
  return (got >> 24) == 0;
}

// Every pixel of the screen: where `source(x, y)` gives a source pixel, the blend of it
// over the background; elsewhere the background, untouched. Sources are looked for only
// within `window`; the first pixel that is neither is reported.
struct Window {
  int x1 = 0, y1 = 0, x2 = W, y2 = H;
};

template <typename Source>
::testing::AssertionResult EveryPixelIs(const Blend& b, Source source, Window window = {}) {
  static const std::vector<std::uint32_t> background = [] {
    std::vector<std::uint32_t> px(Pixels);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) px[static_cast<std::size_t>(y) * W + x] = Background(x, y);
    return px;
  }();
  const std::uint32_t* fb = plat::Framebuffer();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * W + x;
      const std::uint32_t got = fb[i], under = background[i];
      std::uint32_t src = 0;
      const bool near = x >= window.x1 && x < window.x2 && y >= window.y1 && y < window.y2;
      const bool drawn = near && source(x, y, src);
      if (drawn ? BlendsTo(got, under, src, b) : got == under) continue;
      return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << got
                                           << (drawn ? ", source " : ", untouched ") << (drawn ? src : under);
    }
  return ::testing::AssertionSuccess();
}

// The points of an ellipse, written as the inequality itself in whole numbers:
// (dx / rx)^2 + (dy / ry)^2 <= 1.
bool InEllipse(long long dx, long long dy, long long rx, long long ry) {
  return rx > 0 && ry > 0 && dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

struct Shape {
  const char* name;
  bool filled;
  bool ellipse;
  int x1, y1, x2, y2;  // a rectangle's corners, or an ellipse's centre and radii
};

bool InShape(const Shape& s, int x, int y) {
  auto inFilled = [&](int px, int py) {
    if (s.ellipse) return InEllipse(px - s.x1, py - s.y1, s.x2, s.y2);
    return px >= s.x1 && px < s.x2 && py >= s.y1 && py < s.y2;
  };
  if (!inFilled(x, y)) return false;
  if (s.filled) return true;
  // An outline is the filled shape's pixels that have a 4-neighbour outside it.
  return !inFilled(x + 1, y) || !inFilled(x - 1, y) || !inFilled(x, y + 1) || !inFilled(x, y - 1);
}

void DrawShape(const Shape& s, std::uint32_t colour) {
  if (!s.ellipse)
    DrawRect(s.x1, s.y1, s.x2, s.y2, colour, s.filled);
  else if (s.x2 == s.y2)
    DrawCircleShape(s.x1, s.y1, s.x2, colour, s.filled);
  else
    DrawEllipse(s.x1, s.y1, s.x2, s.y2, colour, s.filled);
}

// Each pixel of a shape blended once by the mode, nothing outside it touched: a row of
// a shape wider than it is high, an outline's corners, a circle's and an ellipse's
// every row.
TEST_F(DrawTest, FilledAndOutlinedShapesBlendEachOfTheirPixelsOnceInEveryMode) {
  const Shape shapes[] = {
      {"rectangle", true, false, 40, 30, 63, 39},
      {"rectangle outline", false, false, 40, 30, 63, 39},
      {"tall rectangle", true, false, 7, 0, 10, 25},
      {"circle", true, true, 200, 100, 9, 9},
      {"circle outline", false, true, 200, 100, 9, 9},
      {"wide ellipse", true, true, 300, 60, 12, 5},
      {"tall ellipse outline", false, true, 400, 60, 5, 12},
      {"one pixel wide outline", false, false, 70, 30, 71, 40},
      {"one pixel high outline", false, false, 80, 30, 95, 31},
      {"empty outline", false, false, 100, 30, 100, 40},
      {"reversed outline", false, false, 120, 40, 110, 30},
  };
  const std::uint32_t colour = MakeColor(220, 140, 40);
  for (const Blend& b : Blends)
    for (const Shape& s : shapes) {
      SCOPED_TRACE(::testing::Message() << s.name << ", mode " << b.mode << " strength " << b.strength
                                        << " tint " << b.r << "," << b.g << "," << b.b);
      PaintBackground();
      Apply(b);
      DrawShape(s, colour);
      ASSERT_TRUE(EveryPixelIs(b, [&](int x, int y, std::uint32_t& src) {
        src = 0xFF000000u | colour;
        return InShape(s, x, y);
      }));
    }
}

// Over black and over white the blend formulas leave nothing to round but one product,
// and a product of bytes over 255 never ends in a half: there the result is exact. Every
// strength in each strength-scaled mode, and every alpha of a picture, both loop widths.
TEST_F(DrawTest, OverBlackAndWhiteEveryStrengthAndAlphaGivesTheRoundedFormula) {
  auto rounded = [](int c, int k) { return (2 * c * k + 255) / 510; };  // c k / 255, to nearest
  constexpr int Y = 40;
  auto paint = [](std::uint32_t black, std::uint32_t white) {
    std::fill(plat::Framebuffer() + Y * W, plat::Framebuffer() + (Y + 1) * W, black);
    std::fill(plat::Framebuffer() + (Y + 1) * W, plat::Framebuffer() + (Y + 2) * W, white);
  };
  auto at = [](int x, int y, int shift) { return Channel(plat::Framebuffer()[y * W + x], shift); };
  const int colour[3] = {7, 128, 255};  // blue, green, red
  // Opaque, one colour a column: column i is (i, 255 - i, 200).
  std::vector<std::uint32_t> opaque(256);
  for (std::uint32_t i = 0; i < 256; ++i) opaque[i] = 0xFF0000C8u | i << 16 | (255 - i) << 8;
  const int solid = plat::AddImage(256, 1, opaque);
  // Column i has alpha i.
  std::vector<std::uint32_t> soft(256);
  for (std::uint32_t i = 0; i < 256; ++i) soft[i] = i << 24 | 0xFF8007u;
  const int fading = plat::AddImage(256, 1, soft);
  for (bool wide : {true, false}) {
    plat::AllowWideBlendLoops(wide);
    for (int mode : {1, 2, 3})
      for (int s = 0; s < 256; ++s) {
        SCOPED_TRACE(::testing::Message() << "wide " << wide << ", mode " << mode << ", strength " << s);
        paint(0, 0xFFFFFF);
        SelectBlendMode(mode, s);
        DrawImage(0, Y, solid, 1);
        DrawImage(0, Y + 1, solid, 1);
        for (int i = 0; i < 256; ++i)
          for (int shift : {0, 8, 16}) {
            const int c = Channel(opaque[i], shift), m = rounded(c, s);
            const int overBlack = mode == 3 ? 0 : m;
            const int overWhite = mode == 1 ? m + 255 - s : mode == 2 ? 255 : 255 - m;
            ASSERT_EQ(at(i, Y, shift), overBlack) << "column " << i << " channel " << shift;
            ASSERT_EQ(at(i, Y + 1, shift), overWhite) << "column " << i << " channel " << shift;
          }
      }
    SCOPED_TRACE(::testing::Message() << "wide " << wide << ", alpha");
    paint(0, 0xFFFFFF);
    SelectBlendMode(0, 255);
    DrawImage(0, Y, fading, 1);
    DrawImage(0, Y + 1, fading, 1);
    for (int a = 0; a < 256; ++a)
      for (int k = 0; k < 3; ++k) {
        const int m = rounded(colour[k], a);
        ASSERT_EQ(at(a, Y, 8 * k), m) << "alpha " << a << " channel " << 8 * k;
        ASSERT_EQ(at(a, Y + 1, 8 * k), m + 255 - a) << "alpha " << a << " channel " << 8 * k;
      }
  }
  plat::AllowWideBlendLoops(true);
}

// A circle of radius r holds the points no further than r from its centre, and an
// ellipse those within its two radii, exactly at the end of each row: the radii include
// ones whose rows end on a whole pixel (3-4-5 and 6-8-10 triangles). Outside the screen
// or the clip rectangle but for its last row or column, a shape shows just that.
TEST_F(DrawTest, CirclesAndEllipsesHoldExactlyThePointsWithinTheirRadii) {
  const std::pair<int, int> radii[] = {{1, 1}, {2, 2},  {5, 5},  {10, 10}, {13, 13}, {25, 25},
                                       {1, 4}, {4, 1},  {10, 5}, {5, 10},  {20, 15}, {15, 20},
                                       {3, 7}, {40, 9}, {9, 40}, {17, 6},  {50, 50}};
  struct Place {
    int cx, cy;
    Window clip;
  };
  auto places = [](int rx, int ry) {
    const Window screen{}, clip{100, 120, 300, 260};
    return std::vector<Place>{
        {640, 360, screen},
        {-rx, 300, screen},
        {W - 1 + rx, 300, screen},
        {500, -ry, screen},
        {500, H - 1 + ry, screen},
        {clip.x1 - rx, 200, clip},
        {clip.x2 - 1 + rx, 200, clip},
        {200, clip.y1 - ry, clip},
        {200, clip.y2 - 1 + ry, clip},
    };
  };
  const Blend plain{0, 255, 255, 255, 255};
  for (bool filled : {true, false})
    for (auto [rx, ry] : radii)
      for (const Place& p : places(rx, ry)) {
        SCOPED_TRACE(::testing::Message() << rx << " x " << ry << (filled ? " filled" : " outline") << " at "
                                          << p.cx << "," << p.cy);
        PaintBackground();
        SetClipRect(p.clip.x1, p.clip.y1, p.clip.x2, p.clip.y2);
        const Shape s{"", filled, true, p.cx, p.cy, rx, ry};
        DrawShape(s, MakeColor(255, 255, 255));
        ResetClipRect();
        ASSERT_TRUE(EveryPixelIs(
            plain,
            [&](int x, int y, std::uint32_t& src) {
              src = 0xFFFFFFFFu;
              return InShape(s, x, y);
            },
            p.clip));
      }
}

// A fill of the whole screen blends over what is there in every mode, whether the
// screen holds a picture or a whole-screen fill still waiting to be made; a fill that
// leaves one row or column of the screen out is no whole-screen fill.
TEST_F(DrawTest, WholeScreenFillsBlendByTheirModeOverWhatIsThere) {
  const std::uint32_t under = MakeColor(90, 200, 30), colour = MakeColor(220, 140, 40);
  for (const Blend& b : Blends) {
    SCOPED_TRACE(::testing::Message() << "mode " << b.mode << " strength " << b.strength << " tint " << b.r
                                      << "," << b.g << "," << b.b);
    PaintBackground();
    Apply(b);
    DrawRect(0, 0, W, H, colour, 1);
    ASSERT_TRUE(EveryPixelIs(b, [&](int, int, std::uint32_t& src) {
      src = 0xFF000000u | colour;
      return true;
    }));

    // Over a plain fill not yet made.
    Apply(Blend{0, 255, 255, 255, 255});
    DrawRect(0, 0, W, H, under, 1);
    Apply(b);
    DrawRect(-5, -5, W + 5, H + 5, colour, 1);
    const std::uint32_t* fb = plat::Framebuffer();
    for (std::size_t i : {std::size_t{0}, Pixels / 2 + 17, Pixels - 1})
      ASSERT_TRUE(BlendsTo(fb[i], under, 0xFF000000u | colour, b))
          << "pixel " << i << ": " << std::hex << fb[i];
    ASSERT_TRUE(std::all_of(fb, fb + Pixels, [&](std::uint32_t p) { return p == fb[0]; }));
  }

  // Fills that reach three edges of the screen but not the fourth, over a waiting fill.
  struct Partial {
    int x1, y1, x2, y2;
  };
  for (const Partial& p :
       {Partial{0, 10, W, H}, Partial{0, 0, W, H - 1}, Partial{1, 0, W, H}, Partial{0, 0, W - 3, H}}) {
    SCOPED_TRACE(::testing::Message() << p.x1 << "," << p.y1 << " to " << p.x2 << "," << p.y2);
    for (const Blend& b : {Blend{0, 255, 255, 255, 255}, Blend{1, 128, 255, 255, 255}}) {
      Apply(Blend{0, 255, 255, 255, 255});
      DrawRect(0, 0, W, H, under, 1);
      Apply(b);
      DrawRect(p.x1, p.y1, p.x2, p.y2, colour, 1);
      const std::uint32_t* fb = plat::Framebuffer();
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const std::uint32_t got = fb[static_cast<std::size_t>(y) * W + x];
          const bool inside = x >= p.x1 && x < p.x2 && y >= p.y1 && y < p.y2;
          ASSERT_TRUE(inside ? BlendsTo(got, under, 0xFF000000u | colour, b) : got == under)
              << "mode " << b.mode << ", pixel " << x << "," << y << " is " << std::hex << got;
        }
    }
  }
}

// A picture with a colour of its own in every pixel; `clear` pixels are fully
// transparent.
struct Picture {
  int width, height;
  std::vector<std::uint32_t> argb;
  int handle = -1;
};

Picture MakePicture(int w, int h, bool clearBorder) {
  Picture p{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h), -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A clear first column and last row, and a clear hole: the picture is kept
      // cropped, and its clear pixels show when drawn without transparency.
      const bool clear = clearBorder && (x == 0 || y == h - 1 || (x == 2 && y == 1));
      p.argb[static_cast<std::size_t>(y) * w + x] =
          clear ? 0x00FFFFFFu
                : 0xFF000000u | static_cast<std::uint32_t>(40 * x + 15) << 16 |
                      static_cast<std::uint32_t>(37 * y + 10) << 8 |
                      static_cast<std::uint32_t>(23 * (x + y * w));
    }
  p.handle = plat::AddImage(w, h, p.argb);
  return p;
}

struct Placement {
  const char* name;
  bool pivoted;  // DrawImageRotatedPivot, else DrawImageRotated about the picture's centre
  int x, y, pivotX, pivotY;
  double scaleX, scaleY;
  int quarterTurns;  // clockwise on screen
  bool mirrored;
};

// The pixel of the picture that screen pixel (sx, sy) shows, from the inverse of the
// placement: the centre of the screen pixel, taken back through the turn and the scales
// to the picture, which is mirrored before all else.
bool PicturePixelAt(const Picture& pic, const Placement& p, int sx, int sy, std::uint32_t& argb) {
  static constexpr int Cos[4] = {1, 0, -1, 0}, Sin[4] = {0, 1, 0, -1};
  const int q = ((p.quarterTurns % 4) + 4) % 4;
  const double px = p.pivoted ? p.pivotX : pic.width / 2, py = p.pivoted ? p.pivotY : pic.height / 2;
  const double dx = sx + 0.5 - p.x, dy = sy + 0.5 - p.y;
  const double u = px + (Cos[q] * dx + Sin[q] * dy) / p.scaleX;
  const double v = py + (-Sin[q] * dx + Cos[q] * dy) / p.scaleY;
  if (u < 0 || v < 0 || u >= pic.width || v >= pic.height) return false;
  int column = static_cast<int>(std::floor(u));
  const int row = static_cast<int>(std::floor(v));
  if (p.mirrored) column = pic.width - 1 - column;
  argb = pic.argb[static_cast<std::size_t>(row) * pic.width + column];
  return true;
}

void Place(const Picture& pic, const Placement& p, int transparent) {
  const double angle = p.quarterTurns * std::numbers::pi / 2;
  if (p.pivoted)
    DrawImageRotatedPivot(p.x, p.y, p.pivotX, p.pivotY, p.scaleX, p.scaleY, angle, pic.handle, transparent,
                          p.mirrored);
  else
    DrawImageRotated(p.x, p.y, p.scaleX, angle, pic.handle, transparent, p.mirrored);
}

// Scales that put no pixel centre on a picture pixel's edge (or put it there exactly, at
// 0.5), so the formula needs no rounding of its own.
TEST_F(DrawTest, StretchedMirroredAndTurnedPicturesShowThePixelTheInverseMapGives) {
  const Placement placements[] = {
      {"stretched across only", true, 300, 200, 1, 1, 3.0, 1.0, 0, false},
      {"stretched down only", true, 300, 200, 1, 1, 1.0, 3.0, 0, false},
      {"shrunk down only", true, 300, 200, 2, 1, 1.0, 0.5, 0, false},
      {"stretched across, mirrored", true, 300, 200, 1, 2, 2.0, 1.0, 0, true},
      {"stretched down, mirrored", true, 300, 200, 1, 2, 1.0, 2.0, 0, true},
      {"stretched unevenly, quarter turn", true, 300, 200, 0, 0, 2.0, 3.0, 1, false},
      {"stretched unevenly, three quarters", true, 300, 200, 3, 1, 3.0, 2.0, 3, false},
      {"stretched across, quarter turn, mirrored", true, 300, 200, 1, 1, 3.0, 1.0, 1, true},
      {"stretched down, half turn, mirrored", true, 300, 200, 2, 0, 1.0, 4.0, 2, true},
      {"mirrored", false, 300, 200, 0, 0, 1.0, 1.0, 0, true},
      {"mirrored, quarter turn", false, 300, 200, 0, 0, 1.0, 1.0, 1, true},
      {"mirrored, half turn", false, 300, 200, 0, 0, 1.0, 1.0, 2, true},
      {"mirrored, three quarters", false, 300, 200, 0, 0, 1.0, 1.0, 3, true},
      {"mirrored, doubled, quarter turn", false, 300, 200, 0, 0, 2.0, 2.0, 1, true},
      {"mirrored, halved", false, 300, 200, 0, 0, 0.5, 0.5, 0, true},
      {"mirrored, halved, quarter turn", false, 300, 200, 0, 0, 0.5, 0.5, 1, true},
      {"mirrored across the left edge", false, 1, 200, 0, 0, 1.0, 1.0, 0, true},
      {"mirrored over the right edge, turned", false, W - 2, 200, 0, 0, 1.0, 1.0, 1, true},
      {"stretched down over the bottom edge", true, 300, H - 4, 1, 1, 1.0, 3.0, 0, false},
      // Edges past the middle of a screen pixel, whose last row or column shows.
      {"stretched down to past a row's middle", true, 300, 200, 0, 0, 1.0, 3.8, 0, false},
      {"stretched across to past a column's middle, mirrored", true, 300, 200, 0, 0, 3.8, 1.0, 0, true},
      {"stretched to past both middles, quarter turn", true, 300, 200, 0, 0, 3.8, 2.6, 1, false},
  };
  std::vector<Picture> pictures;
  pictures.push_back(MakePicture(5, 3, false));
  pictures.push_back(MakePicture(4, 6, false));
  pictures.push_back(MakePicture(7, 5, true));
  const Blend blends[] = {
      {0, 255, 255, 255, 255}, {1, 128, 255, 255, 255}, {2, 200, 255, 120, 255}, {3, 160, 255, 255, 255}};
  for (const Picture& pic : pictures)
    for (const Placement& p : placements)
      for (const Blend& b : blends)
        for (int transparent : {1, 0}) {
          SCOPED_TRACE(::testing::Message() << pic.width << " x " << pic.height << " picture, " << p.name
                                            << ", mode " << b.mode << ", transparent " << transparent);
          PaintBackground();
          Apply(b);
          Place(pic, p, transparent);
          ASSERT_TRUE(EveryPixelIs(
              b,
              [&](int x, int y, std::uint32_t& src) {
                if (!PicturePixelAt(pic, p, x, y, src)) return false;
                if ((src >> 24) == 0) {
                  if (transparent) return false;
                  src = 0xFF000000u;  // drawn without its transparency, a clear pixel is black
                }
                return true;
              },
              Window{p.x - 40, p.y - 40, p.x + 40, p.y + 40}));
        }
}

// A part of a picture is the source rectangle's pixels, each at its place from the
// destination corner, wherever the rectangle hangs over an edge of the picture: what
// lies outside the picture draws nothing and moves nothing.
TEST_F(DrawTest, PartsHangingOverEachEdgeOfThePictureDrawOnlyWhatIsInside) {
  const Picture pic = MakePicture(6, 5, true);
  struct Part {
    const char* name;
    int sx, sy, w, h;
  };
  const Part parts[] = {
      {"inside", 1, 1, 3, 2},
      {"over the left", -2, 1, 4, 2},
      {"over the top", 1, -3, 2, 5},
      {"over the right", 4, 0, 5, 3},
      {"over the bottom", 0, 3, 2, 4},
      {"over the top left", -1, -2, 3, 4},
      {"over every edge", -2, -1, 11, 9},
      {"left of it", -5, 0, 4, 5},
      {"one column", 5, 0, 1, 5},
      {"below it", 0, 5, 6, 2},
  };
  constexpr int X = 200, Y = 150;
  for (const Blend& b : {Blend{0, 255, 255, 255, 255}, Blend{3, 140, 255, 90, 255}})
    for (const Part& p : parts)
      for (int transparent : {1, 0}) {
        SCOPED_TRACE(::testing::Message()
                     << p.name << ", mode " << b.mode << ", transparent " << transparent);
        PaintBackground();
        Apply(b);
        EXPECT_EQ(DrawImagePart(X, Y, p.sx, p.sy, p.w, p.h, pic.handle, transparent), 0);
        ASSERT_TRUE(EveryPixelIs(
            b,
            [&](int x, int y, std::uint32_t& src) {
              const int u = p.sx + x - X, v = p.sy + y - Y;
              if (x >= X + p.w || y >= Y + p.h || u < 0 || v < 0 || u >= pic.width || v >= pic.height)
                return false;
              src = pic.argb[static_cast<std::size_t>(v) * pic.width + u];
              if ((src >> 24) == 0) {
                if (transparent) return false;
                src = 0xFF000000u;
              }
              return true;
            },
            Window{X, Y, X + 20, Y + 20}));
      }
}

// The bounding box of the pixels where the screen differs from `background`.
struct Ink {
  int x1 = W, y1 = H, x2 = 0, y2 = 0;
  bool Empty() const { return x2 <= x1; }
};

Ink InkOf(const std::vector<std::uint32_t>& screen, const std::vector<std::uint32_t>& background) {
  Ink ink;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * W + x;
      if (screen[i] == background[i]) continue;
      ink.x1 = std::min(ink.x1, x);
      ink.y1 = std::min(ink.y1, y);
      ink.x2 = std::max(ink.x2, x + 1);
      ink.y2 = std::max(ink.y2, y + 1);
    }
  return ink;
}

std::vector<std::uint32_t> Screen() { return {plat::Framebuffer(), plat::Framebuffer() + Pixels}; }

// A clip rectangle cuts a line of text at each of its edges and keeps every pixel
// inside it as the uncut line has it.
TEST_F(DrawTest, TextCutByEachEdgeOfTheClipKeepsExactlyItsPixelsInside) {
  const int font = CreateFontToHandle(nullptr, 28, 3, FontAntialiasedEdge, 2);
  ASSERT_GT(font, 0);
  const char* line = "国gyウ|A";
  PaintBackground();
  const std::vector<std::uint32_t> background = Screen();
  // Each clip rectangle from the line's ink box (x1, y1, x2, y2; the far edges open).
  struct Cut {
    const char* name;
    Ink (*clip)(const Ink& ink);
  };
  const Cut cuts[] = {
      {"left",
       [](const Ink& i) {
         return Ink{i.x1 + 5, 0, W, H};
       }},
      {"right",
       [](const Ink& i) {
         return Ink{0, 0, i.x2 - 6, H};
       }},
      {"top",
       [](const Ink& i) {
         return Ink{0, i.y1 + 4, W, H};
       }},
      {"bottom",
       [](const Ink& i) {
         return Ink{0, 0, W, i.y2 - 5};
       }},
      {"every edge",
       [](const Ink& i) {
         return Ink{i.x1 + 7, i.y1 + 3, i.x2 - 9, i.y2 - 6};
       }},
      {"the last row only",
       [](const Ink& i) {
         return Ink{0, i.y2 - 1, W, i.y2};
       }},
      {"all but the last row",
       [](const Ink& i) {
         return Ink{0, 0, W, i.y2 - 1};
       }},
      {"the first column only",
       [](const Ink& i) {
         return Ink{i.x1, 0, i.x1 + 1, H};
       }},
      {"the ink's own box", [](const Ink& i) { return i; }},
  };
  for (const Blend& b : {Blend{0, 255, 255, 255, 255}, Blend{2, 180, 255, 200, 255}}) {
    Apply(b);
    ResetClipRect();
    PaintBackground();
    DrawTextWithFont(100, 100, line, MakeColor(250, 240, 200), font, MakeColor(20, 40, 200));
    const std::vector<std::uint32_t> whole = Screen();
    const Ink ink = InkOf(whole, background);
    ASSERT_FALSE(ink.Empty());
    ASSERT_GT(ink.y2 - ink.y1, 28);
    for (const Cut& c : cuts) {
      SCOPED_TRACE(::testing::Message() << c.name << ", mode " << b.mode);
      const Ink clip = c.clip(ink);
      const int x1 = clip.x1, y1 = clip.y1, x2 = clip.x2, y2 = clip.y2;
      PaintBackground();
      SetClipRect(x1, y1, x2, y2);
      DrawTextWithFont(100, 100, line, MakeColor(250, 240, 200), font, MakeColor(20, 40, 200));
      ResetClipRect();
      const std::uint32_t* fb = plat::Framebuffer();
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * W + x;
          const bool inside = x >= x1 && x < x2 && y >= y1 && y < y2;
          ASSERT_EQ(fb[i], inside ? whole[i] : background[i]) << "pixel " << x << "," << y;
        }
    }
  }
}

// Text hanging over an edge of the screen shows the part of it the screen holds, as the
// same line drawn well inside the screen has it.
TEST_F(DrawTest, TextOverEachEdgeOfTheScreenKeepsThePartInside) {
  const int font = CreateFontToHandle(nullptr, 28, 3, FontAntialiasedEdge, 2);
  const char* line = "国gyウ|A";
  constexpr std::uint32_t Back = 0x203048;
  drawtest::FillScreen(Back);
  DrawTextWithFont(400, 300, line, MakeColor(250, 240, 200), font, MakeColor(20, 40, 200));
  const std::vector<std::uint32_t> inside = Screen();
  struct Spot {
    const char* name;
    int x, y;
  };
  for (const Spot& s : {Spot{"left", -30, 300}, Spot{"top", 400, -17}, Spot{"right", W - 60, 300},
                        Spot{"bottom", 400, H - 19}, Spot{"bottom right", W - 45, H - 8}}) {
    SCOPED_TRACE(s.name);
    drawtest::FillScreen(Back);
    DrawTextWithFont(s.x, s.y, line, MakeColor(250, 240, 200), font, MakeColor(20, 40, 200));
    const std::uint32_t* fb = plat::Framebuffer();
    int drawn = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int ix = x - s.x + 400, iy = y - s.y + 300;
        const std::uint32_t want =
            ix >= 0 && ix < W && iy >= 0 && iy < H ? inside[static_cast<std::size_t>(iy) * W + ix] : Back;
        const std::uint32_t got = fb[static_cast<std::size_t>(y) * W + x];
        drawn += got != Back;
        ASSERT_EQ(got, want) << "pixel " << x << "," << y;
      }
    EXPECT_GT(drawn, 20);
  }
}

// A letter moves the pen by its advance rounded to the nearest pixel, not cut: at an odd
// size a half-width letter is size / 2 and a half wide, which rounds up.
TEST_F(DrawTest, LetterAdvancesAreRoundedToWholePixels) {
  struct Case {
    int size;
    const char* text;
    int width;
  };
  const Case cases[] = {
      {11, "ABC", 18}, {11, "ｲﾙﾒ", 18}, {11, "ウイ", 22}, {13, "A", 7},  {25, "ABC", 39},
      {25, "i.", 26},  {25, "ウ", 25},  {27, "A ウ", 55}, {33, "A", 17}, {33, "ｲﾙﾒｰﾀﾞ", 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " " << c.text);
    for (int type : {FontAntialiased, FontAntialiasedEdge}) {
      const int font = CreateFontToHandle(nullptr, c.size, 1, type, 2);
      ASSERT_GT(font, 0);
      EXPECT_EQ(MeasureTextWidth(c.text, static_cast<int>(std::strlen(c.text)), font, 0), c.width);
    }
  }
  // The pen moves by the same: a second letter drawn after one of an odd size lands
  // where the rounded advance puts it.
  const int font = CreateFontToHandle(nullptr, 25, 1, FontAntialiased, 0);
  drawtest::FillScreen(0);
  DrawTextWithFont(100, 100, "|", MakeColor(255, 255, 255), font, 0);
  const std::vector<std::uint32_t> one = Screen();
  drawtest::FillScreen(0);
  DrawTextWithFont(100 - 13, 100, "A|", MakeColor(255, 255, 255), font, 0);
  const std::uint32_t* fb = plat::Framebuffer();
  for (int y = 90; y < 140; ++y)
    for (int x = 103; x < 130; ++x)
      ASSERT_EQ(fb[static_cast<std::size_t>(y) * W + x], one[static_cast<std::size_t>(y) * W + x])
          << "pixel " << x << "," << y;
}

}  // namespace
