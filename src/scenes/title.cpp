// The title scene: the intro, the main menu, and the petal background they share with
// the slot screens.
#include "scenes/title.h"

#include <algorithm>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/game_hooks.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "world/effect_numbers.h"

std::int32_t TitleState = TitleIntro;
std::int32_t TitleCursor = 0;
std::int32_t TitleFrame = 0;
std::int32_t TitleCursorFrame = 0;
std::int32_t TitlePortrait = 0;
std::int32_t TitlePortraitX = 0;
// Starting at -2 makes the first run of RunTitleScene count as a gap unless FrameCounter is -1, so
// the intro's frame count starts from 0.
std::int32_t TitleLastRunFrame = -2;

namespace {

constexpr int TitleMusicTrack = 7;
constexpr int LogoRestY = 185;

void DrawCentred(int x, int y, int image) { DrawImageRotated(x, y, 1.0, 0.0, image, 1, 0); }

}  // namespace

void ResetTitleState() {
  TitleState = TitleIntro;
  TitleCursor = 0;
  TitleFrame = 0;
  TitleCursorFrame = 0;
  TitlePortrait = 0;
  TitlePortraitX = 0;
  TitleLastRunFrame = -2;
}

// These are the states RunTitleScene dispatches; a menu entry leading anywhere else plays sound 3
// and the menu stays where it is.
bool TitleScreenAvailable(int state) {
  switch (state) {
    case TitleIntro:
    case TitleMenu:
    case TitleLoadSlots:
    case TitleNewGameSlots:
    case TitleOptions:
    case TitleTrophyList:
    case TitleButtonConfigMenu:
    case TitleButtonConfig:
    case TitleVolume:
    case TitleQuit:
    case TitleScreenMode:
    case TitleManual: return true;
    default: return false;
  }
}

// Setting TitleFrame to 0 makes the intro start its 30-frame fade-in again on its next run.
void ReturnToTitle() {
  CurrentScene = SceneTitle;
  TitleState = TitleIntro;
  TitleFrame = 0;
}

void SpawnTitlePetal() {
  // One petal every 20 frames, at a random x across the 1280-pixel width and 200 pixels above the
  // camera.
  if (FrameCounter % 20 != 0) return;
  SpawnActor(FirstEffectSlot, ActorKind::Effect, CameraX + static_cast<float>(RandomUpTo(1280)),
             CameraY - 200.0f, EffectTitlePetal, 0, 0, 0, 0, 0);
}

void RunTitleBackground(bool spawnPetals) {
  if (spawnPetals) SpawnTitlePetal();
  UpdateActors();
  DrawImage(0, 0, TitleImages[0], 0);
  DrawActorsOfLayer(0);
}

void DrawTitleLogo(int y) { DrawCentred(640, y, TitleImages[1]); }

void MoveTitleCursor(int to) {
  PlaySoundEffect(2);
  TitleCursor = to;
  TitleCursorFrame = 0;
}

void DrawHighlightBand(int image, int x, int y) {
  // The band opens 10 pixels a side per frame; past the screen's height it is all open.
  int halfHeight = 10 * std::min<std::int32_t>(TitleCursorFrame, 72);
  if (halfHeight <= 0) return;
  SetClipRect(0, y - halfHeight, 1280, y + halfHeight);
  DrawCentred(x, y, image);
  ResetClipRect();
}

int LastSlotForCursor() {
  int slot = CommonData.lastSlot;
  // A last slot out of range, such as one from older common data, puts the cursor on slot 0.
  return slot >= 0 && slot < SaveSlotsUsed ? slot : 0;
}

int TitlePortraitCount() {
  // There are 8 portraits, 9 once the normal-ending trophy is held, and 11 once the hidden-boss
  // word is set, whatever the normal ending's state.
  if (TrophyData[HiddenBossFlagWord] >= 1) return 11;
  return TrophyData[TrophyNormalEnding] == 0 ? 8 : 9;
}

