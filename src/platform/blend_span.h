// Blending one row of source pixels into the back buffer under the current draw state.
// Every drawing primitive ends here, so the blend formulas live in exactly one place.
//
// Source pixels are premultiplied 0xAARRGGBB; the back buffer is 0x00RRGGBB.
#pragma once

#include <cstdint>

#include "platform/platform_internal.h"

namespace plat {

// The inner loop a span uses, chosen once per primitive from the draw state.
enum class SpanKind {
  Nothing,  // strength 0 under a strength-scaled mode: nothing changes
  Copy,     // opaque source, no tint: plain copy
  Over,     // lerp by source alpha, no tint and full strength
  OverMod,  // lerp by source alpha x strength, colour x tint x strength
  Add,      // dst + colour x tint x strength, saturating at 255
  Subtract  // dst - colour x tint x strength, floored at 0
};

struct SpanBlend;
// Whether the alpha blit may use the processor's widest loop when it has one (on by
// default); tests turn it off to run the narrower loop on the same machine.
void AllowWideBlendLoops(bool allowed);

// Blends `rows` rows of `count` pixels; the strides are in pixels (0 repeats a row).
using SpanLoop = void (*)(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride,
                          int count, int rows, const SpanBlend& blend);

struct SpanBlend {
  SpanKind kind = SpanKind::Nothing;
  SpanLoop loop = nullptr;  // the kind's inner loop, picked once per primitive
  // Per-channel colour multipliers (tint x strength / 255) and the alpha multiplier.
  std::uint32_t mulR = 255, mulG = 255, mulB = 255, mulA = 255;
  // 0xFF000000 when the source's own alpha is to be ignored (a non-transparent draw).
  std::uint32_t alphaForce = 0;
};

// useSourceAlpha false: every source pixel counts as opaque.
SpanBlend MakeSpanBlend(const DrawState& state, bool useSourceAlpha);

inline void BlendRows(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int count,
                      int rows, const SpanBlend& blend) {
  if (count > 0 && rows > 0 && blend.loop) blend.loop(dst, dstStride, src, srcStride, count, rows, blend);
}
inline void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, int count, const SpanBlend& blend) {
  BlendRows(dst, 0, src, 0, count, 1, blend);
}

// Reads `count` image pixels along a line for the scaled and turned draws: pixel k is
// pixels[(v_k >> 32) * w + (u_k >> 32)] with u_k = u + stepU * k and v_k likewise, in
// 32.32 fixed point. Every position read must lie inside the image.
void SampleLine(std::uint32_t* out, const std::uint32_t* pixels, long long w, long long u, long long stepU,
                long long v, long long stepV, int count);
// A turned or scaled picture's rows, each sampled and blended in one pass, with no row
// of samples kept in between. Step i of row r reads (u + stepU * i + rowU * r, likewise
// v) of the w x h image and lands on dst[r * dstStride + i]; only the steps that read
// inside the image are drawn.
struct SampledRows {
  std::uint32_t* dst = nullptr;
  int dstStride = 0;
  const std::uint32_t* pixels = nullptr;
  long long w = 0, h = 0;
  long long u = 0, v = 0, stepU = 0, stepV = 0, rowU = 0, rowV = 0;
  int n = 0, rows = 0;
};
void BlendSampledRows(const SampledRows& rows, const SpanBlend& blend);
// Tests turn the one-pass loop off to compare it with sampling a row and then blending it.
void AllowOnePassSampling(bool allowed);

// The same for a row whose columns are already known: out[k] = row[columns[k]].
void SampleColumns(std::uint32_t* out, const std::uint32_t* row, const int* columns, int count);
// An image row read backwards for a mirrored picture: out[k] = last[-k].
void ReadBackwards(std::uint32_t* out, const std::uint32_t* last, int count);

// A rectangle of the back buffer `frame` (already clipped) in one solid 0x00RRGGBB colour.
void FillRectSolid(std::uint32_t* frame, int x1, int y1, int x2, int y2, std::uint32_t colour,
                   const SpanBlend& blend);

// Rounded x / 255 for x in 0..65535.
constexpr std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Premultiplies a straight-alpha pixel 0xAARRGGBB.
constexpr std::uint32_t Premultiply(std::uint32_t argb) {
  std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  std::uint32_t r = Div255(((argb >> 16) & 0xFF) * a);
  std::uint32_t g = Div255(((argb >> 8) & 0xFF) * a);
  std::uint32_t b = Div255((argb & 0xFF) * a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace plat
