#include "platform/png_direct.h"

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/image_store.h"

namespace plat {

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool TypeIs(const std::uint8_t* type, const char (&name)[5]) { return std::memcmp(type, name, 4) == 0; }

// libpng refuses ancillary chunks past this; such a file is its to judge.
constexpr std::uint32_t MaxChunkBytes = 64u << 20;

struct Layout {
  std::uint32_t width = 0, height = 0;
  int channels = 0;                      // 3 RGB, 4 RGBA
  std::vector<std::uint8_t> joined;      // the image data of every IDAT, in order
  const std::uint8_t* single = nullptr;  // or, when there is one IDAT, where it lies
  std::size_t singleSize = 0;
};

// Every chunk whole and with a matching CRC, the header one this path decodes, the
// image data in one run, nothing critical it does not know, and an end chunk.
bool ReadChunks(const std::uint8_t* bytes, std::size_t size, Layout& out) {
  static constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < Signature.size() || std::memcmp(bytes, Signature.data(), Signature.size()) != 0) return false;
  std::size_t at = Signature.size();
  bool header = false, ended = false;
  int runs = 0;  // runs of consecutive IDAT chunks seen
  bool inRun = false;
  std::vector<std::pair<const std::uint8_t*, std::size_t>> parts;
  while (!ended) {
    if (size - at < 12) return false;
    const std::uint32_t length = Be32(bytes + at);
    if (length > MaxChunkBytes || length > size - at - 12) return false;
    const std::uint8_t* type = bytes + at + 4;
    const std::uint8_t* data = type + 4;
    const std::uint32_t crc = Be32(data + length);
    if (libdeflate_crc32(0, type, length + 4u) != crc) return false;
    const bool isData = TypeIs(type, "IDAT");
    if (!header) {
      // IHDR first: size, 8 bits, RGB or RGBA, the one compression and filter
      // method, no interlacing.
      if (!TypeIs(type, "IHDR") || length != 13) return false;
      out.width = Be32(data);
      out.height = Be32(data + 4);
      if (out.width == 0 || out.height == 0 || out.width > MaxImageSide || out.height > MaxImageSide)
        return false;
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return false;
      out.channels = data[9] == 6 ? 4 : 3;
      header = true;
    } else if (isData) {
      if (!inRun && ++runs > 1) return false;
      parts.emplace_back(data, length);
    } else if (TypeIs(type, "IEND")) {
      ended = true;
    } else if (TypeIs(type, "tRNS") || (type[0] & 0x20) == 0) {
      // A colour key changes the pixels; PLTE is only a suggestion for these colour
      // types, but where it stands matters to libpng, and so does any other critical
      // chunk.
      if (!TypeIs(type, "PLTE") || runs > 0) return false;
    }
    inRun = isData;
    at += 12u + length;
  }
  if (runs != 1) return false;
  if (parts.size() == 1) {
    out.single = parts[0].first;
    out.singleSize = parts[0].second;
  } else {
    for (const auto& [p, n] : parts) out.joined.insert(out.joined.end(), p, p + n);
  }
  return true;
}

std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

#if defined(__SSE2__)
// The Paeth filter over four-byte pixels, a whole pixel at a time: nearly every row of
// the game's pictures uses it, and byte by byte it was most of the decoding.
void PaethPixels(std::uint8_t* row, const std::uint8_t* above, std::size_t n) {
  const __m128i zero = _mm_setzero_si128();
  auto widen = [&](const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero);
  };
  auto magnitude = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
  auto choose = [](__m128i take, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(take, yes), _mm_andnot_si128(take, no));
  };
  __m128i left = zero, corner = zero;
  for (std::size_t i = 0; i + 4 <= n; i += 4) {
    const __m128i up = widen(above + i);
    const __m128i upMinusCorner = _mm_sub_epi16(up, corner);
    const __m128i leftMinusCorner = _mm_sub_epi16(left, corner);
    const __m128i pa = magnitude(upMinusCorner);
    const __m128i pb = magnitude(leftMinusCorner);
    const __m128i pc = magnitude(_mm_add_epi16(upMinusCorner, leftMinusCorner));
    const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
    const __m128i predicted =
        choose(_mm_cmpeq_epi16(least, pa), left, choose(_mm_cmpeq_epi16(least, pb), up, corner));
    const __m128i pixel = _mm_and_si128(_mm_add_epi16(widen(row + i), predicted), _mm_set1_epi16(0xFF));
    const std::int32_t out = _mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel));
    std::memcpy(row + i, &out, sizeof out);
    left = pixel;
    corner = up;
  }
}
#endif

