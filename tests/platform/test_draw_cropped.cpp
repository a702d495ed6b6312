// Pictures keep only the box inside their transparent border: every draw the game makes
// must come out byte for byte as it does from the whole picture.
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/pixel_arena.h"
#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;

constexpr int Width = 40, Height = 29;

struct Border {
  int left, right, top, bottom;
};
// 24 wide inside: kept exactly. 25 wide: kept 32 wide, reaching into the left border.
constexpr Border Framed{5, 11, 3, 6};
constexpr Border FramedOffCentre{14, 1, 2, 9};

// A figure in a clear border of uneven widths, with clear holes, soft edges and opaque
// parts inside, in colours that differ per pixel, so a one-pixel shift shows.
std::vector<std::uint32_t> FramedFigure(Border b = Framed) {
  std::vector<std::uint32_t> px(Width * Height, 0);
  for (int y = b.top; y < Height - b.bottom; ++y)
    for (int x = b.left; x < Width - b.right; ++x) {
      const bool edge = y == b.top || x == b.left || y == Height - b.bottom - 1 || x == Width - b.right - 1;
      std::uint32_t alpha = (x * 7 + y * 13) % 5 == 0 ? 0 : (x + y) % 3 == 0 ? 128 : 255;
      if (edge) alpha = (x + y) % 2 ? 255 : 40;  // the box's own rim is never all clear
      px[y * Width + x] = (alpha << 24) | (static_cast<std::uint32_t>(x * 6) << 16) |
                          (static_cast<std::uint32_t>(y * 8) << 8) | static_cast<std::uint32_t>(255 - x * 3);
    }
  return px;
}

constexpr std::size_t ScreenPixels = std::size_t{plat::ScreenWidth} * plat::ScreenHeight;

// A background with a different colour in every pixel near the figure.
void PaintBackground() {
  static const std::vector<std::uint32_t> background = [] {
    std::vector<std::uint32_t> px(ScreenPixels);
    for (int y = 0; y < plat::ScreenHeight; ++y)
      for (int x = 0; x < plat::ScreenWidth; ++x)
        px[static_cast<std::size_t>(y) * plat::ScreenWidth + x] =
            (static_cast<std::uint32_t>(x * 3 & 0xFF) << 16) |
            (static_cast<std::uint32_t>(y * 5 & 0xFF) << 8) | 0x40u;
    return px;
  }();
  std::memcpy(plat::Framebuffer(), background.data(), ScreenPixels * sizeof(std::uint32_t));
}

// Into a screen kept from one case to the next: a fresh one each time costs far more,
// in first touches of its pages, than all the drawing.
void ScreenAfter(const std::function<void()>& draw, std::vector<std::uint32_t>& into) {
  PaintBackground();
  draw();
  const std::uint32_t* fb = plat::Framebuffer();
  into.assign(fb, fb + ScreenPixels);
}

std::vector<std::uint32_t> ScreenAfter(const std::function<void()>& draw) {
  std::vector<std::uint32_t> screen;
  ScreenAfter(draw, screen);
  return screen;
}

struct DrawCase {
  const char* name;
  std::function<void(int image, int transparent)> draw;
};

