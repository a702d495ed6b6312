// The title's settings, quit, manual and trophy screens. Settings take effect at once and
// are written to disk when their screen is left (the screen mode when it is chosen).
#include "scenes/option_screens.h"

#include <algorithm>
#include <cstdio>

#include "core/actor.h"
#include "core/cursor_repeat.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "platform/platform.h"
#include "scenes/story_window.h"
#include "scenes/title.h"

std::int32_t VolumeRow = 0;
std::int32_t VolumeEditMode = 0;
std::int32_t VolumeScreenStarted = 0;
std::int32_t ButtonConfigCursor = 0;
std::int32_t ButtonConfigKeyboard = 0;
std::int32_t ButtonConfigStarted = 0;
std::int32_t AssignedCount = 0;
std::int32_t AssignFrame = 0;
std::int32_t AssignGapFrame = 0;
std::array<std::int32_t, RebindableButtons> PendingBindings = {};
std::int32_t QuitLine = -1;
std::int32_t ManualPage = 0;
std::int32_t TrophyPictureOpen = 0;

const std::array<const char*, FarewellLineCount> FarewellLines = {
    "トヴェナ：異変解決まで…付き合ってくれるよね？待ってるよ？",
    "ニンブレル：また来てくれるまで、この扉はちゃんと見張っておくからね。",
    "ベルカッセ：休むのも大事な仕事だ。次はもっと奥まで行こう。",
    "エブルーネ：お茶の用意をして待ってるわ。早く戻ってきてね。",
    "イヴォルナ：ふん、逃げるわけじゃないのよね？次こそ決着よ。",
    "イルメーダ：今日の冒険の話、あとでゆっくり聞かせてくださいね。",
    "ゾベンナ：迷宮は逃げないよ。でも、あんまり待たせないでね。",
    "ティベリン：魔法の修練、サボっちゃだめだよ？またね！",
};

const std::array<const char*, RebindableButtons> AssignPrompts = {
    "上方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "下方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "左方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "右方向に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "決定に設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "キャンセルに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "ショップに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "メニューに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "Ｌに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "Ｒに設定するボタンを押してください ESCで設定キャンセル。BackSpaceで一つ前に戻れます",
    "スタートボタン（ステータス）として使用するボタンを押してください",
    "セレクトボタン（マップ）として使用するボタンを押してください",
};

