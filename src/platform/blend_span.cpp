// The blend loops. One loop per kind, picked once per primitive and run over all of its
// rows. The alpha blit (the game's most common draw) skips or copies whole groups of
// pixels where a sprite is fully transparent or fully opaque, which is most of a
// sprite; it runs eight pixels a step where the processor has AVX2, else four (SSE2).
#include "platform/blend_span.h"

#include <algorithm>
#include <array>

#include "platform/sample_run.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELMORA_HAVE_AVX2_PATH 1
#endif

namespace plat {
namespace {

SpanKind ChooseKind(int mode, std::uint32_t strength, bool tinted, bool useSourceAlpha) {
  const SpanKind plain = useSourceAlpha ? SpanKind::Over : SpanKind::Copy;
  switch (mode) {
    case 1:
      if (strength == 0) return SpanKind::Nothing;
      return (tinted || strength < 255) ? SpanKind::OverMod : plain;
    case 2: return strength == 0 ? SpanKind::Nothing : SpanKind::Add;
    case 3: return strength == 0 ? SpanKind::Nothing : SpanKind::Subtract;
    default: return tinted ? SpanKind::OverMod : plain;
  }
}

inline std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; }
inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (r << 16) | (g << 8) | b;
}

// dst x (255 - a) / 255 + src, on red and blue together, then green. The premultiplied
// source never exceeds its alpha, so the sums stay within a byte.
inline std::uint32_t OverPixel(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t ia = 255u - (s >> 24);
  std::uint32_t rb = (d & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t g = ((d >> 8) & 0xFFu) * ia + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return (rb + (s & 0x00FF00FFu)) + ((g + ((s >> 8) & 0xFFu)) << 8);
}

inline void OverOne(std::uint32_t& d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return;
  d = a == 255 ? (s & 0x00FFFFFFu) : OverPixel(d, s);
}

// Every channel of a source pixel, alpha included, scaled by its multiplier.
inline std::uint32_t ModulatePixel(std::uint32_t s, const SpanBlend& b) {
  return (Div255(Channel(s, 24) * b.mulA) << 24) | (Div255(Channel(s, 16) * b.mulR) << 16) |
         (Div255(Channel(s, 8) * b.mulG) << 8) | Div255(Channel(s, 0) * b.mulB);
}

// The three modulated kinds: scalar forms, and the same on four pixels at once. Both
// give identical results (the same rounding, the same saturation).
struct OverModOp {
  static std::uint32_t One(std::uint32_t d, std::uint32_t m) {
    const std::uint32_t ia = 255u - (m >> 24);
    return Pack(std::min(255u, Channel(m, 16) + Div255(Channel(d, 16) * ia)),
                std::min(255u, Channel(m, 8) + Div255(Channel(d, 8) * ia)),
                std::min(255u, Channel(m, 0) + Div255(Channel(d, 0) * ia)));
  }
#if defined(__SSE2__)
  static __m128i Four(__m128i d, __m128i m);
#endif
#if defined(VELMORA_HAVE_AVX2_PATH)
  __attribute__((target("avx2"))) static __m256i Eight(__m256i d, __m256i m);
#endif
};
struct AddOp {
  static std::uint32_t One(std::uint32_t d, std::uint32_t m) {
    return Pack(std::min(255u, Channel(d, 16) + Channel(m, 16)),
                std::min(255u, Channel(d, 8) + Channel(m, 8)), std::min(255u, Channel(d, 0) + Channel(m, 0)));
  }
#if defined(__SSE2__)
  static __m128i Four(__m128i d, __m128i m) { return _mm_adds_epu8(d, m); }
#endif
#if defined(VELMORA_HAVE_AVX2_PATH)
  __attribute__((target("avx2"))) static __m256i Eight(__m256i d, __m256i m) {
    return _mm256_adds_epu8(d, m);
  }
#endif
};
struct SubtractOp {
  static std::uint32_t One(std::uint32_t d, std::uint32_t m) {
    auto sub = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0u; };
    return Pack(sub(Channel(d, 16), Channel(m, 16)), sub(Channel(d, 8), Channel(m, 8)),
                sub(Channel(d, 0), Channel(m, 0)));
  }
#if defined(__SSE2__)
  static __m128i Four(__m128i d, __m128i m) { return _mm_subs_epu8(d, m); }
#endif
#if defined(VELMORA_HAVE_AVX2_PATH)
  __attribute__((target("avx2"))) static __m256i Eight(__m256i d, __m256i m) {
    return _mm256_subs_epu8(d, m);
  }
#endif
};

