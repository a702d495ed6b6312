#include "platform/draw_queue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/draw_rooms.h"
#include "platform/parked_threads.h"
#include "platform/pixel_arena.h"
#include "platform/platform_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace plat {
namespace {

int g_testThreads = 0;
bool g_bandsFromFirstDraw = false;
bool g_compare = false;
// A frame whose drawing is light is drawn on the game's thread alone: waking the band
// threads and waiting for them costs more than they save. A frame starts in bands when
// the frame before it had enough to draw, and else wakes them once it has itself. The
// work is counted in pixels, each draw's set-up as a few hundred more.
long long g_frameWork = 0, g_lastFrameWork = 0;
// About what waking the band threads and waiting for them costs.
constexpr long long WorthBands = static_cast<long long>(ScreenWidth) * ScreenHeight;
constexpr long long DrawSetUp = 256;
BandComparison g_comparison;
std::vector<std::uint32_t> g_oneThread;

int SettingThreads() {
  static const int setting = [] {
    // The game refused a bad value at start; a test or tool that never read a command
    // line is told, and draws as if it were unset.
    int threads = 0;
    std::string error;
    if (!ParseDrawThreadsSetting(std::getenv("VELMORA_DRAW_THREADS"), threads, error))
      std::fprintf(stderr, "velmora: %s; the default is used\n", error.c_str());
    return threads > 0 ? threads : DefaultDrawThreads(Options().headless);
  }();
  return setting;
}

int BandTop(int band, int bands) { return band * ScreenHeight / bands; }

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// The frame's draws as the game makes them. The band threads draw them while the game
// goes on making more: each thread walks the whole list in order and draws what reaches
// into its own rows, so no band needs a list of its own. Draws live in chunks that never
// move, so a thread can read one while the next is being written.
//
// Each band is drawn by exactly one thread at a time, in order: its own band thread, or
// the game's thread when the frame is shown and the band thread has not woken yet, or
// went to sleep partway for want of draws. A sleeping thread can take milliseconds to be
// given a processor again, so it leaves a mark of how far it got, and whoever takes the
// band from it goes on from there. A late thread never holds up a frame, nor draws into
// the next.
class DrawStream {
 public:
  static constexpr std::uint32_t ChunkSize = 1024;
  static constexpr std::uint32_t MaxChunks = DrawStreamCapacity / ChunkSize;
  static_assert(MaxChunks * ChunkSize == DrawStreamCapacity);
  // Set in `published_` once the last draw of the stream is in.
  static constexpr std::uint32_t Closed = 0x80000000u;

  // The pictures the draws read are given back at exit after the stream, its threads
  // stopped: made before it, their memory is let go after it.
  DrawStream() { (void)PictureMemoryReserved(); }

  // At exit the back buffer may be gone already: the band threads stop, drawing nothing.
  ~DrawStream() {
    if (open_) {
      abandoned_.store(true, std::memory_order_relaxed);
      published_.store(count_ | Closed, std::memory_order_seq_cst);
      published_.notify_all();
      for (int band = 0; band < bands_; ++band)
        if (Claim(band, Generation())) bandsLeft_.fetch_sub(1, std::memory_order_acq_rel);
      WaitForBands(WaitAwake);
    }
    StopThreads();
  }

  bool Open() const { return open_; }
  int Bands() const { return bands_; }

  // Starts a new stream, its first draw (if any) `first`, and wakes the band threads.
  void Start(int bands, const Draw* first) {
    if (bands_ != bands) StartThreads(bands);
    frame_ = BackBufferPixels();
    if (g_compare) g_oneThread.assign(frame_, frame_ + static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    count_ = 0;
    woken_ = 0;
    if (first) Put(*first);
    published_.store(count_, std::memory_order_relaxed);
    bandsLeft_.store(bands_, std::memory_order_relaxed);
    for (auto& parked : parked_) parked.store(0, std::memory_order_relaxed);
    open_ = true;
    generation_.store(generation_.load(std::memory_order_relaxed) + 1, std::memory_order_seq_cst);
    if (idle_.load(std::memory_order_seq_cst) > 0) generation_.notify_all();
  }

  void Add(const Draw& draw) {
    if (count_ == DrawStreamCapacity || rooms_[roomsNow_].WordsInUse() >= RoomWordsPerStream) {
      // More draws than one stream holds: draw these, then start again. The room of
      // `draw` is the last one taken: it stays with its arena, which lives on through
      // the next stream, while the other arena's rooms were all drawn by the stream
      // before and serve the next one.
      Finish();
      roomsNow_ ^= 1;
      rooms_[roomsNow_].Reset();
      Start(bands_, nullptr);
    }
    Put(draw);
    // Every store here takes the line from the band threads reading it, so draws are
    // handed over a few at a time.
    if (count_ - published_.load(std::memory_order_relaxed) < PublishEvery) return;
    published_.store(count_, std::memory_order_release);
    // A thread that found nothing to draw for a while sleeps, and is woken only once a
    // few draws have gathered.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_relaxed) > 0 && count_ - woken_ >= WakeEvery) {
      woken_ = count_;
      published_.notify_all();
    }
  }

