/*
 * Draws a clamped black cover over the whole screen and types out two message lines by widening a
 * clip rectangle frame by frame.
 */
#include "scenes/story_window.h"

#include <algorithm>

#include "core/resources.h"
#include "platform/platform.h"

namespace {
constexpr int TypingPixelsPerFrame = 40;
constexpr int LineStep = 50;
}  // namespace

void DrawBlackCover(int strength) {
  strength = std::clamp(strength, 0, 255);
  if (strength == 0) return;
  SelectBlendMode(1, strength);
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  SelectBlendMode(0, 0);
}

void DrawTypedLines(const char* const lines[2], const std::int32_t widths[2], std::int32_t frame, int top,
                    unsigned colour, int font) {
  long long revealed = static_cast<long long>(TypingPixelsPerFrame) * frame;
  long long before = 0;
  for (int i = 0; i < 2; ++i) {
    // A null or empty line is skipped, but its width still counts toward where the next line
    // starts.
    if (revealed >= before && lines[i] != nullptr && lines[i][0] != '\0') {
      int y = top + LineStep * i;
      // The clip's right edge is the typed distance into this line plus 40: at frame 5, revealed
      // is 200, so the first line shows up to x 240, and a second line behind a first of width 300
      // is not drawn yet.
      long long right = std::min<long long>(revealed - before + 40, 1280);
      SetClipRect(40, y, static_cast<int>(right), y + LineStep);
      DrawTextWithFont(60, y, lines[i], colour, font, 0);
      ResetClipRect();
    }
    before += widths[i];
  }
}