#if defined(__SSE2__)
inline __m128i Div255x16(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
inline __m128i BroadcastAlpha(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

// Four pixels of "over": dst x (255 - a) / 255 + src, saturating.
inline __m128i Over4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
  dl = Div255x16(_mm_mullo_epi16(dl, _mm_sub_epi16(c255, BroadcastAlpha(_mm_unpacklo_epi8(s, zero)))));
  dh = Div255x16(_mm_mullo_epi16(dh, _mm_sub_epi16(c255, BroadcastAlpha(_mm_unpackhi_epi8(s, zero)))));
  return _mm_adds_epu8(_mm_packus_epi16(dl, dh), s);
}
__m128i OverModOp::Four(__m128i d, __m128i m) { return Over4(d, m); }

inline __m128i Modulate4(__m128i s, __m128i mul) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sl = Div255x16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mul));
  const __m128i sh = Div255x16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mul));
  return _mm_packus_epi16(sl, sh);
}

// 0: all four alphas 0, 1: all 255, 2: mixed.
inline int AlphaClass(__m128i s) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i a = _mm_and_si128(s, alphaMask);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) return 0;
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) return 1;
  return 2;
}
#endif

void SpanNothing(std::uint32_t*, int, const std::uint32_t*, int, int, int, const SpanBlend&) {}

void SpanCopy(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int n, int rows,
              const SpanBlend&) {
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride)
    for (int i = 0; i < n; ++i) dst[i] = src[i] & 0x00FFFFFFu;
}

void SpanOver(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int n, int rows,
              const SpanBlend&) {
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const int cls = AlphaClass(s);
      if (cls == 0) continue;
      __m128i* out = reinterpret_cast<__m128i*>(dst + i);
      _mm_storeu_si128(out, _mm_and_si128(cls == 1 ? s : Over4(_mm_loadu_si128(out), s), rgbMask));
    }
#endif
    for (; i < n; ++i) OverOne(dst[i], src[i]);
  }
}

#if defined(VELMORA_HAVE_AVX2_PATH)
#define Wide __attribute__((target("avx2")))

// One shuffle puts each pixel's 255 - a beside its four channels, widened to 16 bits,
// where an unpack and two word shuffles would otherwise be needed per half.
__attribute__((target("avx2"))) inline __m256i InverseAlphaShuffle(bool high) {
  const char p0 = high ? 11 : 3, p1 = high ? 15 : 7;
  return _mm256_setr_epi8(p0, -1, p0, -1, p0, -1, p0, -1, p1, -1, p1, -1, p1, -1, p1, -1, p0, -1, p0, -1, p0,
                          -1, p0, -1, p1, -1, p1, -1, p1, -1, p1, -1);
}

bool g_allowWide = true;

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && g_allowWide;
}
#endif

// The pixels after the last whole vector, one at a time. Unscaled: every multiplier is
// 255, which leaves each channel as it is, so the multiplies are skipped.
template <typename Op, bool Scaled>
inline void ModulatedTail(std::uint32_t* dst, const std::uint32_t* src, int i, int n, const SpanBlend& b) {
  for (; i < n; ++i) {
    const std::uint32_t s = src[i] | b.alphaForce;
    if ((s >> 24) == 0) continue;
    dst[i] = Op::One(dst[i], Scaled ? ModulatePixel(s, b) : s);
  }
}

template <typename Op, bool Scaled>
void SpanModulated(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int n,
                   int rows, const SpanBlend& b) {
#if defined(__SSE2__)
  [[maybe_unused]] const __m128i mul =
      _mm_set_epi16(short(b.mulA), short(b.mulR), short(b.mulG), short(b.mulB), short(b.mulA), short(b.mulR),
                    short(b.mulG), short(b.mulB));
  const __m128i force = _mm_set1_epi32(static_cast<int>(b.alphaForce));
  const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
#endif
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), force);
      if (AlphaClass(s) == 0) continue;  // premultiplied: nothing to add, nothing covered
      __m128i* out = reinterpret_cast<__m128i*>(dst + i);
      const __m128i m = Scaled ? Modulate4(s, mul) : s;
      _mm_storeu_si128(out, _mm_and_si128(Op::Four(_mm_loadu_si128(out), m), rgbMask));
    }
