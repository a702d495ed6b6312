// The hub fairy's offer to let party members leave: they go back to their places at the
// hub, where they can be recruited again.
#pragma once

#include <cstdint>

extern std::int32_t RemovalCursor;      // 0..n-2 the member in place cursor + 1, n-1 "やめる"
extern std::int32_t RemovalAnimFrames;  // frames since the choosing began

// The member in party place `place` (1..3) leaves: its figure stands at the hub again and
// the places after it move down. False for the leader or an empty place.
bool RemoveFromParty(int place);

// Keys and drawing, in the field's overlay pass (declared for it in field_windows.h).
void UpdatePartyRemoval();

void ResetPartyRemovalState();
