// What tests, tools and benchmarks reach into: the back buffer, held keys and replays,
// screenshots and the overlay's lines. The game itself never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/layout_marks.h"
#include "platform/run_options.h"

namespace plat {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;

// The back buffer: 0x00RRGGBB per pixel, row-major, ScreenWidth x ScreenHeight.
std::uint32_t* Framebuffer();

// ---- draw state shared by every primitive ----
struct DrawState {
  int blendMode = 0;   // 0 none, 1 alpha, 2 add, 3 subtract
  int strength = 255;  // 0..255 (already clamped)
  int tintR = 255, tintG = 255, tintB = 255;
  int clipX1 = 0, clipY1 = 0, clipX2 = ScreenWidth, clipY2 = ScreenHeight;
};
DrawState& CurrentDrawState();

// ---- headless input: a replay says which keys are held from which frame on ----
// Replay text: one line per change, "FRAME KEY KEY ...", keys by DirectInput code
// or by name (see README); '#' starts a comment. Returns false with a message on error.
bool LoadReplayFile(const std::string& path, std::string& error);
bool LoadReplayText(const std::string& text, std::string& error);
// Tests can also hold keys and pad bits directly (headless only).
void SetHeldKeysForTest(const std::vector<int>& codes);
void SetPadBitsForTest(int pad, std::uint32_t bits);
int KeyCodeFromName(const std::string& name);  // -1 when unknown

// ---- texts drawn: what a test of a layout measures ----
struct DrawnText {
  int x = 0, y = 0;
  int font = 0;  // the font handle
  int size = 0;  // the font's size in pixels: the height of the text's line
  std::string text;
  // The box its glyphs cover as laid out, outline included, before any clip (right and
  // bottom exclusive); empty (inkRight <= inkLeft) when no glyph of it has ink.
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
  // The characters the font has no glyph for (or that are no character at all).
  int missingGlyphs = 0;
  // The clip in force, and whether the draw left a mark at all (strength above 0).
  int clipX1 = 0, clipY1 = 0, clipX2 = ScreenWidth, clipY2 = ScreenHeight;
  bool shown = true;
  int order = 0;  // its place among the texts, window boxes and pictures recorded
};
// From StartRecordingTexts on, every DrawTextWithFont call is kept, in order, until
// StopRecordingTexts hands the list over.
void StartRecordingTexts();
std::vector<DrawnText> StopRecordingTexts();

// ---- window boxes drawn: what a text must keep inside ----
// The game draws its windows through one routine, which marks each box (see layout_marks.h).
struct DrawnWindowBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the box, right and bottom exclusive
  int frame = 0;                       // the width of its frame inside the box's edge
  int order = 0;                       // its place among the texts, window boxes and pictures recorded
};
void StartRecordingWindowBoxes();
std::vector<DrawnWindowBox> StopRecordingWindowBoxes();

// ---- pictures drawn: where a layout test finds them ----
struct DrawnImage {
  int image = 0;  // the image handle
  int x = 0, y = 0;
  // The picture's point that went to (x, y): (0, 0) for a plain draw, its centre for a
  // turned one.
  int pivotX = 0, pivotY = 0;
  double scaleX = 1.0, scaleY = 1.0;
  double angle = 0.0;
  bool mirrored = false;
  // The blend it was drawn with, as the draw state held it (0 none, 1 alpha, 2 add,
  // 3 subtract; strength 0..255).
  int blendMode = 0, strength = 255;
  // Whom the game drew it for (layout_marks.h).
  DrawnFor drawnFor = DrawnFor::Interface;
  int order = 0;  // its place among the texts, window boxes and pictures recorded
};
// From StartRecordingImages on, every image draw call is kept, in order, until
// StopRecordingImages hands the list over.
void StartRecordingImages();
std::vector<DrawnImage> StopRecordingImages();

// ---- rectangles filled: what paints over what was drawn before ----
struct DrawnFill {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the pixels it reached, clipped, right and bottom exclusive
  int blendMode = 0, strength = 255;   // as for a picture
  int order = 0;                       // its place among the texts, window boxes, pictures and fills recorded
  // Whether it replaced what lay under it: drawn plain, or blended at full strength.
  bool Covers() const { return blendMode == 0 || (blendMode == 1 && strength >= 255); }
};
// From StartRecordingFills on, every filled span a shape draws (a rectangle, a frame's
// side, a circle's row) is kept, in order, until StopRecordingFills hands the list over.
void StartRecordingFills();
std::vector<DrawnFill> StopRecordingFills();

// ---- screenshots ----
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height);
bool WriteFramebufferPng(const std::string& path);

// The debug overlay's lines on screen now.
const std::vector<std::string>& DebugOverlayLines();

}  // namespace plat
