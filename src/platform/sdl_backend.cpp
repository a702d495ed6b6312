// The real window backend on SDL2: one window (or the desktop in full screen) showing the
// 1280 x 720 back buffer letterboxed, keyboard and pads into the shared input state, the
// audio device, the start-up question, and the platform's own "Log.txt".
#include "platform/sdl_backend.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keymap.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/request_record.h"
#include "platform/sdl_pads.h"
#include "platform/sound_mixer.h"

namespace plat {
namespace {

struct WindowSettings {
  int windowed = 1;
  double scaleX = 1.0;
  double scaleY = 1.0;
  std::string title = "velmora";
  bool runWhenInactive = true;
};
WindowSettings g_settings;

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
bool g_focused = true;
bool g_closed = false;
bool g_exposed = false;  // the window's picture was lost (uncovered, restored) since the last look

struct PadSlot {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID instance = -1;
};
std::array<PadSlot, PadCount> g_pads;
std::array<PadSlotMemory, PadCount> g_padMemory;

// Lines come from SDL's threads too (the sound library speaks from them): one line is
// written whole under the lock, so no two ever run into each other.
std::mutex g_logMutex;
std::FILE* g_log = nullptr;
bool g_logStarted = false;  // this run has begun its Log.txt: later opens add to it
bool g_logRefused = false;  // said once; the run keeps no log

// Log.txt only as a regular file: a FIFO put in its place would hold the game at its first
// line (no reader) or take the lines away, a device is no log, and a symbolic link leads
// outside the game's folder (its target would be emptied, or made). A file with another
// name (a hard link) shares its data with that name: emptying ours would empty it, so it
// is refused as well, and looked at before anything is emptied. The first open of a run
// starts the file afresh, so what it holds is always this run's. Lines are always added
// at the end: a second copy of the game started beside this one empties the file for its
// own run, and this copy's lines then follow its lines instead of writing over them.
std::FILE* OpenLogFile(bool fresh, std::string& why) {
  const int fd =
      ::open("Log.txt", O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A FIFO without a reader, or a socket, refuses a writer that will not wait; a link
    // is refused by O_NOFOLLOW.
    why = errno == ENXIO   ? "it is not a regular file"
          : errno == ELOOP ? "it is a symbolic link"
                           : std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
  } else if (st.st_nlink > 1) {
    why = "it is a hard link: another file shares its data";
  } else if (fresh && ::ftruncate(fd, 0) != 0) {
    why = std::strerror(errno);
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (std::FILE* f = ::fdopen(fd, "a")) return f;
    why = std::strerror(errno);
  }
  ::close(fd);
  return nullptr;
}

// With g_logMutex held.
void OpenLogLocked() {
  if (g_log || g_logRefused) return;
  std::string why;
  g_log = OpenLogFile(!g_logStarted, why);
  g_logStarted = true;
  if (g_log) return;
  g_logRefused = true;
  std::fprintf(stderr, "velmora: this run keeps no Log.txt: %s\n", why.c_str());
}

void OpenLog() {
  std::lock_guard lock(g_logMutex);
  OpenLogLocked();
}

// One write of the whole line: a second copy of the game adding to the same file puts its
// lines between ours, never inside one. Opening (when asked) and writing happen under one
// hold of the lock, so that a close from another thread cannot fall between them and lose
// the line.
void AppendLogLine(const std::string& line, bool openIfClosed) {
  std::lock_guard lock(g_logMutex);
  if (openIfClosed) OpenLogLocked();
  if (!g_log) return;
  std::fwrite(line.data(), 1, line.size(), g_log);
  std::fflush(g_log);
}

std::string StampedLogLine(const char* format, va_list ap) __attribute__((format(printf, 1, 0)));
std::string StampedLogLine(const char* format, va_list ap) {
  const Uint32 ms = SDL_GetTicks();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%u:%02u:%02u:%03u ", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                ms % 1000);
  va_list again;
  va_copy(again, ap);
  const int length = std::vsnprintf(nullptr, 0, format, ap);
  std::string line = stamp;
  if (length > 0) {
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.pop_back();
    line += text;
  }
  va_end(again);
  line += '\n';
  return line;
}

}  // namespace

void Log(const char* format, ...) {
  {
    // A run without its log (closed at shutdown, refused) spends nothing on the line.
    std::lock_guard lock(g_logMutex);
    if (!g_log) return;
  }
  va_list ap;
  va_start(ap, format);
  const std::string line = StampedLogLine(format, ap);
  va_end(ap);
  AppendLogLine(line, false);
}

namespace {

// Log, opening the file first if it is closed.
void LogOpening(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogOpening(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const std::string line = StampedLogLine(format, ap);
  va_end(ap);
  AppendLogLine(line, true);
}

void CloseLog() {
  std::lock_guard lock(g_logMutex);
  if (g_log) std::fclose(g_log);
  g_log = nullptr;
}

// Why there is no window: the player who started the game from a terminal reads it there.
void SayWhyNoWindow(const std::string& why) {
  Log("%s", why.c_str());
  std::fprintf(stderr, "velmora: %s\n", why.c_str());
}

bool ShowsNothing(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// SDL_VIDEODRIVER, or nullptr when it names nothing: set but empty (as a user clearing it
// types it) it is unset for SDL too.
const char* VideoDriverSetting() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && *asked ? asked : nullptr;
}

// Whether SDL_VIDEODRIVER names this driver (it may list several, separated by commas).
bool VideoDriverAskedFor(const char* driver) {
  const char* asked = VideoDriverSetting();
  if (!asked) return false;
  std::string_view rest = asked;
  for (;;) {
    const std::size_t comma = rest.find(',');
    if (SDL_strcasecmp(std::string(rest.substr(0, comma)).c_str(), driver) == 0) return true;
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

// Wayland's library, probed by SDL without a runtime folder to find its socket in, only
// prints an error of its own (before the line that says why there is no window).
bool WaylandUnreachable() {
  if (std::getenv("WAYLAND_SOCKET")) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return !(runtime && *runtime == '/') && !(display && *display == '/');
}

// SDL's video, started once for the start-up question and the window alike, so that a
// missing display is found before the question is asked, and said once.
enum class DisplayState { Unknown, Present, Missing };
DisplayState g_display = DisplayState::Unknown;
std::string g_noDisplay;  // why, when Missing

bool StartVideo() {
  if (g_display != DisplayState::Unknown) return g_display == DisplayState::Present;
  if (!VideoDriverSetting() && WaylandUnreachable()) {
    // Every driver in SDL's own order but that one.
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const char* name = SDL_GetVideoDriver(i);
      if (!name || SDL_strcasecmp(name, "wayland") == 0) continue;
      if (!drivers.empty()) drivers += ',';
      drivers += name;
    }
    // Over the empty SDL_VIDEODRIVER too, which a hint of normal priority would yield to.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) {
    g_noDisplay = std::string("cannot start SDL: ") + SDL_GetError();
    g_display = DisplayState::Missing;
    return false;
  }
  // Without a display SDL falls back to a driver that draws nowhere, and the game would run
  // unseen until killed. Only a user who names such a driver gets one.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && ShowsNothing(driver) && !VideoDriverAskedFor(driver)) {
    g_noDisplay = std::string("no display to open the window on (SDL found only its \"") + driver +
                  "\" video driver, which shows nothing): run it on a desktop, or with --headless; "
                  "SDL_VIDEODRIVER=" +
                  driver + " runs it unseen all the same";
    SDL_Quit();
    g_display = DisplayState::Missing;
    return false;
  }
  g_display = DisplayState::Present;
  return true;
}

void QuitVideo() {
  SDL_Quit();
  g_display = DisplayState::Unknown;
}

const char* ModeName(int windowed) { return windowed ? "windowed" : "full screen"; }

void ApplyWindowMode() {
  if (!g_window) return;
  if (g_settings.windowed) {
    SDL_SetWindowFullscreen(g_window, 0);
    SDL_SetWindowSize(g_window, WindowPixelWidth(), WindowPixelHeight());
    SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  Log("window mode: %s %dx%d", ModeName(g_settings.windowed), WindowPixelWidth(), WindowPixelHeight());
}

// ---- pads ----

void AttachPad(int deviceIndex) {
  SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(deviceIndex);
  DeviceId id{};
  std::memcpy(id.data(), guid.data, id.size());
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const PadSlot& p : g_pads)
    if (p.joystick && p.instance == instance) return;  // already ours
  int number = ChoosePadNumber(g_padMemory, id);
  if (number == 0) return;
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (!joystick) return;
  g_pads[number - 1] = {joystick, SDL_JoystickInstanceID(joystick)};
  g_padMemory[number - 1] = {true, true, id};
  const char* name = SDL_JoystickName(joystick);
  Log("pad %d attached: %s", number, name ? name : "?");
}

void DetachPad(SDL_JoystickID instance) {
  for (int i = 0; i < PadCount; ++i) {
    if (!g_pads[i].joystick || g_pads[i].instance != instance) continue;
    SDL_JoystickClose(g_pads[i].joystick);
    g_pads[i] = PadSlot{};
    g_padMemory[i].connected = false;
    SetPadState(i + 1, 0);
    Log("pad %d detached", i + 1);
  }
}

void ReadPads() {
  for (int i = 0; i < PadCount; ++i) {
    SDL_Joystick* j = g_pads[i].joystick;
    if (!j) continue;
    int axisX = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
    int axisY = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
    std::array<bool, 28> buttons{};
    int count = std::min(SDL_JoystickNumButtons(j), static_cast<int>(buttons.size()));
    for (int b = 0; b < count; ++b) buttons[b] = SDL_JoystickGetButton(j, b) != 0;
    SetPadState(i + 1, PadBitsFromState(axisX, axisY, buttons.data(), count));
  }
}

void ClosePads() {
  for (PadSlot& p : g_pads)
    if (p.joystick) SDL_JoystickClose(p.joystick);
  g_pads = {};
  g_padMemory = {};
  for (int i = 1; i <= PadCount; ++i) SetPadState(i, 0);
}

// ---- events ----

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: g_closed = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) g_closed = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) g_focused = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) g_exposed = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        g_focused = false;
        // Keys let go elsewhere never report their release to us.
        ClearKeyStates();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: SetKeyState(KeyCodeFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN); break;
    case SDL_JOYDEVICEADDED: AttachPad(e.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED: DetachPad(e.jdevice.which); break;
    default: break;
  }
}