namespace {

constexpr int LogoY = 185;
constexpr int PromptX = 15;
constexpr int PromptY = 675;
constexpr int PromptBandTop = 660;
constexpr int ButtonListTop = 270;  // the top of the button list's heading line
// Key codes the button configuration treats specially.
constexpr int KeyEscape = 1;
constexpr int KeyBackSpace = 14;
constexpr int KeyIgnoredInScan = 156;  // the numeric pad's Enter never binds
// Accepted presses must be this many frames apart, so one press is never taken twice.
constexpr int AssignGapFrames = 10;
// Only the pad bits the input mapping reads can be bound.
constexpr int CountedPadBits = 14;

struct OptionsEntry {
  std::int32_t y;
  std::int32_t image;
  std::int32_t nextState;
};
constexpr std::array<OptionsEntry, 4> OptionsTable = {{
    {370, 5, TitleVolume},
    {450, 6, TitleButtonConfigMenu},
    {530, 14, TitleScreenMode},
    {610, 7, TitleMenu},
}};

bool Pressed(LogicalButton b) { return PressedOnce(LogicalButtons[b]); }

void DrawCentred(int x, int y, int image, double scale = 1.0) {
  DrawImageRotated(x, y, scale, 0.0, image, 1, 0);
}

void DrawTextCentred(int centreX, int y, const char* text, unsigned colour, int font, unsigned edge = 0) {
  DrawTextWithFont(centreX - GetStringWidth(text, font) / 2, y, text, colour, font, edge);
}

// Every settings change is kept as a pair: the bindings and the common settings.
void SaveBothSettings() {
  SaveButtonConfig();
  SaveCommonData();
}

void LeaveTo(int state, int cursor) {
  TitleState = state;
  TitleCursor = cursor;
  TitleFrame = 0;
}

bool AlreadyPending(int value) {
  for (int i = 0; i < AssignedCount && i < RebindableButtons; ++i)
    if (PendingBindings[i] == value) return true;
  return false;
}

// Takes one more binding; after the twelfth the new bindings replace the live ones.
void AcceptBinding(int value) {
  if (AssignedCount < 0 || AssignedCount >= RebindableButtons) return;
  PlaySoundEffect(4);
  PendingBindings[AssignedCount] = value;
  AssignedCount += 1;
  AssignGapFrame = 0;
  if (AssignedCount < RebindableButtons) return;
  auto& live = ButtonConfigKeyboard == 1 ? KeyBindings : PadBindings;
  for (int k = 0; k < RebindableButtons; ++k) live[k] = PendingBindings[k];
  TitleState = TitleButtonConfigMenu;
  ButtonConfigStarted = 0;
}

void ScanKeyboardForBinding() {
  for (int code = 0; code < 256; ++code) {
    if (KeyCounters[code] != 1) continue;
    if (code == KeyIgnoredInScan) return;
    if (AlreadyPending(code)) {
      PlaySoundEffect(3);
      return;
    }
    // One key per accepted press: a second key of the same frame would break the gap rule.
    AcceptBinding(code);
    return;
  }
}

void ScanPadForBinding() {
  // Without a pad there is nothing to read; a bit past the mapped ones would bind a
  // button that can never be held.
  if (ActivePad < 1 || ActivePad > 3) return;
  std::uint32_t state = GetPadButtons(ActivePad);
  for (int bit = 0; bit < 32; ++bit) {
    if (state != (1u << bit)) continue;
    if (bit >= CountedPadBits || AlreadyPending(bit)) {
      if (AssignFrame % 5 == 0) PlaySoundEffect(3);
      return;
    }
    AcceptBinding(bit);
    return;
  }
}

void DrawVolumeRow(int volume, int textY, int barY) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", static_cast<int>(volume));
  DrawTextWithFont(345, textY, text, ColourWhite, OutlinedFontHandles[6], ColourBlack);
  DrawWindowBox(480, barY, 980, barY + 20, static_cast<int>(ColourBlack), static_cast<int>(ColourWhite), 1);
  DrawEllipse(480 + 5 * volume, barY + 10, 5, 18, ColourWhite, 1);
}

// The line of help at the screen's foot, in its band.
void DrawPrompt(const char* text, int font) {
  MarkTextBand(0, PromptBandTop, 1280, 720);
  DrawTextWithFont(PromptX, PromptY, text, ColourWhite, font, 0);
}

// The list's heading stands on its own line, wider than the rows below it; each button's
// row is a band, lit red for the button being assigned.
void DrawButtonConfigBands(int assigning) {
  MarkTextBand(400, ButtonListTop, 1280, 310);
  for (int i = 0; i < RebindableButtons; ++i) {
    if (i == assigning) continue;
    MarkTextBand(400, 310 + 30 * i, 650, 340 + 30 * i);
  }
  if (assigning < 0 || assigning >= RebindableButtons) return;
  SelectBlendMode(1, 128);
  DrawPlainBox(400, 310 + 30 * assigning, 650, 340 + 30 * assigning, ColourRed);
  SelectBlendMode(0, 0);
}

void ChangeVolume(std::int32_t& volume, int delta) {
  volume += delta;
  if (VolumeEditMode == 1) {
    SetBgmVolume(volume);
  } else {
    SetSoundEffectVolume(volume);
  }
  PlaySoundEffect(2);
}

}  // namespace

void ResetOptionScreensState() {
  VolumeRow = 0;
  VolumeEditMode = 0;
  VolumeScreenStarted = 0;
  ButtonConfigCursor = 0;
  ButtonConfigKeyboard = 0;
  ButtonConfigStarted = 0;
  AssignedCount = 0;
  AssignFrame = 0;
  AssignGapFrame = 0;
  PendingBindings.fill(0);
  QuitLine = -1;
  ManualPage = 0;
  TrophyPictureOpen = 0;
}

