/*
 * Picks a pad number in three passes: the free slot this device last used, then a never-used free
 * slot, then any free slot.
 */
#include "platform/sdl_pads.h"

namespace plat {

int ChoosePadNumber(const std::array<PadSlotMemory, PadCount>& slots, const DeviceId& device) {
  for (int i = 0; i < PadCount; ++i)
    if (!slots[i].connected && slots[i].everUsed && slots[i].device == device) return i + 1;
  for (int i = 0; i < PadCount; ++i)
    if (!slots[i].connected && !slots[i].everUsed) return i + 1;
  for (int i = 0; i < PadCount; ++i)
    if (!slots[i].connected) return i + 1;
  // Reached only when every slot is connected.
  return 0;
}

}  // namespace plat
