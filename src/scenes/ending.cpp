// The ending's closing dialogue and its clear-data prompt; the roll between them is in
// ending_roll.cpp. Each stage that hands over lets the next run its first frame at once.
#include "scenes/ending.h"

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
#include "core/window_box.h"
#include "platform/platform.h"
#include "scenes/story_window.h"
#include "scenes/title.h"
#include "world/effect_numbers.h"

std::int32_t EndingStage = EndingDialogue;
std::int32_t EndingFrame = 0;
std::int32_t EndingTimer = 0;
std::int32_t EndingMessage = 0;
// Each message has two NUL-terminated lines; ResetEndingState empties them all, and a speaker of
// -1 makes DrawMessageWindow show no face.
std::array<std::array<std::array<char, EndingLineBytes>, 2>, EndingMessages> EndingScript{};
std::array<std::int32_t, EndingMessages> EndingSpeakers{};
std::array<std::array<std::int32_t, 2>, EndingMessages> EndingLineWidths{};
std::int32_t ClearSaveStep = 0;
std::int32_t ClearSaveChoice = 0;
std::int32_t ClearSaveStarted = 0;

namespace {

constexpr int HeroineCharacter = 0;
constexpr int GarmenaAnimation = 184;  // effect-kind animation of her standing figure
constexpr int FourHoursOfFrames = 864000;
constexpr int PromptFont = 4;

// Where the friends stand as they arrive: characters 1..3 in the near column, 4..7 behind.
constexpr int FriendX(int n) { return n <= 3 ? 800 : 1100; }
// For example, friend 2 stands at y 170 + 130 = 300 and friend 5 at 105 + 130 = 235.
constexpr int FriendY(int n) { return n <= 3 ? 170 + 130 * (n - 1) : 105 + 130 * (n - 4); }

void BringInFriend(int n) {
  float x = CameraX + static_cast<float>(FriendX(n));
  float y = CameraY + static_cast<float>(FriendY(n));
  // The figure's solid block comes with it, as on the field.
  SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, EffectPartyFigure, 0, n, n, 0, 0);
  SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, EffectSparkleBurst, 0, 0, 0, 0, 0);
}

// What leaving a message does before the next is shown.
void TurnMessage() {
  int leaving = EndingMessage;
  // Leaving messages 3, 5, …, 15 brings in friends 1 to 7 ((3 - 1) / 2 = 1, (15 - 1) / 2 = 7). The
  // timer of -60 holds the next window back, since it is drawn only at EndingTimer >= 0 and turned
  // only above 0.
  if (leaving >= 3 && leaving <= 15 && leaving % 2 == 1) {
    PlaySoundEffect(40);
    BringInFriend((leaving - 1) / 2);
    EndingTimer = -60;
  } else if (leaving == 21) {
    EndingTimer = -120;
  } else if (leaving == 25) {
    StartFade(FadeOut, 30);
  } else {
    EndingTimer = 0;
  }
  PlaySoundEffect(4);
  EndingMessage += 1;
}

void DrawStandingFigure(int kind, int number, int cx, int cy, bool mirrored) {
  const AnimMotion* motion = FindAnimMotion(kind, number, 0);
  int frames = AnimFrameCount(kind, number, 0);
  if (motion == nullptr || frames <= 0) return;  // no figure in the data: nothing to show
  // Four steps of eight frames each, wrapped by the animation's own length: with three frames,
  // step 3 shows frame 0.
  int frame = static_cast<int>((FrameCounter / 8) % 4) % frames;
  DrawImageRotated(cx, cy, 1.0, 0.0, (*motion)[frame].image, 1, mirrored ? 1 : 0);
}

void DrawLawn() {
  int upper = BlockFrameCount(2) > 0 ? BlockAnimTable[2][0].image : 0;
  int grass = BlockFrameCount(69) > 0 ? BlockAnimTable[69][0].image : 0;
  // Twenty 64-pixel columns cover the 1280-pixel width: one upper block row at y -64, then grass
  // rows at y 128 to 640.
  for (int x = 0; x < 1280; x += 64) {
    DrawImage(x, -64, upper, 1);
    for (int y = 128; y <= 640; y += 128) DrawImage(x, y, grass, 1);
  }
  // The two shadows are drawn at half strength under the figures, and the blend mode is reset
  // before the figures.
  SelectBlendMode(1, 128);
  DrawEllipse(200, 350, 40, 10, ColourBlack, 1);
  DrawEllipse(515, 350, 40, 10, ColourBlack, 1);
  SelectBlendMode(0, 0);
  DrawStandingFigure(ActorKind::Effect, GarmenaAnimation, 200, 300, true);
  // During messages 4 to 17 the heroine stands 35 pixels further right, mirrored toward the
  // friends.
  bool facingFriends = EndingMessage >= 4 && EndingMessage <= 17;
  DrawStandingFigure(ActorKind::Player, HeroineCharacter, facingFriends ? 535 : 500, 300, facingFriends);
  for (int layer = -2; layer <= 2; ++layer) DrawActorsOfLayer(layer);
}

