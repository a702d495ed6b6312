// The real backend on SDL's dummy video driver: events in, key and pad state out, the
// window's size and mode, the pause while inactive and the close.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/game_reset.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

SDL_Window* GameWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

void PushWindowEvent(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_Window* w = GameWindow();
  e.window.windowID = w ? SDL_GetWindowID(w) : 0;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  SDL_PushEvent(&e);
}

std::array<std::uint8_t, 256> Keys() {
  std::array<std::uint8_t, 256> keys{};
  GetKeyboardSnapshot(keys.data());
  return keys;
}

struct BackendTest : ::testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver's window never has the keyboard focus, and SDL drops pad input of
    // programs in the background.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    ResetGameState();
    plat::Options() = plat::RunOptions{};
    ChangeWindowMode(1);
    SetWindowScale(1.0, -1.0);
    SetRunWhenInactive(1);
    SetWindowTitle("\x83\x45\x83\x43\x83\x93\x83\x68\x83\x45");  // "ウインドウ" in CP932
    ASSERT_EQ(InitPlatform(), 0);
    ASSERT_NE(GameWindow(), nullptr);
  }
  void TearDown() override {
    ShutdownPlatform();
    SetRunWhenInactive(1);
    ChangeWindowMode(1);
    SetWindowScale(1.0, -1.0);
  }
};

