// The parts of the platform that both backends share: the back buffer and draw state,
// the clock, chance, handles, the debug overlay, the command line, replays and
// screenshots.
#include <png.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {
int ReleaseFont(int handle);  // text.cpp
void AdvanceAudioOneFrame();  // sound.cpp

namespace {

// The back buffer holds ScreenWidth × ScreenHeight pixels, each read as 0x00RRGGBB when it is
// saved to PNG. Every pixel starts at 0, and ClearBackBuffer and ResetPlatformState fill it with 0
// again.
std::vector<std::uint32_t> g_framebuffer(ScreenWidth* ScreenHeight, 0);
DrawState g_drawState;
FileReadHook g_fileReadHook = nullptr;
FileReleaseHook g_fileReleaseHook = nullptr;
RunOptions g_options;

// Set only once InitPlatform has succeeded. ShutdownPlatform reads it so that the backend is never
// shut down when it was never started.
bool g_initialised = false;
long long g_presented = 0;   // PresentFrame calls
long long g_loopFrames = 0;  // ProcessWindowMessages calls: one per loop frame
// The zero point for the windowed clock. InitPlatform and ResetPlatformState both restart it.
std::chrono::steady_clock::time_point g_clockStart = std::chrono::steady_clock::now();

// MT19937 with the 1998 seeding routine (multiplier 69069).
struct Twister {
  std::array<std::uint32_t, 624> mt{};
  // 625 marks a generator that has never been seeded, so the first Next seeds it with the
  // routine's default. 624 means the state is seeded but its block still has to be generated.
  int index = 625;
  void Seed(std::uint32_t s) {
    mt[0] = s;
    for (int i = 1; i < 624; ++i) mt[i] = 69069u * mt[i - 1];
    // Setting the index to 624 makes the next call to Next regenerate the whole block from the new
    // seed before it returns anything.
    index = 624;
  }
  std::uint32_t Next() {
    // The whole 624-word block is regenerated at once, only when every word of the last block has
    // been handed out.
    if (index >= 624) {
      if (index == 625) Seed(4357u);
      for (int k = 0; k < 624; ++k) {
        std::uint32_t y = (mt[k] & 0x80000000u) | (mt[(k + 1) % 624] & 0x7fffffffu);
        mt[k] = mt[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
      }
      index = 0;
    }
    // Each state word is tempered on the way out; the state itself is left unchanged.
    std::uint32_t y = mt[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }
};
Twister g_twister;

// Debug overlay.
constexpr int OverlayLines = ScreenHeight / 16;  // 45
constexpr std::size_t OverlayLineBytes = 255;
std::vector<std::string> g_overlay;
// Holds the text printed after the last newline. PrintDebugText moves it into the overlay only
// once a newline ends the line.
std::string g_overlayPartial;
long long g_debugLinesPrinted = 0;
// A value of 0 means no font has been made yet. DrawDebugOverlay creates the font on first use.
int g_overlayFont = 0;

// Replay: from a loop frame on, exactly these keys are held.
std::map<long long, std::vector<int>> g_replay;
// One flag per key code: 1 while the key is held, 0 otherwise.
std::array<std::uint8_t, 256> g_keys{};
// Only indices 1 to 3 are ever written or read; index 0 stays 0.
std::array<std::uint32_t, 4> g_pads{};

// Only frames listed in the replay change the keys. Between two listed frames, the keys of the
// earlier one stay held. A listed frame with no keys releases every key.
void ApplyReplayForFrame(long long frame) {
  auto it = g_replay.find(frame);
  if (it == g_replay.end()) return;
  g_keys.fill(0);
  for (int code : it->second)
    if (code >= 0 && code < 256) g_keys[code] = 1;
}

void PushOverlayLine(std::string line) {
  // Lines longer than 255 bytes are cut before they are echoed or kept. Only the last OverlayLines
  // lines stay on screen, but every line is counted.
  if (line.size() > OverlayLineBytes) line.resize(OverlayLineBytes);
  std::fprintf(stderr, "debug: %s\n", line.c_str());
  g_overlay.push_back(std::move(line));
  if (static_cast<int>(g_overlay.size()) > OverlayLines) g_overlay.erase(g_overlay.begin());
  ++g_debugLinesPrinted;
}

// Lookup is exact on upper-case names, so KeyCodeFromName upper-cases its input before searching.
const std::map<std::string, int>& KeyNames() {
  static const std::map<std::string, int> names = {
      {"ESC", 1},    {"ESCAPE", 1}, {"1", 2},       {"2", 3},       {"3", 4},      {"4", 5},
      {"5", 6},      {"6", 7},      {"7", 8},       {"8", 9},       {"9", 10},     {"0", 11},
      {"BS", 14},    {"TAB", 15},   {"Q", 16},      {"W", 17},      {"E", 18},     {"R", 19},
      {"T", 20},     {"Y", 21},     {"U", 22},      {"I", 23},      {"O", 24},     {"P", 25},
      {"ENTER", 28}, {"RETURN", 28}, {"LCTRL", 29}, {"A", 30},      {"S", 31},     {"D", 32},
      {"F", 33},     {"G", 34},     {"H", 35},      {"J", 36},      {"K", 37},     {"L", 38},
      {"LSHIFT", 42}, {"Z", 44},    {"X", 45},      {"C", 46},      {"V", 47},     {"B", 48},
      {"N", 49},     {"M", 50},     {"COMMA", 51},  {"PERIOD", 52}, {"SLASH", 53}, {"RSHIFT", 54},
      {"LALT", 56},  {"SPACE", 57}, {"F1", 59},     {"F2", 60},     {"F3", 61},    {"F4", 62},
      {"F5", 63},    {"F6", 64},    {"F7", 65},     {"F8", 66},     {"F9", 67},    {"F10", 68},
      {"F11", 87},   {"F12", 88},   {"UP", 200},    {"LEFT", 203},  {"RIGHT", 205}, {"DOWN", 208},
      {"HOME", 199}, {"END", 207},  {"PGUP", 201},  {"PGDN", 209},  {"INS", 210},  {"DEL", 211},
  };
  return names;
}

}  // namespace

std::uint32_t* Framebuffer() { return g_framebuffer.data(); }
DrawState& CurrentDrawState() { return g_drawState; }

void SetFileReadHook(FileReadHook hook) { g_fileReadHook = hook; }
void SetFileReleaseHook(FileReleaseHook hook) { g_fileReleaseHook = hook; }

bool ReadWholeDataFile(const char* path, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!path) return false;
  // An installed hook replaces the file system completely. Its answer is returned as it is, with
  // out already cleared.
  if (g_fileReadHook) return g_fileReadHook(path, out);
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

RunOptions& Options() { return g_options; }
long long PresentedFrames() { return g_presented; }

int KeyCodeFromName(const std::string& name) {
  std::string upper;
  // Upper-casing makes names case-insensitive, so "space" finds SPACE. The numeric fallback below
  // still parses the original text.
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto it = KeyNames().find(upper);
  if (it != KeyNames().end()) return it->second;
  char* end = nullptr;
  long v = std::strtol(name.c_str(), &end, 10);
  // The decimal fallback accepts only a whole string in the range 0 to 255, so "57" gives 57,
  // while "300" and "5x" give -1. An empty name is rejected explicitly, because strtol would
  // otherwise leave end pointing at its terminator and look like a full parse.
  if (!name.empty() && end && *end == '\0' && v >= 0 && v < 256) return static_cast<int>(v);
  return -1;
}

bool LoadReplayText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  std::map<long long, std::vector<int>> parsed;
  while (std::getline(in, line)) {
    ++lineNo;
    // A '#' starts a comment that runs to the end of the line. A line that is blank after this is
    // skipped.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    char* end = nullptr;
    long long frame = std::strtoll(word.c_str(), &end, 10);
    // The first word must be a whole non-negative decimal, so "12abc" or "-3" stops the load with
    // the line number in the error.
    if (!end || *end != '\0' || frame < 0) {
      error = "replay line " + std::to_string(lineNo) + ": a frame number comes first";
      return false;
    }
    std::vector<int> keys;
    while (words >> word) {
      int code = KeyCodeFromName(word);
      if (code < 0) {
        error = "replay line " + std::to_string(lineNo) + ": unknown key '" + word + "'";
        return false;
      }
      keys.push_back(code);
    }
    // If a frame appears on more than one line, the last line's keys win.
    parsed[frame] = keys;
  }
  // Lines are parsed into a local map and swapped in only when every line has been accepted. On
  // any error the previous replay is left untouched.
  g_replay = std::move(parsed);
  return true;
}

bool LoadReplayFile(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read replay file " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return LoadReplayText(ss.str(), error);
}

void SetHeldKeysForTest(const std::vector<int>& codes) {
  g_keys.fill(0);
  for (int c : codes)
    if (c >= 0 && c < 256) g_keys[c] = 1;
}
void SetPadBitsForTest(int pad, std::uint32_t bits) { SetPadState(pad, bits); }
void SetKeyState(int code, bool down) {
  if (code >= 0 && code < 256) g_keys[code] = down ? 1 : 0;
}
void ClearKeyStates() { g_keys.fill(0); }
void SetPadState(int pad, std::uint32_t bits) {
  if (pad >= 1 && pad <= 3) g_pads[pad] = bits;
}

bool ParseCommandLine(int argc, char** argv, std::string& error) {
  RunOptions o;
  // The helper moves i past the option's value. When the value is missing, it returns nullptr with
  // the error already set.
  auto need = [&](int& i, const char* what) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(what) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!(v = need(i, "--frames"))) return false;
      o.frames = std::strtoll(v, nullptr, 10);
      // A value that is not a number parses as 0, so it is refused here along with negative
      // numbers.
      if (o.frames <= 0) return error = "--frames needs a positive number", false;
    } else if (a == "--replay") {
      if (!(v = need(i, "--replay"))) return false;
      o.replayPath = v;
    } else if (a == "--screenshot") {
      if (!(v = need(i, "--screenshot"))) return false;
      std::string s = v;
      auto colon = s.find(':');
      if (colon == std::string::npos || colon == 0 || colon + 1 == s.size())
        return error = "--screenshot takes FRAME:PATH", false;
      // The split is at the first colon, so the path may contain further colons. For example,
      // "120:out/a.png" saves at loop frame 120. A non-numeric frame reads as 0.
      o.screenshots.emplace_back(std::strtoll(s.substr(0, colon).c_str(), nullptr, 10),
                                 s.substr(colon + 1));
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return false;
      o.haveSeed = true;
      // Only the low 32 bits of the parsed value are kept as the seed.
      o.seed = static_cast<std::uint32_t>(std::strtoull(v, nullptr, 10));
    } else if (a == "--report") {
      if (!(v = need(i, "--report"))) return false;
      o.reportPath = v;
    } else if (a == "--window-size") {
      if (!(v = need(i, "--window-size"))) return false;
      std::string s = v;
      if (s == "large") o.windowSize = WindowSizeAnswer::Large;
      else if (s == "small") o.windowSize = WindowSizeAnswer::Small;
      else return error = "--window-size takes large or small", false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // The replay is loaded only after every option has been read, so the position of --replay on the
  // command line does not matter. Options are stored only when both parsing and the replay load
  // succeed.
  if (!o.replayPath.empty() && !LoadReplayFile(o.replayPath, error)) return false;
  g_options = o;
  return true;
}

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  // libpng reports errors by jumping back to this point. The row buffer already exists, so it
  // stays in scope and is freed when the function returns.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      // Only the colour bytes of each 0x00RRGGBB pixel are written; the top byte is dropped.
      row[x * 3] = (p >> 16) & 0xFF;
      row[x * 3 + 1] = (p >> 8) & 0xFF;
      row[x * 3 + 2] = p & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The close result counts, because buffered data that fails to reach the file only shows up when
  // fclose fails.
  return std::fclose(f) == 0;
}

