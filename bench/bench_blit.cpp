// Cost of drawing: an empty frame, 64 x 64 alpha sprites (beside pixman's OVER of the
// very same sprites, when pixman is at hand, as a yardstick), turned sprites, text, and a
// frame full of text drawn in bands and by one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#if defined(VELMORA_HAVE_PIXMAN)
#include <pixman.h>
#endif

#include <sys/resource.h>

#include "core/game_reset.h"
#include "platform/blend_span.h"
#include "platform/draw_queue.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

namespace {

constexpr int SpriteSide = 64;
constexpr int SpritesPerRun = 256;

// Straight-alpha sprites like the game's. Kind 0: a disc with a soft rim and a
// translucent ring in a transparent square (most pixels fully opaque or fully clear);
// kind 1: a glow, translucent throughout.
std::vector<std::uint32_t> MakeSprite(int kind) {
  std::vector<std::uint32_t> px(SpriteSide * SpriteSide);
  for (int y = 0; y < SpriteSide; ++y)
    for (int x = 0; x < SpriteSide; ++x) {
      const double d = std::hypot(x - 31.5, y - 31.5);
      double a = kind == 1 ? std::max(0.0, 1.0 - d / 46.0) * 0.9 + 0.05 : std::clamp(30.0 - d, 0.0, 1.0);
      if (kind == 0 && d < 20 && d > 16) a = 0.5;
      const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255));
      px[y * SpriteSide + x] = (alpha << 24) | (static_cast<std::uint32_t>(x * 4) << 16) |
                               (static_cast<std::uint32_t>(y * 4) << 8) | 0x80u;
    }
  return px;
}

// Spread over the screen, on and off the four-pixel grid; the same for every run.
std::vector<std::pair<int, int>> Positions() {
  std::vector<std::pair<int, int>> pos;
  std::uint32_t r = 12345;
  for (int i = 0; i < SpritesPerRun; ++i) {
    r = r * 1103515245u + 12345u;
    const int x = static_cast<int>((r >> 8) % (plat::ScreenWidth - SpriteSide));
    r = r * 1103515245u + 12345u;
    const int y = static_cast<int>((r >> 8) % (plat::ScreenHeight - SpriteSide));
    pos.emplace_back(x, y);
  }
  return pos;
}

void FreshPlatform() {
  ResetGameState();
  plat::Options().headless = true;
  std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight, 0x00405060u);
}

void SetPixelCounters(benchmark::State& state, std::int64_t pixelsPerIteration) {
  state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
  state.counters["Mpix/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * pixelsPerIteration) / 1e6, benchmark::Counter::kIsRate);
}

// A frame that draws nothing: the clear, the main loop's grey fill and a scene's own
// background fill, up to the moment the back buffer is read to be shown.
void BM_EmptyFrame(benchmark::State& state) {
  FreshPlatform();
  for (auto _ : state) {
    ClearBackBuffer();
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, MakeColor(234, 234, 234), 1);
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, MakeColor(3, 9, 95), 1);
    benchmark::DoNotOptimize(plat::Framebuffer());
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, std::int64_t{plat::ScreenWidth} * plat::ScreenHeight);
}
BENCHMARK(BM_EmptyFrame);

// The yardstick for the empty frame: one memset of the back buffer.
void BM_MemsetBackBuffer(benchmark::State& state) {
  FreshPlatform();
  std::uint32_t* pixels = plat::Framebuffer();
  for (auto _ : state) {
    std::memset(pixels, 0, sizeof(std::uint32_t) * plat::ScreenWidth * plat::ScreenHeight);
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, std::int64_t{plat::ScreenWidth} * plat::ScreenHeight);
}
BENCHMARK(BM_MemsetBackBuffer);