// The texture's frame, letterboxed.
void ShowTexture() {
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
  SDL_RenderPresent(g_renderer);
}

// The texture still holds the frame presented last.
void ShowLastFrameIfExposed() {
  if (!g_exposed || !g_renderer || !g_texture) return;
  g_exposed = false;
  ShowTexture();
}

void DestroyWindow() {
  if (g_texture) SDL_DestroyTexture(g_texture);
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  if (g_window) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
}

}  // namespace

int WindowPixelWidth() { return static_cast<int>(std::lround(ScreenWidth * g_settings.scaleX)); }
int WindowPixelHeight() { return static_cast<int>(std::lround(ScreenHeight * g_settings.scaleY)); }

int BackendInit() {
  OpenLog();
  g_closed = false;
  g_focused = true;
  g_exposed = false;
  if (!StartVideo()) {
    SayWhyNoWindow(g_noDisplay);
    g_display = DisplayState::Unknown;
    CloseLog();
    return -1;
  }
  // The 0.625 window and full screen both scale the frame: smooth it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = g_settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(g_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              WindowPixelWidth(), WindowPixelHeight(), flags);
  if (g_window) {
    g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (g_renderer) {
    SDL_RenderSetLogicalSize(g_renderer, ScreenWidth, ScreenHeight);  // letterboxes full screen
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  ScreenWidth, ScreenHeight);
  }
  if (!g_texture) {
    SayWhyNoWindow(std::string("cannot open the window: ") + SDL_GetError());
    DestroyWindow();
    QuitVideo();
    CloseLog();
    return -1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(g_renderer, &info);
  Log("window opened: %s %dx%d, video %s, renderer %s%s", ModeName(g_settings.windowed), WindowPixelWidth(),
      WindowPixelHeight(), SDL_GetCurrentVideoDriver(), info.name ? info.name : "?",
      (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vertical sync" : "");
  std::string audio;
  OpenAudioDevice(&audio);
  Log("%s", audio.c_str());
  SDL_JoystickEventState(SDL_ENABLE);
  ClearKeyStates();
  return 0;
}

void BackendShutdown() {
  CloseAudioDevice();
  ClosePads();
  DestroyWindow();
  Log("shut down");
  QuitVideo();
  CloseLog();
}

int BackendProcessMessages() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Paused while another window has the focus: nothing runs until it comes back.
  if (!g_closed && !g_settings.runWhenInactive && !g_focused) {
    // No frame comes to paint over what covered the window meanwhile: the last one is
    // shown again whenever the window asks for its picture.
    ShowLastFrameIfExposed();
    while (!g_closed && !g_focused && SDL_WaitEvent(&e)) {
      HandleEvent(e);
      ShowLastFrameIfExposed();
    }
    // Also whatever came in with the focus (and SDL's poll marker left by the wait, which
    // would otherwise hold the next frame's events back by a frame).
    while (SDL_PollEvent(&e)) HandleEvent(e);
  }
  ReadPads();
  g_exposed = false;  // the next frame paints the window anyway
  return g_closed ? 1 : 0;
}

void BackendPresent() {
  if (!g_renderer || !g_texture) return;
  SDL_UpdateTexture(g_texture, nullptr, Framebuffer(), ScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
  ShowTexture();
}

namespace {

// SDL draws its own message box in the character set of the locale the environment names.
// The box's texts are UTF-8: under a C or other non-UTF-8 locale the Japanese, and with it
// both buttons, would come out blank. For the box only, such an environment names C.UTF-8.
class Utf8LocaleForMessageBox {
 public:
  Utf8LocaleForMessageBox() {
    if (EnvironmentIsUtf8()) return;
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8) return;
    freelocale(utf8);
    if (const char* all = std::getenv("LC_ALL")) saved_ = all;
    changed_ = setenv("LC_ALL", "C.UTF-8", 1) == 0;
  }
  ~Utf8LocaleForMessageBox() {
    if (!changed_) return;
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  Utf8LocaleForMessageBox(const Utf8LocaleForMessageBox&) = delete;
  Utf8LocaleForMessageBox& operator=(const Utf8LocaleForMessageBox&) = delete;

 private:
  static bool EnvironmentIsUtf8() {
    locale_t named = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!named) return false;
    const char* codeset = nl_langinfo_l(CODESET, named);
    const bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    freelocale(named);
    return utf8;
  }

  std::optional<std::string> saved_;
  bool changed_ = false;
};

}  // namespace

void StartLogFile() { OpenLog(); }

void WriteLogLine(const char* line) { LogOpening("%s", DebugTextToUtf8(line ? line : "").c_str()); }

void CloseLogFile() { CloseLog(); }

void ForgetLogFile() {
  CloseLog();
  // The next log starts afresh: the library's first lines belong in it again.
  ForgetSoundLibraryLines();
  std::lock_guard lock(g_logMutex);
  g_logStarted = false;
  g_logRefused = false;
}

}  // namespace plat

using namespace plat;

int ConfigureScreen(int width, int height, int, int) {
  if (RecordingRequests()) {
    PlatformRequest q;
    q.kind = RequestKind::ScreenSize;
    q.width = width;
    q.height = height;
    RecordRequest(std::move(q));
  }
  // The back buffer is always 1280 x 720; another size cannot be honoured.
  return width == ScreenWidth && height == ScreenHeight ? 0 : -1;
}

int ChangeWindowMode(int windowed) {
  if (RecordingRequests()) {
    PlatformRequest q;
    q.kind = RequestKind::WindowMode;
    q.windowed = windowed != 0;
    RecordRequest(std::move(q));
  }
  g_settings.windowed = windowed ? 1 : 0;
  ApplyWindowMode();
  return 0;
}

int SetWindowScale(double scaleX, double scaleY) {
  if (!(scaleX > 0.0) || !std::isfinite(scaleX)) return -1;
  if (scaleY < 0.0) scaleY = scaleX;
  if (!(scaleY > 0.0) || !std::isfinite(scaleY)) return -1;
  g_settings.scaleX = scaleX;
  g_settings.scaleY = scaleY;
  if (RecordingRequests()) {
    PlatformRequest q;
    q.kind = RequestKind::WindowScale;
    q.width = WindowPixelWidth();
    q.height = WindowPixelHeight();
    RecordRequest(std::move(q));
  }
  if (g_window && g_settings.windowed) {
    SDL_SetWindowSize(g_window, WindowPixelWidth(), WindowPixelHeight());
    Log("window size: %dx%d", WindowPixelWidth(), WindowPixelHeight());
  }
  return 0;
}

int SetWindowTitle(const char* title) {
  if (!title) return -1;
  g_settings.title = Cp932ToUtf8(title);
  if (g_window) SDL_SetWindowTitle(g_window, g_settings.title.c_str());
  return 0;
}

// The program carries no icon resources; the window keeps the desktop's default.
int SetWindowIconResource(int) { return 0; }

int SetRunWhenInactive(int run) {
  g_settings.runWhenInactive = run != 0;
  return 0;
}

namespace {

// 0 when the box was shown and answered (pressed holds the button's id).
int ShowMessageBox(Uint32 flags, const std::string& message, const std::string& title,
                   const SDL_MessageBoxButtonData* buttons, int count, int& pressed) {
  SDL_MessageBoxData box{};
  box.flags = flags;
  box.window = g_window;
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = count;
  box.buttons = buttons;
  pressed = -1;
  Utf8LocaleForMessageBox utf8;
  return SDL_ShowMessageBox(&box, &pressed);
}

}  // namespace

int MessageBoxYesNo(const char* text, const char* caption) {
  switch (Options().windowSize) {
    case WindowSizeAnswer::Large: return 1;
    case WindowSizeAnswer::Small: return 0;
    case WindowSizeAnswer::Ask: break;
  }
  if (Options().headless) return 1;
  // Without a display there is nobody to ask: the start-up goes on to say why there is no
  // window, rather than first that the question could not be shown.
  if (!StartVideo()) return 1;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい"},
      {0, 0, "いいえ"},
  };
  int pressed = -1;
  const int shown = ShowMessageBox(SDL_MESSAGEBOX_INFORMATION, Cp932ToUtf8(text ? text : ""),
                                   Cp932ToUtf8(caption ? caption : ""), buttons, 2, pressed);
  // A box that cannot be shown, or one closed without an answer, counts as yes.
  if (shown != 0) {
    // Said where the player and the tests look: the answer is not the player's.
    const std::string line =
        std::string("the start-up question cannot be shown (") + SDL_GetError() + "): starting at 1280x720";
    WriteLogLine(line.c_str());
    std::fprintf(stderr, "velmora: %s\n", line.c_str());
    return 1;
  }
  return pressed == 0 ? 0 : 1;
}

int MessageBoxNotice(const char* text, const char* caption) {
  // Nobody looks at a headless run's window; its stderr and Log.txt say the same.
  if (Options().headless) return 0;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"},
  };
  int pressed = -1;
  if (ShowMessageBox(SDL_MESSAGEBOX_ERROR, DebugTextToUtf8(text ? text : ""),
                     DebugTextToUtf8(caption ? caption : ""), buttons, 1, pressed) != 0) {
    const std::string line = std::string("the message cannot be shown (") + SDL_GetError() + ")";
    WriteLogLine(line.c_str());
    std::fprintf(stderr, "velmora: %s\n", line.c_str());
    return -1;
  }
  return 0;
}
