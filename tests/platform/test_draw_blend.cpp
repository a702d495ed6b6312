// Blend modes, strength, tint and colours against the per-pixel formulas.
#include <algorithm>
#include <cmath>

#include "platform/blend_span.h"
#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::PixelAt;

// The formulas the game relies on, in floating point.
double Expected(int mode, int strength, double dst, double src, double alpha, double tint) {
  // The strength is clamped to 0..255 before it becomes a fraction. So 400 acts as 1.0 and -20
  // acts as 0, and mode 1 at -20 leaves the background unchanged.
  const double s = std::clamp(strength, 0, 255) / 255.0;
  const double a = alpha / 255.0;
  // The tint scales the source channel. Tint 255 keeps it as it is, while source 200 under tint
  // 128 gives about 100.4.
  const double c = src * tint / 255.0;
  switch (mode) {
    // Mode 0 ignores strength and mixes by alpha alone. Background 100 with source 200 at alpha
    // 128 gives 100 + 100 × 0.502 ≈ 150.2.
    case 0: return dst + (c - dst) * a;
    case 1: return dst + (c - dst) * a * s;
    // Additive blending is capped at 255, and the subtractive branch below is floored at 0. The
    // tests only pass modes 0 to 3 to this function.
    case 2: return std::min(255.0, dst + c * a * s);
    default: return std::max(0.0, dst - c * a * s);
  }
}

// The default tolerance of one level allows for the integer rounding of the blend; a tolerance of
// 0 demands an exact match.
void ExpectNear(drawtest::Rgb got, double r, double g, double b, double tolerance = 1.0) {
  EXPECT_NEAR(got.r, r, tolerance);
  EXPECT_NEAR(got.g, g, tolerance);
  EXPECT_NEAR(got.b, b, tolerance);
}

// The strength is kept as passed, even out of range, so clamping gets tested too. The alpha is
// that of the single source pixel.
struct BlendCase {
  int mode;
  int strength;
  int alpha;
};

TEST_F(DrawTest, EveryModeAndStrengthFollowsItsFormula) {
  const BlendCase cases[] = {
      {0, -20, 255}, {0, 0, 255},   {0, 128, 128}, {0, 255, 128}, {0, 400, 255}, {1, -20, 255},
      {1, 0, 255},   {1, 128, 255}, {1, 128, 128}, {1, 255, 128}, {1, 255, 255}, {1, 900, 128},
      {2, -20, 255}, {2, 0, 255},   {2, 128, 255}, {2, 128, 128}, {2, 255, 200}, {2, 300, 255},
      {3, -20, 255}, {3, 0, 255},   {3, 128, 255}, {3, 128, 128}, {3, 255, 200}, {3, 300, 255},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << c.mode << " strength " << c.strength << " alpha " << c.alpha);
    // Each case loads its one-pixel picture afresh.
    plat::ResetImages();
    // The source channels 200, 100 and 50 over the background's 100, 150 and 200 are the numbers
    // given to Expected below.
    const int img = drawtest::LoadArgb(1, 1, {(static_cast<std::uint32_t>(c.alpha) << 24) | 0xC86432});
    ASSERT_GT(img, 0);
    drawtest::FillScreen(0x6496C8);
    SelectBlendMode(c.mode, c.strength);
    EXPECT_EQ(DrawImage(10, 10, img, 1), 0);
    ExpectNear(PixelAt(10, 10), Expected(c.mode, c.strength, 100, 200, c.alpha, 255),
               Expected(c.mode, c.strength, 150, 100, c.alpha, 255),
               Expected(c.mode, c.strength, 200, 50, c.alpha, 255));
    // The pixel beside the drawn one must stay exactly the background, so a 1×1 picture touches
    // only one pixel.
    ExpectNear(PixelAt(11, 10), 100, 150, 200, 0);
  }
}

TEST_F(DrawTest, SaturationAndFloor) {
  const int white = drawtest::LoadArgb(1, 1, {0xFFFFFFFF});
  drawtest::FillScreen(0x0AF0FA);
  // Subtracting white at full strength from 10, 240 and 250 floors each channel at 0. Adding it
  // next door saturates each channel at 255.
  SelectBlendMode(3, 255);
  DrawImage(0, 0, white, 1);
  ExpectNear(PixelAt(0, 0), 0, 0, 0, 0);
  SelectBlendMode(2, 255);
  DrawImage(1, 0, white, 1);
  ExpectNear(PixelAt(1, 0), 255, 255, 255, 0);
}