void RunOptionsMenu() {
  if (Pressed(ButtonDown) && TitleCursor < static_cast<int>(OptionsTable.size()) - 1)
    MoveTitleCursor(TitleCursor + 1);
  if (Pressed(ButtonUp) && TitleCursor > 0) MoveTitleCursor(TitleCursor - 1);
  if (TitleCursor < 0 || TitleCursor >= static_cast<int>(OptionsTable.size())) TitleCursor = 0;

  RunTitleBackground(true);
  DrawTitleLogo(LogoY);
  for (const OptionsEntry& entry : OptionsTable) DrawCentred(640, entry.y, TitleTextImages[entry.image]);
  const OptionsEntry& chosen = OptionsTable[TitleCursor];
  DrawHighlightBand(TitleTextHighlightImages[chosen.image], 640, chosen.y);
  TitleFrame += 1;
  TitleCursorFrame += 1;

  if (Pressed(ButtonDecide)) {
    PlaySoundEffect(4);
    // "Back" leaves the main menu's cursor on the entry below the options.
    LeaveTo(chosen.nextState, chosen.nextState == TitleMenu ? 3 : 0);
  } else if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    LeaveTo(TitleMenu, 2);
  }
}

void RunVolumeMenu() {
  if (VolumeScreenStarted == 0) {
    VolumeScreenStarted = 1;
    VolumeRow = 0;
  }
  if (VolumeEditMode == 0) {
    bool decide = Pressed(ButtonDecide);
    if ((decide && VolumeRow == 2) || Pressed(ButtonCancel)) {
      TitleState = TitleOptions;
      VolumeScreenStarted = 0;
      PlaySoundEffect(decide ? 4 : 3);
      SaveBothSettings();
    } else if (decide) {
      VolumeEditMode = VolumeRow + 1;
      PlaySoundEffect(4);
    } else if (Pressed(ButtonUp) && VolumeRow > 0) {
      VolumeRow -= 1;
      PlaySoundEffect(2);
    } else if (Pressed(ButtonDown) && VolumeRow < 2) {
      VolumeRow += 1;
      PlaySoundEffect(2);
    }
  } else {
    std::int32_t& volume = VolumeEditMode == 1 ? CommonData.musicVolume : CommonData.soundVolume;
    if (Pressed(ButtonDecide) || Pressed(ButtonCancel)) {
      VolumeEditMode = 0;
      PlaySoundEffect(4);
    } else if (VolumeRepeat(LogicalButtons[ButtonLeft]) && volume > 0) {
      ChangeVolume(volume, -1);
    } else if (VolumeRepeat(LogicalButtons[ButtonRight]) && volume < 100) {
      ChangeVolume(volume, +1);
    }
  }

  RunTitleBackground(false);
  DrawTitleLogo(LogoY);
  for (int i = 0; i < 3; ++i) {
    DrawCentred(250, 350 + 100 * i, TitleTextImages[8 + i]);
    if (i == VolumeRow) DrawCentred(250, 350 + 100 * i, TitleTextHighlightImages[8 + i]);
  }
  // The two volumes' rows are bands across the screen; the one being changed is lit.
  for (int row = 0; row < 2; ++row) {
    const int top = 300 + 100 * row;
    if (VolumeEditMode != row + 1) {
      MarkTextBand(0, top, 1280, top + 100);
      continue;
    }
    SelectBlendMode(2, 128);
    DrawPlainBox(0, top, 1280, top + 100, ColourBlue);
    SelectBlendMode(0, 0);
  }
  DrawVolumeRow(CommonData.musicVolume, 328, 340);
  DrawVolumeRow(CommonData.soundVolume, 428, 440);
  TitleFrame += 1;
}

void RunButtonConfigMenu() {
  // Moves here keep the band open: it only restarts when the screen is entered.
  if (Pressed(ButtonDown) && ButtonConfigCursor < 2) {
    ButtonConfigCursor += 1;
    PlaySoundEffect(2);
  } else if (Pressed(ButtonUp) && ButtonConfigCursor > 0) {
    ButtonConfigCursor -= 1;
    PlaySoundEffect(2);
  }
  if (ButtonConfigCursor < 0 || ButtonConfigCursor > 2) ButtonConfigCursor = 0;

  RunTitleBackground(true);
  DrawTitleLogo(LogoY);
  for (int i = 0; i < 3; ++i) DrawCentred(640, 370 + 100 * i, TitleTextImages[11 + i]);
  DrawHighlightBand(TitleTextHighlightImages[11 + ButtonConfigCursor], 640, 370 + 100 * ButtonConfigCursor);
  TitleFrame += 1;
  TitleCursorFrame += 1;

  if (Pressed(ButtonDecide)) {
    PlaySoundEffect(4);
    if (ButtonConfigCursor == 2) {
      TitleState = TitleOptions;
      SaveBothSettings();
      ButtonConfigCursor = 1;
    } else {
      ButtonConfigKeyboard = ButtonConfigCursor;
      TitleState = TitleButtonConfig;
    }
  } else if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ButtonConfigCursor = 1;
    TitleState = TitleOptions;
    SaveBothSettings();
  }
}

