// How the real keyboard and pads become the game's key codes and pad bits.
#pragma once

#include <cstdint>

namespace plat {

// The game's key code (PC set-1 make code, extended keys with bit 7 set) of an SDL
// scancode; -1 for a key the game has no code for.
int KeyCodeFromScancode(int scancode);

// A stick beyond this share of its full range counts as pushed.
constexpr int PadAxisThreshold = 11468;  // 35 % of 32767

// Pad bits from the first stick and the buttons: bit 0 down, 1 left, 2 right, 3 up,
// bit 4 + i for button i (buttons past bit 31 are not reported).
std::uint32_t PadBitsFromState(int axisX, int axisY, const bool* buttons, int buttonCount);

}  // namespace plat