#endif
    ModulatedTail<Op, Scaled>(dst, src, i, n, b);
  }
}

#if defined(VELMORA_HAVE_AVX2_PATH)
__attribute__((target("avx2"))) inline __m256i Div255x16Wide(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) __m256i OverModOp::Eight(__m256i d, __m256i m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i inverse = _mm256_xor_si256(m, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
  dl = Div255x16Wide(_mm256_mullo_epi16(dl, _mm256_shuffle_epi8(inverse, InverseAlphaShuffle(false))));
  dh = Div255x16Wide(_mm256_mullo_epi16(dh, _mm256_shuffle_epi8(inverse, InverseAlphaShuffle(true))));
  return _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), m);
}

// Eight pixels at a time for each kind: Apply blends eight source pixels into the eight
// at `dst`; ApplySome only the lanes of `mask`, touching no other, which is how a span's
// last few pixels and a short span go, at the price of one step rather than a loop.
// Each gives exactly the one-pixel form's result.
struct CopyKind {
  __m256i rgbMask;
  Wide explicit CopyKind(const SpanBlend&) : rgbMask(_mm256_set1_epi32(0x00FFFFFF)) {}
  Wide void Apply(std::uint32_t* dst, __m256i s) const {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_and_si256(s, rgbMask));
  }
  Wide void ApplySome(std::uint32_t* dst, __m256i s, __m256i mask) const {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), mask, _mm256_and_si256(s, rgbMask));
  }
};

struct OverKind {
  __m256i zero, alphaMask, rgbMask, c128, c257, lowAlpha, highAlpha;
  Wide explicit OverKind(const SpanBlend&)
      : zero(_mm256_setzero_si256()),
        alphaMask(_mm256_set1_epi32(static_cast<int>(0xFF000000u))),
        rgbMask(_mm256_set1_epi32(0x00FFFFFF)),
        c128(_mm256_set1_epi16(128)),
        c257(_mm256_set1_epi16(257)),
        lowAlpha(InverseAlphaShuffle(false)),
        highAlpha(InverseAlphaShuffle(true)) {}
  Wide __m256i Blend(__m256i d, __m256i s) const {
    const __m256i inverse = _mm256_xor_si256(s, alphaMask);
    __m256i dl = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_shuffle_epi8(inverse, lowAlpha));
    __m256i dh = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_shuffle_epi8(inverse, highAlpha));
    dl = _mm256_mulhi_epu16(_mm256_add_epi16(dl, c128), c257);
    dh = _mm256_mulhi_epu16(_mm256_add_epi16(dh, c128), c257);
    return _mm256_and_si256(_mm256_adds_epu8(_mm256_packus_epi16(dl, dh), s), rgbMask);
  }
  Wide void Apply(std::uint32_t* dst, __m256i s) const {
    if (_mm256_testz_si256(s, alphaMask)) return;  // all eight clear
    __m256i* out = reinterpret_cast<__m256i*>(dst);
    if (_mm256_testc_si256(s, alphaMask)) {  // all eight opaque
      _mm256_storeu_si256(out, _mm256_and_si256(s, rgbMask));
      return;
    }
    _mm256_storeu_si256(out, Blend(_mm256_loadu_si256(out), s));
  }
  Wide void ApplySome(std::uint32_t* dst, __m256i s, __m256i mask) const {
    if (_mm256_testz_si256(s, alphaMask)) return;  // lanes outside the mask read as clear
    int* out = reinterpret_cast<int*>(dst);
    _mm256_maskstore_epi32(out, mask, Blend(_mm256_maskload_epi32(out, mask), s));
  }
};

