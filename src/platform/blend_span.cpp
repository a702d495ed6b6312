// The blend loops. One loop per kind, picked once per span; the alpha blit (the game's
// most common draw) also has an SSE2 loop that skips or copies four pixels at a time
// where sprites are fully transparent or fully opaque, which is most of a sprite.
#include "platform/blend_span.h"

#include <algorithm>
#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace plat {

namespace {

SpanBlend ChooseKind(const DrawState& state, bool useSourceAlpha) {
  SpanBlend b;
  const std::uint32_t s = static_cast<std::uint32_t>(std::clamp(state.strength, 0, 255));
  const std::uint32_t tr = static_cast<std::uint32_t>(std::clamp(state.tintR, 0, 255));
  const std::uint32_t tg = static_cast<std::uint32_t>(std::clamp(state.tintG, 0, 255));
  const std::uint32_t tb = static_cast<std::uint32_t>(std::clamp(state.tintB, 0, 255));
  const bool tinted = tr != 255 || tg != 255 || tb != 255;
  b.alphaForce = useSourceAlpha ? 0u : 0xFF000000u;
  const SpanKind plain = useSourceAlpha ? SpanKind::Over : SpanKind::Copy;

  // An unknown mode draws as mode 0: a bad number from data must not hide the drawing
  // nor pick an undefined loop.
  const int mode = (state.blendMode >= 0 && state.blendMode <= 3) ? state.blendMode : 0;
  if (mode == 0) {
    b.mulR = tr;
    b.mulG = tg;
    b.mulB = tb;
    b.mulA = 255;
    b.kind = tinted ? SpanKind::OverMod : plain;
    return b;
  }
  if (s == 0) {
    b.kind = SpanKind::Nothing;
    return b;
  }
  b.mulR = Div255(tr * s);
  b.mulG = Div255(tg * s);
  b.mulB = Div255(tb * s);
  b.mulA = s;
  switch (mode) {
    case 1:
      b.kind = (tinted || s < 255) ? SpanKind::OverMod : plain;
      break;
    case 2:
      b.kind = SpanKind::Add;
      break;
    default:
      b.kind = SpanKind::Subtract;
      break;
  }
  return b;
}


// dst x (255 - a) / 255 + src, on red and blue together, then green.
inline std::uint32_t OverPixel(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t ia = 255u - (s >> 24);
  std::uint32_t rb = (d & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t g = ((d >> 8) & 0xFFu) * ia + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  // The premultiplied source never exceeds its alpha, so the sums stay within a byte.
  return (rb + (s & 0x00FF00FFu)) + ((g + ((s >> 8) & 0xFFu)) << 8);
}

#if defined(__SSE2__)
inline __m128i Div255x16(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
inline __m128i BroadcastAlpha(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }

// Four pixels of "over": dst x (255 - a) / 255 + src.
inline __m128i Over4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
  dl = Div255x16(_mm_mullo_epi16(dl, _mm_sub_epi16(c255, BroadcastAlpha(_mm_unpacklo_epi8(s, zero)))));
  dh = Div255x16(_mm_mullo_epi16(dh, _mm_sub_epi16(c255, BroadcastAlpha(_mm_unpackhi_epi8(s, zero)))));
  return _mm_and_si128(_mm_adds_epu8(_mm_packus_epi16(dl, dh), s), _mm_set1_epi32(0x00FFFFFF));
}

// Four source pixels with every channel (alpha too) scaled by its multiplier.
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

#if defined(__x86_64__) || defined(__i386__)
#define VELMORA_HAVE_AVX2_PATH 1
// Eight pixels a step where the processor has AVX2 (checked once at run time).
__attribute__((target("avx2"))) int SpanOverAvx2(std::uint32_t* dst, const std::uint32_t* src, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i c255 = _mm256_set1_epi16(255);
  const __m256i c128 = _mm256_set1_epi16(128);
  const __m256i c257 = _mm256_set1_epi16(257);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i a = _mm256_and_si256(s, alphaMask);
    const unsigned clear = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)));
    if (clear == 0xFFFFFFFFu) continue;
    const unsigned solid = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask)));
    if (solid == 0xFFFFFFFFu) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_and_si256(s, rgbMask));
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
    __m256i al = _mm256_unpacklo_epi8(s, zero), ah = _mm256_unpackhi_epi8(s, zero);
    al = _mm256_sub_epi16(c255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(al, 0xFF), 0xFF));
    ah = _mm256_sub_epi16(c255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(ah, 0xFF), 0xFF));
    dl = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(dl, al), c128), c257);
    dh = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(dh, ah), c128), c257);
    const __m256i r = _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), s);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_and_si256(r, rgbMask));
  }
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The four-pixel loop and the scalar tail, from pixel i on.
void SpanOverFrom(int i, std::uint32_t* dst, const std::uint32_t* src, int n) {
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    switch (AlphaClass(s)) {
      case 0:
        break;
      case 1:
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)));
        break;
      default:
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         Over4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i)), s));
        break;
    }
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t s = src[i];
    const std::uint32_t a = s >> 24;
    if (a == 0) continue;
    dst[i] = a == 255 ? (s & 0x00FFFFFFu) : OverPixel(dst[i], s);
  }
}

void SpanOver(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanBlend&) { SpanOverFrom(0, dst, src, n); }

#if defined(VELMORA_HAVE_AVX2_PATH)
void SpanOverWide(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanBlend&) {
  SpanOverFrom(SpanOverAvx2(dst, src, n), dst, src, n);
}
#endif

void SpanCopy(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanBlend&) {
  for (int i = 0; i < n; ++i) dst[i] = src[i] & 0x00FFFFFFu;
}

inline std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; }