bool WriteFramebufferPng(const std::string& path) {
  return WritePng(path, g_framebuffer.data(), ScreenWidth, ScreenHeight);
}

const std::vector<std::string>& DebugOverlayLines() { return g_overlay; }
long long DebugLinesPrinted() { return g_debugLinesPrinted; }

void DrawDebugOverlay() {
  if (g_overlay.empty()) return;
  // A failed font creation is tried again on the next draw, since the handle stays at 0 or below.
  if (g_overlayFont <= 0) g_overlayFont = CreateFontToHandle(nullptr, 16, 1, FontAntialiasedEdge, 2);
  if (g_overlayFont <= 0) return;
  // The draw state is saved before the overlay changes the blend, tint and clip, and restored
  // afterwards, so the game's next draw sees its own settings. Line i is drawn at y = i × 16.
  DrawState saved = g_drawState;
  SelectBlendMode(0, 255);
  SetDrawTint(255, 255, 255);
  ResetClipRect();
  for (std::size_t i = 0; i < g_overlay.size(); ++i)
    DrawTextWithFont(2, static_cast<int>(i) * 16, g_overlay[i].c_str(), MakeColor(255, 255, 255),
                     g_overlayFont, MakeColor(0, 0, 0));
  g_drawState = saved;
}

void ResetPlatformState() {
  ResetSounds();
  ResetImages();
  ResetFonts();
  std::fill(g_framebuffer.begin(), g_framebuffer.end(), 0u);
  g_drawState = DrawState{};
  g_presented = 0;
  g_loopFrames = 0;
  g_overlay.clear();
  g_overlayPartial.clear();
  g_debugLinesPrinted = 0;
  g_overlayFont = 0;
  g_keys.fill(0);
  g_pads.fill(0);
  g_replay.clear();
  // The generator goes back to the unseeded state, so without a new SeedRandom the next draw seeds
  // it with the default.
  g_twister = Twister{};
  g_clockStart = std::chrono::steady_clock::now();
}

}  // namespace plat

