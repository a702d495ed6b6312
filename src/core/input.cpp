/*
 * Turns keyboard and pad state into held-frame counts and maps them onto the logical buttons
 * through the two binding tables; the mapping reads KeyCounters as ReadKeyboardCounters last left
 * them.
 */
#include "core/input.h"

#include <cstring>

#include "platform/platform.h"

std::array<std::int32_t, 256> KeyCounters{};
std::array<std::int32_t, 16> PadBitCounters{};
std::int32_t ActivePad = -1;
std::array<std::int32_t, 32> PadBindings{};
std::array<std::int32_t, 32> KeyBindings{};
std::array<std::int32_t, LogicalButtonCount> LogicalButtons{};
char KeyNameTable[256][64] = {};

void ResetInputState() {
  KeyCounters.fill(0);
  PadBitCounters.fill(0);
  ActivePad = -1;
  PadBindings.fill(0);
  KeyBindings.fill(0);
  LogicalButtons.fill(0);
  std::memset(KeyNameTable, 0, sizeof KeyNameTable);
}

void ReadKeyboardCounters() {
  std::uint8_t keys[256] = {};
  GetKeyboardSnapshot(keys);
  // A held key counts up each frame and drops to 0 on release, so 1 marks a fresh press.
  for (int c = 0; c < 256; ++c) KeyCounters[c] = keys[c] ? KeyCounters[c] + 1 : 0;
}

int MapInputToButtons() {
  std::uint32_t pads[4] = {0, GetPadButtons(1), GetPadButtons(2), GetPadButtons(3)};
  // The pad is chosen once: the highest-numbered pad with a button down in that frame, kept until
  // the next reset.
  if (ActivePad == -1) {
    for (int p = 1; p <= 3; ++p)
      if (pads[p] != 0) ActivePad = p;
  }
  if (ActivePad >= 1 && ActivePad <= 3) {
    // Only the fourteen low bits are counted, and only from the active pad.
    for (int b = 0; b < 14; ++b) PadBitCounters[b] = (pads[ActivePad] >> b) & 1u ? PadBitCounters[b] + 1 : 0;
  }
  const std::array<std::int32_t, 256> keys = KeyCounters;
  // Any pad with a button down makes every logical button read from the pad bindings for this
  // frame; otherwise the keyboard bindings are used.
  const bool padSource = (pads[1] | pads[2] | pads[3]) != 0;
  for (int k = 0; k < LogicalButtonCount; ++k) {
    // A binding that names nothing readable counts as not held, so a stale count can
    // never keep a menu repeating.
    if (padSource) {
      int b = PadBindings[k];
      LogicalButtons[k] = (b >= 0 && b < 16) ? PadBitCounters[b] : 0;
    } else {
      int c = KeyBindings[k];
      LogicalButtons[k] = (c >= 0 && c < 256) ? keys[c] : 0;
    }
  }
  return 1;
}

void InitKeyNameTable() {
  for (const KeyName& k : KeyNames) {
    std::strncpy(KeyNameTable[k.code], k.name, sizeof KeyNameTable[k.code] - 1);
  }
}

const char* KeyNameOf(int code) { return code >= 0 && code < 256 ? KeyNameTable[code] : ""; }
