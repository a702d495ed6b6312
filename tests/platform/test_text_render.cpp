// Text: code page 932 decoding, font creation, widths, drawing under the draw state,
// and golden images of a line with and without an outline.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/platform_internal.h"
#include "platform/test_draw_fixture.h"
#include "platform/text_cp932.h"

namespace {

using drawtest::DrawTest;

// The face the platform uses by default; the cut-off copy below is made from it.
constexpr const char* DefaultFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

TEST(Cp932, DecodesSingleDoubleAndBrokenSequences) {
  struct Case {
    std::vector<unsigned char> bytes;
    char32_t expected;
    std::size_t used;
  };
  const Case cases[] = {
      {{'A'}, U'A', 1},
      {{0x5C}, 0x5C, 1},    // stays a backslash, as the game's paths need
      {{0xB1}, 0xFF71, 1},  // half-width katakana
      {{0xDF}, 0xFF9F, 1},
      {{0x83, 0x45}, 0x30A6, 2},                 // full-width katakana
      {{0x81, 0x5F}, 0xFF3C, 2},                 // full-width backslash
      {{0x87, 0x40}, 0x2460, 2},                 // a code page 932 extension
      {{0xE0, 0x40}, 0x6F3E, 2},                 // second lead range
      {{0x83}, plat::ReplacementChar, 1},        // lead byte cut off by the length
      {{0x83, 0x20}, plat::ReplacementChar, 1},  // lead byte with no trail: the next byte is its own
      {{0x80}, plat::ReplacementChar, 1},
      {{0xA0}, plat::ReplacementChar, 1},
      {{0xFD, 0x40}, plat::ReplacementChar, 1},
      {{0x85, 0x40}, plat::ReplacementChar, 2},  // well-formed pair that names nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.bytes[0]));
    std::size_t used = 99;
    EXPECT_EQ(plat::DecodeCp932(c.bytes.data(), c.bytes.size(), used), c.expected);
    EXPECT_EQ(used, c.used);
  }
  std::size_t used = 99;
  EXPECT_EQ(plat::DecodeCp932(nullptr, 0, used), plat::ReplacementChar);
  EXPECT_EQ(used, 0u);
}

TEST(Cp932, ConvertsGameTextsToUtf8) {
  const std::u8string expected = u8"ｲﾙﾒｰﾀﾞ ウインドウ\\";
  EXPECT_EQ(plat::Cp932ToUtf8("ｲﾙﾒｰﾀﾞ ウインドウ\\"), std::string(expected.begin(), expected.end()));
  EXPECT_EQ(plat::Cp932ToUtf8("a\x83"), "a\xEF\xBF\xBD");
}

// Lines for the terminal and Log.txt: the game's code page 932 becomes UTF-8; a line of the
// system's (a path) that is UTF-8 already stays as it is.
TEST(Cp932, DebugLinesReachTheTerminalInUtf8) {
  auto utf8 = [](std::u8string_view text) { return std::string(text.begin(), text.end()); };
  const std::string folder = utf8(u8"no game data in /home/ユーザー/ゲーム");
  const std::string path = "cannot write /tmp/\xC3\xA9t\xC3\xA9.dat: Not a directory";
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"セーブに失敗しています", utf8(u8"セーブに失敗しています")},
      {"No.%d の ｱｲﾃﾑ", utf8(u8"No.%d の ｱｲﾃﾑ")},
      {folder, folder},
      {path, path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(plat::DebugTextToUtf8(c.in), c.out);
  }
  // Close to UTF-8 but not it (a shorter form's bytes, a surrogate, a cut sequence, a code
  // point past Unicode's end): read as the game's code page.
  for (const char* almost : {"\xC0\x80", "\xE0\x80\xAF", "\xED\xA0\x80", "a\xE3\x81", "\xF4\x90\x80\x80"}) {
    SCOPED_TRACE(almost);
    EXPECT_FALSE(plat::IsUtf8(almost));
    EXPECT_EQ(plat::DebugTextToUtf8(almost), plat::Cp932ToUtf8(almost));
  }
}

TEST_F(DrawTest, FontsThatCannotBeMadeGiveMinusOne) {
  EXPECT_GT(CreateFontToHandle(nullptr, 16, 1, FontAntialiased, 0), 0);
  EXPECT_GT(CreateFontToHandle("", 52, 10, FontAntialiasedEdge, 4), 0);
  EXPECT_EQ(CreateFontToHandle(nullptr, 0, 1, FontAntialiased, 0), -1);
  EXPECT_EQ(CreateFontToHandle(nullptr, -3, 1, FontAntialiased, 0), -1);
  EXPECT_EQ(CreateFontToHandle(nullptr, 16, 1, 7, 0), -1);
  EXPECT_EQ(CreateFontToHandle("/nonexistent/font.ttf", 16, 1, FontAntialiased, 0), -1);

  // Garbage and a cut-off copy of a real font: refused, or at worst harmless to use.
  const std::string dir = ::testing::TempDir();
  std::ifstream real(DefaultFontFile, std::ios::binary);
  std::vector<char> head(4096);
  real.read(head.data(), static_cast<std::streamsize>(head.size()));
  std::vector<char> junk(4096);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 131 + 7);
  for (auto& [name, bytes] : {std::pair{std::string("junk.ttf"), junk}, {std::string("cut.ttf"), head}}) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const int font = CreateFontToHandle(path.c_str(), 20, 1, FontAntialiasedEdge, 2);
    if (font > 0) {
      DrawTextWithFont(0, 0, "ABCウイ", MakeColor(255, 255, 255), font, 0);
      MeasureTextWidth("ABCウイ", 7, font, 0);
    }
    std::remove(path.c_str());
  }
}

