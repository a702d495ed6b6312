/*
 * Decodes one LZ77 block of the data archive into a caller's buffer. ArchiveBlockDecodedSize
 * checks the 9-byte header and yields the announced size. DecodeArchiveData calls it first, then
 * walks the input from the header's end to the stored size, copying literal runs and expanding
 * escape-coded back-references through CopyBackReference. Each read and write is checked against
 * the block and the output, and a breach returns -1.
 */
#include "archive/archive_decode.h"

#include <cstring>

#include "archive/archive_format.h"

namespace {

// Copies a back-reference. When the reference overlaps its own output the copy repeats
// the last `distance` bytes; doubling chunks give the same bytes as a byte-by-byte copy.
inline void CopyBackReference(std::uint8_t* out, std::size_t distance, std::size_t length) {
  const std::uint8_t* from = out - distance;
  if (distance >= length) {
    std::memcpy(out, from, length);
    return;
  }
  if (distance == 1) {
    std::memset(out, *from, length);
    return;
  }
  // With distance 3 and length 10, the chunks are 3, 6 and 1: each chunk reads only bytes written
  // by earlier chunks.
  std::size_t chunk = distance;
  std::size_t done = 0;
  while (done < length) {
    std::size_t n = length - done < chunk ? length - done : chunk;
    std::memcpy(out + done, from, n);
    done += n;
    chunk *= 2;  // everything from `from` to out + done is written now
  }
}

}  // namespace

std::int64_t ArchiveBlockDecodedSize(const std::uint8_t* block, std::size_t blockSize) {
  if (!block || blockSize < static_cast<std::size_t>(kwbformat::CompressedHeaderSize)) return -1;
  std::uint32_t stored = kwbformat::ReadU32(block + 4);
  // The stored size counts the header too, and it bounds the input, so decoding stops inside the
  // block.
  if (stored < static_cast<std::uint32_t>(kwbformat::CompressedHeaderSize) || stored > blockSize) return -1;
  return kwbformat::ReadU32(block);
}

std::int64_t DecodeArchiveData(const std::uint8_t* block, std::size_t blockSize, std::uint8_t* output,
                               std::size_t outputSize) {
  std::int64_t decodedSize = ArchiveBlockDecodedSize(block, blockSize);
  if (decodedSize < 0 || !output) return decodedSize;
  if (static_cast<std::uint64_t>(decodedSize) > outputSize) return -1;

  const std::uint8_t escape = block[8];
  const std::uint8_t* in = block + kwbformat::CompressedHeaderSize;
  const std::uint8_t* inEnd = block + kwbformat::ReadU32(block + 4);
  std::uint8_t* out = output;
  std::uint8_t* outEnd = output + decodedSize;

  while (in < inEnd) {
    if (*in != escape) {
      // A run of literals up to the next escape, copied at once.
      const void* hit = std::memchr(in, escape, static_cast<std::size_t>(inEnd - in));
      const std::uint8_t* runEnd = hit ? static_cast<const std::uint8_t*>(hit) : inEnd;
      std::size_t n = static_cast<std::size_t>(runEnd - in);
      if (n > static_cast<std::size_t>(outEnd - out)) return -1;
      std::memcpy(out, in, n);
      out += n;
      in = runEnd;
      continue;
    }
    if (inEnd - in < 2) return -1;
    std::uint8_t code = in[1];
    in += 2;
    if (code == escape) {
      if (out == outEnd) return -1;
      *out++ = escape;
      continue;
    }
    // The code equal to the escape stands for a literal escape byte, so codes above it shift down
    // by one; with escape 0x10, code 0x11 gives m 0x10.
    unsigned m = code > escape ? code - 1u : code;
    // The bits of m are: bits 3 and up hold the low length bits, bit 2 means one more length byte
    // follows (shifted by 5), and bits 0-1 hold the distance byte count minus one. For example, m
    // 13 has length field 1, an extra byte and two distance bytes.
    std::size_t lengthField = m >> 3;
    if (m & 4) {
      if (in >= inEnd) return -1;
      lengthField |= static_cast<std::size_t>(*in++) << 5;
    }
    unsigned width = m & 3;
    if (width == 3 || inEnd - in < static_cast<std::ptrdiff_t>(width + 1)) return -1;
    std::size_t distanceField = in[0];
    if (width >= 1) distanceField |= static_cast<std::size_t>(in[1]) << 8;
    if (width == 2) distanceField |= static_cast<std::size_t>(in[2]) << 16;
    in += width + 1;
    std::size_t distance = distanceField + 1;
    // Stored fields are biased, so distance is at least 1 and length at least 4.
    std::size_t length = lengthField + 4;
    if (distance > static_cast<std::size_t>(out - output)) return -1;
    if (length > static_cast<std::size_t>(outEnd - out)) return -1;
    CopyBackReference(out, distance, length);
    out += length;
  }
  return out == outEnd ? decodedSize : -1;
}