template <typename Op, bool Scaled>
struct ModulatedKind {
  __m256i mul, force, alphaMask, rgbMask, zero;
  Wide explicit ModulatedKind(const SpanBlend& b)
      : mul(_mm256_set_epi16(short(b.mulA), short(b.mulR), short(b.mulG), short(b.mulB), short(b.mulA),
                             short(b.mulR), short(b.mulG), short(b.mulB), short(b.mulA), short(b.mulR),
                             short(b.mulG), short(b.mulB), short(b.mulA), short(b.mulR), short(b.mulG),
                             short(b.mulB))),
        force(_mm256_set1_epi32(static_cast<int>(b.alphaForce))),
        alphaMask(_mm256_set1_epi32(static_cast<int>(0xFF000000u))),
        rgbMask(_mm256_set1_epi32(0x00FFFFFF)),
        zero(_mm256_setzero_si256()) {}
  // Premultiplied: a clear source has nothing to add and covers nothing.
  Wide bool Clear(__m256i s) const { return _mm256_testz_si256(s, alphaMask); }
  Wide __m256i Blend(__m256i d, __m256i s) const {
    __m256i m = s;
    if constexpr (Scaled) {
      const __m256i ml = Div255x16Wide(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mul));
      const __m256i mh = Div255x16Wide(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mul));
      m = _mm256_packus_epi16(ml, mh);
    }
    return _mm256_and_si256(Op::Eight(d, m), rgbMask);
  }
  Wide void Apply(std::uint32_t* dst, __m256i s) const {
    s = _mm256_or_si256(s, force);
    if (Clear(s)) return;
    __m256i* out = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(out, Blend(_mm256_loadu_si256(out), s));
  }
  Wide void ApplySome(std::uint32_t* dst, __m256i s, __m256i mask) const {
    s = _mm256_and_si256(_mm256_or_si256(s, force), mask);
    if (Clear(s)) return;
    int* out = reinterpret_cast<int*>(dst);
    _mm256_maskstore_epi32(out, mask, Blend(_mm256_maskload_epi32(out, mask), s));
  }
};

// The lanes below `count` (1 to 7).
Wide inline __m256i FirstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

template <typename Kind>
Wide void SpanWide(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int n,
                   int rows, const SpanBlend& b) {
  const Kind kind(b);
  const int whole = n & ~7;
  const __m256i lastLanes = FirstLanes(n - whole);
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride) {
    // The next row of the screen lies a whole screen width on, where the processor's
    // own prefetching does not look: ask for it while this row blends.
    if (r + 1 < rows)
      for (int k = 0; k < n; k += 16) __builtin_prefetch(dst + dstStride + k, 1);
    for (int i = 0; i < whole; i += 8)
      kind.Apply(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    if (whole < n)
      kind.ApplySome(dst + whole, _mm256_maskload_epi32(reinterpret_cast<const int*>(src + whole), lastLanes),
                     lastLanes);
  }
}

// Eight samples a step by gather, blended where they land. The even steps' coordinates
// sit in one vector and the odd ones' in another, so a single blend of their top halves
// puts the eight whole parts in order. Every index read is a pixel of the image, so it
// fits in 32 bits.
// The pixel indices of eight steps from the even steps' coordinates.
Wide inline __m256i GatherIndex(__m256i evenU, __m256i evenV, __m256i oneU, __m256i oneV, __m256i width) {
  const __m256i iu = _mm256_blend_epi32(_mm256_srli_epi64(evenU, 32), _mm256_add_epi64(evenU, oneU), 0xAA);
  const __m256i iv = _mm256_blend_epi32(_mm256_srli_epi64(evenV, 32), _mm256_add_epi64(evenV, oneV), 0xAA);
  return _mm256_add_epi32(_mm256_mullo_epi32(iv, width), iu);
}

