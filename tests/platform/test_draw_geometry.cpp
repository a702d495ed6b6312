// Where things land: clipping, rectangles, rotation sense, mirroring, scaling, pivots,
// parts, ellipses, and arguments that must not reach outside any buffer.
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>

#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::PixelAt;

// Colours are 0xAARRGGBB words with full alpha; Raw drops the top byte, so tests compare them with
// the 24-bit values such as 0xFF0000u.
constexpr std::uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF;

// Every channel must match exactly, so a pixel that was blended, tinted or only partly covered
// does not count as red.
bool IsRed(int x, int y) {
  const auto p = PixelAt(x, y);
  return p.r == 255 && p.g == 0 && p.b == 0;
}
// 100 is 0x64 in each channel: the same grey that ScreenIsGrey and FillScreen(0x646464) use as the
// untouched background.
bool IsGrey(int x, int y) {
  const auto p = PixelAt(x, y);
  return p.r == 100 && p.g == 100 && p.b == 100;
}
// Reads the framebuffer word at y * ScreenWidth + x with no bounds check, so callers keep x and y
// on screen; the mask drops the top byte so blended alpha bits never matter.
std::uint32_t Raw(int x, int y) { return plat::Framebuffer()[y * plat::ScreenWidth + x] & 0xFFFFFF; }

// Unlike Raw, this compares whole words, so a changed top byte also counts as drawn.
bool ScreenIsGrey() {
  for (int i = 0; i < plat::ScreenWidth * plat::ScreenHeight; ++i)
    if (plat::Framebuffer()[i] != 0x646464u) return false;
  return true;
}

// 10 x 10, transparent but for a red bar from the centre to the right edge (rows 4-5,
// columns 6-9): an arrow pointing right.
int LoadArrow() {
  // Zero words have alpha 0, so everything but the bar is transparent when drawn with transparency
  // on.
  std::vector<std::uint32_t> px(100, 0);
  for (int y = 4; y <= 5; ++y)
    for (int x = 6; x <= 9; ++x) px[y * 10 + x] = Red;
  return drawtest::LoadArgb(10, 10, px);
}

// 2 x 2: red, green / blue, white.
int LoadQuad() { return drawtest::LoadArgb(2, 2, {Red, Green, Blue, White}); }

// The clip rectangle (10, 10, 20, 20) keeps x and y from 10 through 19: the far edges are
// excluded.
TEST_F(DrawTest, ClipRectIsHalfOpen) {
  SetClipRect(10, 10, 20, 20);
  DrawRect(0, 0, 100, 100, MakeColor(255, 0, 0), 1);
  EXPECT_TRUE(IsRed(10, 10));
  EXPECT_TRUE(IsRed(19, 19));
  EXPECT_TRUE(IsGrey(20, 19));
  EXPECT_TRUE(IsGrey(19, 20));
  EXPECT_TRUE(IsGrey(9, 10));
  const int img = LoadQuad();
  // At scale 4 the 2 x 2 quad becomes 8 x 8 centred on (10, 20), so its green top-right quarter
  // covers x 10..13, y 16..19; (10, 20) lies in the blue quarter but below the clip, and (9, 19)
  // in the red quarter but left of it.
  DrawImageRotated(10, 20, 4.0, 0.0, img, 1, 0);  // covers 6..13 x 16..23
  EXPECT_TRUE(IsGrey(10, 20));
  EXPECT_EQ(Raw(10, 19), 0x00FF00u);
  EXPECT_TRUE(IsGrey(9, 19));
  ResetClipRect();
  DrawRect(0, 0, 1280, 720, MakeColor(255, 0, 0), 1);
  EXPECT_TRUE(IsRed(0, 0));
  EXPECT_TRUE(IsRed(1279, 719));
}