  // Returns once every band has drawn every draw, and empties the stream.
  void Finish() {
    if (!open_) return;
    published_.store(count_ | Closed, std::memory_order_seq_cst);
    published_.notify_all();
    // Bands whose thread has not woken yet, or sleeps partway, are drawn here.
    for (int band = 0; band < bands_; ++band) {
      std::uint32_t from = 0;
      if (Claim(band, Generation()) || TakeParked(band, from)) {
        (void)DrawBand(band, from, false);
        bandsLeft_.fetch_sub(1, std::memory_order_acq_rel);
      }
    }
    WaitForBands(FinishAwake);
    if (g_compare) {
      for (std::uint32_t i = 0; i < count_; ++i) RunDraw(At(i), g_oneThread.data(), 0, ScreenHeight);
      ++g_comparison.frames;
      g_comparison.differing +=
          !std::equal(g_oneThread.begin(), g_oneThread.end(), static_cast<const std::uint32_t*>(frame_));
    }
    // `published_` stays closed until the next stream starts: a thread whose band was
    // taken while it slept wakes to it, whatever count it last saw.
    open_ = false;
    count_ = 0;
  }

  std::uint32_t* PixelsRoom(std::size_t count) {
    // With no stream open every draw made so far has been drawn, and the room taken
    // before this one has had its draw: every room is free.
    if (!open_) ForgetRooms();
    return rooms_[roomsNow_].Take(count);
  }

  // The frame is shown (every draw drawn): the rooms are free, and what a frame with
  // much text took beyond what the last second's frames needed goes back.
  void FrameShown() {
    ForgetRooms();
    for (RoomArena& rooms : rooms_) rooms.Trim(RoomWordsKept);
  }

 private:
  static constexpr std::uint32_t PublishEvery = 8;
  static constexpr std::uint32_t WakeEvery = 32;
  // While the game works out its next draws (or its next frame) a band thread waits
  // awake this long, then sleeps: waking a thread costs the game's thread a system call.
  static constexpr std::chrono::microseconds WaitAwake{100};
  // The game's thread waits awake for the last bands as long as a frame's drawing can
  // take: the frame waits for them anyway, and asleep it could wake late.
  static constexpr std::chrono::microseconds FinishAwake{4000};
  // In `parked_`: the band was taken from its sleeping thread.
  static constexpr std::uint32_t Taken = 0xFFFFFFFFu;
  // A stream whose rooms come to this (32 MiB) is drawn and another started, so a frame
  // of any amount of text holds at most two streams' rooms...
  static constexpr std::size_t RoomWordsPerStream = std::size_t{8} << 20;
  // ... and each arena keeps at most this much (8 MiB) from one frame to the next: a
  // screen full of text takes a fraction of it.
  static constexpr std::size_t RoomWordsKept = std::size_t{2} << 20;

  void ForgetRooms() {
    for (RoomArena& rooms : rooms_) rooms.Reset();
  }

  std::uint32_t Generation() const { return generation_.load(std::memory_order_relaxed); }

  // Whether `band` of the stream `generation` is the caller's to draw. Each stream's
  // claims start from the one before, so a thread that looked too late claims nothing.
  bool Claim(int band, std::uint32_t generation) {
    std::uint32_t before = generation - 1;
    return claims_[static_cast<std::size_t>(band)].compare_exchange_strong(before, generation,
                                                                           std::memory_order_acq_rel);
  }

  // A band whose thread sleeps partway: whether the caller took it, and the first draw
  // left to draw.
  bool TakeParked(int band, std::uint32_t& from) {
    auto& parked = parked_[static_cast<std::size_t>(band)];
    std::uint32_t mark = parked.load(std::memory_order_acquire);
    if (mark == 0 || mark == Taken || !parked.compare_exchange_strong(mark, Taken, std::memory_order_acq_rel))
      return false;
    from = mark - 1;
    return true;
  }

