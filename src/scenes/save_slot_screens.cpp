// The load and new-game screens over the title background, and the slot list both draw.
#include "scenes/save_slot_screens.h"

#include <cstdio>

#include "core/actor.h"
#include "core/draw_actors.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/screen_pixels.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "scenes/title.h"
#include "world/effect_numbers.h"

std::int32_t ConfirmStep = 0;
std::int32_t ConfirmChoice = 0;

namespace {

constexpr int SlotColumnStep = 610;
constexpr int SlotRowStep = 195;
constexpr int PartyFigureCharacter6 = 6;  // steps through eight frames at its own pace

constexpr const char* FirstQuestion = "選択したデータが消えてしまいますが、よろしいですか？";
constexpr const char* SecondQuestion = "消したデータは元に戻りませんよ！　本当にいいですか！";

void DrawTextCentred(int centreX, int y, const char* text, unsigned colour, int font) {
  DrawTextWithFont(centreX - GetStringWidth(text, font) / 2, y, text, colour, font, 0);
}

// One party member's walking figure in the slot list, with its level under it.
void DrawSlotMember(SaveRecord& record, int character, int x, int y) {
  int frames = AnimFrameCount(ActorKind::Player, character, 0);
  const AnimMotion* motion = FindAnimMotion(ActorKind::Player, character, 0);
  if (motion != nullptr && frames > 0) {
    int frame = character == PartyFigureCharacter6 ? (FrameCounter / 6) % 8 : (FrameCounter / 8) % 4;
    // A figure drawn with fewer frames than the pace assumes keeps cycling what it has.
    frame %= frames;
    const AnimFrame& first = (*motion)[0];
    DrawImageRotated(ToScreenPixel(std::int64_t{x} + first.offsetX),
                     ToScreenPixel(std::int64_t{y} + first.offsetY), 1.0, 0.0, (*motion)[frame].image, 1, 0);
  }
  char label[32];
  std::snprintf(label, sizeof label, "LEVEL %d", static_cast<int>(record.Member(character).level()));
  DrawTextCentred(x, y + 45, label, ColourWhite, FontHandles[1]);
}

// Cursor keys over the two columns and three rows; the cursor never wraps.
void MoveSlotCursor() {
  int slot = TitleCursor;
  if (PressedOnce(LogicalButtons[ButtonLeft]) && slot % 2 == 1) {
    MoveTitleCursor(slot - 1);
  } else if (PressedOnce(LogicalButtons[ButtonRight]) && slot % 2 == 0) {
    MoveTitleCursor(slot + 1);
  }
  slot = TitleCursor;
  if (PressedOnce(LogicalButtons[ButtonDown]) && slot < 4) {
    MoveTitleCursor(slot + 2);
  } else if (PressedOnce(LogicalButtons[ButtonUp]) && slot > 1) {
    MoveTitleCursor(slot - 2);
  }
}

// What both screens draw before their own input: background, slots, name, pointer.
void DrawSlotScreen(int nameImage, int nameX) {
  // A cursor from anywhere but these screens' own moves is kept to a real slot.
  if (TitleCursor < 0 || TitleCursor >= SaveSlotsUsed) TitleCursor = 0;
  RunTitleBackground(true);
  DrawSaveSlotList();
  DrawImage(nameX, 10, nameImage, 1);
  DrawImageRotated((TitleCursor % 2) * SlotColumnStep + 55, (TitleCursor / 2) * SlotRowStep + 195, 1.0, 0.0,
                   UiImages[7], 1, 0);
  CurrentSlot = TitleCursor;
}

void DrawQuestionBox() {
  SelectBlendMode(1, 128);
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  SelectBlendMode(0, 0);
  DrawWindowBox(140, 260, 1140, 460, static_cast<int>(ColourBlack), static_cast<int>(ColourWhite), 4);
  int font = FontHandles[4];
  DrawTextCentred(640, 310, ConfirmStep == 1 ? FirstQuestion : SecondQuestion, ColourWhite, font);
  DrawTextCentred(540, 380, "はい", ColourWhite, font);
  DrawTextCentred(740, 380, "いいえ", ColourWhite, font);
  DrawTextWithFont(450 + 190 * ConfirmChoice, 380, "→", ColourWhite, font, 0);
}

void StartNewGameFadeOut() {
  PlaySoundEffect(15);
  StartFade(FadeOut, 30);
}

void ReadQuestionKeys() {
  if (PressedOnce(LogicalButtons[ButtonLeft]) && ConfirmChoice == 1) {
    PlaySoundEffect(2);
    ConfirmChoice = 0;
  } else if (PressedOnce(LogicalButtons[ButtonRight]) && ConfirmChoice == 0) {
    PlaySoundEffect(2);
    ConfirmChoice = 1;
  }
  if (PressedOnce(LogicalButtons[ButtonCancel])) {
    PlaySoundEffect(3);
    ConfirmStep = 0;
    return;
  }
  if (!PressedOnce(LogicalButtons[ButtonDecide])) return;
  if (ConfirmStep == 1) {
    PlaySoundEffect(4);
    ConfirmStep = ConfirmChoice == 0 ? 2 : 0;
    ConfirmChoice = 1;  // the second question starts on "no" as well
  } else if (ConfirmChoice == 0) {
    StartNewGameFadeOut();  // the second box stays up while the screen goes dark
  } else {
    PlaySoundEffect(4);
    ConfirmStep = 0;
  }
}

}  // namespace