using namespace plat;

int InitPlatform() {
  g_clockStart = std::chrono::steady_clock::now();
  g_presented = 0;
  g_loopFrames = 0;
  if (!g_options.headless && BackendInit() != 0) return -1;
  g_initialised = true;
  // In a headless run with no --seed, GetMilliseconds reads 1 at this point because g_presented
  // was just set to 0. The seed is therefore 1.
  SeedRandom(g_options.haveSeed ? g_options.seed : static_cast<std::uint32_t>(GetMilliseconds()));
  // The keys a replay lists for frame 0 are held before the first loop frame runs.
  ApplyReplayForFrame(0);
  return 0;
}

int ShutdownPlatform() {
  if (g_initialised && !g_options.headless) BackendShutdown();
  g_initialised = false;
  return 0;
}

int ProcessWindowMessages() {
  // The first call comes from start-up, before any frame has run.
  if (g_presented > 0 || g_loopFrames > 0) {
    // A screenshot is taken of the back buffer as the frame just ended left it, before
    // g_loopFrames counts that frame. "120:x.png" is saved when the counter still reads 120.
    for (const auto& [frame, path] : g_options.screenshots)
      if (frame == g_loopFrames) WriteFramebufferPng(path);
    ++g_loopFrames;
  }
  int closed = 0;
  if (g_options.headless) {
    // Replay keys are applied only in headless runs; a windowed run takes its keys from the
    // backend.
    ApplyReplayForFrame(g_loopFrames);
  } else {
    closed = BackendProcessMessages();
  }
  // With --frames 3, the third counted loop frame reports the window closed, whatever the backend
  // said.
  if (g_options.frames > 0 && g_loopFrames >= g_options.frames) closed = 1;
  return closed;
}