// wide 0: the four-pixel loop that processors without AVX2 run.
void BM_AlphaBlit64(benchmark::State& state) {
  FreshPlatform();
  const int img = plat::AddImage(SpriteSide, SpriteSide, MakeSprite(static_cast<int>(state.range(0))));
  const auto pos = Positions();
  plat::AllowWideBlendLoops(state.range(1) != 0);
  SelectBlendMode(1, 255);
  for (auto _ : state) {
    for (const auto& [x, y] : pos) DrawImage(x, y, img, 1);
    benchmark::ClobberMemory();
  }
  plat::AllowWideBlendLoops(true);
  SetPixelCounters(state, std::int64_t{SpritesPerRun} * SpriteSide * SpriteSide);
}
BENCHMARK(BM_AlphaBlit64)->ArgNames({"glow", "wide"})->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0});

#if defined(VELMORA_HAVE_PIXMAN)
// The same sprites, positions and back buffer through pixman's OVER.
void BM_AlphaBlit64Pixman(benchmark::State& state) {
  FreshPlatform();
  std::vector<std::uint32_t> sprite = MakeSprite(static_cast<int>(state.range(0)));
  for (std::uint32_t& p : sprite) p = plat::Premultiply(p);
  pixman_image_t* src =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, SpriteSide, SpriteSide, sprite.data(), SpriteSide * 4);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, plat::ScreenWidth, plat::ScreenHeight,
                                                 plat::Framebuffer(), plat::ScreenWidth * 4);
  const auto pos = Positions();
  for (auto _ : state) {
    for (const auto& [x, y] : pos)
      pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, x, y, SpriteSide, SpriteSide);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
  SetPixelCounters(state, std::int64_t{SpritesPerRun} * SpriteSide * SpriteSide);
}
BENCHMARK(BM_AlphaBlit64Pixman)->ArgName("glow")->Arg(0)->Arg(1);
#endif

// Strength, tint and the additive mode leave the fast loop.
void BM_ModulatedBlit64(benchmark::State& state) {
  FreshPlatform();
  const int img = plat::AddImage(SpriteSide, SpriteSide, MakeSprite(0));
  const auto pos = Positions();
  SelectBlendMode(static_cast<int>(state.range(0)), 160);
  SetDrawTint(255, 200, 120);
  for (auto _ : state) {
    for (const auto& [x, y] : pos) DrawImage(x, y, img, 1);
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, std::int64_t{SpritesPerRun} * SpriteSide * SpriteSide);
}
BENCHMARK(BM_ModulatedBlit64)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3);

// Turned and scaled by 1.5: about 2.25 times the pixels of a plain blit.
void BM_RotatedBlit64(benchmark::State& state) {
  FreshPlatform();
  const int img = plat::AddImage(SpriteSide, SpriteSide, MakeSprite(0));
  const auto pos = Positions();
  SelectBlendMode(1, 255);
  double angle = 0.0;
  for (auto _ : state) {
    for (const auto& [x, y] : pos) DrawImageRotated(x + 32, y + 32, 1.5, angle += 0.01, img, 1, 0);
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, std::int64_t{SpritesPerRun} * SpriteSide * SpriteSide);
}
BENCHMARK(BM_RotatedBlit64);

// Left-facing actors: mirrored, at an angle of 2 pi, scale 1.
void BM_MirroredBlit64(benchmark::State& state) {
  FreshPlatform();
  const int img = plat::AddImage(SpriteSide, SpriteSide, MakeSprite(0));
  const auto pos = Positions();
  SelectBlendMode(1, 255);
  for (auto _ : state) {
    for (const auto& [x, y] : pos) DrawImageRotated(x + 32, y + 32, 1.0, 2 * 3.141592653589793, img, 1, 1);
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, std::int64_t{SpritesPerRun} * SpriteSide * SpriteSide);
}
BENCHMARK(BM_MirroredBlit64);

