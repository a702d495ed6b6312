// A frame drawn in bands on several threads is byte for byte the frame one thread draws:
// every kind of draw, under every draw state, with the screen cleared and read back
// midway, for any number of bands.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/draw_queue.h"
#include "platform/sample_run.h"
#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;

constexpr std::size_t Pixels = std::size_t{plat::ScreenWidth} * plat::ScreenHeight;

struct BandsTest : DrawTest {
  void TearDown() override {
    plat::SetDrawThreadsForTest(0);
    plat::CompareBandsWithOneThreadForTest(false);
    DrawTest::TearDown();
  }
};

using Step = std::function<void()>;

// A frame of random draws of every kind the platform has.
std::vector<Step> RandomFrame(std::mt19937& rng, const std::vector<int>& pictures, int font) {
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution(lo, hi)(rng); };
  std::vector<Step> steps;
  for (int i = 0; i < 300; ++i) {
    const int picture = pictures[rng() % pictures.size()];
    const int x = whole(-100, 1380), y = whole(-100, 820), t = whole(0, 5) != 0;
    switch (whole(0, 13)) {
      case 0: {
        const int mode = whole(0, 3), strength = whole(0, 255);
        steps.push_back([=] { SelectBlendMode(mode, strength); });
        break;
      }
      case 1: {
        const int r = whole(0, 255), g = whole(0, 255), b = whole(0, 255);
        steps.push_back([=] { SetDrawTint(r, g, b); });
        break;
      }
      case 2: {
        const int x1 = whole(-10, 1000), y1 = whole(-10, 600), w = whole(0, 700), h = whole(0, 400);
        steps.push_back(rng() % 2 ? Step([=] { SetClipRect(x1, y1, x1 + w, y1 + h); }) : Step(ResetClipRect));
        break;
      }
      case 3: steps.push_back([=] { DrawImage(x, y, picture, t); }); break;
      case 4: {
        const int sx = whole(-5, 30), sy = whole(-5, 30), w = whole(0, 60), h = whole(0, 60);
        steps.push_back([=] { DrawImagePart(x, y, sx, sy, w, h, picture, t); });
        break;
      }
      case 5:
      case 6:
      case 7: {
        const double scale = rng() % 3 ? real(0.2, 5.0) : 1.0;
        const double angle = rng() % 3 ? real(-7, 7) : std::numbers::pi * whole(0, 4);
        const int mirrored = whole(0, 1);
        steps.push_back([=] { DrawImageRotated(x, y, scale, angle, picture, t, mirrored); });
        break;
      }
      case 8: {
        const int px = whole(-20, 60), py = whole(-20, 60);
        const double sx = real(0.2, 8.0), sy = real(0.2, 8.0), angle = real(-4, 4);
        steps.push_back([=] { DrawImageRotatedPivot(x, y, px, py, sx, sy, angle, picture, t, 0); });
        break;
      }
      case 9: {
        const int w = whole(-5, 900), h = whole(-5, 500), filled = whole(0, 1);
        const unsigned colour = static_cast<unsigned>(rng());
        steps.push_back([=] { DrawRect(x, y, x + w, y + h, colour, filled); });
        break;
      }
      case 10: {
        const int rx = whole(0, 300), ry = whole(0, 300), filled = whole(0, 1);
        const unsigned colour = static_cast<unsigned>(rng());
        steps.push_back([=] { DrawEllipse(x, y, rx, ry, colour, filled); });
        break;
      }
      case 11: {
        char text[32];
        std::snprintf(text, sizeof text, "Band %u (text)", static_cast<unsigned>(rng() % 100000));
        const unsigned colour = static_cast<unsigned>(rng());
        steps.push_back(
            [=, line = std::string(text)] { DrawTextWithFont(x, y, line.c_str(), colour, font, 0x102030); });
        break;
      }
      case 12: {
        // The whole screen: cleared, filled opaque or through a blend.
        const unsigned colour = static_cast<unsigned>(rng());
        const int kind = whole(0, 2);
        steps.push_back([=] {
          if (kind == 0) ClearBackBuffer();
          if (kind > 0) DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, colour, 1);
        });
        break;
      }
      default:
        // Something reads the back buffer midway: what waits is drawn first.
        steps.push_back([] { (void)plat::Framebuffer()[Pixels / 2]; });
        break;
    }
  }
  return steps;
}