void DrawMessageWindow(int message) {
  SaveRecord& record = CurrentRecord();
  const int fill = record.windowFillColour();
  const int frame = record.windowFrameColour();
  DrawWindowBox(40, 570, 1240, 690, fill, frame, 4);
  const char* const lines[2] = {EndingScript[message][0].data(), EndingScript[message][1].data()};
  DrawTypedLines(lines, EndingLineWidths[message].data(), EndingTimer, 590,
                 static_cast<unsigned>(record.windowTextColour()), FontHandles[4]);
  int speaker = EndingSpeakers[message];
  if (speaker < 0 || speaker >= static_cast<int>(FaceImages.size())) return;
  int w = 0;
  int h = 0;
  // The face window's height comes from the first face image whoever speaks, so its bottom at 565
  // stays just above the message window at 570.
  GetImageDimensions(FaceImages[0], &w, &h);
  DrawWindowBox(40, 545 - h, w + 60, 565, fill, frame, 4);
  DrawImage(50, 555 - h, FaceImages[speaker], 1);
}

void DrawTextCentred(int centreX, int y, const char* text, unsigned colour, int font) {
  // The left edge is the centre minus half the measured width, drawn with edge colour 0.
  DrawTextWithFont(centreX - GetStringWidth(text, font) / 2, y, text, colour, font, 0);
}

// Trophy 0 and, within four hours, trophy 4: whatever the answer, whatever the difficulty.
void AwardClearTrophies() {
  // Each trophy is unlocked only if not yet held, with the all-trophies check after each unlock.
  if (TrophyData[TrophyNormalEnding] == 0) {
    UnlockTrophy(TrophyNormalEnding);
    CheckAllTrophies();
  }
  // 864000 frames is four hours at 60 frames a second (4 × 3600 × 60).
  if (CurrentRecord().playTime() <= FourHoursOfFrames && TrophyData[TrophyFastClear] == 0) {
    UnlockTrophy(TrophyFastClear);
    CheckAllTrophies();
  }
}

}  // namespace

void ResetEndingState() {
  EndingStage = EndingDialogue;
  EndingFrame = 0;
  EndingTimer = 0;
  EndingMessage = 0;
  for (auto& message : EndingScript)
    for (auto& line : message) line.fill('\0');
  EndingSpeakers.fill(-1);
  for (auto& widths : EndingLineWidths) widths.fill(0);
  ClearSaveStep = 0;
  ClearSaveChoice = 0;
  ClearSaveStarted = 0;
}

void RunEndingScene() {
  // The checks run in stage order, so a stage that hands over lets the next one run in this same
  // call, but never an earlier one.
  if (EndingStage == EndingDialogue) RunEndingDialogue();
  if (EndingStage == EndingRoll) RunStaffRollAndResults();
  if (EndingStage == EndingClearSave) RunClearDataSavePrompt();
}

void RunEndingDialogue() {
  // On the first frame the script is built and actors cleared; the timer of -120 holds the first
  // window back 120 frames.
  if (EndingFrame == 0) {
    StartFade(FadeIn, 4);
    BuildEndingScript();
    ResetAllActors();
    EndingTimer = -120;
  }
  // Holding cancel past three frames turns a message every frame: TurnMessage leaves the timer at
  // most 0, and the increment below makes it positive again.
  bool turn = PressedOnce(LogicalButtons[ButtonDecide]) || LogicalButtons[ButtonCancel] > 3;
  // Past the last message there is nothing to turn to, and turning would restart the fade.
  if (turn && EndingTimer > 0 && EndingMessage < EndingMessages) TurnMessage();

  UpdateActors();
  DrawLawn();
  // Leaving message 21 sets the timer to -120, so the cover starts at 3 × -120 + 360 = 0 and
  // darkens by 3 each frame.
  if (EndingMessage >= 22) DrawBlackCover(3 * EndingTimer + 360);
  if (EndingTimer >= 0 && EndingMessage < EndingMessages) DrawMessageWindow(EndingMessage);
  EndingTimer += 1;
  EndingFrame += 1;

  // The roll starts only once the fade is full and every message is passed, with the counters
  // zeroed for it.
  if (FadeLevel == 255 && EndingMessage >= EndingMessages) {
    EndingMessage = 0;
    EndingTimer = 0;
    EndingFrame = 0;
    EndingStage = EndingRoll;
    StopAllBgm();
  }
}