template <typename Kind>
Wide void SampledRowsWide(const SampledRows& r, const SpanBlend& b) {
  const Kind kind(b);
  const __m256i oneU = _mm256_set1_epi64x(r.stepU), oneV = _mm256_set1_epi64x(r.stepV);
  const __m256i eightU = _mm256_set1_epi64x(8 * r.stepU), eightV = _mm256_set1_epi64x(8 * r.stepV);
  const __m256i evenStepsU = _mm256_setr_epi64x(0, 2 * r.stepU, 4 * r.stepU, 6 * r.stepU);
  const __m256i evenStepsV = _mm256_setr_epi64x(0, 2 * r.stepV, 4 * r.stepV, 6 * r.stepV);
  const __m256i width = _mm256_set1_epi32(static_cast<int>(r.w));
  const int* base = reinterpret_cast<const int*>(r.pixels);
  std::uint32_t* row = r.dst;
  long long rowU = r.u, rowV = r.v;
  for (int y = 0; y < r.rows; ++y, row += r.dstStride, rowU += r.rowU, rowV += r.rowV) {
    const SampleRun run = FindSampleRun(rowU, r.stepU, r.w, rowV, r.stepV, r.h, r.n);
    if (run.first > run.last) continue;
    const int count = run.last - run.first + 1;
    const long long u = rowU + r.stepU * run.first, v = rowV + r.stepV * run.first;
    __m256i evenU = _mm256_add_epi64(_mm256_set1_epi64x(u), evenStepsU);
    __m256i evenV = _mm256_add_epi64(_mm256_set1_epi64x(v), evenStepsV);
    std::uint32_t* out = row + run.first;
    int k = 0;
    for (; k + 8 <= count; k += 8) {
      kind.Apply(out + k, _mm256_i32gather_epi32(base, GatherIndex(evenU, evenV, oneU, oneV, width), 4));
      evenU = _mm256_add_epi64(evenU, eightU);
      evenV = _mm256_add_epi64(evenV, eightV);
    }
    if (k < count) {
      // Lanes past the run may point anywhere: the masked gather reads none of them.
      const __m256i lanes = FirstLanes(count - k);
      const __m256i s = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base,
                                                    GatherIndex(evenU, evenV, oneU, oneV, width), lanes, 4);
      kind.ApplySome(out + k, s, lanes);
    }
  }
}
#endif

template <typename Op>
SpanLoop PickModulated(const SpanBlend& b) {
  const bool scaled = (b.mulR & b.mulG & b.mulB & b.mulA) != 255;
#if defined(VELMORA_HAVE_AVX2_PATH)
  if (HasAvx2()) return scaled ? SpanWide<ModulatedKind<Op, true>> : SpanWide<ModulatedKind<Op, false>>;
#endif
  return scaled ? SpanModulated<Op, true> : SpanModulated<Op, false>;
}

void SampleLineNarrow(std::uint32_t* out, const std::uint32_t* pixels, long long w, long long u,
                      long long stepU, long long v, long long stepV, int count) {
  for (int k = 0; k < count; ++k, u += stepU, v += stepV)
    out[k] = pixels[static_cast<std::size_t>((v >> 32) * w + (u >> 32))];
}

#if defined(VELMORA_HAVE_AVX2_PATH)
// Eight pixels a step by gather. The even pixels' coordinates sit in one vector and the
// odd ones' in another, so a single blend of their top halves puts the eight whole
// parts in order. Every index is a pixel of the image, so it fits in 32 bits.
__attribute__((target("avx2"))) void SampleLineWide(std::uint32_t* out, const std::uint32_t* pixels,
                                                    long long w, long long u, long long stepU, long long v,
                                                    long long stepV, int count) {
  int k = 0;
  if (count >= 8) {
    __m256i evenU = _mm256_setr_epi64x(u, u + 2 * stepU, u + 4 * stepU, u + 6 * stepU);
    __m256i evenV = _mm256_setr_epi64x(v, v + 2 * stepV, v + 4 * stepV, v + 6 * stepV);
    const __m256i oneU = _mm256_set1_epi64x(stepU), oneV = _mm256_set1_epi64x(stepV);
    const __m256i eightU = _mm256_set1_epi64x(8 * stepU), eightV = _mm256_set1_epi64x(8 * stepV);
    const __m256i width = _mm256_set1_epi32(static_cast<int>(w));
    const int* base = reinterpret_cast<const int*>(pixels);
    for (; k + 8 <= count; k += 8) {
      const __m256i iu =
          _mm256_blend_epi32(_mm256_srli_epi64(evenU, 32), _mm256_add_epi64(evenU, oneU), 0xAA);
      const __m256i iv =
          _mm256_blend_epi32(_mm256_srli_epi64(evenV, 32), _mm256_add_epi64(evenV, oneV), 0xAA);
      const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(iv, width), iu);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_i32gather_epi32(base, index, 4));
      evenU = _mm256_add_epi64(evenU, eightU);
      evenV = _mm256_add_epi64(evenV, eightV);
    }
  }
  SampleLineNarrow(out + k, pixels, w, u + stepU * k, stepU, v + stepV * k, stepV, count - k);
}