std::vector<int> Pictures(std::mt19937& rng) {
  std::vector<int> handles;
  for (int i = 0; i < 12; ++i) {
    const int w = 1 + static_cast<int>(rng() % 64), h = 1 + static_cast<int>(rng() % 64);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    const int rim = static_cast<int>(rng() % 5);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool inRim = x < rim || y < rim || x >= w - rim || y >= h - rim;
        const std::uint32_t a = inRim ? 0 : rng() % 3 == 0 ? rng() & 0xFF : (rng() % 2) * 255;
        px[static_cast<std::size_t>(y) * w + x] = (a << 24) | (rng() & 0xFFFFFFu);
      }
    handles.push_back(plat::AddImage(w, h, std::move(px)));
  }
  return handles;
}

TEST_F(BandsTest, RandomFramesDrawnInBandsMatchOneThread) {
  std::mt19937 rng(2601);
  const std::vector<int> pictures = Pictures(rng);
  const int font = CreateFontToHandle(nullptr, 18, 1, FontAntialiasedEdge, 2);
  ASSERT_GT(font, 0);
  std::vector<std::uint32_t> background(Pixels), oneThread;
  for (std::uint32_t& p : background) p = rng() & 0xFFFFFFu;
  for (int frame = 0; frame < 12; ++frame) {
    const std::vector<Step> steps = RandomFrame(rng, pictures, font);
    for (int threads : {1, 2, 3, 8, 16}) {
      plat::SetDrawThreadsForTest(threads);
      plat::CurrentDrawState() = plat::DrawState{};
      std::memcpy(plat::Framebuffer(), background.data(), Pixels * sizeof(std::uint32_t));
      for (const Step& step : steps) step();
      const std::uint32_t* drawn = plat::Framebuffer();
      if (threads == 1) {
        oneThread.assign(drawn, drawn + Pixels);
        continue;
      }
      EXPECT_EQ(std::memcmp(drawn, oneThread.data(), Pixels * sizeof(std::uint32_t)), 0)
          << "frame " << frame << ", " << threads << " threads";
    }
  }
}

// Presenting a frame draws it: nothing of it waits into the next.
TEST_F(BandsTest, PresentingAFrameDrawsWhatWaits) {
  plat::SetDrawThreadsForTest(4);
  plat::CompareBandsWithOneThreadForTest(true);
  DrawRect(10, 10, 700, 600, 0x00FF00, 1);
  EXPECT_TRUE(plat::DrawsWaiting());
  PresentFrame();
  EXPECT_FALSE(plat::DrawsWaiting());
  EXPECT_EQ(plat::BandComparisonForTest().frames, 1);
  EXPECT_EQ(plat::BandComparisonForTest().differing, 0);
  EXPECT_EQ(drawtest::PixelAt(650, 590).g, 255);
}

// The band threads draw while the game goes on making draws: some come after the
// threads have fallen asleep, a few at a time or in long runs, and a frame may hold more
// draws than one stream keeps. Every frame is still the one a single thread draws.
TEST_F(BandsTest, DrawsMadeWhileTheBandThreadsWaitOrSleepAreAllDrawn) {
  plat::SetDrawThreadsForTest(5);
  plat::CompareBandsWithOneThreadForTest(true);
  auto dots = [](int count, int seed) {
    for (int i = 0; i < count; ++i) {
      const int x = (i * 37 + seed) % plat::ScreenWidth, y = (i * 11 + seed * 3) % plat::ScreenHeight;
      DrawRect(x, y, x + 3, y + 2, static_cast<unsigned>(i * 2654435761u + seed), 1);
    }
  };
  SelectBlendMode(3, 200);  // each dot depends on what is under it
  const int runs[] = {1, 3, 7, 8, 9, 31, 33, 200, 2};
  for (int pause : {0, 1, 5}) {
    int seed = pause;
    for (int count : runs) {
      dots(count, ++seed);
      usleep(static_cast<useconds_t>(pause) * 1000);  // the threads fall asleep
    }
    PresentFrame();
  }
  // A whole-screen opaque fill midway follows what came before it in turn.
  dots(50, 7);
  DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, 0x123456, 1);
  dots(50, 8);
  PresentFrame();
  // More draws than one stream keeps: it is drawn and a new one started midway.
  dots(1100000, 9);
  PresentFrame();
  EXPECT_EQ(plat::BandComparisonForTest().frames, 6);
  EXPECT_EQ(plat::BandComparisonForTest().differing, 0);
  EXPECT_FALSE(plat::DrawsWaiting());
}