TEST_F(BackendTest, KeysGoDownAndUpAndAreLetGoWhenTheFocusLeaves) {
  PushKey(SDL_SCANCODE_Z, true);
  PushKey(SDL_SCANCODE_UP, true);
  EXPECT_EQ(ProcessWindowMessages(), 0);
  EXPECT_EQ(Keys()[44], 1);
  EXPECT_EQ(Keys()[200], 1);
  PushKey(SDL_SCANCODE_Z, false);
  ProcessWindowMessages();
  EXPECT_EQ(Keys()[44], 0);
  EXPECT_EQ(Keys()[200], 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ProcessWindowMessages();
  EXPECT_EQ(Keys()[200], 0);
}

TEST_F(BackendTest, ClosingTheWindowEndsTheLoopForGood) {
  PresentFrame();
  EXPECT_EQ(ProcessWindowMessages(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_NE(ProcessWindowMessages(), 0);
  EXPECT_NE(ProcessWindowMessages(), 0);
}

TEST_F(BackendTest, WaitsWhileInactiveUntilTheFocusComesBack) {
  SetRunWhenInactive(0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread giveBack([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ProcessWindowMessages(), 0);
  auto waited = std::chrono::steady_clock::now() - start;
  giveBack.join();
  EXPECT_GE(waited, std::chrono::milliseconds(250));

  // Closed while waiting: the wait ends and so does the loop.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread close([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  });
  EXPECT_NE(ProcessWindowMessages(), 0);
  close.join();
}

// What the window shows, read from the surface SDL's own renderer draws into.
std::uint32_t ShownPixel(int x, int y) {
  SDL_Surface* shown = SDL_GetWindowSurface(GameWindow());
  if (!shown || SDL_LockSurface(shown) != 0) return 0xDEADBEEF;
  std::uint32_t pixel = 0;
  const auto* row =
      static_cast<const std::uint8_t*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch;
  std::memcpy(&pixel, row + x * shown->format->BytesPerPixel, sizeof pixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, shown->format, &r, &g, &b);
  SDL_UnlockSurface(shown);
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

TEST_F(BackendTest, WhilePausedTheLastFrameIsShownAgainWhenTheWindowIsExposed) {
  SDL_Renderer* renderer = SDL_GetRenderer(GameWindow());
  ASSERT_NE(renderer, nullptr);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (std::strcmp(info.name, "software") != 0) GTEST_SKIP() << "the window's pixels are not readable";
  DrawRect(0, 0, 1280, 720, MakeColor(200, 40, 10), 1);
  PresentFrame();
  ASSERT_EQ(ShownPixel(640, 360), 0xC8280Au);
  SetRunWhenInactive(0);
  for (const bool exposed : {false, true}) {
    SCOPED_TRACE(exposed ? "exposed" : "not exposed");
    // Another window covered ours and went.
    SDL_Surface* shown = SDL_GetWindowSurface(GameWindow());
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::thread desktop([exposed] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (exposed) PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    EXPECT_EQ(ProcessWindowMessages(), 0);
    desktop.join();
    // Asked for its picture, the window gets the last frame back; unasked, nothing is drawn.
    EXPECT_EQ(ShownPixel(640, 360), exposed ? 0xC8280Au : 0u);
  }
}

TEST_F(BackendTest, KeepsRunningWhileInactiveWhenAskedTo) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // A loop that waited for the focus would wait for good: the focus is given back only to
  // a call still waiting long after any loaded machine has run a frame, and that fails.
  std::mutex m;
  std::condition_variable cv;
  bool returned = false, focusGivenBack = false;
  std::thread rescue([&] {
    std::unique_lock lock(m);
    if (!cv.wait_for(lock, std::chrono::seconds(10), [&] { return returned; })) {
      focusGivenBack = true;
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
  });
  EXPECT_EQ(ProcessWindowMessages(), 0);
  {
    std::lock_guard lock(m);
    returned = true;
  }
  cv.notify_one();
  rescue.join();
  EXPECT_FALSE(focusGivenBack) << "the loop waited for the focus to come back";
}

TEST_F(BackendTest, WindowSizeScaleModeAndTitle) {
  SDL_Window* w = GameWindow();
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  EXPECT_STREQ(SDL_GetWindowTitle(w), reinterpret_cast<const char*>(u8"ウインドウ"));
  SetWindowScale(0.625, -1.0);
  ProcessWindowMessages();
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 450);
  ChangeWindowMode(0);
  EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  PresentFrame();
  ChangeWindowMode(1);
  EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 450);
}

TEST_F(BackendTest, PadsReadTheStickAndButtonsAndKeepTheirNumbers) {
  int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
  ASSERT_GE(first, 0) << SDL_GetError();
  SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
  int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
  SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
  ProcessWindowMessages();
  SDL_Joystick* a = SDL_JoystickFromInstanceID(firstId);
  SDL_Joystick* b = SDL_JoystickFromInstanceID(secondId);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  SDL_JoystickSetVirtualAxis(a, 1, 20000);  // down
  SDL_JoystickSetVirtualButton(a, 2, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(b, 0, -30000);  // left
  SDL_JoystickSetVirtualAxis(b, 1, -5000);   // inside the dead zone
  ProcessWindowMessages();
  EXPECT_EQ(GetPadButtons(1), (1u << 0) | (1u << 6));
  EXPECT_EQ(GetPadButtons(2), 1u << 1);
  EXPECT_EQ(GetPadButtons(3), 0u);

  // Unplugging pad 1 leaves pad 2 where it is; the device plugged next takes number 1.
  SDL_JoystickDetachVirtual(first);
  ProcessWindowMessages();
  EXPECT_EQ(GetPadButtons(1), 0u);
  EXPECT_EQ(GetPadButtons(2), 1u << 1);
  int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
  ProcessWindowMessages();
  SDL_Joystick* c = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(again));
  ASSERT_NE(c, nullptr);
  SDL_JoystickSetVirtualButton(c, 0, SDL_PRESSED);
  ProcessWindowMessages();
  EXPECT_EQ(GetPadButtons(1), 1u << 4);
  EXPECT_EQ(GetPadButtons(2), 1u << 1);
}

TEST(StartupQuestion, AnsweredWithoutAskingWhenTheCommandLineOrHeadlessSays) {
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().windowSize = plat::WindowSizeAnswer::Large;
  EXPECT_EQ(MessageBoxYesNo("a", "b"), 1);
  plat::Options().windowSize = plat::WindowSizeAnswer::Small;
  EXPECT_EQ(MessageBoxYesNo("a", "b"), 0);
  plat::Options().windowSize = plat::WindowSizeAnswer::Ask;
  plat::Options().headless = true;
  EXPECT_EQ(MessageBoxYesNo("a", "b"), 1);
  plat::Options() = plat::RunOptions{};
}

// A box that cannot be shown (the dummy video driver these tests run on has none, and there
// is no X display to fall back on) is answered yes, and that the question was not asked is
// said on stderr and in Log.txt. Without any display the question is not tried at all: the
// whole-program runs see to that.
TEST(StartupQuestion, ABoxThatCannotBeShownIsAnsweredYesAndSaysSo) {
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  const std::filesystem::path previous = std::filesystem::current_path();
  char pattern[] = "/tmp/velmora-question-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::filesystem::current_path(pattern);
  // No display of any kind, whatever the machine running the tests has.
  std::vector<std::pair<const char*, std::string>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    ::unsetenv(name);
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxYesNo("question", "caption"), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  for (const auto& [name, value] : saved) ::setenv(name, value.c_str(), 1);
  ResetGameState();  // closes Log.txt
  std::ifstream log("Log.txt");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("the start-up question cannot be shown ("), std::string::npos) << said;
  EXPECT_NE(logged.find("the start-up question cannot be shown ("), std::string::npos) << logged;
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
}

}  // namespace
