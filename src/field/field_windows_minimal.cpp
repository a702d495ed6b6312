// The windows whose pages are not built yet: the camp menu, talk spots, recruiting, story
// events, stones, the party removal, the special powers, the shop, the minimap and the
// floor banner. Each only closes on its key so that play goes on; each is replaced whole
// when its window is built.
#include "core/actor.h"
#include "core/input.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "field/field_windows.h"

namespace {

bool DecideOrCancelPressed() {
  return LogicalButtons[ButtonDecide] == 1 || LogicalButtons[ButtonCancel] == 1;
}

void CloseAndUnfreeze(std::int32_t& window, std::int32_t closed) {
  PlaySoundEffect(4);
  window = closed;
  DialoguePage = 0;
  SetFreezeAllActors(0);
}

}  // namespace

void UpdateCampMenu() {
  if (LogicalButtons[ButtonMenu] == 1 || LogicalButtons[ButtonCancel] == 1) {
    PlaySoundEffect(13);
    CampMenuOpen = 0;
    SetFreezeAllActors(0);
  }
}

void AdvanceTalkSpotDialogue() {
  if (DecideOrCancelPressed()) CloseAndUnfreeze(OpenTalkSpot, -1);
}

void UpdateRecruitDialogue() {
  if (DecideOrCancelPressed()) CloseAndUnfreeze(OpenRecruitMember, -1);
}

// Events started by a floor load do not freeze the world; closing one leaves it as it is.
void UpdateStoryEvent() {
  if (LogicalButtons[ButtonDecide] == 1) {
    PlaySoundEffect(4);
    CurrentStoryEvent = -1;
  }
}

// The stone dialog reads its keys in the overlay pass, where the press that opened it is
// still held: only a later press closes it.
void UpdateBreakableStone() {
  if (LogicalButtons[ButtonCancel] == 1) CloseAndUnfreeze(OpenStone, -1);
}

void UpdatePartyRemoval() {
  if (LogicalButtons[ButtonCancel] == 1) CloseAndUnfreeze(PartyRemovalOpen, 0);
}

void UpdateSpecialPowersMenu() {
  if (LogicalButtons[ButtonCancel] == 1) CloseAndUnfreeze(SpecialPowersOpen, 0);
}

void UpdateAndDrawShop() {
  if (LogicalButtons[ButtonCancel] == 1) CloseAndUnfreeze(ShopOpen, 0);
}

void DrawTalkSpotWindow() {}
void DrawStoryEvent() {}
void DrawRecruitDialogue() {}
void DrawCampMenu() {}
