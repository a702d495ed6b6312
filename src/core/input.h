// Keyboard and pad as held-frame counts, and the fourteen logical buttons.
#pragma once

#include <array>
#include <cstdint>

enum LogicalButton : int {
  ButtonUp = 0,
  ButtonDown = 1,
  ButtonLeft = 2,
  ButtonRight = 3,
  ButtonDecide = 4,
  ButtonCancel = 5,
  ButtonShop = 6,
  ButtonMenu = 7,
  ButtonL = 8,
  ButtonR = 9,
  ButtonStart = 10,
  ButtonSelect = 11,
  ButtonSpare1 = 12,
  ButtonSpare2 = 13,
  LogicalButtonCount = 14,
};

extern std::array<std::int32_t, 256> KeyCounters;
extern std::array<std::int32_t, 16> PadBitCounters;
extern std::int32_t ActivePad;
extern std::array<std::int32_t, 32> PadBindings;
extern std::array<std::int32_t, 32> KeyBindings;
extern std::array<std::int32_t, LogicalButtonCount> LogicalButtons;
extern char KeyNameTable[256][64];

// Default bindings, by logical button (entries 14..31 are 0).
constexpr std::array<std::int32_t, 14> DefaultKeyBindings = {200, 208, 203, 205, 44, 45, 46,
                                                             47,  30,  31,  57,  28, 52, 53};
constexpr std::array<std::int32_t, 14> DefaultPadBindings = {3, 0, 1, 2, 5, 6, 7, 4, 10, 11, 12, 13, 8, 9};

void ReadKeyboardCounters();
int MapInputToButtons();
void InitKeyNameTable();
// The label of a key code; empty for codes without a name or out of range.
const char* KeyNameOf(int code);

// A fresh press of a button (menu repeats: core/cursor_repeat.h).
inline bool PressedOnce(std::int32_t v) { return v == 1; }

void ResetInputState();
