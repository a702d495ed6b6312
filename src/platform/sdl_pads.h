// Which of the game's pad numbers 1 to 3 a newly attached device takes.
#pragma once

#include <array>
#include <cstdint>

namespace plat {

constexpr int PadCount = 3;
using DeviceId = std::array<std::uint8_t, 16>;  // the joystick's GUID

struct PadSlotMemory {
  bool connected = false;
  bool everUsed = false;
  DeviceId device{};  // the device seen last in this slot
};

// A device comes back to the number it had; a new one takes the first number never used,
// then any free one. Returns 1..3, or 0 when all three are taken.
int ChoosePadNumber(const std::array<PadSlotMemory, PadCount>& slots, const DeviceId& device);

}  // namespace plat
