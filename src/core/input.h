// Keyboard and pad as held-frame counts, and the fourteen logical buttons.
#pragma once

#include <array>
#include <cstdint>

#include "core/button_facts.h"

extern std::array<std::int32_t, 256> KeyCounters;
extern std::array<std::int32_t, 16> PadBitCounters;
extern std::int32_t ActivePad;
extern std::array<std::int32_t, 32> PadBindings;
extern std::array<std::int32_t, 32> KeyBindings;
extern std::array<std::int32_t, LogicalButtonCount> LogicalButtons;
extern char KeyNameTable[256][64];

void ReadKeyboardCounters();
int MapInputToButtons();
void InitKeyNameTable();
// The label of a key code; empty for codes without a name or out of range.
const char* KeyNameOf(int code);

// A fresh press of a button (menu repeats: core/cursor_repeat.h).
inline bool PressedOnce(std::int32_t v) { return v == 1; }

void ResetInputState();