// A line of the game's message windows with an outlined font, glyphs already cached.
void BM_TextLine(benchmark::State& state) {
  FreshPlatform();
  const int font = CreateFontToHandle(nullptr, 24, 3, FontAntialiasedEdge, 2);
  const char* line = "ウインドウ Ver1.14 ｲﾙﾒｰﾀﾞ「１２３」の宝箱を開けた！";
  DrawTextWithFont(10, 10, line, MakeColor(255, 255, 255), font, 0);
  for (auto _ : state) {
    DrawTextWithFont(10, 10, line, MakeColor(255, 255, 255), font, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextLine);

// A frame of a text-heavy screen (forty lines of the message windows' font across a
// filled screen, enough to draw that it is drawn in bands), shown, with one drawing
// thread and with eight: the CPU column is what the game's own thread spends, which
// bands must never make dearer.
void BM_TextFrame(benchmark::State& state) {
  FreshPlatform();
  plat::SetDrawThreadsForTest(static_cast<int>(state.range(0)), false);
  const int font = CreateFontToHandle(nullptr, 24, 3, FontAntialiasedEdge, 2);
  const char* line =
      "ウインドウ Ver1.14 ｲﾙﾒｰﾀﾞ「１２３」の宝箱を開けた！ウインドウ Ver1.14 "
      "ｲﾙﾒｰﾀﾞ「１２３」の宝箱を開けた！";
  for (auto _ : state) {
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, MakeColor(3, 9, 95), 1);
    for (int i = 0; i < 40; ++i) DrawTextWithFont(i % 3 * 8, i * 17, line, MakeColor(255, 255, 255), font, 0);
    PresentFrame();
  }
  plat::SetDrawThreadsForTest(0);
}
BENCHMARK(BM_TextFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// Frames whose text changes from one to the next: forty lines a frame, each in a size
// from 16 to 64, of its own length and at a place of its own, from the same seeded
// sequence on every run. The rooms for the lines' pixels come to more in one frame than
// in the next; memory kept for them only as long as one frame needed it is given back
// and faulted in again. Glyphs are cached as the frames go, as in the game, and every
// thread count draws the same thousand frames. "faults" is the fresh pages the process
// touches a frame; CPU is the game's own thread.
void BM_ChangingTextFrame(benchmark::State& state) {
  FreshPlatform();
  plat::SetDrawThreadsForTest(static_cast<int>(state.range(0)), false);
  constexpr int Smallest = 16, Largest = 64;
  std::array<int, Largest - Smallest + 1> fonts{};
  for (int size = Smallest; size <= Largest; ++size)
    fonts[static_cast<std::size_t>(size - Smallest)] =
        CreateFontToHandle(nullptr, size, 3, FontAntialiasedEdge, 2);
  // Whole characters only: each is two bytes.
  const std::string line = "ウインドウの宝箱を開けた！イルメーダの森で見つけた古い地図とまだ読めない手紙";
  constexpr std::size_t CharBytes = 2;
  const std::size_t chars = line.size() / CharBytes;
  std::uint32_t r = 20240611u;
  auto next = [&r](std::uint32_t below) {
    r = r * 1103515245u + 12345u;
    return (r >> 8) % below;
  };
  std::string text;
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) {
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, MakeColor(3, 9, 95), 1);
    for (int i = 0; i < 40; ++i) {
      const int font = fonts[next(static_cast<std::uint32_t>(fonts.size()))];
      const std::size_t from = next(static_cast<std::uint32_t>(chars / 2));
      const std::size_t count = 4 + next(static_cast<std::uint32_t>(chars - from - 3));
      text.assign(line, from * CharBytes, count * CharBytes);
      const int x = static_cast<int>(next(plat::ScreenWidth)) - 200;
      const int y = static_cast<int>(next(plat::ScreenHeight + Largest)) - Largest;
      DrawTextWithFont(x, y, text.c_str(), MakeColor(255, 255, 255), font, 0);
    }
    PresentFrame();
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  state.counters["faults"] = benchmark::Counter(static_cast<double>(after.ru_minflt - before.ru_minflt),
                                                benchmark::Counter::kAvgIterations);
  plat::SetDrawThreadsForTest(0);
}
BENCHMARK(BM_ChangingTextFrame)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
