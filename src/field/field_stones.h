// Breakable stones: the dialog that offers the leader's sword technique against one.
#pragma once

#include <cstdint>

extern std::int32_t StoneDialogFrames;  // frames since the dialog opened
extern std::int32_t StoneCursor;        // 0 "はい", 1 "いいえ"
extern std::int32_t StoneBreakable;     // 1 on frames where the question is offered

// The stone of actor slot `slot` breaks: the leader pays the technique's SP, the stone's
// number is marked broken in the slot, and a stone that leaves remains leaves them.
void BreakStone(int slot);

// Keys and drawing, in the field's overlay pass (declared for it in field_windows.h).
void UpdateBreakableStone();

void ResetStoneState();