  void WaitForBands(std::chrono::microseconds awake) {
    const auto until = std::chrono::steady_clock::now() + awake;
    for (int left; (left = bandsLeft_.load(std::memory_order_acquire)) > 0;) {
      if (std::chrono::steady_clock::now() < until) {
        for (int spin = 0; spin < 32; ++spin) Relax();
        continue;
      }
      bandsLeft_.wait(left, std::memory_order_acquire);
    }
  }

  // Whether `value` moved on from `seen` while waiting awake.
  template <typename T>
  static bool WaitAwhile(const std::atomic<T>& value, T seen) {
    const auto until = std::chrono::steady_clock::now() + WaitAwake;
    for (;;) {
      for (int spin = 0; spin < 32; ++spin) {
        if (value.load(std::memory_order_acquire) != seen) return true;
        Relax();
      }
      if (std::chrono::steady_clock::now() >= until) return false;
    }
  }

  void StartThreads(int bands) {
    StopThreads();
    bands_ = bands;
    generation_.store(0, std::memory_order_relaxed);
    for (auto& claim : claims_) claim.store(0, std::memory_order_relaxed);
    for (int band = 0; band < bands_; ++band) threads_.emplace_back([this, band] { BandThread(band); });
  }

  void StopThreads() {
    stopping_.store(true, std::memory_order_seq_cst);
    generation_.fetch_add(1, std::memory_order_seq_cst);
    generation_.notify_all();
    // A thread whose band was taken while it slept may sleep on still: it never sleeps
    // on a closed stream.
    published_.store(Closed, std::memory_order_seq_cst);
    published_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    stopping_.store(false, std::memory_order_relaxed);
    bands_ = 0;
  }

  void BandThread(int band) {
    std::uint32_t seen = 0;
    for (;;) {
      const std::uint32_t generation = generation_.load(std::memory_order_acquire);
      if (stopping_.load(std::memory_order_acquire)) return;
      if (generation == seen) {
        if (WaitAwhile(generation_, seen)) continue;
        idle_.fetch_add(1, std::memory_order_seq_cst);
        if (generation_.load(std::memory_order_seq_cst) == seen)
          generation_.wait(seen, std::memory_order_acquire);
        idle_.fetch_sub(1, std::memory_order_seq_cst);
        continue;
      }
      seen = generation;
      if (!Claim(band, generation) || !DrawBand(band, 0, true)) continue;
      if (bandsLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) bandsLeft_.notify_all();
    }
  }

  const Draw& At(std::uint32_t i) const { return (*chunks_[i / ChunkSize])[i % ChunkSize]; }

  void Put(const Draw& draw) {
    auto& chunk = chunks_[count_ / ChunkSize];
    if (!chunk) chunk = std::make_unique<std::array<Draw, ChunkSize>>();
    (*chunk)[count_ % ChunkSize] = draw;
    ++count_;
  }

  // Draws the band from draw `done` on, to the stream's end; false when the band was
  // taken from the caller while it slept (`maySleep`), and is no longer its to finish.
  bool DrawBand(int band, std::uint32_t done, bool maySleep) {
    const int y1 = BandTop(band, bands_), y2 = BandTop(band + 1, bands_);
    for (;;) {
      const std::uint32_t seen = published_.load(std::memory_order_acquire);
      const std::uint32_t ready = seen & ~Closed;
      if (abandoned_.load(std::memory_order_relaxed)) return true;
      for (; done < ready; ++done) {
        const Draw& draw = At(done);
        if (draw.area.y1 < y2 && draw.area.y2 > y1) RunDraw(draw, frame_, y1, y2);
      }
      if (seen & Closed) return true;
      if (!maySleep || WaitAwhile(published_, seen)) continue;
      auto& parked = parked_[static_cast<std::size_t>(band)];
      parked.store(done + 1, std::memory_order_seq_cst);
      sleepers_.fetch_add(1, std::memory_order_seq_cst);
      if (published_.load(std::memory_order_seq_cst) == seen)
        published_.wait(seen, std::memory_order_acquire);
      sleepers_.fetch_sub(1, std::memory_order_seq_cst);
      if (std::uint32_t mark = done + 1; !parked.compare_exchange_strong(mark, 0, std::memory_order_acq_rel))
        return false;
    }
  }

