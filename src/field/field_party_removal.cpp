// The party-removal dialog: the party walks in place in a row, and the chosen member
// leaves for the hub.
#include "field/field_party_removal.h"

#include "core/actor.h"
#include "core/input.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "field/member_sprites.h"
#include "field/window_text.h"
#include "world/effect_numbers.h"

std::int32_t RemovalCursor = 0;
std::int32_t RemovalAnimFrames = 0;

namespace {

constexpr int Opening = 1;
constexpr int Choosing = 2;
constexpr int WalkingMotion = 0;

// Shared by decide on "やめる" (sound 4) and by cancel (sound 3): actors unfreeze and the dialog
// closes.
void CloseRemoval(int sound) {
  PlaySoundEffect(sound);
  SetFreezeAllActors(0);
  PartyRemovalOpen = 0;
  DialoguePage = 0;
}

void DrawRemoval() {
  const int n = CountPartyMembers();
  DrawWindowBox(40, 450, 1240, 525, -1, -1, 4);
  DrawWindowText(60, 470, "どのメンバーを外しますか？　外したいメンバーを選んでください", 4);
  DrawWindowBox(40, 530, 290 + 180 * n, 690, -1, -1, 4);
  for (int i = 0; i < n; ++i) {
    const int c = GetPartyMember(i);
    if (c < 0) continue;
    // Every member, leader included, walks in place through four frames at 8 ticks each; member i
    // is centred at 154 + 180 i.
    DrawMemberFrame(c, WalkingMotion, (RemovalAnimFrames / 8) % 4, 154 + 180 * i, 624, SpriteAnchor::Centre);
  }
  DrawWindowText(120 + 180 * n, 595, "やめる", 5);
  // Cursor k sits just left of member k + 1, so the leader in slot 0 is never pointed at; k = n -
  // 1 lands beside "やめる".
  DrawWindowText(250 + 180 * RemovalCursor, 595, "→", 5);
}

}  // namespace

bool RemoveFromParty(int place) {
  // Place 0 is the leader and cannot leave.
  if (place < 1 || place >= PartyPlaces) return false;
  SaveRowSpan party = CurrentRecord().PartyList();
  const int c = party[place];
  if (c < 0) return false;
  float x = 0;
  float y = 0;
  if (CurrentFloor == 0 && HubFigurePlace(c, x, y)) {
    SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, EffectPartyFigure, 0, c, c, 0, 0);
  }
  // Later places move down one and the last becomes -1; e.g. removing place 1 from [a, b, c, d]
  // gives [a, c, d, -1].
  for (int p = place; p < PartyPlaces - 1; ++p) party[p] = party[p + 1];
  party[PartyPlaces - 1] = -1;
  return true;
}

void UpdatePartyRemoval() {
  const int n = CountPartyMembers();
  if (LogicalButtons[ButtonDecide] == 1) {
    // The first decide press starts the choosing with the cursor on the first member after the
    // leader.
    if (PartyRemovalOpen == Opening) {
      PartyRemovalOpen = Choosing;
      RemovalCursor = 0;
      RemovalAnimFrames = 0;
    } else if (RemovalCursor >= n - 1) {
      CloseRemoval(4);
      return;
    } else {
      PlaySoundEffect(4);
      RemoveFromParty(RemovalCursor + 1);
    }
  }
  if (LogicalButtons[ButtonCancel] == 1) {
    CloseRemoval(3);
    return;
  }
  const int shown = CountPartyMembers();
  // A removal shortens the party, so a cursor past the new "やめる" entry is pulled back onto it.
  if (RemovalCursor > shown - 1) RemovalCursor = shown - 1;
  if (LogicalButtons[ButtonRight] == 1 && RemovalCursor < shown - 1) {
    RemovalCursor += 1;
    PlaySoundEffect(2);
  }
  if (LogicalButtons[ButtonLeft] == 1 && RemovalCursor > 0) {
    RemovalCursor -= 1;
    PlaySoundEffect(2);
  }
  DrawRemoval();
  RemovalAnimFrames += 1;
}

void ResetPartyRemovalState() {
  RemovalCursor = 0;
  RemovalAnimFrames = 0;
}
