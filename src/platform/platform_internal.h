// What the platform's own files share, and the seams tests and tools use.
// The game's code includes platform.h only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;

// ---- the back buffer: 0x00RRGGBB per pixel, row-major, ScreenWidth x ScreenHeight ----
std::uint32_t* Framebuffer();

// ---- draw state shared by every primitive ----
struct DrawState {
  int blendMode = 0;     // 0 none, 1 alpha, 2 add, 3 subtract
  int strength = 255;    // 0..255 (already clamped)
  int tintR = 255, tintG = 255, tintB = 255;
  int clipX1 = 0, clipY1 = 0, clipX2 = ScreenWidth, clipY2 = ScreenHeight;
};
DrawState& CurrentDrawState();

// ---- how data files reach the platform's loaders ----
// The game's file layer installs a reader; until then paths are read from the disk.
using FileReadHook = bool (*)(const char* path, std::vector<std::uint8_t>& out);
void SetFileReadHook(FileReadHook hook);
bool ReadWholeDataFile(const char* path, std::vector<std::uint8_t>& out);
// ReleaseHandle hands data-file handles to the file layer.
using FileReleaseHook = int (*)(int handle);
void SetFileReleaseHook(FileReleaseHook hook);

// ---- how the program was started ----
enum class WindowSizeAnswer { Ask, Large, Small };
struct RunOptions {
  bool headless = false;
  long long frames = -1;  // stop after this many presented frames; -1 = no limit
  std::string replayPath;
  std::vector<std::pair<long long, std::string>> screenshots;  // frame -> PNG path
  bool haveSeed = false;
  std::uint32_t seed = 0;
  std::string reportPath;
  WindowSizeAnswer windowSize = WindowSizeAnswer::Ask;
};
RunOptions& Options();
// Parses the command line into Options(); returns false (with a message) on a bad one.
bool ParseCommandLine(int argc, char** argv, std::string& error);

// Frames presented since InitPlatform.
long long PresentedFrames();

// ---- headless input: a replay says which keys are held from which frame on ----
// Replay text: one line per change, "FRAME KEY KEY ...", keys by DirectInput code
// or by name (see README); '#' starts a comment. Returns false with a message on error.
bool LoadReplayFile(const std::string& path, std::string& error);
bool LoadReplayText(const std::string& text, std::string& error);
// Tests can also hold keys and pad bits directly (headless only).
void SetHeldKeysForTest(const std::vector<int>& codes);
void SetPadBitsForTest(int pad, std::uint32_t bits);
int KeyCodeFromName(const std::string& name);  // -1 when unknown

// ---- keyboard and pads as the backends see them ----
void SetKeyState(int code, bool down);
void ClearKeyStates();
void SetPadState(int pad, std::uint32_t bits);

// ---- screenshots ----
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height);
bool WriteFramebufferPng(const std::string& path);

// ---- debug overlay ----
const std::vector<std::string>& DebugOverlayLines();  // the lines on screen now
long long DebugLinesPrinted();                        // every line since start
void DrawDebugOverlay();

// ---- images and fonts: dropped at platform reset (the platform reset calls these) ----
void ResetImages();
void ResetFonts();
// Code page 932 bytes to UTF-8 (window caption, message box); bad bytes become U+FFFD.
std::string Cp932ToUtf8(const char* text);

// ---- test support: back to program-start state (no window, headless) ----
void ResetPlatformState();
// Every sound handle and voice gone (sound.cpp).
void ResetSounds();

// Hooks the backends implement (sdl_backend.cpp / headless parts).
int BackendInit();
void BackendShutdown();
int BackendProcessMessages();
void BackendPresent();

}  // namespace plat