void DrawButtonConfigLabels() {
  DrawTextWithFont(430, 280, "＜ボタンコンフィグ＞", ColourWhite, OutlinedFontHandles[2], ColourBlack);
  // Each label's 24-px line stands in the middle of its 30-px row, so that the tall arrows
  // and their outlines keep inside the row's band.
  for (int i = 0; i < RebindableButtons; ++i)
    DrawTextWithFont(430, 313 + 30 * i, ButtonLabels[i], ColourWhite, OutlinedFontHandles[2], ColourBlack);
}

void RunButtonConfig() {
  RunTitleBackground(true);
  DrawTitleLogo(LogoY);

  if (ButtonConfigStarted == 0) {
    ButtonConfigStarted = 1;
    AssignedCount = 0;
    AssignFrame = 0;
    AssignGapFrame = 0;
  } else if (AssignGapFrame > AssignGapFrames) {
    if (KeyCounters[KeyEscape] == 1) {
      TitleState = TitleButtonConfigMenu;
      ButtonConfigStarted = 0;
    } else if (AssignedCount > 0 && KeyCounters[KeyBackSpace] == 1) {
      AssignedCount -= 1;
    } else if (ButtonConfigKeyboard == 1) {
      ScanKeyboardForBinding();
    } else {
      ScanPadForBinding();
    }
  }

  int n = AssignedCount;
  DrawButtonConfigBands(n);
  DrawButtonConfigLabels();
  for (int i = 0; i < n && i < RebindableButtons; ++i) {
    char number[16];
    const char* name = number;
    if (ButtonConfigKeyboard == 1) {
      name = KeyNameOf(PendingBindings[i]);
    } else {
      std::snprintf(number, sizeof number, "%d", static_cast<int>(PendingBindings[i]));
    }
    // In the labels' size and a little lower than them: an arrow's outlined ink rises above
    // its line, and in the next size up it is taller than the row.
    DrawTextCentred(585, 313 + 30 * i, name, ColourWhite, OutlinedFontHandles[2], ColourBlack);
  }
  if (n < RebindableButtons) DrawPrompt(AssignPrompts[n], FontHandles[n < 4 ? 3 : 2]);
  AssignFrame += 1;
  AssignGapFrame += 1;
}

void RunScreenModeMenu() {
  if (Pressed(ButtonRight) && TitleCursor == 0) {
    MoveTitleCursor(1);
  } else if (Pressed(ButtonLeft) && TitleCursor == 1) {
    MoveTitleCursor(0);
  }
  if (TitleCursor < 0 || TitleCursor > 1) TitleCursor = 0;

  RunTitleBackground(true);
  DrawTitleLogo(LogoY);
  const char* mode = CommonData.fullScreen == 1 ? "現在の画面：フルスクリーン" : "現在の画面：ウインドウ";
  DrawTextCentred(640, 360, mode, ColourWhite, FontHandles[5]);
  DrawTextCentred(640, 580, "※スクリーンを切り替えた後は、自動的にゲームが終了します。再度起動してください。",
                  ColourWhite, FontHandles[2]);
  DrawCentred(440, 500, TitleTextImages[15]);
  DrawCentred(840, 500, TitleTextImages[16]);
  DrawCentred(440 + 400 * TitleCursor, 500, TitleTextHighlightImages[15 + TitleCursor]);
  DrawPrompt("← →で選び、○で決定してください。×で前の画面に戻ることができます。", FontHandles[3]);
  TitleFrame += 1;
  TitleCursorFrame += 1;

  if (Pressed(ButtonDecide)) {
    if (TitleCursor == CommonData.fullScreen) {
      PlaySoundEffect(3);
    } else {
      // The window is made anew at the next start, in the mode chosen here.
      CommonData.fullScreen = TitleCursor;
      QuitRequest = 1;
      SaveBothSettings();
      PlaySoundEffect(15);
    }
  } else if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    LeaveTo(TitleMenu, 2);
  }
}

