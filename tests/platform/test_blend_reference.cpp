// The blend loops and the samplers of the scaled and turned draws, held exactly to a
// plain one-pixel-at-a-time form on random inputs: every mode, strength and tint, both
// loop widths, ragged rows and all kinds of alpha runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/blend_span.h"
#include "platform/sample_run.h"
#include "platform/test_seams.h"

namespace {

// Rounded x / 255, with no division: 65025 gives 255, and 128 gives 1.
std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
// The 8-bit channel at the given bit shift.
std::uint32_t Ch(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// One pixel, written out from the rules: mode 0 ignores strength, the other modes
// scale the tint and alpha by it; over-blends cover the back buffer by the (modulated)
// alpha, add and subtract saturate.
std::uint32_t ReferencePixel(std::uint32_t dst, std::uint32_t src, const plat::DrawState& st, bool useAlpha) {
  // Modes outside 0 to 3 fall back to 0, and strength and tints are clamped to 0–255, so
  // out-of-range test values must match clamped behaviour.
  const int mode = st.blendMode >= 0 && st.blendMode <= 3 ? st.blendMode : 0;
  const std::uint32_t s = static_cast<std::uint32_t>(std::clamp(st.strength, 0, 255));
  const std::uint32_t tint[3] = {static_cast<std::uint32_t>(std::clamp(st.tintB, 0, 255)),
                                 static_cast<std::uint32_t>(std::clamp(st.tintG, 0, 255)),
                                 static_cast<std::uint32_t>(std::clamp(st.tintR, 0, 255))};
  // Any mode but 0 at strength 0 leaves the pixel untouched; mode 0 ignores strength entirely.
  if (mode != 0 && s == 0) return dst;
  // Without alpha, every source pixel counts as opaque, so none is skipped below.
  if (!useAlpha) src |= 0xFF000000u;
  const std::uint32_t a = src >> 24;
  if (a == 0) return dst;
  // Mode 0 multiplies alpha by 255, so ma equals a; the other modes scale alpha by strength.
  const std::uint32_t mulA = mode == 0 ? 255 : s;
  const std::uint32_t ma = Div255(a * mulA);
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    // Tint scaled by strength outside mode 0: tint 255 at strength 128 gives 128.
    const std::uint32_t mul = mode == 0 ? tint[c] : Div255(tint[c] * s);
    const std::uint32_t m = Div255(Ch(src, 8 * c) * mul), d = Ch(dst, 8 * c);
    std::uint32_t v = 0;
    switch (mode) {
      case 0:
      // Source over destination: a channel of 100 at alpha 128 over 200 gives 100 +
      // Div255(200·127) = 100 + 100 = 200.
      case 1: v = std::min(255u, m + Div255(d * (255 - ma))); break;
      case 2: v = std::min(255u, d + m); break;
      // Subtract floors at 0, as add caps at 255.
      default: v = d > m ? d - m : 0; break;
    }
    // The alpha byte of the result stays 0; the destinations are also built with alpha 0 so that
    // the comparisons match.
    out |= v << (8 * c);
  }
  return out;
}

// Premultiplied pixels in runs of eight that are all clear, all opaque or mixed, so the
// vector loops take each of their ways.
std::vector<std::uint32_t> RandomSource(std::mt19937& rng, int n) {
  // Each run of eight is all clear, all opaque, or mixed, with a third of mixed pixels at 0 or
  // 255. Colour channels never exceed alpha, which keeps the pixels premultiplied.
  std::vector<std::uint32_t> px(static_cast<std::size_t>(n));
  int run = 0;
  for (int i = 0; i < n; ++i) {
    if (i % 8 == 0) run = static_cast<int>(rng() % 3);
    const std::uint32_t a = run == 0   ? 0
                            : run == 1 ? 255
                                       : (rng() % 3 == 0 ? (rng() % 2) * 255 : rng() % 256);
    const std::uint32_t r = rng() % (a + 1), g = rng() % (a + 1), b = rng() % (a + 1);
    px[static_cast<std::size_t>(i)] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return px;
}

int Pick(std::mt19937& rng, std::initializer_list<int> choices) {
  // A uniform pick from the list; listed values drawn from rng are drawn before the pick.
  return *(choices.begin() + rng() % choices.size());
}

TEST(BlendReference, EveryLoopMatchesThePlainFormulaExactly) {
  std::mt19937 rng(20260614);
  for (bool wide : {true, false}) {
    // Both loop widths go through the same trials; wide loops are switched back on at the end for
    // the tests that follow.
    plat::AllowWideBlendLoops(wide);
    for (int trial = 0; trial < 3000; ++trial) {
      plat::DrawState st;
      // −1 and 7 for mode, and −9 and 400 for strength, exercise the clamping.
      st.blendMode = Pick(rng, {0, 1, 2, 3, -1, 7});
      st.strength = Pick(rng, {0, 255, 128, static_cast<int>(rng() % 256), -9, 400});
      const bool tinted = rng() % 2 == 0;
      st.tintR = tinted ? static_cast<int>(rng() % 256) : 255;
      st.tintG = tinted ? static_cast<int>(rng() % 256) : 255;
      // Blue tint drawn from its own list, so 0 and 255 come up often.
      st.tintB = tinted ? Pick(rng, {255, 0, static_cast<int>(rng() % 256)}) : 255;
      const bool useAlpha = rng() % 4 != 0;
      const int n = 1 + static_cast<int>(rng() % 70);
      const int rows = 1 + static_cast<int>(rng() % 4);
      // Up to four spare pixels per destination row, which must keep their values.
      const int dstStride = n + static_cast<int>(rng() % 5);
      const bool repeatRow = rng() % 5 == 0;  // a source stride of 0 reads one row again
      const std::vector<std::uint32_t> src = RandomSource(rng, n * rows);
      // One extra word past the last row; checked at the end to catch writes beyond the block.
      std::vector<std::uint32_t> dst(static_cast<std::size_t>(dstStride) * rows + 1);
      for (std::uint32_t& d : dst) d = rng() & 0x00FFFFFFu;
      const std::vector<std::uint32_t> before = dst;

      const plat::SpanBlend blend = plat::MakeSpanBlend(st, useAlpha);
      // Arguments in order: destination, its stride, source, source stride (0 repeats row 0),
      // width, rows, blend.
      plat::BlendRows(dst.data(), dstStride, src.data(), repeatRow ? 0 : n, n, rows, blend);

      SCOPED_TRACE(::testing::Message() << "wide " << wide << " trial " << trial << " mode " << st.blendMode
                                        << " strength " << st.strength << " alpha " << useAlpha);
      for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < dstStride; ++i) {
          const std::size_t at = static_cast<std::size_t>(r) * dstStride + i;
          // Pixels past n in a row are expected unchanged; a repeated row reads source row 0 for
          // every r.
          const std::uint32_t want =
              i < n ? ReferencePixel(before[at], src[static_cast<std::size_t>(repeatRow ? 0 : r) * n + i], st,
                                     useAlpha)
                    : before[at];
          ASSERT_EQ(dst[at], want) << "row " << r << " pixel " << i;
        }
      }
      ASSERT_EQ(dst.back(), before.back());
    }
  }
  plat::AllowWideBlendLoops(true);
}

