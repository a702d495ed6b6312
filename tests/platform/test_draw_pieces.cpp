// A turned or scaled picture drawn in pieces (the screen cut into bands, or any clip
// rectangle) must come out byte for byte as drawn whole and then cut: the frame is drawn
// in bands on several threads, and a picture clipped at the screen's edge must not
// shift by a pixel either.
#include <algorithm>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "platform/blend_span.h"
#include "platform/test_draw_fixture.h"

namespace {

using drawtest::DrawTest;

constexpr int Pixels = plat::ScreenWidth * plat::ScreenHeight;

struct Clip {
  int x1, y1, x2, y2;
};

// One draw of a picture with everything that decides its pixels.
struct Placement {
  int image;
  int x, y, pivotX, pivotY;
  double scaleX, scaleY, angle;
  bool pivoted, transparent, mirrored;
  int mode, strength, r, g, b;
};

// Pictures of random sizes and content: clear rims (kept cropped), holes, soft and
// opaque parts, and now and then one opaque throughout.
std::vector<int> RandomPictures(std::mt19937& rng, int count) {
  std::vector<int> handles;
  for (int i = 0; i < count; ++i) {
    const int w = std::uniform_int_distribution(1, 70)(rng), h = std::uniform_int_distribution(1, 70)(rng);
    const bool opaque = rng() % 5 == 0;
    const int rim = static_cast<int>(rng() % 6);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool inRim = x < rim || y < rim || x >= w - rim || y >= h - rim;
        std::uint32_t alpha = rng() % 3 == 0 ? rng() & 0xFF : (rng() % 2 ? 255 : 0);
        if (opaque) alpha = 255;
        if (inRim && !opaque) alpha = 0;
        px[static_cast<std::size_t>(y) * w + x] = (alpha << 24) | (rng() & 0xFFFFFFu);
      }
    handles.push_back(plat::AddImage(w, h, std::move(px)));
  }
  return handles;
}

Placement RandomPlacement(std::mt19937& rng, const std::vector<int>& pictures) {
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution(lo, hi)(rng); };
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
  Placement p{};
  p.image = pictures[rng() % pictures.size()];
  // Many near the screen's edges, where clipping happens without any clip rectangle.
  p.x = rng() % 3 == 0 ? whole(-60, 60) + (rng() % 2 ? plat::ScreenWidth : 0) : whole(-80, 1360);
  p.y = rng() % 3 == 0 ? whole(-60, 60) + (rng() % 2 ? plat::ScreenHeight : 0) : whole(-80, 800);
  p.pivoted = rng() % 2;
  p.pivotX = whole(-20, 80);
  p.pivotY = whole(-20, 80);
  // Half the scales and angles as the game makes them: steps added up in single
  // precision, and whole degrees; they land on a pixel's edge far more often than
  // random numbers do.
  float stepped = 1.0f;
  for (int k = whole(-25, 60); k != 0; k += k > 0 ? -1 : 1) stepped += k > 0 ? 0.05f : -0.03f;
  const double scale = rng() % 4 == 0 ? 1.0 : rng() % 2 ? double(stepped) : uniform(0.15, 6.0);
  p.scaleX = scale;
  p.scaleY = p.pivoted && rng() % 2 ? uniform(0.15, 6.0) : scale;
  switch (rng() % 5) {
    case 0: p.angle = 0; break;
    case 1: p.angle = std::numbers::pi * whole(-4, 4) / 2; break;
    case 2: p.angle = 2 * std::numbers::pi - whole(0, 359) * std::numbers::pi / 180; break;
    default: p.angle = uniform(-7.0, 7.0);
  }
  p.transparent = rng() % 6 != 0;
  p.mirrored = rng() % 3 == 0;
  p.mode = whole(0, 3);
  p.strength = whole(1, 255);
  p.r = rng() % 2 ? 255 : whole(0, 255);
  p.g = whole(0, 255);
  p.b = 255;
  return p;
}

void Draw(const Placement& p, const Clip& clip) {
  SelectBlendMode(p.mode, p.strength);
  SetDrawTint(p.r, p.g, p.b);
  SetClipRect(clip.x1, clip.y1, clip.x2, clip.y2);
  if (p.pivoted)
    DrawImageRotatedPivot(p.x, p.y, p.pivotX, p.pivotY, p.scaleX, p.scaleY, p.angle, p.image, p.transparent,
                          p.mirrored);
  else
    DrawImageRotated(p.x, p.y, p.scaleX, p.angle, p.image, p.transparent, p.mirrored);
}

