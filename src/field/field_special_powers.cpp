// The special-powers menu: four rows gated by the PLAYING LEVEL, the new-game question
// and the two notices.
#include "field/field_special_powers.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/actor.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/camp_menu_state.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "field/window_text.h"
#include "platform/platform.h"
#include "scenes/scenes_state.h"

// Runs the special-powers menu one frame at a time: each call draws the rows and any overlay
// first. Once the pause held in SpecialPowersState has counted up to 0, it passes the keys to the
// handler of the current state. The state moves from choosing a row to the new-game question or
// one of the two notices, and back to choosing. Every exit goes through LeaveMenu, which clears
// the camp cursor and the open flag, unfreezes the actors and stores the next pause. Rows are
// gated by comparing CountTrophies with each row's needed level, except the new-game row, which
// ChooseRow never checks.
std::int32_t SpecialPowersState = -1;

namespace {

// Values 2 and 4 are the notices; any value not listed here falls back to Choosing in
// UpdateSpecialPowersMenu.
enum PowersState : int { Choosing = 0, NewGameQuestion = 1, LevelCapNotice = 2, LastRecruitNotice = 4 };
enum PowerRow : int { RowNewGame = 0, RowLevelCap = 1, RowHiddenDungeon = 2, RowLastRecruit = 3 };
constexpr int PowerRows = 4;
constexpr int HiddenDungeonFloor = 20;
constexpr int TextFont = 3;
constexpr int NoticeFont = 4;

struct PowerRowText {
  int level;  // PLAYING LEVEL it needs
  const char* text;
  const char* help;
};
// Indexed by PowerRow, so the order here must match that enum; ChooseRow and DrawRows both read a
// row's needed level from this table.
constexpr std::array<PowerRowText, PowerRows> PowerRowTexts = {{
    {0, "強くてニューゲームを開始する　(必要LEVEL1)",
     "現在のレベル・装備・アイテム・シェガーを引き継いで、最初からスタートします。"},
    {3, "レベルの最大値を５０にする　(必要LEVEL3)",
     "キャラの最大レベルを５０にします。（LEVELを満たしていれば、自動的に発動します）"},
    {6, "裏レンドホルムに侵入する　(必要LEVEL6)", "どうやら隠されたダンジョンがあるらしいです。"},
    {7, "ガルメナを仲間に加える　(必要LEVEL7)", "ガルメナ・バストーレを仲間に加えます。"},
}};

bool Pressed(int button) { return LogicalButtons[button] == 1; }

// Any difficulty above 0 counts as easy, the same test EnterHiddenDungeon uses for its penalty.
bool OnEasy() { return CurrentRecord().difficulty() > 0; }

// Every way out of the menu leaves it paused for its next opening.
void LeaveMenu(std::int32_t pause) {
  CampTopCursor = 0;
  SpecialPowersOpen = 0;
  SetFreezeAllActors(0);
  // A negative value is counted up one a frame before keys are read: -1 waits one frame, and -2
  // goes -2, -1, 0, so keys act from the third call.
  SpecialPowersState = pause;
}

void ChooseRow() {
  if (Pressed(ButtonUp)) {
    PlaySoundEffect(2);
    // Adding PowerRows - 1 instead of subtracting 1 keeps the modulo non-negative: from row 0, (0
    // + 3) % 4 = 3 wraps to the last row.
    CampTopCursor = (CampTopCursor + PowerRows - 1) % PowerRows;
  } else if (Pressed(ButtonDown)) {
    PlaySoundEffect(2);
    CampTopCursor = (CampTopCursor + 1) % PowerRows;
  }
  // Cancel is read after the move, but LeaveMenu sets the cursor back to 0, so a move on the same
  // frame does not carry over.
  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    LeaveMenu(-1);
    return;
  }
  if (!Pressed(ButtonDecide)) return;
  const int level = CountTrophies();
  switch (CampTopCursor) {
    case RowNewGame:
      SpecialPowersState = NewGameQuestion;
      // The question opens on 1, the "no" side, so one more Decide press cannot start a new game
      // by accident.
      CampMemberCursor = 1;
      PlaySoundEffect(4);
      break;
    case RowLevelCap:
    case RowLastRecruit:
      // Rows 1 and 3 share this test and differ only in which notice they open.
      if (level >= PowerRowTexts[CampTopCursor].level) {
        SpecialPowersState = CampTopCursor == RowLevelCap ? LevelCapNotice : LastRecruitNotice;
        PlaySoundEffect(4);
      } else {
        PlaySoundEffect(3);
      }
      break;
    case RowHiddenDungeon:
      if (level >= PowerRowTexts[RowHiddenDungeon].level) {
        // EnterHiddenDungeon closes the menu itself, so no state is set here.
        EnterHiddenDungeon();
      } else {
        PlaySoundEffect(3);
      }
      break;
    default: CampTopCursor = 0; break;
  }
}

