// Treasure chests: the message shown once a chest is opened, and its content, given when
// the message is closed.
#include <cstdio>

#include "core/actor.h"
#include "core/chest_table.h"
#include "core/draw_actors.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"

void CloseChestMessage() {
  if (LogicalButtons[ButtonDecide] != 1 && LogicalButtons[ButtonCancel] != 1) return;
  PlaySoundEffect(4);
  ChestMessageOpen = 0;
  SetFreezeAllActors(0);
  GiveChestContents(CurrentFloor, OpenChestIndex);
}

void DrawChestMessage() {
  constexpr int Outlines = 4;
  DrawWindowBox(340, 500, 940, 555, -1, -1, Outlines);
  const int content = ChestEntry(CurrentFloor, OpenChestIndex);
  char text[260];
  if (content > ChestMoneyBase) {
    std::snprintf(text, sizeof text, "シェガーを%d手に入れた！", content - ChestMoneyBase);
  } else if (IsItemId(content)) {
    std::snprintf(text, sizeof text, "%sを手に入れた！", ItemTable.name[content].data());
  } else {
    return;
  }
  // The item's name is the game's own; the line keeps inside the window.
  constexpr int LineFont = 4;  // 32 pixels
  DrawFittedTextCentred(640, 510, text, LineFont, 340 + Outlines, 940 - Outlines,
                        static_cast<unsigned>(CurrentRecord().windowTextColour()));
}
