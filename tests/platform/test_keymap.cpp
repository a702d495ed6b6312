/*
 * Checks the platform layer's pure translations with fixed inputs and hand-listed results: SDL
 * scancodes to the game's key codes and names, stick axes and buttons to a 32-bit pad word,
 * devices to lasting pad numbers, and captions from code page 932 to UTF-8. The pad-number test
 * keeps its own slot array, and its lambdas write each plug and unplug into it, because
 * ChoosePadNumber only reads the slots it is given.
 */
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/keymap.h"
#include "platform/platform_internal.h"
#include "platform/sdl_pads.h"

namespace {

TEST(Keymap, ScancodesMapByPositionOntoTheGameKeyCodes) {
  struct Case {
    int scancode;
    int code;
  };
  // Both ends of each row of keys are listed, so a shift in the table's order shows. The last rows
  // expect -1 for keys the game has no code for and for values outside 0 to SDL_NUM_SCANCODES - 1.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},
      {SDL_SCANCODE_1, 2},
      {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_MINUS, 12},
      {SDL_SCANCODE_EQUALS, 13},
      {SDL_SCANCODE_BACKSPACE, 14},
      {SDL_SCANCODE_TAB, 15},
      {SDL_SCANCODE_Q, 16},
      {SDL_SCANCODE_P, 25},
      {SDL_SCANCODE_LEFTBRACKET, 26},
      {SDL_SCANCODE_RIGHTBRACKET, 27},
      {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_LCTRL, 29},
      {SDL_SCANCODE_A, 30},
      {SDL_SCANCODE_S, 31},
      {SDL_SCANCODE_L, 38},
      {SDL_SCANCODE_SEMICOLON, 39},
      {SDL_SCANCODE_APOSTROPHE, 40},
      {SDL_SCANCODE_GRAVE, 41},
      {SDL_SCANCODE_LSHIFT, 42},
      {SDL_SCANCODE_BACKSLASH, 43},
      {SDL_SCANCODE_Z, 44},
      {SDL_SCANCODE_X, 45},
      {SDL_SCANCODE_C, 46},
      {SDL_SCANCODE_V, 47},
      {SDL_SCANCODE_M, 50},
      {SDL_SCANCODE_COMMA, 51},
      {SDL_SCANCODE_PERIOD, 52},
      {SDL_SCANCODE_SLASH, 53},
      {SDL_SCANCODE_RSHIFT, 54},
      {SDL_SCANCODE_KP_MULTIPLY, 55},
      {SDL_SCANCODE_LALT, 56},
      {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_CAPSLOCK, 58},
      {SDL_SCANCODE_F1, 59},
      {SDL_SCANCODE_F10, 68},
      {SDL_SCANCODE_NUMLOCKCLEAR, 69},
      {SDL_SCANCODE_SCROLLLOCK, 70},
      {SDL_SCANCODE_KP_7, 71},
      {SDL_SCANCODE_KP_MINUS, 74},
      {SDL_SCANCODE_KP_5, 76},
      {SDL_SCANCODE_KP_PLUS, 78},
      {SDL_SCANCODE_KP_0, 82},
      {SDL_SCANCODE_KP_PERIOD, 83},
      {SDL_SCANCODE_F11, 87},
      {SDL_SCANCODE_F12, 88},
      {SDL_SCANCODE_INTERNATIONAL1, 115},
      {SDL_SCANCODE_INTERNATIONAL3, 125},
      {SDL_SCANCODE_KP_ENTER, 156},
      {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_KP_DIVIDE, 181},
      {SDL_SCANCODE_RALT, 184},
      {SDL_SCANCODE_PAUSE, 197},
      {SDL_SCANCODE_HOME, 199},
      {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_PAGEUP, 201},
      {SDL_SCANCODE_LEFT, 203},
      {SDL_SCANCODE_RIGHT, 205},
      {SDL_SCANCODE_END, 207},
      {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_PAGEDOWN, 209},
      {SDL_SCANCODE_INSERT, 210},
      {SDL_SCANCODE_DELETE, 211},
      // Keys the game has no code for, and values that are no scancode at all.
      {SDL_SCANCODE_F13, -1},
      {SDL_SCANCODE_APPLICATION, -1},
      {SDL_SCANCODE_UNKNOWN, -1},
      {-5, -1},
      {SDL_NUM_SCANCODES, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::KeyCodeFromScancode(c.scancode), c.code) << "scancode " << c.scancode;
}

TEST(Keymap, EveryMappedCodeIsUniqueAndKnownToReplays) {
  // Two scancodes on one code would make a key's release cancel another's press.
  std::array<int, 256> seen{};
  // Walks every scancode. The post-increment reads 0 only the first time a code is seen, so a
  // second scancode on the same code fails.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    int code = plat::KeyCodeFromScancode(s);
    if (code < 0) continue;
    // ASSERT stops the test before seen[code] could index past its 256 slots.
    ASSERT_LT(code, 256);
    EXPECT_EQ(seen[code]++, 0) << "code " << code;
  }
  const char* names[] = {"Z", "X", "UP", "DOWN", "LEFT", "RIGHT", "ESC", "SPACE", "ENTER"};
  const SDL_Scancode keys[] = {SDL_SCANCODE_Z,      SDL_SCANCODE_X,     SDL_SCANCODE_UP,
                               SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT,
                               SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN};
  // The loop bound 9 matches the length of both arrays. Each name must resolve to the same code
  // its key's scancode gives.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(plat::KeyCodeFromName(names[i]), plat::KeyCodeFromScancode(keys[i]));
}