void AnswerNewGameQuestion() {
  if (Pressed(ButtonLeft)) {
    PlaySoundEffect(2);
    CampMemberCursor = 0;
  } else if (Pressed(ButtonRight)) {
    PlaySoundEffect(2);
    CampMemberCursor = 1;
  }
  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    SpecialPowersState = Choosing;
  } else if (Pressed(ButtonDecide)) {
    // 0 is "yes" on the left; any other value returns to the list with the Decide sound.
    if (CampMemberCursor != 0) {
      PlaySoundEffect(4);
      SpecialPowersState = Choosing;
    } else {
      StartNewGamePlus();
    }
  }
}

void CloseNotice() {
  if (Pressed(ButtonDecide)) {
    PlaySoundEffect(4);
    SpecialPowersState = Choosing;
  } else if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    SpecialPowersState = Choosing;
  }
}

void DrawRows() {
  const unsigned red = ColourRed;
  DrawWindowBox(10, 290, 350, 350, -1, -1, 4);
  DrawWindowText(30, 305, "力を選択してください", TextFont);
  DrawWindowBox(10, 355, 1200, 650, -1, -1, 4);
  DrawWindowText(30, 370, "＜特別な力一覧＞", TextFont);
  char text[64];
  const int level = CountTrophies();
  std::snprintf(text, sizeof text, "現在のPLAYING LEVEL:%d", level);
  DrawWindowText(350, 370, text, TextFont);
  for (int r = 0; r < PowerRows; ++r) {
    if (PowerRowTexts[r].level > level) SelectBlendMode(1, 128);
    DrawWindowText(90, 435 + 50 * r, PowerRowTexts[r].text, TextFont);
    SelectBlendMode(0, 255);
  }
  DrawWindowText(40, 435 + 50 * CampTopCursor, "→", TextFont);
  if (OnEasy()) {
    // The note was laid out to start at x 570 on the hidden dungeon's row, but the row's own
    // words run past 570 in this font, and the two were printed over each other. It follows
    // the row's words a full-width space after them instead, still on the row it is about
    // and where it was meant to start when the row is short enough.
    const int font = FontHandles[TextFont];
    const int rowEnd = 90 + GetStringWidth(PowerRowTexts[RowHiddenDungeon].text, font);
    // With the row's words ending at 540, the note starts at 540 plus one full-width space; with
    // them ending at 500, the max keeps it at 570.
    const int x = std::max(570, rowEnd + GetStringWidth("　", font));
    DrawTextWithFont(x, 435 + 50 * RowHiddenDungeon, "難易度がEASYだとペナルティを受けます。", red, font, 0);
  }
  DrawWindowBox(10, 655, 1200, 715, -1, -1, 4);
  // Clamped so that a cursor out of range shows row 0's help instead of reading past the table.
  const int row = CampTopCursor >= 0 && CampTopCursor < PowerRows ? CampTopCursor : 0;
  DrawWindowText(30, 670, PowerRowTexts[row].help, TextFont);
  if (row == RowHiddenDungeon && OnEasy()) {
    DrawTextWithFont(660, 670, "自動的に難易度がノーマルになります。", red, FontHandles[TextFont], 0);
  }
}

void DrawNoticeWindow(int x1, int y1, int x2, int y2, int textY, const char* text) {
  DrawWindowBox(x1, y1, x2, y2, static_cast<int>(ColourBlack), static_cast<int>(ColourWhite), 4);
  DrawColouredTextCentred(640, textY, text, NoticeFont, ColourWhite);
}