Clip Intersect(const Clip& a, const Clip& b) {
  return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

// Cuts [0, total) into pieces of random lengths, at least one pixel each.
std::vector<std::pair<int, int>> RandomCuts(std::mt19937& rng, int total) {
  std::vector<std::pair<int, int>> cuts;
  for (int at = 0; at < total;) {
    const int length = std::min(total - at, 1 + static_cast<int>(rng() % (rng() % 2 ? 9 : 240)));
    cuts.push_back({at, at + length});
    at += length;
  }
  return cuts;
}

struct PiecesTest : DrawTest {
  std::vector<std::uint32_t> background = std::vector<std::uint32_t>(Pixels);
  void SetUp() override {
    DrawTest::SetUp();
    std::mt19937 rng(5);
    for (std::uint32_t& p : background) p = rng() & 0xFFFFFFu;
  }
  // The screen after drawing `frame` piece by piece. Read in place: a fresh copy of the
  // screen for every draw would cost more than all the drawing.
  const std::uint32_t* Screen(const std::vector<Placement>& frame, const std::vector<Clip>& pieces,
                              const Clip& clip) {
    std::memcpy(plat::Framebuffer(), background.data(), Pixels * sizeof(std::uint32_t));
    for (const Clip& piece : pieces)
      for (const Placement& p : frame) Draw(p, Intersect(piece, clip));
    return plat::Framebuffer();
  }
  bool SameAs(const std::vector<std::uint32_t>& kept, const std::uint32_t* screen) {
    return std::memcmp(kept.data(), screen, Pixels * sizeof(std::uint32_t)) == 0;
  }
};

TEST_F(PiecesTest, TransformedPicturesDrawnInPiecesMatchTheWholeDraw) {
  std::mt19937 rng(26);
  const std::vector<int> pictures = RandomPictures(rng, 24);
  const Clip screen{0, 0, plat::ScreenWidth, plat::ScreenHeight};
  std::vector<std::uint32_t> whole;
  for (int round = 0; round < 120; ++round) {
    std::vector<Placement> frame;
    for (int i = 0; i < 30; ++i) frame.push_back(RandomPlacement(rng, pictures));
    // The game's own clip rectangle, when there is one, is cut further by the pieces.
    Clip clip = screen;
    if (round % 4 == 3) {
      const int x1 = static_cast<int>(rng() % 900), y1 = static_cast<int>(rng() % 500);
      clip = {x1, y1, x1 + 1 + static_cast<int>(rng() % 400), y1 + 1 + static_cast<int>(rng() % 300)};
    }
    const std::uint32_t* drawn = Screen(frame, {screen}, clip);
    whole.assign(drawn, drawn + Pixels);
    std::vector<Clip> bands, strips;
    for (auto [y1, y2] : RandomCuts(rng, plat::ScreenHeight)) bands.push_back({0, y1, plat::ScreenWidth, y2});
    for (auto [x1, x2] : RandomCuts(rng, plat::ScreenWidth))
      strips.push_back({x1, 0, x2, plat::ScreenHeight});
    EXPECT_TRUE(SameAs(whole, Screen(frame, bands, clip))) << "bands, round " << round;
    EXPECT_TRUE(SameAs(whole, Screen(frame, strips, clip))) << "strips, round " << round;
  }
}

// The one-pass loop that samples and blends a turned picture's rows draws the very
// frames that sampling each row into a buffer and blending it did.
TEST_F(PiecesTest, TurnedPicturesDrawInOnePassAsSampledRowByRow) {
  std::mt19937 rng(2026);
  const std::vector<int> pictures = RandomPictures(rng, 24);
  const Clip screen{0, 0, plat::ScreenWidth, plat::ScreenHeight};
  std::vector<std::uint32_t> rowByRow;
  for (int round = 0; round < 60; ++round) {
    std::vector<Placement> frame;
    for (int i = 0; i < 40; ++i) frame.push_back(RandomPlacement(rng, pictures));
    plat::AllowOnePassSampling(false);
    const std::uint32_t* drawn = Screen(frame, {screen}, screen);
    rowByRow.assign(drawn, drawn + Pixels);
    plat::AllowOnePassSampling(true);
    EXPECT_TRUE(SameAs(rowByRow, Screen(frame, {screen}, screen))) << "round " << round;
  }
}

// A picture hanging over the screen's top or left edge reads the image pixels it
// would read were the screen larger: the screen's edge is only a clip. Drawn without
// its transparency, every pixel it covers shows the image alone.
TEST_F(PiecesTest, PictureOverTheScreensEdgeKeepsItsSampling) {
  std::mt19937 rng(3);
  const std::vector<int> pictures = RandomPictures(rng, 2);
  const Clip screen{0, 0, plat::ScreenWidth, plat::ScreenHeight};
  // The same picture twice on one screen: inside it, and moved by whole pixels over the
  // top-left corner. No picture reaches further than Reach from its centre.
  constexpr int InsideX = 500, InsideY = 360, OverX = 5, OverY = 3, Reach = 180;
  std::vector<double> scales;
  for (float scale = 0.4f; scale < 3.5f; scale += 0.15f) scales.push_back(scale);
  for (int picture : pictures)
    for (int degrees : {0, 30, 135, 200})
      for (double scale : scales) {
        const double angle = 2 * std::numbers::pi - degrees * std::numbers::pi / 180;
        const Placement inside{picture, InsideX, InsideY, 0, 0,   scale, scale, angle,
                               false,   false,   false,   0, 255, 255,   255,   255};
        Placement over = inside;
        over.x = OverX;
        over.y = OverY;
        const std::uint32_t* shot = Screen({inside, over}, {screen}, screen);
        int differing = 0, drawn = 0;
        for (int y = 0; y < OverY + Reach; ++y)
          for (int x = 0; x < OverX + Reach; ++x) {
            const std::size_t near = static_cast<std::size_t>(y) * plat::ScreenWidth + x;
            const std::size_t far =
                near + static_cast<std::size_t>(InsideY - OverY) * plat::ScreenWidth + (InsideX - OverX);
            const bool inside = shot[far] != background[far], over = shot[near] != background[near];
            drawn += over;
            differing += inside != over || (inside && shot[far] != shot[near]);
          }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(differing, 0) << "picture " << picture << ", " << degrees << " degrees, scale " << scale;
      }
}

}  // namespace