void RunTitleIntro() {
  SpawnTitlePetal();
  if (TitleFrame == 0) StartFade(FadeIn, 30);
  PlayBgm(TitleMusicTrack);
  // The portrait changes at t = 60 of each 240-frame cycle, just after the previous one's 60
  // frames of showing have ended.
  if (FrameCounter % 240 == 60) {
    TitlePortrait = (TitlePortrait + 1) % TitlePortraitCount();
    TitlePortraitX = RandomUpTo(1080);
  }
  UpdateActors();
  DrawImage(0, 0, TitleImages[0], 0);

  // Each portrait wipes in from the top over 10 frames, stays, and wipes out again.
  int t = FrameCounter % 240;
  if (t < 60) {
    // The wipe-in reveals the portrait down to 72·t pixels, e.g. 360 at t = 5.
    if (t < 10) SetClipRect(0, 0, 1280, 72 * t);
    // The wipe-out moves the top edge down: at t = 55 it is 360, at t = 59 it is 648.
    if (t > 49) SetClipRect(0, 72 * t - 3600, 1280, 720);
    if (TitlePortrait >= 0 && TitlePortrait < static_cast<int>(TitleCharaImages.size()))
      DrawImage(TitlePortraitX, 0, TitleCharaImages[TitlePortrait], 0);
    ResetClipRect();
  }

  DrawActorsOfLayer(0);
  DrawTitleLogo(360);
  TitleFrame += 1;

  if (PressedOnce(LogicalButtons[ButtonDecide]) || PressedOnce(LogicalButtons[ButtonCancel])) {
    PlaySoundEffect(4);
    TitleCursor = 1;
    TitleState = TitleMenu;
    TitleFrame = 0;
    // All slots are read when the intro is left, so the slot screens list what is on disk now.
    for (int slot = 0; slot < SaveSlotsUsed; ++slot) ReadSaveSlot(slot);
  }
}

void RunTitleMenu() {
  // Whatever floor was shown before, the next floor load must build its floor afresh.
  CurrentFloor = -1;
  if (PressedOnce(LogicalButtons[ButtonDown]) && TitleCursor < TitleMenuEntries - 1)
    MoveTitleCursor(TitleCursor + 1);
  if (PressedOnce(LogicalButtons[ButtonUp]) && TitleCursor > 0) MoveTitleCursor(TitleCursor - 1);

  RunTitleBackground(true);
  // The logo slides up 35 pixels a frame from 360 (220 at frame 4), then jumps to its rest height
  // of 185.
  DrawTitleLogo(TitleFrame <= 4 ? 360 - 35 * TitleFrame : LogoRestY);
  for (const TitleMenuEntry& entry : TitleMenuTable) DrawCentred(640, entry.y, TitleTextImages[entry.image]);
  bool onEntry = TitleCursor >= 0 && TitleCursor < TitleMenuEntries;
  if (onEntry) {
    const TitleMenuEntry& entry = TitleMenuTable[TitleCursor];
    DrawHighlightBand(TitleTextHighlightImages[entry.image], 640, entry.y);
  }
  TitleFrame += 1;
  TitleCursorFrame += 1;

  // Decide does nothing while the cursor is off the table.
  if (!onEntry || !PressedOnce(LogicalButtons[ButtonDecide])) return;
  const TitleMenuEntry& entry = TitleMenuTable[TitleCursor];
  if (!TitleScreenAvailable(entry.nextState)) {
    PlaySoundEffect(3);
    return;
  }
  PlaySoundEffect(4);
  TitleState = entry.nextState;
  // A negative next cursor means the screen opens on the slot last played.
  if (entry.nextCursor < 0) {
    TitleCursor = LastSlotForCursor();
  } else {
    TitleCursor = entry.nextCursor;
  }
  TitleFrame = 0;
  // The new-game slot screen always opens with no overwrite question showing.
  if (TitleState == TitleNewGameSlots) ConfirmStep = 0;
}

void RunTitleScene() {
  // Whoever sent the game back here, the intro starts over with its fade-in.
  if (TitleLastRunFrame != FrameCounter - 1 && TitleState == TitleIntro) TitleFrame = 0;
  TitleLastRunFrame = FrameCounter;

  switch (TitleState) {
    case TitleIntro: RunTitleIntro(); break;
    case TitleMenu: RunTitleMenu(); break;
    case TitleLoadSlots: RunLoadSlotSelect(); break;
    case TitleNewGameSlots: RunNewGameSlotSelect(); break;
    case TitleOptions: RunOptionsMenu(); break;
    case TitleTrophyList: RunTrophyList(); break;
    case TitleButtonConfigMenu: RunButtonConfigMenu(); break;
    case TitleButtonConfig: RunButtonConfig(); break;
    case TitleVolume: RunVolumeMenu(); break;
    case TitleQuit: RunQuitScreen(); break;
    case TitleScreenMode: RunScreenModeMenu(); break;
    case TitleManual: RunManualViewer(); break;
    default: break;  // no other state is ever entered
  }
}