void ResetSaveSlotScreensState() {
  ConfirmStep = 0;
  ConfirmChoice = 0;
}

FloorArrival ArrivalForReturnFloor(int returnFloor) {
  if (!IsKnownFloor(returnFloor)) return {0, 0};
  return {returnFloor, returnFloor != 0 ? 1 : 0};
}

void DrawSaveSlotList() {
  const AnimMotion* hiddenMark = FindAnimMotion(ActorKind::Effect, 58, 0);
  for (int i = 0; i < SaveSlotsUsed; ++i) {
    SaveRecord& record = SaveSlots[i];
    int c = (i % 2) * SlotColumnStep;
    int d = (i / 2) * SlotRowStep;
    DrawWindowBox(c + 65, d + 100, c + 630, d + 290, record.windowFillColour(), record.windowFrameColour(),
                  4);
    char number[16];
    std::snprintf(number, sizeof number, "No.%d", i + 1);
    DrawTextWithFont(c + 75, d + 110, number, ColourWhite, FontHandles[4], 0);
    if (record.cleared() > 0) DrawImageRotated(c + 600, d + 130, 0.5, 0.0, UiImages[20], 1, 0);
    if (record.hiddenBossDefeated() > 0 && hiddenMark != nullptr)
      DrawImageRotated(c + 555, d + 130, 0.29, 0.0, (*hiddenMark)[0].image, 1, 0);
    if (record.inUse() != 1) {
      DrawTextWithFont(c + 275, d + 178, "NO DATA", ColourWhite, FontHandles[6], 0);
      continue;
    }
    for (int k = 0; k < PartyPlaces; ++k) {
      int character = record.PartyList()[k];
      // A party list from a damaged file ends at the first place that names nobody we know.
      if (character < 0 || character >= PlayableCharacters) break;
      DrawSlotMember(record, character, c + 120 * k + 170, d + 210);
    }
  }
}

void RunLoadSlotSelect() {
  DrawSlotScreen(TitleTextHighlightImages[1], -90);
  MoveSlotCursor();

  if (PressedOnce(LogicalButtons[ButtonDecide])) {
    int slot = TitleCursor;
    if (SaveSlots[slot].inUse() != 1) {
      PlaySoundEffect(3);
      return;
    }
    // The slot is read again from its file; one that went missing or was damaged since
    // the list was read is not played as a blank game.
    if (!ReadSaveSlot(slot) || SaveSlots[slot].inUse() != 1) {
      PlaySoundEffect(3);
      return;
    }
    // The slot under the cursor now is the one played, even if it moved this frame.
    CurrentSlot = slot;
    int returnFloor = SaveSlots[slot].returnFloor();
    FloorArrival arrival = ArrivalForReturnFloor(returnFloor);
    if (arrival.floor != returnFloor) PrintDebugText("セーブデータの階層番号が不正です (%d)\n", returnFloor);
    CurrentScene = SceneField;
    LoadFieldBlock(arrival.floor, arrival.entry);
    FieldFrame = 1;
    CommonData.lastSlot = slot;
    SaveButtonConfig();
    SaveCommonData();
    PlaySoundEffect(15);
  } else if (PressedOnce(LogicalButtons[ButtonCancel])) {
    PlaySoundEffect(3);
    TitleCursor = 1;
    TitleState = TitleMenu;
  }
}

void RunNewGameSlotSelect() {
  DrawSlotScreen(TitleTextHighlightImages[0], -100);
  if (ConfirmStep == 1 || ConfirmStep == 2) DrawQuestionBox();

  if (FadeState == FadeOut && FadeLevel == 255) {
    CurrentSlot = TitleCursor;
    CurrentScene = SceneOpening;
    CommonData.lastSlot = CurrentSlot;
    SaveButtonConfig();
    SaveCommonData();
    ConfirmStep = 0;
    return;
  }
  if (FadeState == FadeOut) return;  // the choice is made; keys wait for the opening

  if (ConfirmStep == 1 || ConfirmStep == 2) {
    ReadQuestionKeys();
    return;
  }
  MoveSlotCursor();
  if (PressedOnce(LogicalButtons[ButtonDecide])) {
    CurrentSlot = TitleCursor;
    if (SaveSlots[TitleCursor].inUse() == 1) {
      PlaySoundEffect(4);
      ConfirmStep = 1;
      ConfirmChoice = 1;
    } else {
      StartNewGameFadeOut();
    }
  } else if (PressedOnce(LogicalButtons[ButtonCancel])) {
    PlaySoundEffect(3);
    TitleCursor = 0;
    TitleState = TitleMenu;
  }
}
