// The camp menu's options: the slot's battle and window settings, the two volumes kept in
// the settings files, the map and the difficulty, the library, the manual, the return to
// the title and the end of the game.
#include <array>
#include <cstdio>

#include "core/actor.h"
#include "core/cursor_repeat.h"
#include "core/main_loop.h"
#include "core/manual_pages.h"
#include "core/resources.h"
#include "core/saturating.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/camp_menu.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "scenes/title_state.h"

namespace {

using enum camp_options::Step;
using camp_options::FirstLibraryScreen;
using camp_options::LastLibraryScreen;

// The rows' order here is the order of RowLabels, of RowY and of the help texts; CampMemberCursor
// holds the row.
enum OptionRow : int {
  RowWaitMode = 0,
  RowCursorMemory = 1,
  RowWindowType = 2,
  RowMusic = 3,
  RowSound = 4,
  RowMap = 5,
  RowDifficulty = 6,
  RowLibrary = 7,
  RowManual = 8,
  RowTitle = 9,
  RowQuit = 10,
};

constexpr int LastRow = 10;
constexpr int LastManualPage = ManualPageCount - 1;
// The number of frames a key is held before the row, yes/no and library cursors start repeating.
constexpr int RowRepeat = 20;

constexpr std::array<const char*, LastRow + 1> RowLabels = {
    "バトルウェイト", "バトルカーソル", "ウインドウタイプ", "ＢＧＭ",
    "サウンド",       "マップ表示",     "難易度変更",       "ライブラリ",
    "説明書を見る",   "タイトルに戻る", "ゲームを終了する",
};

int Row() { return CampMemberCursor; }

// A slot setting moved one step within lo..hi; a step out of range does nothing.
void StepSetting(std::int32_t& value, int delta, int lo, int hi) {
  // SaturatingAdd keeps the sum from wrapping. A step out of range is dropped without sound:
  // waitMode 1 with Right stays 1.
  const int next = SaturatingAdd(value, delta);
  if (next < lo || next > hi) return;
  value = next;
  PlaySoundEffect(2);
}

// Each step of a volume is heard at once and kept in both settings files.
void StepVolume(std::int32_t& volume, int delta, bool music) {
  // Volume runs 0 to 100: at 100 a step right does nothing and saves nothing.
  const int next = volume + delta;
  if (next < 0 || next > 100) return;
  volume = next;
  PlaySoundEffect(2);
  if (music) {
    SetBgmVolume(volume);
  } else {
    SetSoundEffectVolume(volume);
  }
  SaveButtonConfig();
  SaveCommonData();
}

void ChangeRowValue() {
  SaveRecord& rec = CurrentRecord();
  // Left and right are fresh presses. Pressed together, both apply, right first, so waitMode 0
  // goes to 1 and back to 0 with two sounds.
  const bool left = CampPressed(ButtonLeft);
  const bool right = CampPressed(ButtonRight);
  switch (Row()) {
    case RowWaitMode:
    case RowCursorMemory: {
      std::int32_t& value = Row() == RowWaitMode ? rec.waitMode() : rec.cursorMemory();
      if (right) StepSetting(value, 1, 0, 1);
      if (left) StepSetting(value, -1, 0, 1);
      break;
    }
    case RowWindowType:
      // There are five window types, matching the five swatches DrawWindowTypeSwatches draws.
      if (right) StepSetting(rec.windowType(), 1, 0, 4);
      if (left) StepSetting(rec.windowType(), -1, 0, 4);
      break;
    case RowMusic:
    case RowSound: {
      std::int32_t& volume = Row() == RowMusic ? CommonData.musicVolume : CommonData.soundVolume;
      // Only the volumes follow VolumeRepeat on the held counts, so holding a key keeps stepping.
      // Right is tried first, and only one step is taken a frame.
      if (VolumeRepeat(LogicalButtons[ButtonRight])) {
        StepVolume(volume, 1, Row() == RowMusic);
      } else if (VolumeRepeat(LogicalButtons[ButtonLeft])) {
        StepVolume(volume, -1, Row() == RowMusic);
      }
      break;
    }
    case RowMap:
      if (right) StepSetting(rec.mapDisplay(), 1, 0, 2);
      if (left) StepSetting(rec.mapDisplay(), -1, 0, 2);
      break;
    // Rows from the difficulty down have no value to change; left and right do nothing there.
    default: break;
  }
}

void DecideRow() {
  switch (Row()) {
    case RowDifficulty:
      // Easy is for good: the row refuses once it is chosen.
      if (CurrentRecord().difficulty() != 0) {
        PlaySoundEffect(3);
        return;
      }
      [[fallthrough]];
    case RowTitle:
    case RowQuit:
      PlaySoundEffect(4);
      CampStep = YesNo;
      // The question opens on the second answer, so a Decide straight away changes nothing.
      CampListCursor = 1;
      break;
    case RowLibrary:
      PlaySoundEffect(4);
      CampStep = LibraryMenu;
      CampListCursor = 0;
      break;
    case RowManual:
      PlaySoundEffect(4);
      CampStep = Manual;
      CampListCursor = 0;
      break;
    // Rows 0 to 5 have nothing to open, and Decide there is silent.
    default: break;
  }
}

void UpdateChooseRow() {
  // A cursor move takes the frame; only a frame with no move, Decide or Cancel reaches
  // ChangeRowValue.
  if (StepCampCursor(CampMemberCursor, 0, LastRow, ButtonUp, ButtonDown, RowRepeat)) return;
  if (CampPressed(ButtonDecide)) {
    DecideRow();
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ReturnToCampTop();
  } else {
    ChangeRowValue();
  }
}

// Straight back to the title, without a fade and without saving.
void BackToTitle() {
  CurrentScene = SceneTitle;
  TitleState = 0;
  StopAllBgm();
  ResetAllActors();
  CurrentFloor = -1;
  CloseCampMenu();
}

void UpdateYesNo() {
  if (StepCampCursor(CampListCursor, 0, 1, ButtonUp, ButtonDown, RowRepeat)) return;
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseRow;
  } else if (CampPressed(ButtonDecide)) {
    // The step goes back to the row list before acting, whatever the answer. Decide on the second
    // answer (cursor 1) only plays its sound.
    CampStep = ChooseRow;
    if (CampListCursor != 0) {
      PlaySoundEffect(4);
      return;
    }
    PlaySoundEffect(15);
    switch (Row()) {
      // Difficulty only ever goes from 0 to 1 here, and DecideRow refuses the row from then on.
      case RowDifficulty: CurrentRecord().difficulty() = 1; break;
      case RowTitle: BackToTitle(); break;
      case RowQuit: FieldQuitFrame = 1; break;
      default: break;
    }
  }
}

