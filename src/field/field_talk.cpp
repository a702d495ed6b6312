// The talk-spot window: a fairy's pages one after another, then the shop, the special
// powers or the party removal where the spot leads to one.
#include "field/field_talk.h"

#include <array>

#include "core/actor.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/field_dialogue_texts.h"
#include "field/field_shop.h"
#include "field/field_state.h"
#include "field/field_windows.h"

namespace {

// Talk spots that another spot of the same floor replaces once the story has moved on.
struct TalkSpotSwap {
  int floor;
  int spot;
  int becomes;
  int row;   // save row of the deciding flag
  int word;  // its word
};
constexpr std::array<TalkSpotSwap, 7> TalkSpotSwaps = {{
    {2, 0, 9, RowEventFlags, 0},
    {3, 0, 9, RowEventFlags, 1},
    {4, 0, 9, RowEventFlags, 1},
    {7, 3, 9, RowChestFlags, 42},
    {7, 8, 10, RowEventFlags, 3},
    {10, 1, 9, RowEventFlags, 4},
    {11, 0, 9, RowEventFlags, 4},
}};

constexpr int TalkWindowFont = 4;

void EndTalkSpot(int spot) {
  OpenTalkSpot = -1;
  DialoguePage = 0;
  // The windows handed over to keep the world frozen until they close themselves.
  if (CurrentFloor == 0 && spot == HubLeaveOfferSpot) {
    PartyRemovalOpen = 1;
    return;
  }
  if (CurrentFloor == 0 && spot == SpecialPowersSpot) {
    SpecialPowersOpen = 1;
    return;
  }
  const int shop = ShopOfTalkSpot(CurrentFloor, spot);
  if (shop >= 0) {
    ShopOpen = 1;
    ShopId = shop;
    return;
  }
  SetFreezeAllActors(0);
}

}  // namespace

int TalkSpotAfterStory(int floor, int spot) {
  SaveRecord& rec = CurrentRecord();
  for (const TalkSpotSwap& s : TalkSpotSwaps) {
    if (s.floor == floor && s.spot == spot && rec.Row(s.row)[s.word] == 1) return s.becomes;
  }
  return spot;
}

int ShopOfTalkSpot(int floor, int spot) {
  for (const TalkSpotShop& s : TalkSpotShops) {
    if (s.floor == floor && (s.spot == spot || s.spot == -1)) return s.shop;
  }
  return -1;
}

void AdvanceTalkSpotDialogue() {
  if (LogicalButtons[ButtonDecide] != 1 && LogicalButtons[ButtonCancel] != 1) return;
  PlaySoundEffect(4);
  DialoguePage += 1;
  // A spot that fills all of its pages ends after the last one rather than reading on
  // into the next spot's.
  if (!PageEnds(TalkPage(CurrentFloor, OpenTalkSpot, DialoguePage))) return;
  EndTalkSpot(OpenTalkSpot);
}

void DrawTalkSpotWindow() {
  if (CurrentFloor == 0 && OpenTalkSpot == 0 && CountPartyMembers() > 1) OpenTalkSpot = HubLeaveOfferSpot;
  DrawWindowBox(40, 470, 1240, 690, -1, -1, 4);
  const DialoguePageLines* page = TalkPage(CurrentFloor, OpenTalkSpot, DialoguePage);
  if (page != nullptr) DrawDialogueLines(*page, 60, 490, 50, FontHandles[TalkWindowFont]);
}