// Every way the game draws a picture, on and off the screen's edges.
std::vector<DrawCase> DrawCases() {
  constexpr double pi = std::numbers::pi;
  return {
      {"plain", [](int h, int t) { DrawImage(100, 80, h, t); }},
      {"plain off the top left", [](int h, int t) { DrawImage(-9, -4, h, t); }},
      {"plain off the bottom right", [](int h, int t) { DrawImage(1280 - 20, 720 - 11, h, t); }},
      {"part across the border", [](int h, int t) { DrawImagePart(50, 60, 2, 1, 20, 15, h, t); }},
      {"part inside the box", [](int h, int t) { DrawImagePart(50, 60, 8, 6, 10, 9, h, t); }},
      {"part wholly in the border", [](int h, int t) { DrawImagePart(50, 60, 0, 0, 5, 29, h, t); }},
      {"part in the bottom border", [](int h, int t) { DrawImagePart(50, 60, 3, 24, 30, 5, h, t); }},
      {"part past the picture", [](int h, int t) { DrawImagePart(50, 60, -4, -3, 60, 50, h, t); }},
      {"centred, unturned", [](int h, int t) { DrawImageRotated(300, 200, 1.0, 0.0, h, t, 0); }},
      {"mirrored", [](int h, int t) { DrawImageRotated(300, 200, 1.0, 0.0, h, t, 1); }},
      {"mirrored off the left edge", [](int h, int t) { DrawImageRotated(4, 200, 1.0, 0.0, h, t, 1); }},
      {"whole turn", [](int h, int t) { DrawImageRotated(300, 200, 1.0, 2 * pi, h, t, 0); }},
      {"scaled up", [](int h, int t) { DrawImageRotated(300, 200, 2.5, 0.0, h, t, 0); }},
      {"scaled down", [](int h, int t) { DrawImageRotated(300, 200, 0.6, 0.0, h, t, 0); }},
      {"scaled and mirrored", [](int h, int t) { DrawImageRotated(300, 200, 1.7, 0.0, h, t, 1); }},
      {"turned", [](int h, int t) { DrawImageRotated(300, 200, 1.0, 0.7, h, t, 0); }},
      {"turned, scaled, mirrored", [](int h, int t) { DrawImageRotated(300, 200, 1.9, -2.2, h, t, 1); }},
      {"half turn off the edge", [](int h, int t) { DrawImageRotated(2, 3, 3.0, pi, h, t, 0); }},
      {"pivot, stretched",
       [](int h, int t) { DrawImageRotatedPivot(400, 300, 3, 25, 2.0, 0.5, 0.3, h, t, 0); }},
      {"pivot outside, mirrored",
       [](int h, int t) { DrawImageRotatedPivot(400, 300, -10, 40, 1.0, 1.0, 0.0, h, t, 1); }},
      {"pivot, stretched flat",
       [](int h, int t) { DrawImageRotatedPivot(400, 300, 18, 14, 4.0, 1.0, 0.0, h, t, 0); }},
  };
}

struct StateCase {
  const char* name;
  int mode, strength, r, g, b;
  bool clipped;
};

constexpr StateCase States[] = {
    {"plain", 0, 255, 255, 255, 255, false},         {"tinted", 0, 255, 200, 90, 30, false},
    {"half strength", 1, 128, 255, 255, 255, false}, {"additive", 2, 200, 255, 180, 255, false},
    {"subtractive", 3, 160, 255, 255, 100, false},   {"clipped", 0, 255, 255, 255, 255, true},
};

void ApplyState(const StateCase& s) {
  SelectBlendMode(s.mode, s.strength);
  SetDrawTint(s.r, s.g, s.b);
  if (s.clipped)
    SetClipRect(60, 70, 320, 215);
  else
    ResetClipRect();
}

TEST_F(DrawTest, CroppedPictureDrawsExactlyAsTheWholeOne) {
  struct Framing {
    Border border;
    int boxX, boxWidth;
  };
  for (const Framing& f : {Framing{Framed, 5, 24}, Framing{FramedOffCentre, 8, 32}}) {
    const int cropped = plat::AddImage(Width, Height, FramedFigure(f.border));
    const int whole = plat::AddImage(Width, Height, FramedFigure(f.border), true);
    ASSERT_GT(cropped, 0);
    ASSERT_GT(whole, 0);
    const plat::ImageRecord* rec = plat::FindImage(cropped);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->boxX, f.boxX);
    EXPECT_EQ(rec->boxWidth, f.boxWidth);
    EXPECT_EQ(rec->boxY, f.border.top);
    EXPECT_EQ(rec->boxHeight, Height - f.border.top - f.border.bottom);
    EXPECT_FALSE(plat::FindImage(whole)->Cropped());

    std::vector<std::uint32_t> fromWhole, fromCropped;
    for (const DrawCase& d : DrawCases())
      for (const StateCase& s : States)
        for (int transparent : {1, 0}) {
          ApplyState(s);
          ScreenAfter([&] { d.draw(whole, transparent); }, fromWhole);
          ScreenAfter([&] { d.draw(cropped, transparent); }, fromCropped);
          EXPECT_TRUE(fromWhole == fromCropped)
              << d.name << ", " << s.name << ", transparent " << transparent << ", box at " << f.boxX;
        }
  }
}