// A turned picture's rows sampled and blended in one pass, against sampling each pixel
// by the plain rule and blending it by the formula: every kind, short and long runs.
TEST(BlendReference, OnePassSamplingMatchesSampleThenBlend) {
  std::mt19937 rng(2612);
  // Coordinates and steps are 32.32 fixed point; One is one pixel.
  constexpr long long One = 1LL << 32;
  for (int trial = 0; trial < 1500; ++trial) {
    plat::DrawState st;
    st.blendMode = Pick(rng, {0, 1, 2, 3});
    st.strength = Pick(rng, {255, 128, static_cast<int>(rng() % 256)});
    const bool tinted = rng() % 2 == 0;
    st.tintR = tinted ? static_cast<int>(rng() % 256) : 255;
    st.tintG = tinted ? static_cast<int>(rng() % 256) : 255;
    const bool useAlpha = rng() % 4 != 0;
    const int w = 1 + static_cast<int>(rng() % 60), h = 1 + static_cast<int>(rng() % 60);
    const std::vector<std::uint32_t> image = RandomSource(rng, w * h);
    plat::SampledRows r;
    r.n = 1 + static_cast<int>(rng() % (rng() % 2 ? 24 : 300));
    r.rows = 1 + static_cast<int>(rng() % 12);
    r.dstStride = r.n + static_cast<int>(rng() % 9);
    r.pixels = image.data();
    r.w = w;
    r.h = h;
    // Steps in [−1.5, 1.5) pixels, either sign.
    auto step = [&] {
      return static_cast<long long>(rng() % (3 * One)) - static_cast<long long>(One + One / 2);
    };
    r.stepU = step();
    r.stepV = step();
    r.rowU = step();
    r.rowV = step();
    // Start u lies in [−w/2, 3w/2), so rows often begin or end outside the picture; v is drawn the
    // same way.
    r.u = static_cast<long long>(rng() % (2 * w * One)) - w * One / 2;
    r.v = static_cast<long long>(rng() % (2 * h * One)) - h * One / 2;
    std::vector<std::uint32_t> dst(static_cast<std::size_t>(r.dstStride) * r.rows);
    for (std::uint32_t& d : dst) d = rng() & 0x00FFFFFFu;
    const std::vector<std::uint32_t> before = dst;
    r.dst = dst.data();
    plat::BlendSampledRows(r, plat::MakeSpanBlend(st, useAlpha));

    SCOPED_TRACE(::testing::Message() << "trial " << trial << " mode " << st.blendMode << " n " << r.n);
    for (int y = 0; y < r.rows; ++y)
      for (int i = 0; i < r.dstStride; ++i) {
        const std::size_t at = static_cast<std::size_t>(y) * r.dstStride + i;
        // Each pixel's coordinate is the start plus i column steps and y row steps; the top 32
        // bits floor it, so −0.5 pixels gives −1, which is outside.
        const long long u = r.u + r.stepU * i + r.rowU * y, v = r.v + r.stepV * i + r.rowV * y;
        const long long iu = u >> 32, iv = v >> 32;
        // Only the first n pixels whose sample falls inside the image are blended; every other
        // pixel keeps its old value.
        const bool inside = i < r.n && iu >= 0 && iu < w && iv >= 0 && iv < h;
        const std::uint32_t want =
            inside ? ReferencePixel(before[at], image[static_cast<std::size_t>(iv * w + iu)], st, useAlpha)
                   : before[at];
        ASSERT_EQ(dst[at], want) << "row " << y << " pixel " << i;
      }
  }
}