// Only the target -2 is accepted; every other target returns -1.
int SelectDrawTarget(int target) { return target == -2 ? 0 : -1; }

int ClearBackBuffer() {
  std::fill(g_framebuffer.begin(), g_framebuffer.end(), 0u);
  return 0;
}

int PresentFrame() {
  // The overlay is drawn onto the back buffer before it is shown or saved. After each present,
  // audio moves one frame and the headless clock moves by 1000/60 ms.
  DrawDebugOverlay();
  if (!g_options.headless) BackendPresent();
  AdvanceAudioOneFrame();
  ++g_presented;
  return 0;
}

int GetMilliseconds() {
  if (g_options.headless) {
    // 1000/60 ms a frame, starting at 1 so that the first frame never reads 0.
    return 1 + static_cast<int>((g_presented * 1000) / 60 % 2000000000);
  }
  // The windowed clock is measured from g_clockStart and wraps at two billion milliseconds. It
  // starts at 1, like the headless clock.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  g_clockStart)
                .count();
  return 1 + static_cast<int>(ms % 2000000000);
}

int SleepMilliseconds(int ms) {
  // A headless run never sleeps, because its clock moves only with presented frames.
  if (ms > 0 && !g_options.headless) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return 0;
}

// The old seeding routine turns 0 into an all-zero state that yields 0 forever; 0 takes
// the routine's own default seed instead.
void SeedRandom(std::uint32_t seed) { g_twister.Seed(seed != 0 ? seed : 4357u); }