void DrawOverlay() {
  // Only the three overlay states darken the screen; Choosing and the pause draw nothing here.
  if (SpecialPowersState != NewGameQuestion && SpecialPowersState != LevelCapNotice &&
      SpecialPowersState != LastRecruitNotice) {
    return;
  }
  SelectBlendMode(1, 128);
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  SelectBlendMode(0, 255);
  switch (SpecialPowersState) {
    case NewGameQuestion: {
      DrawNoticeWindow(310, 250, 970, 470, 300, "強くてニューゲームを始めますか？");
      // The frame box sits over "yes" at 444 when the cursor is 0, and over "no" at 676 otherwise.
      const int x1 = CampMemberCursor == 0 ? 444 : 676;
      DrawFrameBox(x1, 362, x1 + 160, 430, ColourWhite);
      DrawTextWithFont(490, 380, "はい", ColourWhite, FontHandles[NoticeFont], 0);
      DrawTextWithFont(705, 380, "いいえ", ColourWhite, FontHandles[NoticeFont], 0);
      break;
    }
    case LevelCapNotice:
      DrawNoticeWindow(290, 290, 990, 430, 345, "すでに最大レベルが５０になっています");
      break;
    // Given the guard above, only LastRecruitNotice reaches this case.
    default:
      DrawNoticeWindow(150, 290, 1130, 430, 345, "ガルメナに話しかけると、仲間にできるようになりました");
      break;
  }
}

}  // namespace

void StartNewGamePlus() {
  SaveRecord& rec = CurrentRecord();
  rec.playTime() = 0;
  rec.deepestFloor() = 0;
  rec.difficulty() = 0;
  rec.cleared() = 0;
  // A save point of the hidden dungeon must not send the new game back there, nor carry
  // the old journey's charms into it.
  rec.returnFloor() = 0;
  rec.levitationSteps() = 0;
  rec.repelSteps() = 0;
  SaveRowSpan party = rec.PartyList();
  // Only character 0 stays in the party; every other place is set to -1, empty.
  party[0] = 0;
  for (int p = 1; p < PartyPlaces; ++p) party[p] = -1;
  for (int row : {RowEventFlags, RowChestFlags, RowStoneFlags}) {
    SaveRowSpan words = rec.Row(row);
    std::fill(words.begin(), words.end(), 0);
  }
  for (int row = RowAutomapFirst; row < SaveRowCount; ++row) {
    SaveRowSpan words = rec.Row(row);
    std::fill(words.begin(), words.end(), 0);
  }
  PlaySoundEffect(15);
  NewGamePlusPending = 1;
  // Closed as every other way out closes it: the next opening asks again.
  LeaveMenu(-1);
  ResetAllActors();
  // CurrentFloor goes back to its starting value of -1, and the scene switches to the opening.
  CurrentFloor = -1;
  CurrentScene = SceneOpening;
}

void EnterHiddenDungeon() {
  LoadFieldBlock(HiddenDungeonFloor, 0);
  PlaySoundEffect(9);
  // The floor block is loaded before the menu closes; -2 holds the keys back one frame longer than
  // the other exits.
  LeaveMenu(-2);
  SaveRecord& rec = CurrentRecord();
  // The easy penalty drops the difficulty to 0 and halves the money (999 becomes 499). Each
  // playable member's experience is cut to 66%, truncated: 1000 becomes 660, and 1 becomes 0.
  if (rec.difficulty() > 0) {
    rec.difficulty() = 0;
    rec.money() /= 2;
    for (int c = 0; c < PlayableCharacters; ++c) {
      MemberRecord m = rec.Member(c);
      m.exp() = static_cast<std::int32_t>(m.exp() * 0.66);
    }
  }
}

void UpdateSpecialPowersMenu() {
  DrawRows();
  DrawOverlay();
  // Drawing comes before this test, so the menu is shown during the pause; the pause only holds
  // back the keys.
  if (SpecialPowersState < 0) {
    SpecialPowersState += 1;
    return;
  }
  switch (SpecialPowersState) {
    case Choosing: ChooseRow(); break;
    case NewGameQuestion: AnswerNewGameQuestion(); break;
    case LevelCapNotice:
    case LastRecruitNotice: CloseNotice(); break;
    default: SpecialPowersState = Choosing; break;
  }
}

// -1 makes the next opening wait one frame before reading keys.
void ResetSpecialPowersState() { SpecialPowersState = -1; }
