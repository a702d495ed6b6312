#include "platform/draw_queue.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform_internal.h"

namespace plat {
namespace {

constexpr int MaxDrawThreads = 16;

// Threads made once and parked between frames, each drawing one band when woken; the
// calling thread draws band 0 itself.
class BandThreads {
 public:
  explicit BandThreads(int count) : count_(count) {
    for (int band = 1; band < count; ++band) helpers_.emplace_back([this, band] { Serve(band); });
  }
  ~BandThreads() {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
  }
  BandThreads(const BandThreads&) = delete;
  BandThreads& operator=(const BandThreads&) = delete;

  int Count() const { return count_; }

  void Run(const std::function<void(int)>& work) {
    {
      std::lock_guard guard(lock_);
      work_ = &work;
      busy_ = count_ - 1;
      ++round_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock guard(lock_);
    done_.wait(guard, [&] { return busy_ == 0; });
    work_ = nullptr;
  }

 private:
  void Serve(int band) {
    unsigned long seen = 0;
    std::unique_lock guard(lock_);
    for (;;) {
      wake_.wait(guard, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
      const std::function<void(int)>* work = work_;
      guard.unlock();
      (*work)(band);
      guard.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  const int count_;
  std::mutex lock_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> helpers_;
  const std::function<void(int)>* work_ = nullptr;
  unsigned long round_ = 0;
  int busy_ = 0;
  bool stopping_ = false;
};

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
  std::unique_ptr<BandThreads> threads;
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
    kept.threads = std::make_unique<BandThreads>(bands);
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
  kept.threads->Run([&](int band) {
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
