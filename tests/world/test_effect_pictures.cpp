// What one effect of each family looks like a few frames in, against golden images, so a
// change in drawing (blend, tint, scale, turn, layer) is seen. The pictures are made
// here, not taken from the demo data, so the art can change without touching these.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform_internal.h"
#include "world/effect_fixture.h"
#include "world/effect_numbers.h"

namespace effecttest {
namespace {

constexpr int CropSize = 320;

struct PictureTest : EffectFixture {
  void SetUp() override {
    EffectFixture::SetUp();
    // Each set a lopsided blob of its own colour, so turns and mirrors show.
    for (int set = 1; set < AnimNumbers; ++set) {
      const int side = 32;
      std::vector<std::uint32_t> px(side * side, 0);
      const std::uint32_t r = 80 + (set * 53) % 176, g = 80 + (set * 97) % 176, b = 80 + (set * 29) % 176;
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          const double d = std::hypot(x - 12.0, y - 16.0) / 16.0;
          if (d >= 1.0 && !(y >= 14 && y < 18 && x >= 12)) continue;
          const std::uint32_t a = d < 1.0 ? static_cast<std::uint32_t>(255 * (1.0 - d * d)) : 255;
          px[y * side + x] = a << 24 | r << 16 | g << 8 | b;
        }
      }
      DefineImageSet(set, 2, 3, 1, plat::AddImage(side, side, std::move(px)));
    }
  }

  static void Clear() { DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, MakeColor(30, 30, 40), 1); }

  // Runs the effect to each frame asked for and compares the area around the target.
  void ExpectFrames(const char* family, int number, int mode, int param2, std::initializer_list<int> frames) {
    Spawn(number, mode, param2);
    int frame = 0;
    for (const int wanted : frames) {
      while (frame < wanted) {
        Clear();
        Step();
        ++frame;
      }
      ExpectGolden(std::string("effect_") + family + "_" + std::to_string(wanted) + ".png");
    }
  }

  static void ExpectGolden(const std::string& name) {
    const int x0 = static_cast<int>(TargetX) - CropSize / 2;
    const int y0 = static_cast<int>(TargetY) - CropSize / 2;
    std::vector<std::uint32_t> crop;
    for (int y = y0; y < y0 + CropSize; ++y) {
      crop.insert(crop.end(), plat::Framebuffer() + y * plat::ScreenWidth + x0,
                  plat::Framebuffer() + y * plat::ScreenWidth + x0 + CropSize);
    }
    const std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/golden/" + name;
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
      ASSERT_TRUE(plat::WritePng(path, crop.data(), CropSize, CropSize));
      return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden " << path << " (run with UPDATE_GOLDEN=1)";
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int gw = 0, gh = 0;
    std::vector<std::uint32_t> golden;
    ASSERT_TRUE(plat::DecodePng(bytes.data(), bytes.size(), gw, gh, golden));
    ASSERT_EQ(gw, CropSize);
    ASSERT_EQ(gh, CropSize);
    int differing = 0;
    for (std::size_t i = 0; i < crop.size(); ++i) differing += (crop[i] & 0xFFFFFF) != (golden[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << name << " differs; look at it, then UPDATE_GOLDEN=1 if the change is right";
  }
};

TEST_F(PictureTest, ARayBurstInBlue) { ExpectFrames("spell", EffectRayBurst, 0, 2, {3, 12}); }

TEST_F(PictureTest, ASmokeOfBigPuffs) { ExpectFrames("particles", EffectSmoke, 0, 1, {3, 12}); }

TEST_F(PictureTest, APowerUpAura) { ExpectFrames("marks", EffectPowerUpAura, 0, 0, {10, 40}); }

}  // namespace
}  // namespace effecttest