// Filled, (5, 5, 8, 7) covers x 5..7 and y 5..6.
TEST_F(DrawTest, RectFillsHalfOpenAreaAndOutlineIsItsBorder) {
  DrawRect(5, 5, 8, 7, MakeColor(255, 0, 0), 1);
  EXPECT_TRUE(IsRed(5, 5));
  EXPECT_TRUE(IsRed(7, 6));
  EXPECT_TRUE(IsGrey(8, 5));
  EXPECT_TRUE(IsGrey(5, 7));

  // The outline of (10, 10, 15, 14) is the border of the filled area x 10..14, y 10..13: corners,
  // edge middles and the last row and column are red, while the inside and the pixels just past
  // each edge stay grey.
  DrawRect(10, 10, 15, 14, MakeColor(255, 0, 0), 0);
  for (auto [x, y] :
       {std::pair{10, 10}, {14, 10}, {10, 13}, {14, 13}, {12, 10}, {10, 12}, {14, 11}, {12, 13}})
    EXPECT_TRUE(IsRed(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{11, 11}, {13, 12}, {15, 10}, {10, 14}, {9, 10}, {10, 9}})
    EXPECT_TRUE(IsGrey(x, y)) << x << "," << y;

  // A translucent outline touches each border pixel once: corners match edges.
  drawtest::FillScreen(0);
  // With a blend at strength 128 a pixel drawn twice differs from one drawn once, so equal values
  // show single coverage.
  SelectBlendMode(1, 128);
  DrawRect(20, 20, 30, 30, MakeColor(255, 255, 255), 0);
  // A corner that both the horizontal and the vertical edge drew would blend twice and differ from
  // the mid-edge pixel (25, 20).
  EXPECT_EQ(Raw(20, 20), Raw(25, 20));
  EXPECT_EQ(Raw(29, 29), Raw(29, 25));
  // One pixel wide or high: still each pixel once.
  DrawRect(40, 40, 41, 45, MakeColor(255, 255, 255), 0);
  DrawRect(50, 40, 55, 41, MakeColor(255, 255, 255), 0);
  EXPECT_EQ(Raw(40, 40), Raw(25, 20));
  EXPECT_EQ(Raw(40, 44), Raw(25, 20));
  EXPECT_EQ(Raw(52, 40), Raw(25, 20));
  // Empty and reversed rectangles draw nothing.
  drawtest::FillScreen(0x646464);
  // x1 == x2 gives zero width, and (9, 9, 3, 3) has x2 < x1 and y2 < y1; neither the fill nor the
  // outline draws.
  DrawRect(5, 5, 5, 10, MakeColor(255, 0, 0), 1);
  DrawRect(9, 9, 3, 3, MakeColor(255, 0, 0), 0);
  EXPECT_TRUE(ScreenIsGrey());
}

