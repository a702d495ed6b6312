// The loop's side of the platform: the back buffer and draw state, start-up and
// shutdown, window messages, presenting a frame, and the reset every test starts from.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/draw_queue.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

std::vector<std::uint32_t> g_framebuffer(ScreenWidth* ScreenHeight, 0);
DrawState g_drawState;
// A whole-screen opaque fill not yet written: a frame clears and fills the screen
// several times before it draws anything, and only the last of those is ever seen.
bool g_fillPending = false;
std::uint32_t g_pendingFill = 0;

bool g_initialised = false;
long long g_presented = 0;         // PresentFrame calls
long long g_loopFrames = 0;        // ProcessWindowMessages calls: one per loop frame
std::vector<bool> g_shotsWritten;  // by --screenshot option
int g_outputFailures = 0;

}  // namespace

std::uint32_t* BackBufferPixels() { return g_framebuffer.data(); }

std::uint32_t* Framebuffer() {
  DrawWaitingDraws();
  if (g_fillPending) {
    g_fillPending = false;
    // The C library's wide fill runs at memset's pace, where a plain loop of 32-bit
    // stores takes about three times as long.
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(g_framebuffer.data()), static_cast<wchar_t>(g_pendingFill),
                 g_framebuffer.size());
  }
  return g_framebuffer.data();
}

void FillWholeScreenLater(std::uint32_t colour) {
  if (DrawsWaiting()) {
    // The band threads may be drawing what came before: the fill follows it in turn.
    SubmitDraw(WholeScreenFill(colour));
    return;
  }
  g_fillPending = true;
  g_pendingFill = colour & 0x00FFFFFFu;
}

bool PendingWholeScreenFill(std::uint32_t& colour) {
  colour = g_pendingFill;
  return g_fillPending && !DrawsWaiting();
}

bool TakeWholeScreenFill(std::uint32_t& colour) {
  colour = g_pendingFill;
  const bool pending = g_fillPending;
  g_fillPending = false;
  return pending;
}
DrawState& CurrentDrawState() { return g_drawState; }
long long PresentedFrames() { return g_presented; }

void ReportRunOutputFailure(const std::string& what) {
  std::fprintf(stderr, "velmora: %s\n", what.c_str());
  ++g_outputFailures;
}
int RunOutputFailures() { return g_outputFailures; }

int FinishRunOutputs() {
  const auto& shots = Options().screenshots;
  for (std::size_t i = 0; i < shots.size(); ++i)
    if (i >= g_shotsWritten.size() || !g_shotsWritten[i])
      ReportRunOutputFailure("no screenshot " + shots[i].second + ": the run ended before frame " +
                             std::to_string(shots[i].first));
  return g_outputFailures;
}

bool WriteFramebufferPng(const std::string& path) {
  return WritePng(path, Framebuffer(), ScreenWidth, ScreenHeight);
}

void ResetPlatformState() {
  DrawWaitingDraws();  // they read pictures the reset lets go
  ResetSounds();
  ResetImages();
  ResetFonts();
  std::fill(g_framebuffer.begin(), g_framebuffer.end(), 0u);
  g_fillPending = false;
  g_drawState = DrawState{};
  g_presented = 0;
  g_loopFrames = 0;
  g_shotsWritten.clear();
  g_outputFailures = 0;
  ResetDebugOverlay();
  ForgetLogFile();
  ResetInputState();
  ResetRandom();
  RestartClock();
}

}  // namespace plat

using namespace plat;

int InitPlatform() {
  StartLogFile();  // an older run's lines never stand in this run's Log.txt
  RestartClock();
  g_presented = 0;
  g_loopFrames = 0;
  if (!Options().headless && BackendInit() != 0) return -1;
  g_initialised = true;
  SeedRandomAtStart();
  ApplyReplayForFrame(0);
  return 0;
}

int ShutdownPlatform() {
  if (g_initialised && !Options().headless) BackendShutdown();
  CloseLogFile();
  g_initialised = false;
  return 0;
}

int ProcessWindowMessages() {
  const RunOptions& options = Options();
  // The first call comes from start-up, before any frame has run.
  int closed = 0;
  if (g_presented > 0 || g_loopFrames > 0) {
    g_shotsWritten.resize(options.screenshots.size(), false);
    for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
      const auto& [frame, path] = options.screenshots[i];
      if (frame != g_loopFrames || g_shotsWritten[i]) continue;
      g_shotsWritten[i] = true;
      if (!WriteFramebufferPng(path)) {
        // A run asked for its pictures; going on without them would only hide it.
        ReportRunOutputFailure("cannot write screenshot " + path);
        closed = 1;
      }
    }
    ++g_loopFrames;
  }
  if (options.headless) {
    ApplyReplayForFrame(g_loopFrames);
  } else {
    closed |= BackendProcessMessages();
  }
  if (options.frames > 0 && g_loopFrames >= options.frames) closed = 1;
  return closed;
}

int SelectDrawTarget(int target) { return target == -2 ? 0 : -1; }

int ClearBackBuffer() {
  FillWholeScreenLater(0);
  return 0;
}

int PresentFrame() {
  DrawDebugOverlay();
  FrameShown();
  if (!Options().headless) BackendPresent();
  AdvanceAudioOneFrame();
  ++g_presented;
  return 0;
}
