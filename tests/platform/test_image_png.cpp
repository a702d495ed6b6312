// PNG decoding: every colour type and depth to the same RGBA, and hostile files refused.
#include <zlib.h>

#include <cstring>

#include "platform/png_direct.h"
#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::PngSpec;

// Returns an empty vector when DecodePng fails, so a size check against the expected pixels
// catches the failure.
std::vector<std::uint32_t> Decode(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
  std::vector<std::uint32_t> argb;
  if (!plat::DecodePng(bytes.data(), bytes.size(), w, h, argb)) return {};
  return argb;
}

// PNG stores 16-bit samples big-endian: high byte first.
void Put16(std::vector<std::uint8_t>& row, unsigned v) {
  row.push_back(static_cast<std::uint8_t>(v >> 8));
  row.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

struct ColourCase {
  const char* name;
  PngSpec spec;
  // Straight means the colour is not multiplied by alpha: a transparent pixel keeps its colour
  // bits.
  std::vector<std::uint32_t> expected;  // straight 0xAARRGGBB
};

std::vector<ColourCase> ColourCases() {
  std::vector<ColourCase> cases;
  {
    PngSpec s;  // palette with partial transparency
    s.width = 3;
    s.colourType = PNG_COLOR_TYPE_PALETTE;
    s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // tRNS lists alpha for only the first two palette entries; entry 2 has none and decodes
    // opaque.
    s.paletteAlpha = {255, 128};
    s.rows = {{0, 1, 2}};
    cases.push_back({"palette 8 + tRNS", s, {0xFFFF0000, 0x8000FF00, 0xFF0000FF}});
  }
  {
    PngSpec s;  // 2-bit palette: four pixels in one byte
    s.width = 4;
    s.depth = 2;
    s.colourType = PNG_COLOR_TYPE_PALETTE;
    s.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
    // Pixels are packed most significant bits first, so 00, 01, 10, 11 give palette indices 0, 1,
    // 2, 3 in order.
    s.rows = {{0b00011011}};
    cases.push_back({"palette 2", s, {0xFF0A141E, 0xFF28323C, 0xFF46505A, 0xFF646E78}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_GRAY;
    s.rows = {{77, 200}};
    cases.push_back({"grey 8", s, {0xFF4D4D4D, 0xFFC8C8C8}});
  }
  {
    PngSpec s;
    s.width = 3;
    s.depth = 1;
    s.colourType = PNG_COLOR_TYPE_GRAY;
    // Width 3 uses the top three bits (1, 0, 1); the rest of the byte is padding. A 1-bit sample
    // of 1 is full white.
    s.rows = {{0b10100000}};
    cases.push_back({"grey 1", s, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.depth = 16;
    s.colourType = PNG_COLOR_TYPE_GRAY;
    std::vector<std::uint8_t> row;
    Put16(row, 0xFFFF);
    // 0x8080 is exactly 128 * 257, so both taking the high byte and scaling to 8 bits give 0x80.
    Put16(row, 0x8080);
    s.rows = {row};
    cases.push_back({"grey 16", s, {0xFFFFFFFF, 0xFF808080}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_GRAY;
    s.hasColourKey = true;
    // The grey value 10 is transparent: the matching pixel gets alpha 0 but keeps its grey in the
    // colour bits.
    s.colourKey.gray = 10;
    s.rows = {{10, 11}};
    cases.push_back({"grey + tRNS key", s, {0x000A0A0A, 0xFF0B0B0B}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    // Each pixel is a (grey, alpha) pair: (50, 0) and (60, 200).
    s.rows = {{50, 0, 60, 200}};
    cases.push_back({"grey + alpha", s, {0x00323232, 0xC83C3C3C}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_RGB;
    s.hasColourKey = true;
    // The key (1, 2, 3) matches only the first pixel exactly.
    s.colourKey.red = 1;
    s.colourKey.green = 2;
    s.colourKey.blue = 3;
    s.rows = {{1, 2, 3, 4, 5, 6}};
    cases.push_back({"rgb + tRNS key", s, {0x00010203, 0xFF040506}});
  }
  {
    PngSpec s;
    s.colourType = PNG_COLOR_TYPE_RGB;
    s.depth = 16;
    std::vector<std::uint8_t> row;
    Put16(row, 0xFFFF);
    Put16(row, 0x0000);
    Put16(row, 0x8080);
    s.rows = {row};
    cases.push_back({"rgb 16", s, {0xFFFF0080}});
  }
  {
    PngSpec s;
    s.colourType = PNG_COLOR_TYPE_RGBA;
    s.depth = 16;
    std::vector<std::uint8_t> row;
    Put16(row, 0x1010);
    Put16(row, 0x2020);
    Put16(row, 0x3030);
    Put16(row, 0x4040);
    s.rows = {row};
    cases.push_back({"rgba 16", s, {0x40102030}});
  }
  {
    // Seven passes each carry a different subset of the 9 x 9 pixels; every pixel's colour depends
    // on both x and y, so a pixel put back in the wrong place shows.
    PngSpec s;  // Adam7 spreads these over all seven passes
    s.width = 9;
    s.height = 9;
    s.interlaced = true;
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < 9; ++y) {
      std::vector<std::uint8_t> row;
      for (int x = 0; x < 9; ++x) {
        const std::uint8_t r = static_cast<std::uint8_t>(x * 20), g = static_cast<std::uint8_t>(y * 20),
                           b = static_cast<std::uint8_t>(x + y), a = static_cast<std::uint8_t>(255 - x - y);
        row.insert(row.end(), {r, g, b, a});
        expected.push_back((std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b);
      }
      s.rows.push_back(row);
    }
    cases.push_back({"rgba 8 interlaced", s, expected});
  }
  return cases;
}

TEST_F(DrawTest, EveryColourTypeDecodesToStraightRgba) {
  for (const ColourCase& c : ColourCases()) {
    SCOPED_TRACE(c.name);
    const auto bytes = drawtest::EncodePng(c.spec);
    ASSERT_FALSE(bytes.empty());
    int w = 0, h = 0;
    const auto argb = Decode(bytes, w, h);
    EXPECT_EQ(w, c.spec.width);
    EXPECT_EQ(h, c.spec.height);
    // The sizes are checked before the pixels so that a short result stops before indexing past
    // its end.
    ASSERT_EQ(argb.size(), c.expected.size());
    for (std::size_t i = 0; i < argb.size(); ++i) EXPECT_EQ(argb[i], c.expected[i]) << "pixel " << i;
  }
}

TEST_F(DrawTest, LoadedImageKeepsSizeAndDrawsItsPixels) {
  const auto cases = ColourCases();
  // The palette case: red, green at alpha 128, blue.
  const int img = drawtest::LoadBytes(drawtest::EncodePng(cases[0].spec));
  ASSERT_GT(img, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageDimensions(img, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 1);
  drawtest::FillScreen(0);
  DrawImage(0, 0, img, 1);
  // Drawn with transparency over black: the opaque red and blue land as they are, and the
  // half-transparent green blends to 0x008000.
  EXPECT_EQ(plat::Framebuffer()[0], 0xFF0000u);
  EXPECT_EQ(plat::Framebuffer()[1], 0x008000u);
  EXPECT_EQ(plat::Framebuffer()[2], 0x0000FFu);
  // A path with nothing behind it, and a null path, both fail with -1.
  EXPECT_EQ(LoadImageFile("mem/missing.png", 0), -1);
  EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
}

// A small RGB PNG whose chunks the hostile cases below damage.
std::vector<std::uint8_t> SmallPng() {
  PngSpec s;
  s.width = 5;
  s.height = 4;
  s.colourType = PNG_COLOR_TYPE_RGB;
  for (int y = 0; y < 4; ++y) {
    std::vector<std::uint8_t> row;
    // Each of the 4 rows has 15 bytes, three per pixel for the 5 RGB pixels.
    for (int i = 0; i < 15; ++i) row.push_back(static_cast<std::uint8_t>(y * 31 + i * 7));
    s.rows.push_back(row);
  }
  return drawtest::EncodePng(s);
}

// A PNG signature and an IHDR with the given size and a correct CRC, then an IDAT of
// a few bytes.
std::vector<std::uint8_t> HeaderOnly(std::uint32_t w, std::uint32_t h) {
  // The eight-byte PNG signature.
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  // Each chunk is its 4-byte big-endian length, its type, its data, then a CRC over the type and
  // data only, which is why start is taken after the length.
  auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
    be32(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
  };
  std::vector<std::uint8_t> ihdr;
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<std::uint8_t>(v >> s));
  // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods all 0.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", ihdr);
  // A few bytes of zlib stream, far fewer than any of the sizes below needs.
  chunk("IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  chunk("IEND", {});
  return out;
}

TEST_F(DrawTest, HostilePngsAreRefused) {
  const auto good = SmallPng();
  ASSERT_GT(drawtest::LoadBytes(good), 0);

  // Every truncation, down to nothing.
  for (std::size_t n = 0; n < good.size(); ++n) {
    // Cuts at every length from 0 up to one byte short of the whole file.
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(drawtest::LoadBytes(cut), -1) << "cut at " << n;
  }
  // A damaged byte in the header and in the image data: the CRC no longer matches.
  for (std::size_t at : {std::size_t{18}, good.size() - 20}) {
    auto bad = good;
    bad[at] ^= 0x40;
    EXPECT_EQ(drawtest::LoadBytes(bad), -1) << "damaged at " << at;
  }
  // Sizes refused before any pixel memory is taken, and image data far too short.
  for (auto [w, h] : {std::pair{100000u, 100000u},
                      {16385u, 1u},
                      {1u, 16385u},
                      {0u, 5u},
                      {0x7FFFFFFFu, 2u},
                      {4000u, 4000u}}) {
    EXPECT_EQ(drawtest::LoadBytes(HeaderOnly(w, h)), -1) << w << "x" << h;
  }
  // Not a PNG at all.
  EXPECT_EQ(drawtest::LoadBytes({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}), -1);
  // A valid signature, then bytes that form no valid chunk.
  std::vector<std::uint8_t> garbage = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 97 + 13));
  EXPECT_EQ(drawtest::LoadBytes(garbage), -1);
}

}  // namespace

namespace {

// The PNG's chunks, to be changed and put together again with correct CRCs.
struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

std::vector<Chunk> SplitChunks(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> chunks;
  // Starts after the 8-byte signature. Each chunk takes 12 bytes beyond its data (length, type,
  // CRC); reading stops once fewer than 12 bytes remain. CRCs are not checked here.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t n = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                            (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    chunks.push_back({std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                  png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                      {png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                       png.begin() + static_cast<std::ptrdiff_t>(at + 8 + n)}});
    at += 12 + n;
  }
  return chunks;
}

std::vector<std::uint8_t> JoinChunks(const std::vector<Chunk>& chunks) {
  // Every CRC is computed anew, so chunks whose data was edited or inserted still pass the CRC
  // check.
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  for (const Chunk& c : chunks) {
    be32(static_cast<std::uint32_t>(c.data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), c.type.begin(), c.type.end());
    out.insert(out.end(), c.data.begin(), c.data.end());
    be32(static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
  }
  return out;
}

// Random samples, and the straight 0xAARRGGBB words they stand for.
PngSpec RandomPicture(int w, int h, int colourType, std::uint32_t seed, std::vector<std::uint32_t>& words) {
  PngSpec s;
  s.width = w;
  s.height = h;
  s.colourType = colourType;
  // RGB pixels take three samples and keep alpha 255.
  const int channels = colourType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  words.clear();
  for (int y = 0; y < h; ++y) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < w; ++x) {
      std::uint8_t px[4] = {0, 0, 0, 255};
      for (int c = 0; c < channels; ++c) {
        // A linear congruential step, so each seed always gives the same picture.
        seed = seed * 1664525u + 1013904223u;
        // Runs of equal samples as well as noise, so every filter has work to do.
        px[c] = static_cast<std::uint8_t>((seed >> 24) < 96 ? x * 3 + y : seed >> 16);
        row.push_back(px[c]);
      }
      words.push_back((std::uint32_t{px[3]} << 24) | (std::uint32_t{px[0]} << 16) |
                      (std::uint32_t{px[1]} << 8) | px[2]);
    }
    s.rows.push_back(row);
  }
  return s;
}

plat::DirectPng DecodeDirect(const std::vector<std::uint8_t>& bytes, std::vector<std::uint32_t>& argb, int& w,
                             int& h) {
  // The room is filled with a marker value before decoding, so any word the decoder fails to write
  // shows up as a mismatch.
  const plat::RoomFor room = [&](std::size_t count) {
    argb.assign(count, 0xDEADBEEF);
    return argb.data();
  };
  std::uint32_t* words = nullptr;
  const plat::DirectPng result = plat::DecodePlainPng(bytes.data(), bytes.size(), w, h, room, words);
  if (result == plat::DirectPng::Decoded) {
    // On success the decoder must hand back the very buffer the room gave it.
    EXPECT_EQ(words, argb.data());
    // The room may be asked for more words than the picture has; only the first w * h are
    // compared.
    argb.resize(static_cast<std::size_t>(w) * h);
  }
  return result;
}

// The game's own kind of picture takes the whole-buffer path, with every filter the
// writer can choose and image data cut into many chunks, and gives the very words
// libpng gives.
TEST(PlainPng, EveryFilterAndChunkingDecodesToTheSameWords) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1, 1}, {2, 7}, {37, 5}, {300, 3}};
  const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                         PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
  std::uint32_t seed = 7;
  for (int colourType : {PNG_COLOR_TYPE_RGBA, PNG_COLOR_TYPE_RGB})
    for (const Size& size : sizes)
      for (int filter : filters)
        for (std::size_t idat : {std::size_t{0}, std::size_t{61}}) {
          SCOPED_TRACE(testing::Message() << "type " << colourType << ", " << size.w << "x" << size.h
                                          << ", filters " << filter << ", IDAT " << idat);
          std::vector<std::uint32_t> expected;
          PngSpec spec = RandomPicture(size.w, size.h, colourType, ++seed, expected);
          spec.filters = filter;
          spec.idatBytes = idat;
          const auto bytes = drawtest::EncodePng(spec);
          std::vector<std::uint32_t> direct;
          int w = 0, h = 0;
          ASSERT_EQ(DecodeDirect(bytes, direct, w, h), plat::DirectPng::Decoded);
          EXPECT_EQ(w, size.w);
          EXPECT_EQ(h, size.h);
          // The direct path and the libpng path must both give exactly the words RandomPicture
          // built.
          EXPECT_EQ(direct, expected);
          std::vector<std::uint32_t> loaded;
          ASSERT_TRUE(plat::DecodePng(bytes.data(), bytes.size(), w, h, loaded));
          EXPECT_EQ(loaded, expected);
        }
}

// Whatever the whole-buffer path is not sure of goes to libpng, which gives the same
// answer as before it: the pixels where libpng reads the file, a refusal where not.
TEST(PlainPng, WhatItIsNotSureOfIsLeftToLibpng) {
  std::vector<std::uint32_t> expected;
  PngSpec spec = RandomPicture(9, 6, PNG_COLOR_TYPE_RGBA, 99, expected);
  // Several IDAT chunks, so good holds IHDR, then IDATs, then IEND; good.front() is IHDR.
  spec.idatBytes = 40;
  const auto good = SplitChunks(drawtest::EncodePng(spec));
  ASSERT_GE(good.size(), 4u);
  // Joining the IDAT payloads in order gives back the single zlib stream.
  auto joinedData = [](const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> all;
    for (const Chunk& c : chunks)
      if (c.type == "IDAT") all.insert(all.end(), c.data.begin(), c.data.end());
    return all;
  };
  // Puts the given data in one IDAT between the original IHDR and an IEND, so only the image data
  // changes.
  auto withData = [&](std::vector<std::uint8_t> data) {
    std::vector<Chunk> chunks = {good.front(), {"IDAT", std::move(data)}, {"IEND", {}}};
    return JoinChunks(chunks);
  };
  auto recompressed = [&](std::vector<std::uint8_t> raw) {
    uLongf n = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(n);
    compress(z.data(), &n, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(n);
    return withData(z);
  };
  // Twenty times the compressed size is room enough for 6 rows of a filter byte plus 36 sample
  // bytes; if uncompress needed more it would not return Z_OK and the assert would stop the test.
  std::vector<std::uint8_t> raw(joinedData(good).size() * 20);
  {
    uLongf n = static_cast<uLongf>(raw.size());
    const auto z = joinedData(good);
    ASSERT_EQ(uncompress(raw.data(), &n, z.data(), static_cast<uLong>(z.size())), Z_OK);
    raw.resize(n);
  }

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool libpngReadsIt;
  };
  std::vector<Case> cases;
  {
    auto z = joinedData(good);
    // The last byte of the stream belongs to zlib's trailing checksum.
    z.back() ^= 1;  // the checksum of the inflated data, which libpng does not check
    cases.push_back({"wrong zlib checksum", withData(z), true});
  }
  {
    auto longer = raw;
    // Forty bytes past what 9 x 6 RGBA needs, in a stream that is otherwise valid.
    longer.insert(longer.end(), 40, 0);
    cases.push_back({"image data running long", recompressed(longer), true});
  }
  {
    auto bad = raw;
    // raw[0] is the first row's filter byte; the types defined are 0 to 4.
    bad[0] = 5;
    cases.push_back({"a filter type that does not exist", recompressed(bad), false});
  }
  cases.push_back({"image data cut short", recompressed({raw.begin(), raw.end() - 3}), false});
  {
    auto chunks = good;
    // Inserted after the first IDAT, so the image data is split by a chunk of another type.
    chunks.insert(chunks.begin() + 2, Chunk{"tEXt", {'a', 0, 'b'}});
    cases.push_back({"image data in two runs", JoinChunks(chunks), false});
  }
  {
    auto chunks = good;
    chunks.pop_back();
    cases.push_back({"no end chunk", JoinChunks(chunks), false});
  }
  {
    auto chunks = good;
    chunks.insert(chunks.begin() + 1, Chunk{"tIME", {7, 0xE6, 1, 1, 0, 0, 0}});
    auto bytes = JoinChunks(chunks);
    // 8 signature bytes and IHDR's 25 bytes (length, type, 13 data bytes, CRC) come first, then
    // tIME's length and type: this flips tIME's first data byte, so its stored CRC no longer
    // matches.
    bytes[8 + 25 + 8] ^= 1;  // inside tIME: an ancillary chunk's CRC, which libpng only warns of
    cases.push_back({"a damaged ancillary chunk", bytes, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint32_t> direct, loaded;
    int w = 0, h = 0;
    // The direct path declines every case, whether or not libpng can read it.
    EXPECT_EQ(DecodeDirect(c.bytes, direct, w, h), plat::DirectPng::Declined);
    EXPECT_EQ(plat::DecodePng(c.bytes.data(), c.bytes.size(), w, h, loaded), c.libpngReadsIt);
    if (c.libpngReadsIt) {
      EXPECT_EQ(loaded, expected);
    }
  }
}

}  // namespace

namespace {

// Animations repeat frames as files of their own: pictures whose kept pixels are equal
// keep them once, also when they are decoded side by side in one batch, and one pixel
// of difference keeps a picture apart.
TEST_F(DrawTest, EqualPicturesKeepTheirPixelsOnce) {
  constexpr int W = 40, H = 30, Border = 4;
  std::vector<std::uint32_t> frame(W * H);
  std::uint32_t seed = 3;
  for (auto& p : frame) {
    seed = seed * 1664525u + 1013904223u;
    // Opaque, with random colour bits.
    p = 0xFF000000u | (seed >> 8);
  }
  auto changed = frame;
  // Flips one bit of one pixel: enough to keep this picture apart.
  changed[W * H / 2] ^= 0x10;
  // The same frame inside a clear border: the border is not kept, so the rest is equal.
  std::vector<std::uint32_t> framed((W + 2 * Border) * (H + 2 * Border), 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) framed[(y + Border) * (W + 2 * Border) + x + Border] = frame[y * W + x];

  std::vector<std::string> paths;
  auto serve = [&](const std::vector<std::uint8_t>& bytes) {
    // Each picture is registered under its own path in ServedPngs, where the loads below find it.
    paths.push_back("mem/equal" + std::to_string(paths.size()) + ".png");
    drawtest::ServedPngs()[paths.back()] = bytes;
  };
  for (int i = 0; i < 12; ++i) serve(drawtest::EncodeArgb(W, H, frame));
  serve(drawtest::EncodeArgb(W, H, changed));
  serve(drawtest::EncodeArgb(W + 2 * Border, H + 2 * Border, framed));
  std::vector<int> handles;
  // All the paths load in one batch, so equal pictures can be decoded side by side.
  LoadImageFiles(paths, handles);
  ASSERT_EQ(handles.size(), paths.size());
  std::vector<const plat::ImageRecord*> records;
  for (int h : handles) {
    records.push_back(plat::FindImage(h));
    ASSERT_NE(records.back(), nullptr);
  }
  // The copies share one pixel buffer: equal pointers, not merely equal contents.
  for (int i = 1; i < 12; ++i) EXPECT_EQ(records[i]->pixels, records[0]->pixels) << "copy " << i;
  EXPECT_NE(records[12]->pixels, records[0]->pixels);
  // Once its clear border is cropped, the framed picture's pixels equal the frame, and boxX
  // records the 4-pixel offset where the kept pixels begin.
  EXPECT_EQ(records[13]->pixels, records[0]->pixels);
  EXPECT_EQ(records[13]->boxX, Border);
}

}  // namespace
