/*
 * Tests the archive block decoder and the writer's compressor. Decode sizes a block with a null
 * output, then decodes into a buffer of that size and requires the same count back. The cases
 * cover each kind of code, blocks that must be refused and header faults. Round trips use inputs
 * that force escaping, long runs and far repeats. Each test resets game state first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_decode.h"
#include "archive/archive_format.h"
#include "core/game_reset.h"
#include "kwbwriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A block from its codes: the header is filled in from the codes' length.
Bytes Block(std::uint32_t decoded, std::uint8_t escape, const Bytes& codes) {
  // Layout: decoded size at offset 0, stored size including the 9-byte header at 4, escape byte at
  // 8, and codes from 9.
  Bytes b(9 + codes.size());
  std::copy(codes.begin(), codes.end(), b.begin() + 9);
  kwbformat::WriteU32(b.data(), decoded);
  kwbformat::WriteU32(b.data() + 4, static_cast<std::uint32_t>(9 + codes.size()));
  b[8] = escape;
  return b;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Two passes. The first, with no output, gives the size, and a negative size or one above 1 << 24
// (16777216) is refused before allocating. The second must return exactly that size.
bool Decode(const Bytes& block, Bytes& out) {
  std::int64_t size = DecodeArchiveData(block.data(), block.size(), nullptr, 0);
  if (size < 0 || size > (1 << 24)) return false;
  out.assign(static_cast<std::size_t>(size), 0);
  return DecodeArchiveData(block.data(), block.size(), out.data(), out.size()) == size;
}

// expected is left empty in the refusal cases, where only failure is checked.
struct DecodeCase {
  const char* name;
  Bytes block;
  Bytes expected;
};

// Every case must decode and match expected byte for byte; the empty block checks that a zero size
// decodes to nothing.
TEST(ArchiveDecode, DecodesEveryKindOfCode) {
  ResetGameState();
  // 101 bytes of 'a', the expected output of the 13-bit length case.
  Bytes sevenAs(101, 'a');
  const DecodeCase cases[] = {
      {"the documented example",
       {0x0A, 0, 0, 0, 0x0F, 0, 0, 0, 0xFF, 0x61, 0x62, 0x63, 0xFF, 0x18, 0x02},
       Text("abcabcabca")},
      {"no escape at all: the codes themselves", Block(3, 0x00, Text("xyz")), Text("xyz")},
      {"escape escape is one escape byte", Block(3, 'q', {'a', 'q', 'q', 'b'}), Text("aqb")},
      {"escape escape as the block's last two bytes", Block(2, 'q', {'a', 'q', 'q'}), Text("aq")},
      // 0x19 > escape 0x10, so m = 0x18: length 7, one distance byte.
      {"codes above the escape are shifted down", Block(10, 0x10, {'a', 'b', 'c', 0x10, 0x19, 0x02}),
       Text("abcabcabca")},
      {"length 4 at distance 1 repeats the last byte", Block(5, 0xFF, {'z', 0xFF, 0x00, 0x00}),
       Text("zzzzz")},
      // Field 96: low five bits 0 in m, extension byte 3; m = 4.
      {"13-bit length reads its extension before the distance",
       Block(101, 0xFF, {'a', 0xFF, 0x04, 0x03, 0x00}), sevenAs},
      {"empty block", Block(0, 0x00, {}), {}},
  };
  for (const DecodeCase& c : cases) {
    Bytes out;
    EXPECT_TRUE(Decode(c.block, out)) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(ArchiveDecode, ThreeByteDistanceTakesBits16To23FromTheThirdByte) {
  ResetGameState();
  Bytes codes;
  // i % 251 keeps every literal at 250 or below, so none equals the escape 0xFF and none needs
  // escaping.
  for (int i = 0; i < 70000; ++i) codes.push_back(static_cast<std::uint8_t>(i % 251));
  // distance 70000: field 69999 = 0x01116F; m = 2 (width 2, length field 0 -> 4 bytes)
  Bytes ref = {0xFF, 0x02, 0x6F, 0x11, 0x01};
  codes.insert(codes.end(), ref.begin(), ref.end());
  Bytes out;
  ASSERT_TRUE(Decode(Block(70004, 0xFF, codes), out));
  // The reference copies four bytes from 70000 back, so the last four bytes must equal the first
  // four.
  EXPECT_EQ(Bytes(out.end() - 4, out.end()), Bytes(out.begin(), out.begin() + 4));
}

// In the second call guard itself is never passed, only its size, with a null output. The size
// must still come back as 10, and guard stays all 0xEE.
TEST(ArchiveDecode, WithoutOutputReturnsTheSizeAndWritesNothing) {
  ResetGameState();
  Bytes block = {0x0A, 0, 0, 0, 0x0F, 0, 0, 0, 0xFF, 0x61, 0x62, 0x63, 0xFF, 0x18, 0x02};
  EXPECT_EQ(DecodeArchiveData(block.data(), block.size(), nullptr, 0), 10);
  Bytes guard(10, 0xEE);
  EXPECT_EQ(DecodeArchiveData(block.data(), block.size(), nullptr, guard.size()), 10);
  EXPECT_EQ(guard, Bytes(10, 0xEE));
}

// Each block must make Decode fail, either at the sizing pass or at the decoding pass.
TEST(ArchiveDecode, RefusesBlocksThatBreakTheirLimits) {
  ResetGameState();
  const DecodeCase cases[] = {
      {"reference before the start of the output", Block(4, 0xFF, {0xFF, 0x00, 0x00}), {}},
      {"reference reaching one byte too far back", Block(6, 0xFF, {'a', 'b', 0xFF, 0x00, 0x02}), {}},
      {"more output than announced", Block(3, 0xFF, {'a', 0xFF, 0x00, 0x00}), {}},
      {"less output than announced", Block(9, 0xFF, Text("abc")), {}},
      {"literal past the announced size", Block(2, 0xFF, Text("abc")), {}},
      {"escape alone at the end", Block(2, 0xFF, {'a', 0xFF}), {}},
      {"distance bytes cut off", Block(8, 0xFF, {'a', 'b', 0xFF, 0x01, 0x00}), {}},
      {"extension byte cut off", Block(40, 0xFF, {'a', 0xFF, 0x04}), {}},
      {"distance width 3", Block(5, 0xFF, {'a', 0xFF, 0x03, 0, 0, 0, 0}), {}},
  };
  for (const DecodeCase& c : cases) {
    Bytes out;
    EXPECT_FALSE(Decode(c.block, out)) << c.name;
  }
  // Header faults: stored size below the header or past the block.
  Bytes tooShort = Block(0, 0, {});
  // A stored size of 8 is below the 9-byte header.
  kwbformat::WriteU32(tooShort.data() + 4, 8);
  EXPECT_LT(DecodeArchiveData(tooShort.data(), tooShort.size(), nullptr, 0), 0);
  Bytes pastEnd = Block(3, 0, Text("abc"));
  // 13 is one past the 12-byte block.
  kwbformat::WriteU32(pastEnd.data() + 4, 13);
  EXPECT_LT(DecodeArchiveData(pastEnd.data(), pastEnd.size(), nullptr, 0), 0);
  // A length of 5 cuts into the header itself.
  EXPECT_LT(DecodeArchiveData(pastEnd.data(), 5, nullptr, 0), 0);
  // An output buffer smaller than the announced size is never written past.
  Bytes fine = Block(3, 0, Text("abc"));
  Bytes small(2);
  EXPECT_LT(DecodeArchiveData(fine.data(), fine.size(), small.data(), small.size()), 0);
}

// Compresses with the writer and checks both header sizes. It then decodes and compares, and
// returns the block so that callers can bound its size.
Bytes RoundTrip(const Bytes& input) {
  Bytes block = kwb::CompressBlock(input.data(), input.size());
  EXPECT_EQ(kwbformat::ReadU32(block.data()), input.size());
  EXPECT_EQ(kwbformat::ReadU32(block.data() + 4), block.size());
  Bytes out;
  EXPECT_TRUE(Decode(block, out));
  EXPECT_EQ(out, input);
  return block;
}

TEST(ArchiveCompress, RoundTripsAwkwardInputs) {
  ResetGameState();
  // The fixed seed 7 gives the same random data on every run.
  std::mt19937 rng(7);
  Bytes random(50000);
  for (auto& b : random) b = static_cast<std::uint8_t>(rng());
  RoundTrip({});
  RoundTrip({0x42});
  RoundTrip(random);

  // Every byte value occurs, so the escape byte occurs in the data and must be escaped.
  Bytes allValues;
  for (int r = 0; r < 40; ++r)
    for (int b = 0; b < 256; ++b) allValues.push_back(static_cast<std::uint8_t>(b));
  // After the first 256 bytes, all 10240 bytes repeat what came before, so the block must be under
  // a quarter of the input.
  EXPECT_LT(RoundTrip(allValues).size(), allValues.size() / 4);

  // A run far longer than one reference can carry.
  Bytes run(100000, 0x00);
  // 100000 zero bytes must pack into under 200 bytes, which needs many references in a row.
  EXPECT_LT(RoundTrip(run).size(), 200u);

  // A repeat from more than 65536 bytes back needs the three-byte distance.
  Bytes far = random;
  far.insert(far.end(), random.begin(), random.end());
  far.insert(far.end(), random.begin(), random.begin() + 20000);
  Bytes farBlock = RoundTrip(far);
  // Random bytes barely compress, so only one copy may be stored as literals: the block must stay
  // under 1.25 times the size of one copy.
  EXPECT_LT(farBlock.size(), random.size() + random.size() / 4);

  // Text-like data with escape-valued bytes in the middle of matches.
  std::string text;
  // 97 distinct rows repeat, and each carries 0xFF, 0x81 and 0x5C inside the text that later
  // matches copy.
  for (int i = 0; i < 3000; ++i) text += "row," + std::to_string(i % 97) + ",\xFF\x81\x5C\n";
  Bytes textBytes = Text(text);
  EXPECT_LT(RoundTrip(textBytes).size(), textBytes.size() / 3);
}

}  // namespace
