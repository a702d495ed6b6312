// What the platform's own files share with each other. The game's code includes
// platform.h (and, where it must, run_options.h); tests reach in through test_seams.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data_file_hook.h"
#include "platform/run_options.h"
#include "platform/test_seams.h"

namespace plat {

// ---- the back buffer (frame_loop.cpp) ----
// The whole screen in one colour, written only when the back buffer is next touched
// through Framebuffer(); a later whole-screen fill replaces it for free.
void FillWholeScreenLater(std::uint32_t colour);
// Whether such a fill is waiting, and its colour.
bool PendingWholeScreenFill(std::uint32_t& colour);
// The waiting fill is taken to be written by whoever took it: whether there was one.
bool TakeWholeScreenFill(std::uint32_t& colour);
// The back buffer as it stands, with no waiting fill or draw written first.
std::uint32_t* BackBufferPixels();

// ---- keyboard and pads as the backends see them (input_state.cpp) ----
void SetKeyState(int code, bool down);
void ClearKeyStates();
void SetPadState(int pad, std::uint32_t bits);
// From a loop frame on, the replay's keys are held.
void ApplyReplayForFrame(long long frame);
void ResetInputState();

// ---- clock and chance (clock_and_chance.cpp) ----
void RestartClock();
// Seeds from the command line, or from the clock when none was given.
void SeedRandomAtStart();
// A seed from the wall clock, which differs from run to run (no --seed given).
std::uint32_t WallClockSeed();
void ResetRandom();

// ---- debug overlay (debug_overlay.cpp) ----
void DrawDebugOverlay();
void ResetDebugOverlay();

// ---- what the game asked that no picture holds (request_record.cpp) ----
struct PlatformRequest;
bool RecordingRequests();
// Kept, stamped with the frame, while a test records.
void RecordRequest(PlatformRequest request);

// ---- images, fonts and sounds: dropped at platform reset ----
void ResetImages();
void ResetFonts();
void ResetSounds();
int ReleaseFont(int handle);  // text.cpp
void AdvanceAudioOneFrame();  // sound.cpp
// Code page 932 bytes to UTF-8 (window caption, message box); bad bytes become U+FFFD.
std::string Cp932ToUtf8(const char* text);
// A line of the game's for a terminal or Log.txt, in UTF-8. The game's texts are code page
// 932, but a line may also be all the system's (a folder's path, an error of the C
// library), which is UTF-8 already: a line that reads as UTF-8 is taken as it is. Japanese
// in code page 932 practically never does (its lead bytes are UTF-8's continuation bytes).
std::string DebugTextToUtf8(std::string_view text);
bool IsUtf8(std::string_view text);

// Hooks the backends implement (sdl_backend.cpp / headless parts).
int BackendInit();
void BackendShutdown();
int BackendProcessMessages();
void BackendPresent();
// Log.txt beside the program. Every run starts it afresh (headless runs too), at start-up
// or at its first line, whichever comes first; it is closed at shutdown, and a line after
// that is added to it. Only a regular file is written: anything else is refused with a
// line on stderr, and the run keeps no log.
void StartLogFile();
void WriteLogLine(const char* line);
void CloseLogFile();
// Closes it and forgets that this run began it: the next open starts afresh (tests).
void ForgetLogFile();
// A line for Log.txt while it is open, never opening it (the window's lines at shutdown).
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Forgets what the sound library said, as a fresh log has none of it.
void ForgetSoundLibraryLines();

}  // namespace plat
