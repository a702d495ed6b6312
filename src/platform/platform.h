// The game's only view of the machine: window, drawing, text, sound, input, clock,
// chance and the debug overlay. Every operation keeps the name the game calls it by.
//
// Handles are positive and typed (images, fonts, sounds and data files each have a
// range of their own); 0 and negative values are never valid. An operation on an
// invalid, stale or wrong-kind handle does nothing and reports failure (-1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- start-up and loop ----
int InitPlatform();  // 0 ok, -1 failure
int ShutdownPlatform();
int ProcessWindowMessages();       // 0 keep running, non-zero once the window was closed
int SelectDrawTarget(int target);  // -2 = the back buffer; 0 ok
int ClearBackBuffer();             // 0 ok
int PresentFrame();                // draws the debug overlay, shows the frame (vertical sync)

// ---- window and screen (callable before InitPlatform) ----
int ConfigureScreen(int width, int height, int bits, int hz);
int ChangeWindowMode(int windowed);                // 1 windowed, 0 full screen; also after start-up
int SetWindowScale(double scaleX, double scaleY);  // scaleY < 0: same as scaleX
int SetWindowTitle(const char* title);             // code page 932 bytes
int SetWindowIconResource(int resourceId);
int SetRunWhenInactive(int run);

// The start-up question: a yes/no box; returns 1 for yes, 0 for no. Texts are CP932.
int MessageBoxYesNo(const char* text, const char* caption);
// A box with the one button OK, over the window, until the player presses it; nothing in
// headless runs. 0 once answered, -1 when it cannot be shown.
int MessageBoxNotice(const char* text, const char* caption);

// ---- drawing into the 1280 x 720 back buffer ----
// Colours are 0x00RRGGBB; bits 24..31 are ignored when drawing.
unsigned MakeColor(int r, int g, int b);
int SelectBlendMode(int mode, int strength);  // 0 none, 1 alpha, 2 add, 3 subtract; strength clamped 0..255
int SetDrawTint(int r, int g, int b);         // per-channel multiplier 0..255
int SetClipRect(int x1, int y1, int x2, int y2);  // half-open [x1,x2) x [y1,y2)
int ResetClipRect();

int DrawImage(int x, int y, int image, int transparent);
// The image's centre goes to (cx, cy); positive angles turn clockwise on screen.
int DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent, int mirrored);
int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image, int transparent);
// The image point (pivotX, pivotY) goes to (x, y); separate scales per axis.
int DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY, double angle,
                          int image, int transparent, int mirrored);
int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled);  // covers [x1,x2) x [y1,y2)
int DrawCircleShape(int cx, int cy, int radius, unsigned colour, int filled);
int DrawEllipse(int cx, int cy, int radiusX, int radiusY, unsigned colour, int filled);

// ---- images ----
int LoadImageFile(const char* path, int flags);  // handle or -1; bytes come through the file hook
// Several at once, decoded side by side: the handles (or -1) that LoadImageFile on each
// path in turn would have given; `untilFirstFailure` stops that turn at the first -1,
// as a numbered series does.
void LoadImageFiles(const std::vector<std::string>& paths, std::vector<int>& handles,
                    bool untilFirstFailure = false);
int GetImageDimensions(int image, int* width, int* height);  // 0 ok; -1 sets both to 0

// ---- text (code page 932 byte strings) ----
enum FontType { FontAntialiased = 0, FontAntialiasedEdge = 1 };
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int edgeSize);
int DrawTextWithFont(int x, int y, const char* text, unsigned colour, int font, unsigned edgeColour);
int MeasureTextWidth(const char* text, int byteLength, int font, int vertical);

// ---- sound ----
enum PlayType { PlayOnce = 0, PlayLoop = 1 };
int LoadSoundFile(const char* path, int voices, int unused);  // handle or -1
// 1: sounds loaded from now on keep their MP3 bytes and decode as they play (music);
// 0 (the start): they are decoded whole at load (effects).
void SetLoadSoundsStreamed(int streamed);
int StartSound(int sound, int playType, int fromStart);
int StopSoundHandle(int sound);
int IsSoundPlaying(int sound);                    // 1 playing, 0 silent, -1 invalid handle
int SetSoundHandleVolume(int volume, int sound);  // 0..255 as 10*log10(v/255) dB
int SetSoundLoopStart(int milliseconds, int sound);

// ---- input ----
int GetKeyboardSnapshot(std::uint8_t keys[256]);  // 1/0 by DirectInput key code
std::uint32_t GetPadButtons(int pad);  // pads 1..3; bit 0 down, 1 left, 2 right, 3 up, 4+i button i

// ---- time and chance ----
// Monotonic, never 0: 1 up to MillisecondClockWrap, then 1 again (after about 23 days).
constexpr int MillisecondClockWrap = 2000000000;
int GetMilliseconds();
int SleepMilliseconds(int ms);
int RandomUpTo(int n);  // uniform 0..n inclusive; 0 for n < 0
void SeedRandom(std::uint32_t seed);

// ---- handles ----
int ReleaseHandle(int handle);  // closes a data file, frees a font; harmless on anything else

// ---- debug overlay ----
int PrintDebugText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For what the player must be able to find after the window has gone (the data cannot
// be found or read): the same line also goes to Log.txt beside the program.
int PrintDebugTextAndLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// What the system refused the game, in the system's words (a save file that could not be
// written: its path and the reason): to Log.txt and stderr. The overlay keeps the game's
// own line for it.
int PrintLogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Why the game cannot go on (no data to play): on the overlay, so that the window shows it,
// in Log.txt, and on stderr as the program's own line, like every reason it ends for.
int PrintFatalLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- folders ----
std::string GetLocalAppDataFolder();  // $XDG_DATA_HOME, else ~/.local/share (no trailing slash)