// Undoes one row's filter in place, against the row above (already undone; nullptr
// above the first row). False for a filter type that does not exist.
template <int Channels>
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t n) {
  switch (filter) {
    case 0: return true;
    case 1:
      for (std::size_t i = Channels; i < n; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + row[i - Channels]);
      return true;
    case 2:
      if (above)
        for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < n; ++i) {
        const int left = i >= Channels ? row[i - Channels] : 0;
        const int up = above ? above[i] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + ((left + up) >> 1));
      }
      return true;
    case 4:
#if defined(__SSE2__)
      if (Channels == 4 && above) {
        PaethPixels(row, above, n);
        return true;
      }
#endif
      for (std::size_t i = 0; i < n; ++i) {
        const int left = i >= Channels ? row[i - Channels] : 0;
        const int up = above ? above[i] : 0;
        const int corner = above && i >= Channels ? above[i - Channels] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left, up, corner));
      }
      return true;
    default: return false;
  }
}

// The filtered rows lie at the end of the room; each is undone where it lies, kept
// aside as the next row's row above, and written out as words from the room's start.
// The words of a row end no later than where the next row's bytes begin, and within a
// row no pixel's word reaches bytes not yet read, so nothing is overwritten early.
template <int Channels>
bool UnfilterAll(std::uint8_t* data, std::uint32_t width, std::uint32_t height, std::uint32_t* words) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * Channels;
  std::vector<std::uint8_t> above(rowBytes);
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* row = data + static_cast<std::size_t>(y) * (rowBytes + 1);
    if (!Unfilter<Channels>(row[0], row + 1, y > 0 ? above.data() : nullptr, rowBytes)) return false;
    std::memcpy(above.data(), row + 1, rowBytes);
    std::uint32_t* out = words + static_cast<std::size_t>(y) * width;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint8_t* p = row + 1 + static_cast<std::size_t>(x) * Channels;
      const std::uint32_t alpha = Channels == 4 ? p[3] : 0xFFu;
      const std::uint32_t word =
          (alpha << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      std::memcpy(out + x, &word, sizeof word);
    }
  }
  return true;
}

struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

DirectPng DecodePlainPng(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                         const RoomFor& roomFor, std::uint32_t*& words) {
  Layout layout;
  if (!bytes || !ReadChunks(bytes, size, layout)) return DirectPng::Declined;
  const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * layout.channels + 1;
  const std::size_t filtered = rowBytes * layout.height;
  const std::uint8_t* in = layout.single ? layout.single : layout.joined.data();
  const std::size_t inSize = layout.single ? layout.singleSize : layout.joined.size();
  // Deflate cannot grow data more than about a thousandfold: a header that claims more
  // than that is left to fail in libpng without memory taken for it here.
  if (filtered / 1032 > inSize + 64) return DirectPng::Declined;
  std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(libdeflate_alloc_decompressor());
  if (!inflater) return DirectPng::Declined;
  // Inflated straight into the picture's own room, made a little longer where the
  // filtered rows need it: no second buffer of the picture's size.
  const std::size_t pixels = static_cast<std::size_t>(layout.width) * layout.height;
  const std::size_t roomWords = std::max(pixels, (filtered + 3) / 4);
  std::uint32_t* room = roomFor(roomWords);
  if (!room) return DirectPng::Declined;
  auto* data = reinterpret_cast<std::uint8_t*>(room) + (roomWords * 4 - filtered);
  // Exactly the image's bytes, or libpng decides (it reads past a wrong checksum, and
  // cuts image data that runs long).
  if (libdeflate_zlib_decompress(inflater.get(), in, inSize, data, filtered, nullptr) != LIBDEFLATE_SUCCESS)
    return DirectPng::Declined;
  const bool ok = layout.channels == 4 ? UnfilterAll<4>(data, layout.width, layout.height, room)
                                       : UnfilterAll<3>(data, layout.width, layout.height, room);
  if (!ok) return DirectPng::Declined;
  width = static_cast<int>(layout.width);
  height = static_cast<int>(layout.height);
  words = room;
  return DirectPng::Decoded;
}

}  // namespace plat
