// The loop's side of the platform: the back buffer and draw state, start-up and
// shutdown, window messages, presenting a frame, and the reset every test starts from.
#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

std::vector<std::uint32_t> g_framebuffer(ScreenWidth* ScreenHeight, 0);
DrawState g_drawState;

bool g_initialised = false;
long long g_presented = 0;   // PresentFrame calls
long long g_loopFrames = 0;  // ProcessWindowMessages calls: one per loop frame

}  // namespace

std::uint32_t* Framebuffer() { return g_framebuffer.data(); }
DrawState& CurrentDrawState() { return g_drawState; }
long long PresentedFrames() { return g_presented; }

bool WriteFramebufferPng(const std::string& path) {
  return WritePng(path, g_framebuffer.data(), ScreenWidth, ScreenHeight);
}

void ResetPlatformState() {
  ResetSounds();
  ResetImages();
  ResetFonts();
  std::fill(g_framebuffer.begin(), g_framebuffer.end(), 0u);
  g_drawState = DrawState{};
  g_presented = 0;
  g_loopFrames = 0;
  ResetDebugOverlay();
  ResetInputState();
  ResetRandom();
  RestartClock();
}

}  // namespace plat

using namespace plat;

int InitPlatform() {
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
  g_initialised = false;
  return 0;
}

int ProcessWindowMessages() {
  const RunOptions& options = Options();
  // The first call comes from start-up, before any frame has run.
  if (g_presented > 0 || g_loopFrames > 0) {
    for (const auto& [frame, path] : options.screenshots)
      if (frame == g_loopFrames) WriteFramebufferPng(path);
    ++g_loopFrames;
  }
  int closed = 0;
  if (options.headless) {
    ApplyReplayForFrame(g_loopFrames);
  } else {
    closed = BackendProcessMessages();
  }
  if (options.frames > 0 && g_loopFrames >= options.frames) closed = 1;
  return closed;
}

int SelectDrawTarget(int target) { return target == -2 ? 0 : -1; }

int ClearBackBuffer() {
  std::fill(g_framebuffer.begin(), g_framebuffer.end(), 0u);
  return 0;
}

int PresentFrame() {
  DrawDebugOverlay();
  if (!Options().headless) BackendPresent();
  AdvanceAudioOneFrame();
  ++g_presented;
  return 0;
}