__attribute__((target("avx2"))) void SampleColumnsWide(std::uint32_t* out, const std::uint32_t* row,
                                                       const int* columns, int count) {
  int k = 0;
  const int* base = reinterpret_cast<const int*>(row);
  for (; k + 8 <= count; k += 8) {
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + k));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_i32gather_epi32(base, index, 4));
  }
  for (; k < count; ++k) out[k] = row[columns[k]];
}

__attribute__((target("avx2"))) void ReadBackwardsWide(std::uint32_t* out, const std::uint32_t* last,
                                                       int count) {
  const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last - k - 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_permutevar8x32_epi32(eight, reverse));
  }
  for (; k < count; ++k) out[k] = last[-k];
}
#endif

}  // namespace

void ReadBackwards(std::uint32_t* out, const std::uint32_t* last, int count) {
#if defined(VELMORA_HAVE_AVX2_PATH)
  if (HasAvx2()) {
    ReadBackwardsWide(out, last, count);
    return;
  }
#endif
  for (int k = 0; k < count; ++k) out[k] = last[-k];
}

void SampleLine(std::uint32_t* out, const std::uint32_t* pixels, long long w, long long u, long long stepU,
                long long v, long long stepV, int count) {
#if defined(VELMORA_HAVE_AVX2_PATH)
  if (HasAvx2()) {
    SampleLineWide(out, pixels, w, u, stepU, v, stepV, count);
    return;
  }
#endif
  SampleLineNarrow(out, pixels, w, u, stepU, v, stepV, count);
}

void SampleColumns(std::uint32_t* out, const std::uint32_t* row, const int* columns, int count) {
#if defined(VELMORA_HAVE_AVX2_PATH)
  if (HasAvx2()) {
    SampleColumnsWide(out, row, columns, count);
    return;
  }
#endif
  for (int k = 0; k < count; ++k) out[k] = row[columns[k]];
}

namespace {

bool g_onePass = true;

// Each row sampled whole into a buffer, then blended: the loop for processors without
// gathers, and the form the one-pass loop is held to.
void SampledRowsInTwoPasses(const SampledRows& r, const SpanBlend& blend) {
  std::array<std::uint32_t, ScreenWidth> line;
  std::uint32_t* row = r.dst;
  long long rowU = r.u, rowV = r.v;
  for (int y = 0; y < r.rows; ++y, row += r.dstStride, rowU += r.rowU, rowV += r.rowV) {
    const SampleRun run = FindSampleRun(rowU, r.stepU, r.w, rowV, r.stepV, r.h, std::min(r.n, ScreenWidth));
    if (run.first > run.last) continue;
    const int count = run.last - run.first + 1;
    SampleLine(line.data(), r.pixels, r.w, rowU + r.stepU * run.first, r.stepU, rowV + r.stepV * run.first,
               r.stepV, count);
    BlendSpan(row + run.first, line.data(), count, blend);
  }
}

}  // namespace

void BlendSampledRows(const SampledRows& rows, const SpanBlend& blend) {
  if (rows.n <= 0 || rows.rows <= 0 || blend.kind == SpanKind::Nothing) return;
#if defined(VELMORA_HAVE_AVX2_PATH)
  if (HasAvx2() && g_onePass) {
    const bool scaled = (blend.mulR & blend.mulG & blend.mulB & blend.mulA) != 255;
    switch (blend.kind) {
      case SpanKind::Nothing: return;
      case SpanKind::Copy: return SampledRowsWide<CopyKind>(rows, blend);
      case SpanKind::Over: return SampledRowsWide<OverKind>(rows, blend);
      case SpanKind::OverMod:
        return scaled ? SampledRowsWide<ModulatedKind<OverModOp, true>>(rows, blend)
                      : SampledRowsWide<ModulatedKind<OverModOp, false>>(rows, blend);
      case SpanKind::Add:
        return scaled ? SampledRowsWide<ModulatedKind<AddOp, true>>(rows, blend)
                      : SampledRowsWide<ModulatedKind<AddOp, false>>(rows, blend);
      case SpanKind::Subtract:
        return scaled ? SampledRowsWide<ModulatedKind<SubtractOp, true>>(rows, blend)
                      : SampledRowsWide<ModulatedKind<SubtractOp, false>>(rows, blend);
    }
  }
#endif
  SampledRowsInTwoPasses(rows, blend);
}