TEST(PadBits, StickBeyondThirtyFivePercentAndButtons) {
  struct Case {
    int x, y;
    std::uint32_t bits;
  };
  // The threshold sits at 35% of 32767, about 11468.45: 11468 stays 0 and 11469 sets a bit.
  // Positive x sets bit 2, negative x bit 1, positive y bit 0 and negative y bit 3, so a diagonal
  // sets two bits.
  const Case sticks[] = {
      {0, 0, 0},
      {11468, 0, 0},
      {11469, 0, 1u << 2},
      {-11469, 0, 1u << 1},
      {-11468, 0, 0},
      {0, 11469, 1u << 0},
      {0, -11469, 1u << 3},
      {0, -32768, 1u << 3},
      {32767, 32767, (1u << 2) | (1u << 0)},
      {-32768, -32768, (1u << 1) | (1u << 3)},
  };
  for (const Case& c : sticks)
    EXPECT_EQ(plat::PadBitsFromState(c.x, c.y, nullptr, 0), c.bits) << c.x << "," << c.y;

  std::array<bool, 40> buttons{};
  buttons[0] = buttons[1] = buttons[27] = true;
  // Button i lands on bit i + 4, so buttons 0, 1 and 27 give bits 4, 5 and 31. A null button array
  // with a count of 0 leaves only the stick bits.
  EXPECT_EQ(plat::PadBitsFromState(0, 0, buttons.data(), 28), (1u << 4) | (1u << 5) | (1u << 31));
  buttons.fill(true);  // buttons past bit 31 have no bit to go to
  // Buttons 28 to 39 are dropped, which leaves bits 4 to 31 set: 0xFFFFFFF0.
  EXPECT_EQ(plat::PadBitsFromState(0, 0, buttons.data(), 40), 0xFFFFFFF0u);
}

TEST(PadNumbers, DevicesKeepTheirNumberAcrossUnplugging) {
  // A returned number n is 1-based and picks slots[n - 1]; 0 means no slot was given.
  std::array<plat::PadSlotMemory, plat::PadCount> slots{};
  plat::DeviceId a{1}, b{2}, c{3}, d{4};
  auto plug = [&](const plat::DeviceId& id) {
    int n = plat::ChoosePadNumber(slots, id);
    if (n > 0) slots[n - 1] = {true, true, id};
    return n;
  };
  auto unplug = [&](int n) { slots[n - 1].connected = false; };
  EXPECT_EQ(plug(a), 1);
  EXPECT_EQ(plug(b), 2);
  unplug(1);
  // Slot 1 is free but still remembers a, so c gets the never-used slot 3.
  EXPECT_EQ(plug(c), 3);  // a new device leaves number 1 to the one that had it
  EXPECT_EQ(plug(a), 1);
  EXPECT_EQ(plug(d), 0);  // all three taken
  unplug(2);
  // d takes slot 2 and replaces b's memory there.
  EXPECT_EQ(plug(d), 2);  // nothing unused left: any free number will do
  unplug(2);
  unplug(3);
  EXPECT_EQ(plug(c), 3);
  // Slot 2 now remembers d, yet b still gets it, since no unused slot is left.
  EXPECT_EQ(plug(b), 2);
}

TEST(WindowText, CaptionsConvertFromCodePage932) {
  EXPECT_EQ(plat::Cp932ToUtf8("ウインドウサイズ選択"),
            reinterpret_cast<const char*>(u8"ウインドウサイズ選択"));
  // ASCII text comes through unchanged.
  EXPECT_EQ(plat::Cp932ToUtf8("VelmoraJRPG Ver1.14"), "VelmoraJRPG Ver1.14");
}

}  // namespace