void UpdateLibraryMenu() {
  if (StepCampCursor(CampListCursor, 0, 2, ButtonUp, ButtonDown, RowRepeat)) return;
  if (CampPressed(ButtonDecide)) {
    PlaySoundEffect(4);
    // Menu rows 0 to 2 open steps 3 to 5: row 0 the game record, row 2 the item book.
    CampStep = FirstLibraryScreen + CampListCursor;
    CampChoiceCursor = 0;
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseRow;
  }
}

void UpdateManual() {
  // Pages turn on fresh presses and stop at the ends. A page turn is checked before Cancel.
  if (CampPressed(ButtonRight) && CampListCursor < LastManualPage) {
    CampListCursor += 1;
    PlaySoundEffect(2);
  } else if (CampPressed(ButtonLeft) && CampListCursor > 0) {
    CampListCursor -= 1;
    PlaySoundEffect(2);
  } else if (LogicalButtons[ButtonCancel] > 0) {
    // Cancel is read as held, not fresh: any frame it is down leaves the manual, unless a page
    // turned that frame.
    PlaySoundEffect(3);
    CampStep = ChooseRow;
  }
}

// ---- drawing ----

int RowY(int row) { return 95 + 50 * row; }

// The value in force sits in a small box of its own.
void DrawValues(std::initializer_list<std::pair<int, const char*>> values, int y, int current) {
  const int font = FontHandles[3];
  int i = 0;
  for (const auto& [x, text] : values) {
    // The current value's box runs 8 pixels beyond the text on each side, sized by font 3's width
    // of that text. A current index past the list draws no box.
    if (i == current) DrawWindowBox(x - 8, y - 7, x + GetStringWidth(text, font) + 8, y + 33, -1, -1, 2);
    DrawCampText(x, y, text);
    ++i;
  }
}

void DrawWindowTypeSwatches() {
  SaveRecord& rec = CurrentRecord();
  // Each scheme is applied in turn to draw its own swatch, 50 pixels apart from x 335. The dot
  // marks the slot's window type.
  for (int scheme = 0; scheme < 5; ++scheme) {
    const int x = 335 + 50 * scheme;
    ApplyWindowColourScheme(scheme);
    DrawWindowBox(x, 193, x + 30, 223, -1, -1, 4);
    if (scheme == rec.windowType()) DrawCircleShape(x + 15, 208, 5, CampTextColour(), 1);
  }
  ApplyWindowColourScheme(-1);
}

void DrawVolume(int volume, int y) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", volume);
  DrawTextWithFont(270, y, text, ColourWhite, OutlinedFontHandles[3], ColourBlack);
  DrawWindowBox(370, y + 10, 670, y + 20, static_cast<int>(MakeColor(254, 255, 255)), -1, 1);
  // The bar is 300 pixels for 0 to 100, three per step: volume 50 puts the knob at 370 + 150 =
  // 520, and 100 puts it at the bar's right end, 670.
  DrawEllipse(370 + 3 * volume, y + 15, 3, 10, static_cast<unsigned>(CurrentRecord().windowFrameColour()), 1);
}