void AllowOnePassSampling(bool allowed) { g_onePass = allowed; }

void AllowWideBlendLoops(bool allowed) {
#if defined(VELMORA_HAVE_AVX2_PATH)
  g_allowWide = allowed;
#else
  (void)allowed;
#endif
}

SpanBlend MakeSpanBlend(const DrawState& state, bool useSourceAlpha) {
  SpanBlend b;
  const std::uint32_t s = static_cast<std::uint32_t>(std::clamp(state.strength, 0, 255));
  const std::uint32_t tr = static_cast<std::uint32_t>(std::clamp(state.tintR, 0, 255));
  const std::uint32_t tg = static_cast<std::uint32_t>(std::clamp(state.tintG, 0, 255));
  const std::uint32_t tb = static_cast<std::uint32_t>(std::clamp(state.tintB, 0, 255));
  const bool tinted = tr != 255 || tg != 255 || tb != 255;
  // An unknown mode draws as mode 0: a bad number from data must not hide the drawing
  // nor pick an undefined loop.
  const int mode = (state.blendMode >= 0 && state.blendMode <= 3) ? state.blendMode : 0;
  b.kind = ChooseKind(mode, s, tinted, useSourceAlpha);
  b.alphaForce = useSourceAlpha ? 0u : 0xFF000000u;
  if (mode == 0) {  // strength plays no part
    b.mulR = tr;
    b.mulG = tg;
    b.mulB = tb;
    b.mulA = 255;
  } else {
    b.mulR = Div255(tr * s);
    b.mulG = Div255(tg * s);
    b.mulB = Div255(tb * s);
    b.mulA = s;
  }
  switch (b.kind) {
    case SpanKind::Nothing: b.loop = SpanNothing; break;
    case SpanKind::Copy:
#if defined(VELMORA_HAVE_AVX2_PATH)
      b.loop = HasAvx2() ? SpanWide<CopyKind> : SpanCopy;
#else
      b.loop = SpanCopy;
#endif
      break;
    case SpanKind::Over:
#if defined(VELMORA_HAVE_AVX2_PATH)
      b.loop = HasAvx2() ? SpanWide<OverKind> : SpanOver;
#else
      b.loop = SpanOver;
#endif
      break;
    case SpanKind::OverMod: b.loop = PickModulated<OverModOp>(b); break;
    case SpanKind::Add: b.loop = PickModulated<AddOp>(b); break;
    case SpanKind::Subtract: b.loop = PickModulated<SubtractOp>(b); break;
  }
  return b;
}

void FillRectSolid(std::uint32_t* frame, int x1, int y1, int x2, int y2, std::uint32_t colour,
                   const SpanBlend& blend) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, ScreenWidth);
  y2 = std::min(y2, ScreenHeight);
  if (x2 <= x1 || y2 <= y1 || blend.kind == SpanKind::Nothing) return;
  std::uint32_t* first = frame + static_cast<std::size_t>(y1) * ScreenWidth + x1;
  if (blend.kind == SpanKind::Copy || blend.kind == SpanKind::Over) {
    for (int y = y1; y < y2; ++y, first += ScreenWidth)
      std::fill(first, first + (x2 - x1), colour & 0x00FFFFFFu);
    return;
  }
  // One row of the colour, read again for every row of the rectangle.
  std::array<std::uint32_t, ScreenWidth> line;
  std::fill(line.begin(), line.begin() + (x2 - x1), (colour & 0x00FFFFFFu) | 0xFF000000u);
  BlendRows(first, ScreenWidth, line.data(), 0, x2 - x1, y2 - y1, blend);
}

}  // namespace plat
