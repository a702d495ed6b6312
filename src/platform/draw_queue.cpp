#include "platform/draw_queue.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/parked_threads.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

constexpr int MaxDrawThreads = 16;

int g_testThreads = 0;
bool g_compare = false;
BandComparison g_comparison;
std::vector<std::uint32_t> g_oneThread;

int SettingThreads() {
  static const int setting = [] {
    if (const char* text = std::getenv("VELMORA_DRAW_THREADS"); text && *text)
      return std::clamp(std::atoi(text), 1, MaxDrawThreads);
    if (Options().headless) return 1;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  }();
  return setting;
}

// The frame's kept draws, and for each band the draws that reach into it, in order.
struct Waiting {
  std::vector<Draw> draws;
  std::vector<std::vector<std::uint32_t>> bands;
  std::vector<std::vector<std::uint32_t>> pixelRooms;
  std::unique_ptr<ParkedThreads> threads;
};

Waiting& Kept() {
  static Waiting kept;
  return kept;
}

int BandTop(int band, int bands) { return band * ScreenHeight / bands; }

}  // namespace

int DrawThreads() { return g_testThreads > 0 ? g_testThreads : SettingThreads(); }

void SetDrawThreadsForTest(int threads) {
  DrawWaitingDraws();
  g_testThreads = std::clamp(threads, 0, MaxDrawThreads);
}

namespace {

// The kept draws, for as many bands as there are drawing threads now.
Waiting& KeptForBands(int bands) {
  Waiting& kept = Kept();
  if (kept.bands.size() != static_cast<std::size_t>(bands)) {
    DrawWaitingDraws();
    kept.bands.assign(static_cast<std::size_t>(bands), {});
  }
  return kept;
}

}  // namespace

void SubmitDraw(const Draw& draw) {
  if (draw.area.Empty() || draw.blend.kind == SpanKind::Nothing) return;
  const int bands = DrawThreads();
  if (bands <= 1) {
    RunDraw(draw, Framebuffer(), 0, ScreenHeight);
    return;
  }
  Waiting& kept = KeptForBands(bands);
  const auto index = static_cast<std::uint32_t>(kept.draws.size());
  kept.draws.push_back(draw);
  // The band holding the draw's first row is this one or the next.
  for (int band = static_cast<int>(draw.area.y1 * bands / ScreenHeight);
       band < bands && BandTop(band, bands) < draw.area.y2; ++band)
    if (BandTop(band + 1, bands) > draw.area.y1) kept.bands[static_cast<std::size_t>(band)].push_back(index);
}

std::uint32_t* DrawPixelsRoom(std::size_t count) {
  Waiting& kept = KeptForBands(DrawThreads());
  kept.pixelRooms.emplace_back(count);
  return kept.pixelRooms.back().data();
}

bool DrawsWaiting() { return !Kept().draws.empty(); }

void DrawWaitingDraws() {
  Waiting& kept = Kept();
  if (kept.draws.empty()) return;
  const int bands = static_cast<int>(kept.bands.size());
  if (!kept.threads || kept.threads->Count() != bands) {
    kept.threads.reset();
    kept.threads = std::make_unique<ParkedThreads>(bands);
  }
  // A whole-screen fill waiting under the draws is written by each band for its rows.
  std::uint32_t fill = 0;
  const bool filled = TakeWholeScreenFill(fill);
  std::uint32_t* frame = BackBufferPixels();
  if (g_compare) {
    g_oneThread.assign(frame, frame + static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    if (filled) std::fill(g_oneThread.begin(), g_oneThread.end(), fill);
    for (const Draw& draw : kept.draws) RunDraw(draw, g_oneThread.data(), 0, ScreenHeight);
  }
  kept.threads->Run(bands, [&](int band) {
    const int y1 = BandTop(band, bands), y2 = BandTop(band + 1, bands);
    std::uint32_t* rows = frame + static_cast<std::size_t>(y1) * ScreenWidth;
    if (filled)
      std::wmemset(reinterpret_cast<wchar_t*>(rows), static_cast<wchar_t>(fill),
                   static_cast<std::size_t>(y2 - y1) * ScreenWidth);
    for (std::uint32_t index : kept.bands[static_cast<std::size_t>(band)])
      RunDraw(kept.draws[index], frame, y1, y2);
  });
  if (g_compare) {
    ++g_comparison.frames;
    g_comparison.differing +=
        !std::equal(g_oneThread.begin(), g_oneThread.end(), static_cast<const std::uint32_t*>(frame));
  }
  DropWaitingDraws();
}

void CompareBandsWithOneThreadForTest(bool on) {
  g_compare = on;
  g_comparison = {};
  if (!on) g_oneThread = {};
}

BandComparison BandComparisonForTest() { return g_comparison; }

void DropWaitingDraws() {
  Waiting& kept = Kept();
  kept.draws.clear();
  for (auto& band : kept.bands) band.clear();
  kept.pixelRooms.clear();
}

}  // namespace plat