// The screen's y grows downward, so a positive angle turns the arrow clockwise: pi / 2 points it
// down. Mirrored is applied before the turn, so a mirrored arrow at pi / 2 points up.
TEST_F(DrawTest, PositiveAngleTurnsClockwiseAndMirrorFlipsFirst) {
  const int arrow = LoadArrow();
  // Centred at (100, 100), the unturned bar covers x 101..104 and y 99..100. For direction (1, 0)
  // this samples x 102..103 at y 99 and 100, so all four hits are red.
  auto pointsAt = [](int dx, int dy) {
    // Two pixels along the direction from (100, 100), across the bar's width.
    int hits = 0;
    // w steps across the bar's two-pixel width, on the axis the direction does not use.
    for (int t = 2; t <= 3; ++t)
      for (int w = -1; w <= 0; ++w)
        hits += IsRed(100 + dx * t + (dx == 0 ? w : 0), 100 + dy * t + (dy == 0 ? w : 0));
    return hits == 4;
  };
  struct Case {
    double angle;
    int mirrored, dx, dy;
  };
  const double pi = std::numbers::pi;
  // The mirrored pi / 2 case expects (0, -1): mirroring makes (-1, 0), and a clockwise quarter
  // turn takes that to up. The angle 2 * pi + pi / 2 must land like pi / 2.
  const Case cases[] = {
      {0, 0, 1, 0},       {pi / 2, 0, 0, 1},         {pi, 0, -1, 0}, {-pi / 2, 0, 0, -1}, {0, 1, -1, 0},
      {pi / 2, 1, 0, -1}, {2 * pi + pi / 2, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " mirrored " << c.mirrored);
    drawtest::FillScreen(0x646464);
    DrawImageRotated(100, 100, 1.0, c.angle, arrow, 1, c.mirrored);
    EXPECT_TRUE(pointsAt(c.dx, c.dy));
    // The other three directions must show no bar, so an arrow drawn twice or left unturned fails.
    for (auto [ox, oy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
      if (ox != c.dx || oy != c.dy) {
        EXPECT_FALSE(pointsAt(ox, oy)) << ox << "," << oy;
      }
    }
  }
}

TEST_F(DrawTest, ScalingIsNearestNeighbourWithSharpEdges) {
  const int quad = LoadQuad();
  // Scale 3 makes each source pixel a 3 x 3 block. The 6 x 6 result spans 97..102, so the quarters
  // meet between 99 and 100 with no blended pixels there.
  DrawImageRotated(100, 100, 3.0, 0.0, quad, 1, 0);  // 6 x 6 from (97, 97)
  EXPECT_EQ(Raw(97, 97), 0xFF0000u);
  EXPECT_EQ(Raw(99, 99), 0xFF0000u);
  EXPECT_EQ(Raw(100, 99), 0x00FF00u);
  EXPECT_EQ(Raw(99, 100), 0x0000FFu);
  EXPECT_EQ(Raw(102, 102), 0xFFFFFFu);
  EXPECT_TRUE(IsGrey(103, 100));
  EXPECT_TRUE(IsGrey(96, 100));
  EXPECT_TRUE(IsGrey(100, 103));
  EXPECT_TRUE(IsGrey(100, 96));
}

TEST_F(DrawTest, UnturnedOddImageLandsLikeDrawImage) {
  std::vector<std::uint32_t> px(5 * 3);
  // Each pixel gets a different colour (i * 16 + 1), so a picture shifted by one pixel or drawn
  // the wrong way round cannot match.
  for (int i = 0; i < 15; ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 16 + 1);
  const int img = drawtest::LoadArgb(5, 3, px);
  // The top-left corner (98, 49) puts the 5 x 3 image on x 98..102 and y 49..51, centred on (100,
  // 50).
  DrawImage(100 - 2, 50 - 1, img, 1);
  const std::vector<std::uint32_t> expected(plat::Framebuffer(),
                                            plat::Framebuffer() + 60 * plat::ScreenWidth);
  for (auto [mirrored, angle] :
       {std::pair{0, 0.0}, {1, 0.0}, {0, 2 * std::numbers::pi}, {1, 2 * std::numbers::pi}}) {
    drawtest::FillScreen(0x646464);
    DrawImageRotated(100, 50, 1.0, angle, img, 1, mirrored);
    for (int y = 45; y < 56; ++y)
      for (int x = 95; x < 106; ++x) {
        // Mirroring about the middle column 100 swaps 98 with 102 and 99 with 101: sx = 200 - x.
        const int sx = mirrored ? 2 * 98 + 4 - x : x;  // mirrored about the image's own middle
        const bool inImage = x >= 98 && x < 103;
        ASSERT_EQ(Raw(x, y), inImage ? expected[y * plat::ScreenWidth + sx] & 0xFFFFFF : 0x646464u)
            << x << "," << y << " mirrored " << mirrored;
      }
  }
  // Mirrored across the left edge of the screen: the columns left are the image's first.
  drawtest::FillScreen(0x646464);
  // Centred at x 1, the image spans x -1..3. Mirrored, screen column x shows image column 3 - x,
  // so column 4 is the one clipped off at x -1.
  DrawImageRotated(1, 50, 1.0, 0.0, img, 1, 1);  // spans x -1..3
  for (int y = 49; y < 52; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(Raw(x, y), x < 4 ? px[(y - 49) * 5 + (3 - x)] & 0xFFFFFFu : 0x646464u) << x << "," << y;
}

TEST_F(DrawTest, PivotPointLandsOnTheGivenPoint) {
  const int quad = LoadQuad();
  // With pivot (0, 0), the image's top-left corner sits on (200, 200); scaleX 2 and scaleY 1
  // stretch the 2 x 2 quad to 4 x 2.
  DrawImageRotatedPivot(200, 200, 0, 0, 2.0, 1.0, 0.0, quad, 1, 0);  // 4 x 2 from (200, 200)
  EXPECT_EQ(Raw(200, 200), 0xFF0000u);
  EXPECT_EQ(Raw(202, 200), 0x00FF00u);
  EXPECT_EQ(Raw(203, 201), 0xFFFFFFu);
  EXPECT_TRUE(IsGrey(204, 200));
  EXPECT_TRUE(IsGrey(199, 200));
  EXPECT_TRUE(IsGrey(200, 202));
  // The pivot turns in place: a half turn about (1, 1) puts white top-left of (300, 300).
  DrawImageRotatedPivot(300, 300, 1, 1, 1.0, 1.0, std::numbers::pi, quad, 1, 0);
  EXPECT_EQ(Raw(299, 299), 0xFFFFFFu);
  EXPECT_EQ(Raw(300, 300), 0xFF0000u);
}

// The battle's opening wipe: a 2 x 720 strip stretched across the screen, turned half
// round about its centre.
TEST_F(DrawTest, StretchedHalfTurnedStripCoversTheScreenWidth) {
  // All-black opaque pixels, so the covered area reads 0 through Raw.
  const int strip = drawtest::LoadArgb(2, 720, std::vector<std::uint32_t>(2 * 720, 0xFF000000));
  // The pivot (1, 360) is the strip's centre. scaleX 640 widens it to 1280, so it covers x
  // 0..1279, and y 110 - 360 .. 110 + 360 leaves rows 0..469 on screen; a half turn about the
  // centre covers the same area.
  DrawImageRotatedPivot(640, 110, 1, 360, 640.0, 1.0, std::numbers::pi, strip, 1, 0);
  for (int x : {0, 1, 639, 640, 1279}) {
    EXPECT_EQ(Raw(x, 0), 0u) << x;
    EXPECT_EQ(Raw(x, 469), 0u) << x;
    EXPECT_TRUE(IsGrey(x, 470)) << x;
  }
}

TEST_F(DrawTest, PartDrawsOnlyTheSourceRectInsideTheImage) {
  std::vector<std::uint32_t> px(16);
  // Pixel i holds i + 1, so Raw reads back the source index plus one: source (1, 1) is 6 and (2,
  // 2) is 11.
  for (int i = 0; i < 16; ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i + 1);
  const int img = drawtest::LoadArgb(4, 4, px);
  EXPECT_EQ(DrawImagePart(50, 50, 1, 1, 2, 2, img, 1), 0);
  EXPECT_EQ(Raw(50, 50), 6u);
  EXPECT_EQ(Raw(51, 51), 11u);
  EXPECT_TRUE(IsGrey(52, 50));
  EXPECT_TRUE(IsGrey(50, 52));
  // A source rect hanging over the image's edges keeps its placement.
  DrawImagePart(60, 60, -1, 3, 7, 5, img, 1);
  EXPECT_TRUE(IsGrey(60, 60));
  EXPECT_EQ(Raw(61, 60), 13u);
  EXPECT_EQ(Raw(64, 60), 16u);
  EXPECT_TRUE(IsGrey(65, 60));
  EXPECT_TRUE(IsGrey(61, 61));
}

TEST_F(DrawTest, InvalidHandlesDrawNothingAndFail) {
  const int img = LoadQuad();
  // Zero, negative, one past the latest handle, one with a high bit flipped, and an unrelated
  // number: each must fail without drawing.
  for (int h : {0, -1, img + 1, img ^ (1 << 27), 12345}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(DrawImage(0, 0, h, 1), -1);
    EXPECT_EQ(DrawImagePart(0, 0, 0, 0, 2, 2, h, 1), -1);
    EXPECT_EQ(DrawImageRotated(10, 10, 1.0, 0.0, h, 1, 0), -1);
    EXPECT_EQ(DrawImageRotatedPivot(10, 10, 0, 0, 1.0, 1.0, 0.0, h, 1, 0), -1);
    // The outputs start at 7 so the checks below show they are set to 0 on failure, not left as
    // they were.
    int w = 7, hh = 7;
    EXPECT_EQ(GetImageDimensions(h, &w, &hh), -1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(hh, 0);
  }
  EXPECT_TRUE(ScreenIsGrey());
}

// Nothing here may read or write past any buffer, whatever the arguments.
TEST_F(DrawTest, HostileArgumentsStayInsideEveryBuffer) {
  const int img = LoadQuad();
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Scales and angles that draw nothing at all.
  for (auto [scale, angle] : {std::pair{0.0, 0.0},
                              {-1.0, 0.0},
                              {nan, 0.0},
                              {1.0, nan},
                              {inf, 0.0},
                              {1.0, inf},
                              {1e-30, 0.0},
                              {-inf, 1.0}}) {
    DrawImageRotated(640, 360, scale, angle, img, 1, 0);
    DrawImageRotatedPivot(640, 360, 1, 1, scale, 1.0, angle, img, 1, 1);
    // The third call draws without transparency, so even the transparent quarters of the quad
    // would show if anything were drawn.
    DrawImageRotatedPivot(640, 360, 1, 1, 1.0, scale, angle, img, 0, 0);
  }
  EXPECT_TRUE(ScreenIsGrey());
  // Far-away places and sizes: nothing drawn, nothing touched outside.
  for (int v : {INT_MIN, INT_MIN + 1, -100000, 100000, INT_MAX - 1, INT_MAX}) {
    DrawImage(v, v, img, 1);
    DrawImage(v, 0, img, 0);
    DrawImagePart(0, 0, v, v, INT_MAX, INT_MAX, img, 1);
    DrawImagePart(v, v, 0, 0, INT_MAX, INT_MAX, img, 1);
    DrawImageRotated(v, v, 3.0, 1.0, img, 1, 0);
    DrawImageRotatedPivot(v, 0, v, v, 2.0, 2.0, 0.5, img, 1, 0);
    DrawRect(v, v, v, v, MakeColor(255, 0, 0), 0);
    DrawCircleShape(v, v, 5, MakeColor(255, 0, 0), 1);
    DrawEllipse(v, 0, 5, 5, MakeColor(255, 0, 0), 0);
    DrawEllipse(0, 0, INT_MIN, v, MakeColor(255, 0, 0), 0);
  }
  EXPECT_TRUE(ScreenIsGrey());
  // Huge sizes that do cover the screen fill it and nothing more.
  DrawImageRotated(640, 360, 1e12, 0.3, img, 1, 0);
  DrawImageRotatedPivot(640, 360, 1, 1, 1e308, 1e308, 0.7, img, 1, 1);
  DrawImageRotatedPivot(0, 0, 0, 0, 1e9, 1e9, 0.0, img, 1, 0);
  DrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, MakeColor(255, 0, 0), 0);
  DrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, MakeColor(255, 0, 0), 1);
  DrawCircleShape(640, 360, INT_MAX, MakeColor(255, 0, 0), 0);
  DrawEllipse(640, 360, INT_MAX, INT_MAX, MakeColor(255, 0, 0), 1);
  EXPECT_TRUE(IsRed(0, 0));
  EXPECT_TRUE(IsRed(1279, 719));
  // A clip rectangle larger than the screen and a source part far larger than the 2 x 2 image; no
  // pixel is checked, only that the draw stays within its buffers.
  SetClipRect(-50, -50, 5000, 5000);
  DrawImagePart(-3, -3, 0, 0, 2000, 2000, img, 1);
  ResetClipRect();
}

// The outline of an ellipse is exactly the pixels of the filled one that have a
// 4-neighbour outside it.
TEST_F(DrawTest, EllipseOutlineIsTheBorderOfTheFilledShape) {
  // The sizes include 1 x 1, very flat, very tall and nearly round ellipses; every one fits inside
  // the scanned window 100..299.
  for (auto [rx, ry] : {std::pair{1, 1}, {5, 3}, {10, 10}, {30, 10}, {2, 40}, {60, 61}}) {
    SCOPED_TRACE(::testing::Message() << rx << "x" << ry);
    drawtest::FillScreen(0);
    DrawEllipse(200, 200, rx, ry, MakeColor(255, 255, 255), 1);
    std::set<std::pair<int, int>> filled;
    for (int y = 100; y < 300; ++y)
      for (int x = 100; x < 300; ++x)
        if (Raw(x, y)) filled.insert({x, y});
    // The extent is inclusive: rx pixels either side of the centre plus the centre itself, and ry
    // above and below.
    EXPECT_TRUE(filled.count({200 + rx, 200}));
    EXPECT_FALSE(filled.count({201 + rx, 200}));
    EXPECT_TRUE(filled.count({200, 200 - ry}));
    EXPECT_FALSE(filled.count({200, 199 - ry}));
    drawtest::FillScreen(0);
    DrawEllipse(200, 200, rx, ry, MakeColor(255, 255, 255), 0);
    for (int y = 100; y < 300; ++y)
      for (int x = 100; x < 300; ++x) {
        const bool in = filled.count({x, y});
        // A border pixel is a filled pixel with at least one of its four neighbours unfilled.
        const bool border = in && (!filled.count({x + 1, y}) || !filled.count({x - 1, y}) ||
                                   !filled.count({x, y + 1}) || !filled.count({x, y - 1}));
        ASSERT_EQ(Raw(x, y) != 0, border) << x << "," << y;
      }
  }
  drawtest::FillScreen(0);
  DrawCircleShape(100, 100, 10, MakeColor(255, 0, 0), 1);
  // (107, 107) lies about 9.9 from the centre, inside radius 10; (108, 108) lies about 11.3 from
  // it, outside.
  EXPECT_TRUE(Raw(107, 107));
  EXPECT_FALSE(Raw(108, 108));
  // Radius 0 still returns success.
  EXPECT_EQ(DrawCircleShape(100, 100, 0, MakeColor(255, 0, 0), 1), 0);
}

}  // namespace
