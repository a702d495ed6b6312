// What the opening and the ending draw alike: a black cover over the whole screen and
// message lines that type themselves out.
#pragma once

#include <cstdint>

// A black box over the screen at this strength (clamped to 0..255; 0 draws nothing).
void DrawBlackCover(int strength);

// Two lines at (60, top) and (60, top + 50) revealed 40 pixels a frame over `frame`
// frames; the second line starts once the first is fully shown, by its measured width.
void DrawTypedLines(const char* const lines[2], const std::int32_t widths[2], std::int32_t frame, int top,
                    unsigned colour, int font);