TEST_F(DrawTest, TintScalesEachChannelOfImagesShapesAlike) {
  const int img = drawtest::LoadArgb(1, 1, {0xFFC86432});
  struct TintCase {
    int mode, strength, tr, tg, tb;
  };
  const TintCase cases[] = {
      {0, 255, 128, 255, 0}, {1, 128, 255, 64, 200}, {2, 200, 100, 100, 100}, {3, 255, 0, 255, 128}};
  for (const TintCase& t : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << t.mode);
    drawtest::FillScreen(0x6496C8);
    SelectBlendMode(t.mode, t.strength);
    SetDrawTint(t.tr, t.tg, t.tb);
    DrawImage(0, 0, img, 1);
    // The rectangle has the picture's colour, so under the same tint both pixels must match one
    // expected value.
    DrawRect(1, 0, 2, 1, MakeColor(200, 100, 50), 1);
    for (int x = 0; x < 2; ++x)
      ExpectNear(PixelAt(x, 0), Expected(t.mode, t.strength, 100, 200, 255, t.tr),
                 Expected(t.mode, t.strength, 150, 100, 255, t.tg),
                 Expected(t.mode, t.strength, 200, 50, 255, t.tb));
  }
}

// Rows long enough for the vector loops (with a ragged tail), with every kind of alpha
// in them, over a background that changes along the row: each kind, both loop widths.
TEST_F(DrawTest, WideBlitsMatchTheFormulaPixelByPixel) {
  constexpr int W = 67;
  std::vector<std::uint32_t> sprite(W);
  for (int i = 0; i < W; ++i) {
    // Every group of eight pixels holds two clear, two opaque and four partly transparent ones, so
    // each alpha kind lands in every loop position.
    const std::uint32_t a = (i % 8 < 2) ? 0 : (i % 8 < 4) ? 255 : static_cast<std::uint32_t>(i * 37 % 256);
    sprite[i] = (a << 24) | (static_cast<std::uint32_t>(i * 3) << 16) |
                (static_cast<std::uint32_t>(255 - i) << 8) | 0x40;
  }
  // Eight identical rows, so the blit runs over several rows in one go.
  std::vector<std::uint32_t> rows;
  for (int r = 0; r < 8; ++r) rows.insert(rows.end(), sprite.begin(), sprite.end());
  const int img = drawtest::LoadArgb(W, 8, rows);
  struct Case {
    int mode, strength, tr, tg, tb;
  };
  const Case cases[] = {{0, 255, 255, 255, 255}, {1, 255, 255, 255, 255}, {1, 160, 255, 255, 255},
                        {0, 255, 200, 90, 255},  {1, 200, 255, 128, 30},  {2, 255, 255, 255, 255},
                        {2, 130, 60, 255, 200},  {3, 255, 255, 255, 255}, {3, 90, 255, 10, 128}};
  for (bool wide : {true, false}) {
    plat::AllowWideBlendLoops(wide);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "wide " << wide << " mode " << c.mode << " strength " << c.strength);
      // The background spans x = 3 to W + 4, one pixel past the sprite on each side, and its
      // colour varies with both column and row.
      for (int y = 5; y < 13; ++y)
        for (int i = 0; i < W + 2; ++i)
          plat::Framebuffer()[y * plat::ScreenWidth + 3 + i] =
              (static_cast<std::uint32_t>(i * 2 + y) << 16) | 0x8000 | static_cast<std::uint32_t>(255 - i);
      // The rows are copied before drawing so each expectation starts from the background the blit
      // actually saw.
      const std::vector<std::uint32_t> before(plat::Framebuffer(),
                                              plat::Framebuffer() + 13 * plat::ScreenWidth);
      SelectBlendMode(c.mode, c.strength);
      SetDrawTint(c.tr, c.tg, c.tb);
      DrawImage(4, 5, img, 1);
      for (int y = 5; y < 13; ++y) {
        for (int i = 0; i < W; ++i) {
          const std::uint32_t d = before[y * plat::ScreenWidth + 4 + i], s = sprite[i];
          const double a = s >> 24;
          // A tolerance of two levels allows for the vector loops rounding differently from the
          // floating-point formula.
          ExpectNear(PixelAt(4 + i, y),
                     Expected(c.mode, c.strength, (d >> 16) & 0xFF, (s >> 16) & 0xFF, a, c.tr),
                     Expected(c.mode, c.strength, (d >> 8) & 0xFF, (s >> 8) & 0xFF, a, c.tg),
                     Expected(c.mode, c.strength, d & 0xFF, s & 0xFF, a, c.tb), 2.0);
        }
        // The columns just left and right of the sprite must be untouched, so the blit writes
        // nothing outside its width, tail included.
        EXPECT_EQ(plat::Framebuffer()[y * plat::ScreenWidth + 3], before[y * plat::ScreenWidth + 3]);
        EXPECT_EQ(plat::Framebuffer()[y * plat::ScreenWidth + 4 + W], before[y * plat::ScreenWidth + 4 + W]);
      }
      // The loop stops at the first failing case so one fault does not flood the log with every
      // pixel.
      if (::testing::Test::HasFailure()) break;
    }
  }
  // The wide loops are switched back on after the narrow pass.
  plat::AllowWideBlendLoops(true);
}