TEST_F(DrawTest, ClearPictureKeepsItsSizeAndDrawsOnlyWithoutTransparency) {
  const int clear = plat::AddImage(9, 7, std::vector<std::uint32_t>(63, 0x00FF00FFu));
  const int whole = plat::AddImage(9, 7, std::vector<std::uint32_t>(63, 0x00FF00FFu), true);
  ASSERT_GT(clear, 0);
  EXPECT_EQ(plat::FindImage(clear)->boxWidth * plat::FindImage(clear)->boxHeight, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageDimensions(clear, &w, &h), 0);
  EXPECT_EQ(w, 9);
  EXPECT_EQ(h, 7);
  const auto untouched = ScreenAfter([] {});
  for (const DrawCase& d : DrawCases()) {
    ResetClipRect();
    SelectBlendMode(0, 255);
    SetDrawTint(255, 255, 255);
    EXPECT_TRUE(ScreenAfter([&] { d.draw(clear, 1); }) == untouched) << d.name;
    EXPECT_TRUE(ScreenAfter([&] { d.draw(clear, 0); }) == ScreenAfter([&] { d.draw(whole, 0); })) << d.name;
  }
}

// Loaded from a file, a picture keeps its size for every query while only its box is
// stored; an opaque picture is kept whole.
TEST_F(DrawTest, LoadedPicturesKeepTheirSizeAndOnlyTheirBox) {
  const int figure = drawtest::LoadArgb(Width, Height, FramedFigure());
  const int opaque = drawtest::LoadArgb(3, 2, std::vector<std::uint32_t>(6, 0xFF102030u));
  ASSERT_GT(figure, 0);
  ASSERT_GT(opaque, 0);
  int w = 0, h = 0;
  GetImageDimensions(figure, &w, &h);
  EXPECT_EQ(w, Width);
  EXPECT_EQ(h, Height);
  const plat::ImageRecord* rec = plat::FindImage(figure);
  EXPECT_EQ(rec->boxWidth, 24);
  EXPECT_EQ(rec->boxHeight, Height - 9);
  EXPECT_FALSE(rec->opaque);
  EXPECT_FALSE(plat::FindImage(opaque)->Cropped());
  EXPECT_TRUE(plat::FindImage(opaque)->opaque);

  const int whole = plat::AddImage(Width, Height, FramedFigure(), true);
  for (const DrawCase& d : DrawCases())
    EXPECT_TRUE(ScreenAfter([&] { d.draw(figure, 1); }) == ScreenAfter([&] { d.draw(whole, 1); })) << d.name;
}

// A series stops at its first missing picture, and the pictures of a batch get the
// handles one load after another would give, even where one in the middle is broken.
TEST_F(DrawTest, BatchLoadsGiveTheHandlesOfOneLoadAfterAnother) {
  const std::vector<std::uint8_t> good = drawtest::EncodeArgb(Width, Height, FramedFigure());
  drawtest::ServedPngs()["a.png"] = good;
  drawtest::ServedPngs()["b.png"] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  drawtest::ServedPngs()["c.png"] = good;
  const std::vector<std::string> paths{"a.png", "b.png", "c.png", "missing.png", "a.png"};

  std::vector<int> all;
  LoadImageFiles(paths, all);
  plat::ResetImages();
  std::vector<int> oneByOne;
  for (const std::string& p : paths) oneByOne.push_back(LoadImageFile(p.c_str(), 0));
  EXPECT_EQ(all, oneByOne);
  EXPECT_EQ(all[1], -1);
  EXPECT_EQ(all[3], -1);

  plat::ResetImages();
  std::vector<int> series;
  LoadImageFiles(paths, series, true);
  ASSERT_EQ(series.size(), paths.size());
  EXPECT_EQ(series[0], oneByOne[0]);
  for (std::size_t i = 1; i < series.size(); ++i) EXPECT_EQ(series[i], -1) << i;
  // What the series left unkept takes no handle: the next load gets the next one.
  EXPECT_EQ(LoadImageFile("c.png", 0), oneByOne[2]);
}

}  // namespace
