// The LZ77 compressor for archive blocks: hash chains over 4-byte prefixes, greedy
// matching, a match taken only where its code is shorter than the literals it replaces.
#include <algorithm>
#include <array>
#include <cstring>

#include "archive/archive_format.h"
#include "kwbwriter.h"

namespace kwb {
namespace {

// 17 bits give a head table of 131072 chain starts.
constexpr int HashBits = 17;
constexpr std::size_t MinMatch = 4;
// 8195 - 4 = 8191 fills 13 bits: five go in the code byte and eight in an extra byte.
constexpr std::size_t MaxMatch = 8195;         // 13-bit length field + 4
constexpr std::size_t MaxDistance = 1u << 24;  // 3-byte distance field + 1
// Candidates tried per position; a longer chain is cut off, giving up some ratio for speed.
constexpr int MaxChainSteps = 24;
constexpr std::size_t GoodEnoughMatch = 96;  // a match this long ends the search

// Multiplies the four bytes at p and keeps the top HashBits bits; the caller must make sure four
// bytes from p are readable.
inline std::uint32_t Hash4(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return (v * 2654435761u) >> (32 - HashBits);
}

// Counts equal leading bytes of a and b, up to limit, eight at a time; at the first differing
// word, the trailing zero bits of the XOR divided by 8 give the first differing byte when words
// load little-endian.
inline std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
  std::size_t n = 0;
  while (n + 8 <= limit) {
    std::uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + static_cast<std::size_t>(__builtin_ctzll(x ^ y) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// Distances 1..256 need one byte, 257..65536 two, larger ones three; e.g. distance 300 stores 299,
// which needs two bytes, so the result is 1.
inline int DistanceWidth(std::size_t distance) {  // bytes of the distance field, minus 1
  std::size_t field = distance - 1;
  return field < 0x100 ? 0 : field < 0x10000 ? 1 : 2;
}

// Escape and code byte, one extra length byte when length exceeds 35, then 1 to 3 distance bytes;
// length 10 at distance 300 costs 2 + 0 + 2 = 4.
inline std::size_t MatchCost(std::size_t length, std::size_t distance) {
  return 2 + (length - 4 > 31 ? 1 : 0) + static_cast<std::size_t>(DistanceWidth(distance) + 1);
}

}  // namespace

// After the header every byte stands for itself except the escape, which starts either a doubled
// literal escape or a match code.
std::vector<std::uint8_t> CompressBlock(const std::uint8_t* data, std::size_t size) {
  // The least frequent byte as the escape keeps the cost of escaped literals lowest.
  std::array<std::size_t, 256> frequency{};
  for (std::size_t i = 0; i < size; ++i) ++frequency[data[i]];
  int escapeIndex = 0;
  // Ties go to the lowest byte value; when some byte never occurs, escaped literals cost nothing
  // extra.
  for (int b = 1; b < 256; ++b)
    if (frequency[b] < frequency[escapeIndex]) escapeIndex = b;
  const std::uint8_t escape = static_cast<std::uint8_t>(escapeIndex);

  std::vector<std::uint8_t> out;
  out.reserve(size + size / 64 + 16);
  // Space for the header, filled in at the end once the output size is known.
  out.resize(kwbformat::CompressedHeaderSize);

  // head holds the newest position for each hash, and previous links each position to the older
  // one with the same hash, so a chain runs from nearest to farthest; -1 ends it.
  std::vector<std::int32_t> head(std::size_t{1} << HashBits, -1);
  std::vector<std::int32_t> previous(size >= MinMatch ? size : 0);
  auto insert = [&](std::size_t p) {
    std::uint32_t h = Hash4(data + p);
    previous[p] = head[h];
    head[h] = static_cast<std::int32_t>(p);
  };

  std::size_t i = 0;
  while (i < size) {
    std::size_t bestLength = 0, bestDistance = 0;
    // With fewer than four bytes left, a position can neither be hashed nor start a match, so the
    // tail goes out as literals.
    if (i + MinMatch <= size) {
      std::size_t limit = std::min(MaxMatch, size - i);
      std::int32_t candidate = head[Hash4(data + i)];
      for (int steps = 0; candidate >= 0 && steps < MaxChainSteps; ++steps) {
        std::size_t distance = i - static_cast<std::size_t>(candidate);
        // Chains run toward older positions, so once one candidate is too far, every later one is
        // too.
        if (distance > MaxDistance) break;
        // A candidate can only beat the best so far if it also matches at offset bestLength, so
        // this one-byte compare skips most candidates cheaply.
        if (data[candidate + bestLength] == data[i + bestLength]) {
          std::size_t length = MatchLength(data + candidate, data + i, limit);
          if (length > bestLength) {
            bestLength = length;
            bestDistance = distance;
            if (length == limit || length >= GoodEnoughMatch) break;
          }
        }
        candidate = previous[static_cast<std::size_t>(candidate)];
      }
      // The position joins its chain only after the search, so it never matches itself.
      insert(i);
    }
    if (bestLength >= MinMatch) {
      std::size_t literalCost = bestLength;
      // A literal costs one byte, or two for the escape; from eight bytes on a match costs at most
      // 6, so the escapes need no counting.
      if (bestLength < 8)
        for (std::size_t k = 0; k < bestLength; ++k) literalCost += data[i + k] == escape ? 1 : 0;
      if (MatchCost(bestLength, bestDistance) < literalCost) {
        std::size_t field = bestLength - 4;
        int width = DistanceWidth(bestDistance);
        // Low five bits of the length field go in bits 3-7, bit 2 says an extra length byte
        // follows, and bits 0-1 hold the distance width; the largest value is 254.
        unsigned m = static_cast<unsigned>(((field & 31) << 3) | (field > 31 ? 4 : 0) | width);
        out.push_back(escape);
        // Values from escape upward are moved up by one, so the code byte never equals escape, an
        // escape followed by escape is always a literal, and 254 + 1 still fits.
        out.push_back(static_cast<std::uint8_t>(m < escape ? m : m + 1));
        if (field > 31) out.push_back(static_cast<std::uint8_t>(field >> 5));
        std::size_t distanceField = bestDistance - 1;
        // The distance field is written low byte first.
        for (int k = 0; k <= width; ++k) out.push_back(static_cast<std::uint8_t>(distanceField >> (8 * k)));
        std::size_t end = i + bestLength;
        // Positions inside the match are hashed too, so later text can refer into it; positions
        // with fewer than four bytes after them are left out.
        for (std::size_t p = i + 1; p < end && p + MinMatch <= size; ++p) insert(p);
        i = end;
        continue;
      }
    }
    out.push_back(data[i]);
    if (data[i] == escape) out.push_back(escape);
    ++i;
  }

  // Header: original size at bytes 0-3, the whole block's size including the header at 4-7, the
  // escape byte at 8.
  kwbformat::WriteU32(out.data(), static_cast<std::uint32_t>(size));
  kwbformat::WriteU32(out.data() + 4, static_cast<std::uint32_t>(out.size()));
  out[8] = escape;
  return out;
}

}  // namespace kwb
