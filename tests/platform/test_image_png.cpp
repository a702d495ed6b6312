// PNG decoding: every colour type and depth to the same RGBA, and hostile files refused.
#include <zlib.h>

#include <cstring>

#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::PngSpec;

std::vector<std::uint32_t> Decode(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
  std::vector<std::uint32_t> argb;
  if (!plat::DecodePng(bytes.data(), bytes.size(), w, h, argb)) return {};
  return argb;
}

void Put16(std::vector<std::uint8_t>& row, unsigned v) {
  row.push_back(static_cast<std::uint8_t>(v >> 8));
  row.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

struct ColourCase {
  const char* name;
  PngSpec spec;
  std::vector<std::uint32_t> expected;  // straight 0xAARRGGBB
};

std::vector<ColourCase> ColourCases() {
  std::vector<ColourCase> cases;
  {
    PngSpec s;  // palette with partial transparency
    s.width = 3;
    s.colourType = PNG_COLOR_TYPE_PALETTE;
    s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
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
    Put16(row, 0x8080);
    s.rows = {row};
    cases.push_back({"grey 16", s, {0xFFFFFFFF, 0xFF808080}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_GRAY;
    s.hasColourKey = true;
    s.colourKey.gray = 10;
    s.rows = {{10, 11}};
    cases.push_back({"grey + tRNS key", s, {0x000A0A0A, 0xFF0B0B0B}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    s.rows = {{50, 0, 60, 200}};
    cases.push_back({"grey + alpha", s, {0x00323232, 0xC83C3C3C}});
  }
  {
    PngSpec s;
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_RGB;
    s.hasColourKey = true;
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
    ASSERT_EQ(argb.size(), c.expected.size());
    for (std::size_t i = 0; i < argb.size(); ++i) EXPECT_EQ(argb[i], c.expected[i]) << "pixel " << i;
  }
}

TEST_F(DrawTest, LoadedImageKeepsSizeAndDrawsItsPixels) {
  const auto cases = ColourCases();
  const int img = drawtest::LoadBytes(drawtest::EncodePng(cases[0].spec));
  ASSERT_GT(img, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageDimensions(img, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 1);
  drawtest::FillScreen(0);
  DrawImage(0, 0, img, 1);
  EXPECT_EQ(plat::Framebuffer()[0], 0xFF0000u);
  EXPECT_EQ(plat::Framebuffer()[1], 0x008000u);
  EXPECT_EQ(plat::Framebuffer()[2], 0x0000FFu);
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
    for (int i = 0; i < 15; ++i) row.push_back(static_cast<std::uint8_t>(y * 31 + i * 7));
    s.rows.push_back(row);
  }
  return drawtest::EncodePng(s);
}

// A PNG signature and an IHDR with the given size and a correct CRC, then an IDAT of
// a few bytes.
std::vector<std::uint8_t> HeaderOnly(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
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
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", ihdr);
  chunk("IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  chunk("IEND", {});
  return out;
}

TEST_F(DrawTest, HostilePngsAreRefused) {
  const auto good = SmallPng();
  ASSERT_GT(drawtest::LoadBytes(good), 0);

  // Every truncation, down to nothing.
  for (std::size_t n = 0; n < good.size(); ++n) {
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
  std::vector<std::uint8_t> garbage = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 97 + 13));
  EXPECT_EQ(drawtest::LoadBytes(garbage), -1);
}

}  // namespace