// The run of a row that reads inside the image, against trying every step.
TEST(BlendReference, SampleRunIsExactlyTheStepsInsideTheImage) {
  std::mt19937_64 rng(77);
  constexpr long long One = 1LL << 32;
  // Steps cover zero, exactly ±1, up to ±4, under 1/128 of a pixel and up to ±100 pixels, each
  // with start coordinates drawn from twice the image size either side of 0.
  for (int trial = 0; trial < 20000; ++trial) {
    const long long w = 1 + static_cast<long long>(rng() % 300), h = 1 + static_cast<long long>(rng() % 300);
    const int n = 1 + static_cast<int>(rng() % 400);
    auto coordinate = [&](long long size) {
      return static_cast<long long>(rng() % (4 * size * One)) - static_cast<long long>(2 * size * One);
    };
    auto step = [&]() -> long long {
      switch (rng() % 5) {
        case 0: return 0;
        case 1: return rng() % 2 ? One : -One;
        case 2: return static_cast<long long>(rng() % (8 * One)) - 4 * One;
        case 3: return static_cast<long long>(rng() % (One / 64)) - One / 128;    // a huge scale
        default: return static_cast<long long>(rng() % (200 * One)) - 100 * One;  // a tiny one
      }
    };
    const long long u = coordinate(w), v = coordinate(h), su = step(), sv = step();
    const plat::SampleRun run = plat::FindSampleRun(u, su, w, v, sv, h, n);
    // Brute force: the first and last steps that land inside; first stays −1 when none does.
    int first = -1, last = -2;
    for (int i = 0; i < n; ++i) {
      const long long iu = (u + su * i) >> 32, iv = (v + sv * i) >> 32;
      if (iu < 0 || iu >= w || iv < 0 || iv >= h) continue;
      if (first < 0) first = i;
      // Steps inside a rectangle along a straight line must be contiguous, and FindSampleRun's
      // single first–last pair relies on that.
      ASSERT_TRUE(last < 0 || last == i - 1) << "the steps inside are not one run";
      last = i;
    }
    SCOPED_TRACE(::testing::Message() << "trial " << trial << " u " << u << " step " << su << " v " << v
                                      << " step " << sv << " n " << n);
    // With nothing inside, the run must be empty, meaning first is past last.
    if (first < 0) {
      EXPECT_GT(run.first, run.last);
    } else {
      EXPECT_EQ(run.first, first);
      EXPECT_EQ(run.last, last);
    }
  }
}