  std::array<std::unique_ptr<std::array<Draw, ChunkSize>>, MaxChunks> chunks_;
  std::uint32_t count_ = 0;  // draws put in, written by the game's thread only
  std::uint32_t woken_ = 0;  // `count_` when sleeping threads were last woken
  // Each on a cache line of its own: the band threads read them while the game's
  // thread writes its draws.
  alignas(64) std::atomic<std::uint32_t> published_{0};
  alignas(64) std::atomic<int> sleepers_{0};
  std::atomic<bool> abandoned_{false};
  alignas(64) std::atomic<std::uint32_t> generation_{0};  // one more for each stream
  std::atomic<int> idle_{0};                              // band threads asleep between streams
  std::atomic<bool> stopping_{false};
  alignas(64) std::atomic<int> bandsLeft_{0};
  // The last stream each band was claimed in.
  std::array<std::atomic<std::uint32_t>, MaxDrawThreads> claims_{};
  // For a band whose thread sleeps partway, one more than the draws it has drawn.
  std::array<std::atomic<std::uint32_t>, MaxDrawThreads> parked_{};
  alignas(64) std::uint32_t* frame_ = nullptr;
  // Rooms for the draws' own pixels: those of the stream open now (or the next one) in
  // `rooms_[roomsNow_]`, the other's those of the stream before it.
  std::array<RoomArena, 2> rooms_;
  int roomsNow_ = 0;
  std::vector<std::thread> threads_;
  int bands_ = 0;
  bool open_ = false;
};

DrawStream& Stream() {
  static DrawStream stream;
  return stream;
}

}  // namespace

int DefaultDrawThreads(bool headless) {
  // Past eight, a band is thinner than the draws' set-up is worth.
  return headless ? 1 : std::clamp(AllowedCores(), 1, 8);
}

int DrawThreads() { return g_testThreads > 0 ? g_testThreads : SettingThreads(); }

void SetDrawThreadsForTest(int threads, bool fromFirstDraw) {
  DrawWaitingDraws();
  g_testThreads = std::clamp(threads, 0, MaxDrawThreads);
  g_bandsFromFirstDraw = fromFirstDraw;
}

void FrameShown() {
  DrawWaitingDraws();
  Stream().FrameShown();
  g_lastFrameWork = g_frameWork;
  g_frameWork = 0;
}

Draw WholeScreenFill(std::uint32_t colour) {
  Draw fill;
  fill.kind = DrawKind::Fill;
  fill.area = Box{0, 0, ScreenWidth, ScreenHeight};
  fill.blend.kind = SpanKind::Copy;
  fill.colour = colour;
  return fill;
}

void SubmitDraw(const Draw& draw) {
  if (draw.area.Empty() || draw.blend.kind == SpanKind::Nothing) return;
  const int threads = DrawThreads();
  // The game's own thread is one of them: it makes the draws the others draw.
  const int bands = threads - 1;
  DrawStream& stream = Stream();
  if (stream.Open() && stream.Bands() != bands) stream.Finish();
  const Box& a = draw.area;
  const long long workBefore = g_frameWork;
  g_frameWork += (a.x2 - a.x1) * (a.y2 - a.y1) + DrawSetUp;
  if (stream.Open()) return stream.Add(draw);
  if (bands < 1 || (!g_bandsFromFirstDraw && g_lastFrameWork < WorthBands && workBefore < WorthBands)) {
    RunDraw(draw, Framebuffer(), 0, ScreenHeight);
    return;
  }
  // A whole-screen fill waiting under the frame is its first draw, which each band
  // writes for its own rows.
  if (std::uint32_t fill = 0; TakeWholeScreenFill(fill)) {
    const Draw clear = WholeScreenFill(fill);
    stream.Start(bands, &clear);
  } else {
    stream.Start(bands, nullptr);
  }
  stream.Add(draw);
}

std::uint32_t* DrawPixelsRoom(std::size_t count) { return Stream().PixelsRoom(count); }

bool DrawsWaiting() { return Stream().Open(); }

void DrawWaitingDraws() { Stream().Finish(); }

void CompareBandsWithOneThreadForTest(bool on) {
  DrawWaitingDraws();
  g_compare = on;
  g_comparison = {};
  if (!on) g_oneThread = {};
}

BandComparison BandComparisonForTest() { return g_comparison; }

}  // namespace plat