// A line of text keeps its composed pixels until every band has drawn it, however the
// stream it went into ends: lines drawn across the end of a full stream, then past a
// whole-screen fill and a read of the back buffer, give the frame one thread draws.
TEST_F(BandsTest, TextDrawnAcrossTheEndOfAFullStreamMatchesOneThread) {
  const int font = CreateFontToHandle(nullptr, 18, 1, FontAntialiasedEdge, 2);
  ASSERT_GT(font, 0);
  auto lines = [font](int from, int to) {
    for (int i = from; i < to; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "Line %d of a page drawn past the end", i);
      DrawTextWithFont(i * 37 % 700, i * 23 % 690, text, 0x40C0F0u ^ static_cast<unsigned>(i * 0x10305), font,
                       static_cast<unsigned>(i * 0x20406));
    }
  };
  std::vector<std::uint32_t> oneThread;
  for (int threads : {1, 4}) {
    plat::SetDrawThreadsForTest(threads);
    plat::CurrentDrawState() = plat::DrawState{};
    ClearBackBuffer();
    // The clear opens the stream, so it is full at the fortieth line.
    const int dots = static_cast<int>(plat::DrawStreamCapacity) - 40;
    for (int i = 0; i < dots; ++i) {
      const int x = i * 7 % plat::ScreenWidth, y = i / 97 % plat::ScreenHeight;
      DrawRect(x, y, x + 1, y + 1, static_cast<unsigned>(i) * 2654435761u, 1);
    }
    SelectBlendMode(1, 200);
    lines(0, 80);
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, 0x203040, 1);
    lines(80, 100);
    (void)plat::Framebuffer()[0];
    lines(100, 120);
    const std::uint32_t* drawn = plat::Framebuffer();
    if (threads == 1) {
      oneThread.assign(drawn, drawn + Pixels);
      continue;
    }
    EXPECT_EQ(std::memcmp(drawn, oneThread.data(), Pixels * sizeof(std::uint32_t)), 0)
        << threads << " threads";
  }
}

// In play a light frame is drawn by the game's thread alone: a frame wakes the band
// threads once it has about a screen's worth to draw, or from its first draw when the
// frame before it had.
TEST_F(BandsTest, OnlyFramesWithEnoughToDrawWakeTheBandThreads) {
  plat::SetDrawThreadsForTest(4, false);
  plat::CompareBandsWithOneThreadForTest(true);
  auto small = [] {
    for (int i = 0; i < 100; ++i) DrawRect(i * 12, 100, i * 12 + 10, 110, 0x00FF00, 1);
  };
  // Two frames with nothing drawn: whatever was drawn before the test, the frame before
  // its first is a light one.
  PresentFrame();
  PresentFrame();
  for (int heavy = 0; heavy < 2; ++heavy) {
    small();
    EXPECT_FALSE(plat::DrawsWaiting()) << heavy;
    DrawRect(0, 0, 1000, 700, 0x0000FF, 1);
    DrawRect(0, 0, 1280, 300, 0xFF0000, 1);  // crosses a screen's worth
    DrawRect(5, 5, 20, 20, 0xFFFFFF, 1);
    EXPECT_TRUE(plat::DrawsWaiting()) << heavy;
    PresentFrame();
    small();  // after a heavy frame, in bands from the first draw
    EXPECT_TRUE(plat::DrawsWaiting()) << heavy;
    PresentFrame();
  }
  EXPECT_EQ(plat::BandComparisonForTest().frames, 4);
  EXPECT_EQ(plat::BandComparisonForTest().differing, 0);
}

// The turned pictures' rounding is the library's, at every tie and near one.
TEST(RoundHalfAway, MatchesTheLibrary) {
  const double near = std::nextafter(0.5, 0.0);
  for (double v : {0.0,
                   -0.0,
                   0.5,
                   -0.5,
                   1.5,
                   -1.5,
                   2.5,
                   -2.5,
                   near,
                   -near,
                   1.0 - near,
                   4294967295.5,
                   -4294967295.5,
                   4503599627370495.5,
                   -4503599627370495.5,
                   4503599627370497.0,
                   9.2e18,
                   -9.2e18,
                   1e-300,
                   123456.49999999999,
                   std::nextafter(2.5, 3.0),
                   std::nextafter(-2.5, -3.0)})
    EXPECT_EQ(plat::RoundHalfAway(v), std::llround(v)) << v;
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) {
    const double v = std::ldexp(std::uniform_real_distribution(-1.0, 1.0)(rng), static_cast<int>(rng() % 62));
    ASSERT_EQ(plat::RoundHalfAway(v), std::llround(v)) << v;
  }
}

}  // namespace