TEST_F(DrawTest, WidthsAreTheSumOfAdvancesOverExactlyTheBytesGiven) {
  for (int size : {16, 24, 52}) {
    SCOPED_TRACE(size);
    const int plain = CreateFontToHandle(nullptr, size, 1, FontAntialiased, 0);
    const int bold = CreateFontToHandle(nullptr, size, 10, FontAntialiasedEdge, 3);
    for (int font : {plain, bold}) {
      EXPECT_EQ(MeasureTextWidth("ABC", 3, font, 0), 3 * size / 2);
      EXPECT_EQ(MeasureTextWidth("ウインドウ", 10, font, 0), 5 * size);
      EXPECT_EQ(MeasureTextWidth("ｲﾙﾒｰﾀﾞ", 6, font, 0), 3 * size);
      EXPECT_EQ(MeasureTextWidth("ウインドウ", 4, font, 0), 2 * size);
      EXPECT_EQ(MeasureTextWidth("ABC", 0, font, 0), 0);
    }
  }
  const int font = CreateFontToHandle(nullptr, 16, 1, FontAntialiased, 0);
  // A double-byte character cut by the length, in a buffer with no terminator.
  const std::vector<char> cut = {'A', '\x83', '\x45', '\x83'};
  const int w = MeasureTextWidth(cut.data(), 4, font, 0);
  EXPECT_GE(w, 8 + 16);
  EXPECT_EQ(MeasureTextWidth("ABC", 3, 0, 0), -1);
  EXPECT_EQ(MeasureTextWidth(nullptr, 3, font, 0), 0);
}

// The bounding box of the pixels that differ from the background.
struct Ink {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  int count = 0;
};
Ink FindInk(std::uint32_t background, std::uint32_t only = 0xFFFFFFFF) {
  Ink ink;
  for (int y = 0; y < plat::ScreenHeight; ++y)
    for (int x = 0; x < plat::ScreenWidth; ++x) {
      const std::uint32_t p = plat::Framebuffer()[y * plat::ScreenWidth + x];
      if (p == background || (only != 0xFFFFFFFF && p != only)) continue;
      ink.x1 = std::min(ink.x1, x);
      ink.y1 = std::min(ink.y1, y);
      ink.x2 = std::max(ink.x2, x + 1);
      ink.y2 = std::max(ink.y2, y + 1);
      ++ink.count;
    }
  return ink;
}

TEST_F(DrawTest, TextSitsInItsCellAndOutlinesGoUnderneath) {
  const int plain = CreateFontToHandle(nullptr, 32, 1, FontAntialiased, 0);
  const int edged = CreateFontToHandle(nullptr, 32, 1, FontAntialiasedEdge, 3);
  drawtest::FillScreen(0);
  EXPECT_EQ(DrawTextWithFont(100, 100, "国g", MakeColor(255, 255, 255), plain, MakeColor(255, 0, 0)), 0);
  Ink ink = FindInk(0);
  EXPECT_GT(ink.count, 50);
  EXPECT_GE(ink.x1, 100);
  EXPECT_LE(ink.x2, 100 + 48);
  EXPECT_GE(ink.y1, 100);
  EXPECT_LE(ink.y2, 100 + 32);
  EXPECT_EQ(FindInk(0, 0xFF0000).count, 0);  // a plain font has no outline

  drawtest::FillScreen(0);
  DrawTextWithFont(100, 100, "国g", MakeColor(255, 255, 255), edged, MakeColor(255, 0, 0));
  const Ink edge = FindInk(0, 0xFF0000);
  const Ink body = FindInk(0, 0xFFFFFF);
  EXPECT_GT(edge.count, 50);
  EXPECT_GT(body.count, 50);
  // The outline surrounds the letters by about its size.
  EXPECT_LE(edge.x1, body.x1 - 2);
  EXPECT_GE(edge.x2, body.x2 + 2);
  EXPECT_NEAR(edge.x1, ink.x1 - 3, 1);
}