void SpanOverMod(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanBlend& b) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i mul = _mm_set_epi16(short(b.mulA), short(b.mulR), short(b.mulG), short(b.mulB), short(b.mulA),
                                    short(b.mulR), short(b.mulG), short(b.mulB));
  const __m128i force = _mm_set1_epi32(static_cast<int>(b.alphaForce));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), force);
    if (AlphaClass(s) == 0) continue;
    const __m128i m = Modulate4(s, mul);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(d, m));
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t s = src[i] | b.alphaForce;
    const std::uint32_t a = Div255((s >> 24) * b.mulA);
    if (a == 0) continue;
    const std::uint32_t ia = 255u - a;
    const std::uint32_t d = dst[i];
    const std::uint32_t r = std::min(255u, Div255(Channel(s, 16) * b.mulR) + Div255(Channel(d, 16) * ia));
    const std::uint32_t g = std::min(255u, Div255(Channel(s, 8) * b.mulG) + Div255(Channel(d, 8) * ia));
    const std::uint32_t bl = std::min(255u, Div255(Channel(s, 0) * b.mulB) + Div255(Channel(d, 0) * ia));
    dst[i] = (r << 16) | (g << 8) | bl;
  }
}

void SpanAdd(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanBlend& b) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i mul = _mm_set_epi16(short(b.mulA), short(b.mulR), short(b.mulG), short(b.mulB), short(b.mulA),
                                    short(b.mulR), short(b.mulG), short(b.mulB));
  const __m128i force = _mm_set1_epi32(static_cast<int>(b.alphaForce));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), force);
    if (AlphaClass(s) == 0) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_and_si128(_mm_adds_epu8(d, Modulate4(s, mul)), _mm_set1_epi32(0x00FFFFFF)));
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t s = src[i] | b.alphaForce;
    if ((s & 0x00FFFFFFu) == 0) continue;
    const std::uint32_t d = dst[i];
    const std::uint32_t r = std::min(255u, Channel(d, 16) + Div255(Channel(s, 16) * b.mulR));
    const std::uint32_t g = std::min(255u, Channel(d, 8) + Div255(Channel(s, 8) * b.mulG));
    const std::uint32_t bl = std::min(255u, Channel(d, 0) + Div255(Channel(s, 0) * b.mulB));
    dst[i] = (r << 16) | (g << 8) | bl;
  }
}

void SpanSubtract(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanBlend& b) {
  auto sub = [](std::uint32_t d, std::uint32_t v) { return d > v ? d - v : 0u; };
  int i = 0;
#if defined(__SSE2__)
  const __m128i mul = _mm_set_epi16(short(b.mulA), short(b.mulR), short(b.mulG), short(b.mulB), short(b.mulA),
                                    short(b.mulR), short(b.mulG), short(b.mulB));
  const __m128i force = _mm_set1_epi32(static_cast<int>(b.alphaForce));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), force);
    if (AlphaClass(s) == 0) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_and_si128(_mm_subs_epu8(d, Modulate4(s, mul)), _mm_set1_epi32(0x00FFFFFF)));
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t s = src[i] | b.alphaForce;
    if ((s & 0x00FFFFFFu) == 0) continue;
    const std::uint32_t d = dst[i];
    const std::uint32_t r = sub(Channel(d, 16), Div255(Channel(s, 16) * b.mulR));
    const std::uint32_t g = sub(Channel(d, 8), Div255(Channel(s, 8) * b.mulG));
    const std::uint32_t bl = sub(Channel(d, 0), Div255(Channel(s, 0) * b.mulB));
    dst[i] = (r << 16) | (g << 8) | bl;
  }
}

}  // namespace

SpanBlend MakeSpanBlend(const DrawState& state, bool useSourceAlpha) {
  SpanBlend b = ChooseKind(state, useSourceAlpha);
  switch (b.kind) {
    case SpanKind::Nothing:
      b.loop = nullptr;
      break;
    case SpanKind::Copy:
      b.loop = SpanCopy;
      break;
    case SpanKind::Over:
#if defined(VELMORA_HAVE_AVX2_PATH)
      b.loop = HasAvx2() ? SpanOverWide : SpanOver;
#else
      b.loop = SpanOver;
#endif
      break;
    case SpanKind::OverMod:
      b.loop = SpanOverMod;
      break;
    case SpanKind::Add:
      b.loop = SpanAdd;
      break;
    case SpanKind::Subtract:
      b.loop = SpanSubtract;
      break;
  }
  return b;
}

void FillSpanSolid(int y, int x1, int x2, std::uint32_t colour, const SpanBlend& blend) {
  if (x2 <= x1 || y < 0 || y >= ScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, ScreenWidth);
  if (x2 <= x1) return;
  std::uint32_t* row = Framebuffer() + static_cast<std::size_t>(y) * ScreenWidth;
  const std::uint32_t opaque = (colour & 0x00FFFFFFu) | 0xFF000000u;
  if (blend.kind == SpanKind::Copy || blend.kind == SpanKind::Over) {
    std::fill(row + x1, row + x2, colour & 0x00FFFFFFu);
    return;
  }
  std::array<std::uint32_t, ScreenWidth> line;
  std::fill(line.begin(), line.begin() + (x2 - x1), opaque);
  BlendSpan(row + x1, line.data(), x2 - x1, blend);
}

void FillRectSolid(int x1, int y1, int x2, int y2, std::uint32_t colour, const SpanBlend& blend) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, ScreenWidth);
  y2 = std::min(y2, ScreenHeight);
  if (x2 <= x1 || y2 <= y1 || blend.kind == SpanKind::Nothing) return;
  for (int y = y1; y < y2; ++y) FillSpanSolid(y, x1, x2, colour, blend);
}

}  // namespace plat