void RunClearDataSavePrompt() {
  SaveRecord& record = CurrentRecord();
  // ClearSaveStarted makes the fade-in and the trophy award happen once, until the return to title
  // clears it.
  if (ClearSaveStarted == 0) {
    ClearSaveStarted = 1;
    StartFade(FadeIn, 30);
    AwardClearTrophies();
  }
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  // The visible band opens from the centre by 60 pixels a side each frame, so it is full after 11
  // frames. The min keeps the product from growing without end.
  long long half = std::min<long long>(60LL * EndingTimer, 1280);
  SetClipRect(static_cast<int>(640 - half), 0, static_cast<int>(640 + half), 720);
  if (ClearSaveStep == 0) {
    DrawWindowBox(310, 250, 970, 470, static_cast<int>(ColourBlack), static_cast<int>(ColourWhite), 4);
    DrawTextCentred(640, 300, "クリアデータをセーブしますか？", ColourWhite, FontHandles[PromptFont]);
    if (ClearSaveChoice == 0) {
      DrawWindowBox(444, 362, 604, 430, static_cast<int>(ColourBlack), static_cast<int>(ColourWhite), 4);
    } else {
      DrawWindowBox(676, 362, 836, 430, static_cast<int>(ColourBlack), static_cast<int>(ColourWhite), 4);
    }
    DrawTextWithFont(490, 380, "はい", ColourWhite, FontHandles[PromptFont], 0);
    DrawTextWithFont(705, 380, "いいえ", ColourWhite, FontHandles[PromptFont], 0);
    if (PressedOnce(LogicalButtons[ButtonRight]) && ClearSaveChoice == 0) {
      ClearSaveChoice = 1;
      PlaySoundEffect(2);
    } else if (PressedOnce(LogicalButtons[ButtonLeft]) && ClearSaveChoice == 1) {
      ClearSaveChoice = 0;
      PlaySoundEffect(2);
    }
    // Decide is ignored for the first 60 frames and while a fade-out runs; choice 0 is はい, 1 いいえ.
    if (PressedOnce(LogicalButtons[ButtonDecide]) && EndingTimer > 60 && FadeState != FadeOut) {
      PlaySoundEffect(15);
      EndingTimer = 0;
      if (ClearSaveChoice == 1) {
        StartFade(FadeOut, 30);
      } else {
        const std::int32_t cleared = record.cleared(), returnFloor = record.returnFloor();
        record.cleared() = 1;
        record.returnFloor() = 0;
        // A write that failed must not be followed by "load this data": the player is told
        // the data was not saved, and the slot in memory stays as it is on the disk.
        if (WriteSaveSlot(CurrentSlot)) {
          ClearSaveStep = 1;
        } else {
          record.cleared() = cleared;
          record.returnFloor() = returnFloor;
          ClearSaveStep = 2;
        }
        // Restarting EndingFrame gives the result message its own 60-frame wait before Decide is
        // taken.
        EndingFrame = 0;
      }
    }
  } else {
    DrawWindowBox(110, 290, 1170, 430, static_cast<int>(ColourBlack), static_cast<int>(ColourWhite), 4);
    const char* text = ClearSaveStep == 2 ? "クリアデータをセーブできませんでした……"
                       : record.hiddenBossDefeated() >= 1
                           ? "完全クリアおめでとうございます！"
                           : "このデータをロードして、ガルメナに話しかけると…？";
    DrawTextCentred(640, 340, text, ColourWhite, FontHandles[PromptFont]);
    // A second press while the screen darkens would start the fade again from clear.
    if (PressedOnce(LogicalButtons[ButtonDecide]) && EndingFrame > 60 && FadeState != FadeOut) {
      PlaySoundEffect(15);
      StartFade(FadeOut, 30);
    }
  }
  // The clip is reset before the hand-over check so it never carries into later draws.
  ResetClipRect();

  // The return to title waits for a full fade and 60 frames, and clears the prompt's state and the
  // ending's counters so a later ending starts afresh.
  if (FadeLevel == 255 && EndingFrame > 60) {
    ClearSaveStarted = 0;
    ClearSaveChoice = 0;
    ClearSaveStep = 0;
    ResetAllActors();
    ReturnToTitle();
    EndingStage = EndingDialogue;
    EndingFrame = 0;
    EndingTimer = 0;
    return;
  }
  EndingFrame += 1;
  EndingTimer += 1;
}