TEST_F(DrawTest, TextHonoursClipBlendAndTint) {
  const int font = CreateFontToHandle(nullptr, 24, 1, FontAntialiasedEdge, 2);
  drawtest::FillScreen(0);
  SetClipRect(0, 0, 110, 1000);
  DrawTextWithFont(100, 100, "ウインドウ", MakeColor(255, 255, 255), font, MakeColor(0, 0, 255));
  const Ink ink = FindInk(0);
  EXPECT_GT(ink.count, 0);
  EXPECT_LE(ink.x2, 110);
  ResetClipRect();

  drawtest::FillScreen(0);
  SelectBlendMode(1, 0);
  DrawTextWithFont(100, 100, "ABC", MakeColor(255, 255, 255), font, MakeColor(0, 0, 255));
  EXPECT_EQ(FindInk(0).count, 0);

  SelectBlendMode(0, 255);
  SetDrawTint(255, 0, 255);
  DrawTextWithFont(100, 100, "ABC", MakeColor(255, 255, 255), font, MakeColor(0, 0, 255));
  EXPECT_GT(FindInk(0, 0xFF00FF).count, 0);
  EXPECT_EQ(FindInk(0, 0xFFFFFF).count, 0);
  SetDrawTint(255, 255, 255);

  drawtest::FillScreen(0);
  EXPECT_EQ(DrawTextWithFont(0, 0, "ABC", MakeColor(255, 255, 255), 0, 0), -1);
  EXPECT_EQ(DrawTextWithFont(0, 0, nullptr, MakeColor(255, 255, 255), font, 0), -1);
  EXPECT_EQ(DrawTextWithFont(INT_MIN, INT_MAX, "ABC", MakeColor(255, 255, 255), font, 0), 0);
  EXPECT_EQ(DrawTextWithFont(-5000, 10, "ABC\x83", MakeColor(255, 255, 255), font, 0), 0);
  EXPECT_EQ(FindInk(0).count, 0);
  // A released font is gone; its handle stays dead.
  EXPECT_EQ(ReleaseHandle(font), 0);
  EXPECT_EQ(DrawTextWithFont(0, 0, "ABC", MakeColor(255, 255, 255), font, 0), -1);
  EXPECT_EQ(ReleaseHandle(font), -1);
}

// Compares a screen area with a golden PNG; UPDATE_GOLDEN=1 writes it instead.
void ExpectGolden(const char* name, int x, int y, int w, int h) {
  std::vector<std::uint32_t> crop;
  for (int r = y; r < y + h; ++r)
    crop.insert(crop.end(), plat::Framebuffer() + r * plat::ScreenWidth + x,
                plat::Framebuffer() + r * plat::ScreenWidth + x + w);
  const std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/golden/" + name;
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(plat::WritePng(path, crop.data(), w, h));
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden " << path << " (run with UPDATE_GOLDEN=1)";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  int gw = 0, gh = 0;
  std::vector<std::uint32_t> golden;
  ASSERT_TRUE(plat::DecodePng(bytes.data(), bytes.size(), gw, gh, golden));
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  int differing = 0;
  for (std::size_t i = 0; i < crop.size(); ++i) differing += (crop[i] & 0xFFFFFF) != (golden[i] & 0xFFFFFF);
  EXPECT_EQ(differing, 0) << name << " differs; look at it, then UPDATE_GOLDEN=1 if the change is right";
}

TEST_F(DrawTest, TextLinesMatchTheirGoldenImages) {
  const char* line = "ウインドウ Ver1.14 ｲﾙﾒｰﾀﾞ「１２３」";
  const int plain = CreateFontToHandle(nullptr, 24, 3, FontAntialiased, 0);
  const int edged = CreateFontToHandle(nullptr, 24, 3, FontAntialiasedEdge, 2);
  drawtest::FillScreen(0x203048);
  DrawTextWithFont(6, 6, line, MakeColor(255, 255, 255), plain, 0);
  ExpectGolden("text_plain.png", 0, 0, 440, 36);
  drawtest::FillScreen(0x203048);
  DrawTextWithFont(6, 6, line, MakeColor(255, 230, 120), edged, MakeColor(16, 16, 16));
  ExpectGolden("text_outlined.png", 0, 0, 440, 36);
  // Sizes whose baseline falls past the middle of a pixel (20 and 52 of the game's, and
  // an odd one, whose half-width letters are a half pixel wider than size / 2), the
  // thickest weight and outline the game uses.
  const int small = CreateFontToHandle(nullptr, 20, 2, FontAntialiased, 0);
  const int large = CreateFontToHandle(nullptr, 52, 9, FontAntialiasedEdge, 4);
  const int odd = CreateFontToHandle(nullptr, 27, 1, FontAntialiasedEdge, 3);
  drawtest::FillScreen(0x203048);
  DrawTextWithFont(4, 2, "Ag ウ「1」", MakeColor(255, 255, 255), small, 0);
  DrawTextWithFont(4, 26, "Ag ウ", MakeColor(255, 230, 120), large, MakeColor(16, 16, 16));
  DrawTextWithFont(4, 84, "Ag ｲﾙ", MakeColor(120, 230, 255), odd, MakeColor(60, 0, 0));
  ExpectGolden("text_sizes.png", 0, 0, 160, 116);
}

}  // namespace