void RunQuitScreen() {
  RunTitleBackground(false);
  DrawTitleLogo(LogoY);
  for (int i = 0; i < 5; ++i) DrawCentred(640, 370 + 70 * i, TitleTextImages[i]);
  // A curtain rises 72 pixels a frame and covers the screen from the tenth frame on.
  DrawRect(0, 648 - 72 * std::min<std::int32_t>(TitleFrame, 10), 1280, 720, ColourBlack, 1);
  TitleFrame += 1;
  if (QuitLine == -1) QuitLine = RandomUpTo(FarewellLineCount - 1);
  if (TitleFrame > 10 && QuitLine >= 0 && QuitLine < FarewellLineCount)
    DrawTextCentred(640, 340, FarewellLines[QuitLine], ColourWhite, FontHandles[5]);
  if (TitleFrame > 120) QuitRequest = 1;
}

void RunManualViewer() {
  if (Pressed(ButtonLeft) && ManualPage > 0) {
    ManualPage -= 1;
    PlaySoundEffect(2);
  } else if (Pressed(ButtonRight) && ManualPage < ManualPageCount - 1) {
    ManualPage += 1;
    PlaySoundEffect(2);
  }
  if (ManualPage < 0 || ManualPage >= ManualPageCount) ManualPage = 0;

  RunTitleBackground(true);
  DrawBlackCover(192);
  DrawCentred(640, 360, ManualImages[ManualPage]);
  char number[16];
  std::snprintf(number, sizeof number, "%d", static_cast<int>(ManualPage + 1));
  DrawTextCentred(1150, 20, number, ColourWhite, OutlinedFontHandles[6], ColourBlack);
  if (ManualPage < ManualPageCount - 1)
    DrawTextWithFont(1190, 20, "→", ColourWhite, OutlinedFontHandles[6], ColourBlack);
  if (ManualPage > 0) DrawTextWithFont(1065, 20, "←", ColourWhite, OutlinedFontHandles[6], ColourBlack);

  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ManualPage = 0;
    LeaveTo(TitleMenu, 3);
  }
}

namespace {

// A fresh press wraps around the list; a held repeat stops at its end.
void MoveTrophyCursor(LogicalButton button, int step, int endRow) {
  std::int32_t held = LogicalButtons[button];
  if (!MenuRepeat(held)) return;
  if (held != 1 && TitleCursor == endRow) return;
  TitleCursor = (TitleCursor + step + TrophyCount) % TrophyCount;
  TitleCursorFrame = 0;
  PlaySoundEffect(2);
}

}  // namespace

void RunTrophyList() {
  if (TitleCursor < 0 || TitleCursor >= TrophyCount) TitleCursor = 0;
  if (TrophyPictureOpen == 0) {
    MoveTrophyCursor(ButtonUp, -1, 0);
    MoveTrophyCursor(ButtonDown, +1, TrophyCount - 1);
    if (Pressed(ButtonDecide)) {
      if (TrophyData[TitleCursor] >= 1) {
        PlaySoundEffect(4);
        TrophyPictureOpen = 1;
      } else {
        PlaySoundEffect(3);
      }
    }
  }

  RunTitleBackground(true);
  DrawImage(-50, 10, TitleTextHighlightImages[3], 1);
  for (int i = 0; i < TrophyCount; ++i) {
    bool held = TrophyData[i] >= 1;
    // Each trophy's row is a band: its icon, then its name.
    MarkTextBand(0, 108 + 53 * i, 1280, 161 + 53 * i);
    DrawCentred(140, 134 + 53 * i, UiImages[held ? 20 : 19], 0.8);
    if (!held) SelectBlendMode(1, 128);
    DrawTextWithFont(190, 115 + 53 * i, TrophyTexts[i], ColourWhite, OutlinedFontHandles[5], ColourBlack);
    SelectBlendMode(0, 0);
  }
  DrawCentred(60, 135 + 53 * TitleCursor, UiImages[7]);
  DrawPrompt("達成している場合、○ボタンを押すと、特典画像が見られます。", FontHandles[3]);
  if (TrophyPictureOpen == 1) {
    DrawBlackCover(128);
    if (TitleCursor < static_cast<int>(ClearImages.size())) DrawCentred(640, 360, ClearImages[TitleCursor]);
  }
  TitleFrame += 1;
  TitleCursorFrame += 1;

  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    if (TrophyPictureOpen == 0) LeaveTo(TitleMenu, 4);
    TrophyPictureOpen = 0;
  }
}