TEST_F(DrawTest, NonTransparentDrawIgnoresAlpha) {
  // Opaque pixels look the same either way; a see-through pixel drawn without
  // transparency shows as it would over black.
  const int img = drawtest::LoadArgb(2, 1, {0xFFC86432, 0x80C86432});
  DrawImage(0, 0, img, 1);
  DrawImage(0, 1, img, 0);
  ExpectNear(PixelAt(0, 0), 200, 100, 50, 0);
  ExpectNear(PixelAt(0, 1), 200, 100, 50, 0);
  // Drawn without transparency, the alpha-128 pixel is scaled to about 100, 50, 25. Drawn with
  // transparency over the fixture's grey 100, it gives 150, 100, 75.
  ExpectNear(PixelAt(1, 1), 100, 50, 25, 1);
  ExpectNear(PixelAt(1, 0), 150, 100, 75, 1);
}

TEST_F(DrawTest, ColoursAreRgbAndTheTopByteIsIgnored) {
  EXPECT_EQ(MakeColor(255, 255, 255), 0x00FFFFFFu);
  EXPECT_EQ(MakeColor(0, 0, 0), 0u);
  // Each channel is clamped, so 300 becomes 255 and -5 becomes 0.
  EXPECT_EQ(MakeColor(300, -5, 128), 0x00FF0080u);
  DrawRect(0, 0, 1, 1, 0xFF00FF00u, 1);
  ExpectNear(PixelAt(0, 0), 0, 255, 0, 0);
  // The written pixel's top byte is zero even though the colour passed in had 0xFF there.
  EXPECT_EQ(plat::Framebuffer()[0] >> 24, 0u);
}

TEST_F(DrawTest, StrengthIsClampedWhenSelected) {
  // The state stores the clamped value: 900 becomes 255, and -40 becomes 0 below.
  SelectBlendMode(1, 900);
  EXPECT_EQ(plat::CurrentDrawState().strength, 255);
  SelectBlendMode(2, -40);
  EXPECT_EQ(plat::CurrentDrawState().strength, 0);
  DrawRect(0, 0, 4, 4, MakeColor(255, 255, 255), 1);
  // Adding at strength 0 contributes nothing, so the white rectangle leaves the fixture's grey
  // 100.
  ExpectNear(PixelAt(0, 0), 100, 100, 100, 0);
}

TEST_F(DrawTest, UnknownBlendModeDrawsAsPlain) {
  const int img = drawtest::LoadArgb(1, 1, {0xFFC86432});
  // Mode 7 is outside 0 to 3, and the pixel comes out as a plain opaque draw would.
  SelectBlendMode(7, 100);
  DrawImage(0, 0, img, 1);
  ExpectNear(PixelAt(0, 0), 200, 100, 50, 0);
}

}  // namespace