// The samplers read the very pixels the plain loop reads, gathered eight at a time or not.
TEST(BlendReference, SamplersReadThePixelsOfThePlainLoop) {
  std::mt19937_64 rng(5);
  constexpr long long One = 1LL << 32;
  // Buffers sized above the largest n of 1280, reused across trials.
  std::vector<std::uint32_t> out(1300), want(1300);
  std::vector<int> columns(1300);
  for (bool wide : {true, false}) {
    plat::AllowWideBlendLoops(wide);
    for (int trial = 0; trial < 2000; ++trial) {
      const long long w = 1 + static_cast<long long>(rng() % 200),
                      h = 1 + static_cast<long long>(rng() % 200);
      std::vector<std::uint32_t> image(static_cast<std::size_t>(w * h));
      for (std::uint32_t& p : image) p = static_cast<std::uint32_t>(rng());
      const int n = 1 + static_cast<int>(rng() % 1280);
      const long long u = static_cast<long long>(rng() % (3 * w * One)) - w * One;
      const long long v = static_cast<long long>(rng() % (3 * h * One)) - h * One;
      const long long su = static_cast<long long>(rng() % (4 * One)) - 2 * One;
      const long long sv = static_cast<long long>(rng() % (4 * One)) - 2 * One;
      const plat::SampleRun run = plat::FindSampleRun(u, su, w, v, sv, h, n);
      // Rows that never touch the image are skipped, since no sampler reads for them.
      if (run.first > run.last) continue;
      const int count = run.last - run.first + 1;
      // Sampling restarts at the run's first step, so SampleLine is given only coordinates inside
      // the image.
      const long long u0 = u + su * run.first, v0 = v + sv * run.first;
      for (int k = 0; k < count; ++k)
        want[k] = image[static_cast<std::size_t>(((v0 + sv * k) >> 32) * w + ((u0 + su * k) >> 32))];
      plat::SampleLine(out.data(), image.data(), w, u0, su, v0, sv, count);
      ASSERT_TRUE(std::equal(want.begin(), want.begin() + count, out.begin())) << "trial " << trial;

      const std::uint32_t* row = image.data() + static_cast<std::size_t>(rng() % h) * w;
      // Random column indices within one random row, read back by the gather.
      for (int k = 0; k < count; ++k) columns[k] = static_cast<int>(rng() % w);
      plat::SampleColumns(out.data(), row, columns.data(), count);
      for (int k = 0; k < count; ++k) ASSERT_EQ(out[k], row[columns[k]]) << "trial " << trial;

      // ReadBackwards gets the pointer to the last pixel and a count, and must produce the row
      // mirrored: out[k] = row[backwards − 1 − k].
      const int backwards = 1 + static_cast<int>(rng() % w);  // a mirrored row of the image
      plat::ReadBackwards(out.data(), row + backwards - 1, backwards);
      for (int k = 0; k < backwards; ++k) ASSERT_EQ(out[k], row[backwards - 1 - k]) << "trial " << trial;
    }
  }
  // Wide loops are switched back on for the tests that run after this one.
  plat::AllowWideBlendLoops(true);
}

}  // namespace