// asking is true while the yes/no is open. Only the difficulty, title and quit rows then turn
// their text into a question.
const char* HelpText(bool asking) {
  SaveRecord& rec = CurrentRecord();
  switch (Row()) {
    case RowWaitMode:
      return rec.waitMode() == 0 ? "【アクティブ】バトル中、常に時間が流れます。"
                                 : "【ウェイト】スペル・アイテムを選択中は時間が止まります。";
    case RowCursorMemory:
      return rec.cursorMemory() == 0
                 ? "【初期化】キャラにターンが回ってきた歳、必ず「攻撃」の場所に矢印が配置されます。"
                 : "【記憶】キャラにターンが回ってきた歳、前回選択した行動に矢印が配置されます。";
    case RowWindowType: return "← →でウインドウの色を変えることができます。";
    case RowMusic: return "← →で音楽の音量を設定することができます。";
    case RowSound: return "← →で効果音の音量を設定することができます。";
    case RowMap: return "マップ表示を変更します。";
    case RowDifficulty:
      return asking ? "本当に難易度を下げてもいいですか？ ※一度イージーにするとノーマルにはもどせません。"
                    : "難易度を下げることができます。 ※一度イージーにするとノーマルにはもどせません。";
    case RowLibrary: return "ゲームレコード・モンスター図鑑・アイテム図鑑を見ることができます。";
    case RowManual: return "ゲームの説明書を見ることができます。";
    case RowTitle:
      return asking ? "本当にタイトル画面にもどってもいいですか？" : "タイトル画面に戻ることができます。";
    case RowQuit:
      return asking ? "本当に終了してもいいですか？" : "ゲームを終了することができます。お疲れ様でした。";
    default: return "";
  }
}

void DrawOptionRows() {
  SaveRecord& rec = CurrentRecord();
  DrawCampWindow(10, 10, 700, 690);
  DrawCampText(30, 27, "オプション", 4);
  DrawCampSeparator(10, 700, 73);
  for (int row = 0; row <= LastRow; ++row)
    DrawCampText(70, RowY(row), RowLabels[static_cast<std::size_t>(row)]);
  DrawCampText(28, RowY(Row()), "→");

  DrawValues({{330, "アクティブ"}, {510, "ウェイト"}}, RowY(RowWaitMode), rec.waitMode());
  DrawValues({{330, "初期化"}, {510, "記憶"}}, RowY(RowCursorMemory), rec.cursorMemory());
  DrawWindowTypeSwatches();
  DrawVolume(CommonData.musicVolume, RowY(RowMusic));
  DrawVolume(CommonData.soundVolume, RowY(RowSound));
  DrawValues({{330, "オン"}, {440, "半透明"}, {570, "オフ"}}, RowY(RowMap), rec.mapDisplay());
  DrawCampText(330, RowY(RowDifficulty),
               rec.difficulty() == 0 ? "現在の難易度：ノーマル" : "現在の難易度：イージー");
  if (rec.difficulty() != 0) DrawImageRotated(143, 405, 0.7, 0.0, UiImages[11], 1, 0);
}

void DrawManual() {
  SelectBlendMode(1, 192);
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  SelectBlendMode(0, 255);
  const int page = CampListCursor;
  // The guard keeps the image index inside the manual pages. The number is shown counting from 1,
  // so page 0 reads "1".
  if (page >= 0 && page <= LastManualPage)
    DrawImageRotated(640, 360, 1.0, 0.0, ManualImages[static_cast<std::size_t>(page)], 1, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%d", page + 1);
  const int font = OutlinedFontHandles[6];
  DrawTextWithFont(1150 - GetStringWidth(text, font) / 2, 20, text, ColourWhite, font, ColourBlack);
  // Each arrow shows only where a page lies that way.
  if (page < LastManualPage) DrawTextWithFont(1190, 20, "→", ColourWhite, font, ColourBlack);
  if (page > 0) DrawTextWithFont(1065, 20, "←", ColourWhite, font, ColourBlack);
}

}  // namespace

void UpdateCampOptions() {
  // Steps 6 to 9 are none of the cases and take no input.
  switch (CampStep) {
    case ChooseRow: UpdateChooseRow(); break;
    case YesNo: UpdateYesNo(); break;
    case LibraryMenu: UpdateLibraryMenu(); break;
    case Manual: UpdateManual(); break;
    default:
      if (CampStep >= FirstLibraryScreen && CampStep <= LastLibraryScreen) UpdateCampLibrary();
      break;
  }
}

void DrawCampOptions() {
  DrawOptionRows();
  // The help line is drawn for steps below 5: the row list, the yes/no, the library menu and the
  // first two library screens. The item book and the manual go without it.
  if (CampStep < LastLibraryScreen) DrawCampHelp(HelpText(CampStep == YesNo));
  switch (CampStep) {
    case YesNo:
      // The first answer is row 0 at y 527 and the second is row 1 at 577. The arrow sits at x
      // 423, before the text at 465.
      DrawCampChoiceBox(405, 510, 580, 620, {"はい", "いいえ"}, 423, 465, 527, 50, CampListCursor);
      break;
    case LibraryMenu:
      DrawCampChoiceBox(405, 460, 690, 620, {"ゲームレコード", "モンスター図鑑", "アイテム図鑑"}, 423, 465,
                        477, 50, CampListCursor);
      break;
    case Manual: DrawManual(); break;
    default:
      if (CampStep >= FirstLibraryScreen && CampStep <= LastLibraryScreen) DrawCampLibrary();
      break;
  }
}