int RandomUpTo(int n) {
  if (n < 0) return 0;
  std::uint64_t r = g_twister.Next();
  // Scaling a 32-bit draw by n+1 and keeping the top 32 bits gives a value from 0 to n inclusive.
  // For n = 9, a draw of 0 gives 0 and a draw of 0xFFFFFFFF gives (0xFFFFFFFF × 10) >> 32 = 9. A
  // negative n returns 0 without consuming a draw.
  return static_cast<int>((r * (static_cast<std::uint64_t>(n) + 1)) >> 32);
}

int ReleaseHandle(int handle) {
  switch (HandleTypeOf(handle)) {
    case static_cast<int>(HandleType::Font):
      return ReleaseFont(handle);
    case static_cast<int>(HandleType::File):
      // File handles are released through the installed hook; without a hook, the call returns -1.
      return g_fileReleaseHook ? g_fileReleaseHook(handle) : -1;
    default:
      return -1;
  }
}

int PrintDebugText(const char* format, ...) {
  if (!format) return -1;
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  // Output longer than 1023 bytes is cut by vsnprintf. Several calls can build one line, and one
  // call can produce several lines.
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  g_overlayPartial += buf;
  std::size_t nl;
  while ((nl = g_overlayPartial.find('\n')) != std::string::npos) {
    PushOverlayLine(g_overlayPartial.substr(0, nl));
    g_overlayPartial.erase(0, nl + 1);
  }
  return 0;
}

int GetKeyboardSnapshot(std::uint8_t keys[256]) {
  if (!keys) return -1;
  std::copy(g_keys.begin(), g_keys.end(), keys);
  return 0;
}

// Pads 1 to 3 are valid; any other number reads as no buttons.
std::uint32_t GetPadButtons(int pad) { return pad >= 1 && pad <= 3 ? g_pads[pad] : 0u; }

std::string GetLocalAppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only absolute paths are accepted, first from XDG_DATA_HOME and then from HOME's .local/share.
  // Otherwise the current directory is used.
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share";
  return ".";
}
