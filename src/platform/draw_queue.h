// Drawing in screen bands. With more than one drawing thread, the game's thread works
// out each draw and hands it on in the order the game makes them; each band thread draws
// every draw that reaches its own horizontal band of the back buffer, while the game
// goes on, and the frame is complete when it is shown (or the back buffer is read).
// Every draw gives the same pixels whatever rows it is clipped to, so the frame is the
// one a single thread draws. The game itself runs on the calling thread as before: only
// pixels are drawn on the others.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/blend_span.h"
#include "platform/image_store.h"

namespace plat {

// A half-open box on the back buffer; empty when x2 <= x1 or y2 <= y1.
struct Box {
  long long x1, y1, x2, y2;
  bool Empty() const { return x2 <= x1 || y2 <= y1; }
};

// A turned or scaled picture's sampling, fixed by its unclipped geometry: image
// coordinates in 32.32 fixed point at the centre of the screen pixel (cornerX, cornerY),
// and the steps one pixel right (stepU, stepV) and one down (rowU, rowV).
struct Turn {
  long long cornerX = 0, cornerY = 0;
  long long u = 0, v = 0, stepU = 0, stepV = 0, rowU = 0, rowV = 0;
  bool mirrored = false;
};

enum class DrawKind : std::uint8_t { Fill, Picture, Turned, Pixels };

// One draw as the game asked for it, with the draw state it was made under.
struct Draw {
  DrawKind kind = DrawKind::Fill;
  bool sourceAlpha = false;  // a picture drawn with its transparency
  Box area{};                // the box it may touch, already clipped
  SpanBlend blend;
  std::uint32_t colour = 0;  // Fill
  ImageRecord image;         // Picture, Turned
  long long ox = 0, oy = 0;  // Picture: where the image's (0, 0) lands
  Turn turn;                 // Turned
  // Pixels: `area`'s own pixels, row after row, kept with the frame's draws.
  const std::uint32_t* pixels = nullptr;
};

// An opaque fill of the whole screen with `colour`, as a draw.
Draw WholeScreenFill(std::uint32_t colour);

// How many draws one stream of draws for the bands holds: past it, what it holds is
// drawn and a new stream started.
constexpr std::uint32_t DrawStreamCapacity = 1024 * 1024;

// Draws `draw` now, or hands it to the band threads.
void SubmitDraw(const Draw& draw);
// Pixels for a Pixels draw: `count` words, zero, that live until every band has drawn
// the draw, however its stream ends. A room is taken for the draw submitted next, one at
// a time.
std::uint32_t* DrawPixelsRoom(std::size_t count);
// Whether the band threads have draws in hand (the back buffer is not yet what it will be).
bool DrawsWaiting();
// Returns once the band threads have drawn every draw handed to them.
void DrawWaitingDraws();

// Draws `draw` on the rows [y1, y2) of the back buffer `frame` only.
void RunDraw(const Draw& draw, std::uint32_t* frame, int y1, int y2);

// How many threads draw a frame, the game's own among them: VELMORA_DRAW_THREADS, else
// the default.
int DrawThreads();
// One in a headless run; in a window one for each core the game may run on, at most 8.
int DefaultDrawThreads(bool headless);
// Tests set it (1 to 16) to compare bands with one thread; 0 returns to the setting.
// From the first draw, every draw of a frame goes to the bands; else, as in play, a
// frame's first draws are drawn by the game's thread until there is enough to draw to
// make the band threads worth waking.
void SetDrawThreadsForTest(int threads, bool fromFirstDraw = true);
// The frame has been shown: its draws are drawn and the next frame starts afresh.
void FrameShown();

// Tests: every frame drawn in bands is drawn again by one thread from the same start,
// and the two compared; how many frames were compared and how many differed.
void CompareBandsWithOneThreadForTest(bool on);
struct BandComparison {
  long long frames = 0, differing = 0;
};
BandComparison BandComparisonForTest();

}  // namespace plat
