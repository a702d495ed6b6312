// The camp menu's frame: the party header, the money box and the top list that every page
// shows, the top page, the status page, and the pieces the other pages share.
#include "field/camp_menu.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/cursor_repeat.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"

// These are globals so that every page's file reads and writes the same state. CloseCampMenu
// zeroes all of them except the monster book's two animation counters.
std::int32_t CampPage = 0;
std::int32_t CampStep = 0;
std::int32_t CampSubStep = 0;
std::int32_t CampTopCursor = 0;
std::int32_t CampMemberCursor = 0;
std::int32_t CampListCursor = 0;
std::int32_t CampChoiceCursor = 0;
std::int32_t CampUseCursor = 0;
std::int32_t CampConfirmCursor = 0;
std::int32_t SummonListShown = 0;
std::int32_t CampMenuFrames = 0;
std::int32_t MonsterBookAnimFrame = 0;
std::int32_t MonsterBookAnimTick = 0;

namespace {

constexpr int TopRows = 5;
// Clipping stops at this frame. The header (out to x 1030) is already uncovered by frame 7, since
// 150 x 7 = 1050.
constexpr int RevealFrames = 20;
constexpr int PopupEffect = 23;

constexpr std::array<const char*, TopRows> TopListRows = {"スペル", "アイテム", "装備", "ステータス",
                                                          "オプション"};

// Zeroing CampMenuFrames makes the next opening replay the slide-in. Unlike CloseCampMenu, this
// also lifts the freeze on all actors, and it clears only the top cursor of the menu's state.
void CloseFromTop() {
  CampMenuFrames = 0;
  CampMenuOpen = 0;
  CampTopCursor = 0;
  SetFreezeAllActors(0);
  PlaySoundEffect(13);
}

void UpdateCampTop() {
  if (CampPressed(ButtonMenu) || CampPressed(ButtonCancel)) {
    CloseFromTop();
  } else if (StepCampCursor(CampTopCursor, 0, TopRows - 1, ButtonUp, ButtonDown, PressOnly)) {
  } else if (CampPressed(ButtonDecide)) {
    // A cursor move takes the frame, so a Decide in that same frame is not acted on. Row 3 opens
    // CampPageOfTopRow(3) = 4, the status page.
    PlaySoundEffect(4);
    CampPage = CampPageOfTopRow(CampTopCursor);
  }
}

void UpdateCampStatus() {
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ReturnToCampTop();
  }
}

// A green part of hp * 100 / max pixels over a red bar; a member without a maximum (a
// missing level table leaves it at 0) shows the red bar alone.
void DrawGauge(int x, int y, int value, int max) {
  // The red bar is always the full 100 pixels, and the green covers the share left: 45 HP of 180
  // gives 45 x 100 / 180 = 25 pixels of green.
  DrawRect(x, y, x + 100, y + 5, ColourRed, 1);
  // In 64 bits: a level-up can take max HP past where value x 100 fits an int.
  if (max > 0) DrawRect(x, y, ClampToInt(x + std::int64_t{value} * 100 / max), y + 5, ColourGreen, 1);
}

// Cards are 252 pixels apart. x is the HP and SP column, with the name, level and face 130 pixels
// to its left, so place 2 has x 661 and its name at 531. Places holding no playable character,
// such as -1, stay blank.
void DrawPartyHeader() {
  DrawCampWindow(10, 10, 1030, 195);
  char text[64];
  for (int place = 0; place < CampPartySize(); ++place) {
    const int c = CampMemberAt(place);
    if (!IsPlayableCharacter(c)) continue;
    MemberRecord m = CurrentRecord().Member(c);
    const int x = 157 + 252 * place;
    // The name keeps clear of the HP figure beside it.
    const LineFit name = FitOnLine(CharacterName(c), 3, 20, 130 - NameGap);
    DrawCampText(x - 130, name.y, CharacterName(c), name.font);
    std::snprintf(text, sizeof text, "LEVEL %d", m.level());
    DrawCampText(x - 130, 55, text);
    std::snprintf(text, sizeof text, "HP %d", m.hp());
    DrawCampText(x, 20, text);
    DrawGauge(x, 48, m.hp(), m.maxHp());
    std::snprintf(text, sizeof text, "SP %d", m.sp());
    DrawCampText(x, 55, text);
    // Unlike HP, a member with no SP maximum shows no SP gauge at all, not even the red bar.
    if (m.maxSp() > 0) DrawGauge(x, 83, m.sp(), m.maxSp());
    // A fallen member's face is greyed and a poisoned one tinted green. Grey wins when both hold,
    // though the poison mark below is still drawn. The tint goes back to white before anything
    // else is drawn.
    if (m.hp() == 0) {
      SetDrawTint(64, 64, 64);
    } else if (m.poisoned() != 0) {
      SetDrawTint(190, 255, 190);
    }
    DrawImage(x - 130, 95, FaceImages[static_cast<std::size_t>(c)], 1);
    SetDrawTint(255, 255, 255);
    if (m.poisoned() != 0) DrawImage(x - 130, 135, UiImages[10], 1);
  }
}

void DrawRightBoxes() {
  DrawCampWindow(1035, 240, 1270, 290);
  char text[64];
  std::snprintf(text, sizeof text, "シェガー:%d", CurrentRecord().money());
  // A purse of seven figures is wider than the box; it steps down a size as a name does.
  DrawFittedText(1048, 251, text, 3, 1270 - CampWindowFrame, CampTextColour());

  DrawCampWindow(1035, 10, 1270, 230);
  for (int row = 0; row < TopRows; ++row)
    DrawCampText(1090, 20 + 40 * row, TopListRows[static_cast<std::size_t>(row)]);
  // While the top list has the keys it shows the arrow. On any other page, the row that opened it
  // is marked with a half-strength red bar instead, since CampTopCursor stays on that row.
  if (CampPage == CampTopList) {
    DrawCampText(1050, 20 + 40 * CampTopCursor, "→");
  } else {
    SelectBlendMode(1, 128);
    DrawPlainBox(1039, 20 + 40 * CampTopCursor, 1266, 48 + 40 * CampTopCursor, ColourRed);
    SelectBlendMode(0, 255);
  }
}

// The level cap is 50 once the game is cleared with a PLAYING LEVEL of 3 or more.
bool AtLevelCap(int level) {
  SaveRecord& rec = CurrentRecord();
  // cleared 0 always caps at 30. cleared 1 caps at 30 with 2 trophies and rises to LevelCapHighest
  // with 3. Any other cleared value never caps at 30.
  const bool capAt30 = rec.cleared() == 0 || (rec.cleared() == 1 && CountTrophies() < 3);
  return level >= LevelCapHighest || (capAt30 && level >= 30);
}

void DrawStatusColumn(int place, int c) {
  MemberRecord m = CurrentRecord().Member(c);
  const int x = 70 + 252 * place;
  char text[96];
  DrawCampText(x, 217, "EXP / NEXT");
  FormatCampExpLine(place, text, sizeof text);
  DrawCampText(x, 252, text);
  DrawCampText(x, 302, "HP  / MAX");
  std::snprintf(text, sizeof text, "%d / %d", m.hp(), m.maxHp());
  DrawCampText(x, 337, text);
  DrawCampText(x, 382, "SP  / MAX");
  std::snprintf(text, sizeof text, "%3d / %3d", m.sp(), m.maxSp());
  DrawCampText(x, 417, text);

  static constexpr std::array<const char*, 3> Labels = {"攻撃力", "防御力", "素早さ"};
  // Stat k and equipment slot k lie at the same offset from MemberAttack and MemberWeapon, so each
  // stat row shows the piece in its matching slot.
  for (int k = 0; k < 3; ++k) {
    const int y = 470 + 75 * k;
    const int base = m[static_cast<MemberWord>(MemberAttack + k)];
    const int item = m[static_cast<MemberWord>(MemberWeapon + k)];
    DrawCampText(x - 20, y, Labels[static_cast<std::size_t>(k)]);
    if (IsDefinedItem(item)) {
      // Base and bonus are shown apart, not summed: a base of 12 with a piece worth 5 reads
      // "12+5".
      std::snprintf(text, sizeof text, "%d+%d", base, ItemTable.bonus[static_cast<std::size_t>(item)]);
      DrawCampText(x + 80, y, text);
      // The piece's name keeps clear of the next member's, or inside the window.
      const int right = place + 1 < CampPartySize() ? x + 252 - NameGap : 1030 - CampWindowFrame;
      DrawFittedText(x, y + 35, ItemName(item), 3, right, CampTextColour());
    } else {
      // With nothing equipped (an item number that IsDefinedItem rejects), only the base shows,
      // and the empty-slot text is drawn at half strength.
      std::snprintf(text, sizeof text, "%d", base);
      DrawCampText(x + 80, y, text);
      SelectBlendMode(1, 128);
      DrawCampText(x, y + 35, "装備なし");
      SelectBlendMode(0, 255);
    }
  }
}

void DrawCampStatus() {
  DrawCampWindow(10, 200, 1030, 700);
  DrawCampSeparator(10, 1030, 290);
  DrawCampSeparator(10, 1030, 456);
  for (int place = 0; place < CampPartySize(); ++place) {
    const int c = CampMemberAt(place);
    if (IsPlayableCharacter(c)) DrawStatusColumn(place, c);
  }
}

}  // namespace

void FormatCampExpLine(int place, char* out, std::size_t size) {
  // std::max keeps an empty place's -1 from reaching Member; such a place reads character 0's
  // record.
  MemberRecord m = CurrentRecord().Member(std::max(0, CampMemberAt(place)));
  if (AtLevelCap(m.level())) {
    std::snprintf(out, size, "[LEVEL MAX]");
    return;
  }
  // GetNextLevelExp takes the party place, not the character. From a next value of 100000 on, the
  // padding is dropped: 5 of 40 reads "  5 /  40", while 123456 of 150000 reads "123456/150000".
  const int next = GetNextLevelExp(place);
  std::snprintf(out, size, next >= 100000 ? "%d/%d" : "%3d / %3d", m.exp(), next);
}

// ---- the frame ----

void UpdateCampMenu() {
  switch (CampPage) {
    case CampTopList: UpdateCampTop(); break;
    case CampSpellsPage: UpdateCampSpells(); break;
    case CampItemsPage: UpdateCampItems(); break;
    case CampEquipmentPage: UpdateCampEquipment(); break;
    case CampStatusPage: UpdateCampStatus(); break;
    case CampOptionsPage: UpdateCampOptions(); break;
    default: break;
  }
}

void DrawCampMenu() {
  const int n = CampMenuFrames;
  // The header slides in from the left and the right-hand boxes drop from the top.
  if (n < RevealFrames) SetClipRect(0, 0, 150 * n, 400);
  DrawPartyHeader();
  // At frame 3 the header shows up to x 450, while the boxes' clip height is 300 - 500 = -200 and
  // they are skipped. At frame 6 the top 100 pixels of them show.
  if (n < RevealFrames) SetClipRect(0, 0, 1280, 100 * n - 500);
  if (n >= RevealFrames || 100 * n - 500 > 0) DrawRightBoxes();
  ResetClipRect();

  switch (CampPage) {
    case CampSpellsPage: DrawCampSpells(); break;
    case CampItemsPage: DrawCampItems(); break;
    case CampEquipmentPage: DrawCampEquipment(); break;
    case CampStatusPage: DrawCampStatus(); break;
    case CampOptionsPage: DrawCampOptions(); break;
    default: break;
  }
  CampMenuFrames += 1;
}

void CloseCampMenu() {
  CampMenuOpen = 0;
  CampPage = CampStep = CampSubStep = CampTopCursor = CampMemberCursor = 0;
  CampListCursor = CampChoiceCursor = CampUseCursor = CampConfirmCursor = 0;
  SummonListShown = 0;
  CampMenuFrames = 0;
  MenuItemScroll = 0;
}

void ResetCampMenuState() {
  CloseCampMenu();
  MonsterBookAnimFrame = 0;
  MonsterBookAnimTick = 0;
}

void AppendCampMenuReport(ReportLines& out) {
  out.emplace_back("camp_menu_open", std::to_string(CampMenuOpen));
  out.emplace_back("camp_page", std::to_string(CampPage));
  out.emplace_back("camp_step", std::to_string(CampStep));
  out.emplace_back("camp_sub_step", std::to_string(CampSubStep));
  out.emplace_back("camp_top_cursor", std::to_string(CampTopCursor));
  out.emplace_back("camp_member_cursor", std::to_string(CampMemberCursor));
  out.emplace_back("camp_list_cursor", std::to_string(CampListCursor));
  out.emplace_back("camp_choice_cursor", std::to_string(CampChoiceCursor));
  out.emplace_back("camp_use_cursor", std::to_string(CampUseCursor));
  out.emplace_back("camp_confirm_cursor", std::to_string(CampConfirmCursor));
  out.emplace_back("summon_list_shown", std::to_string(SummonListShown));
  out.emplace_back("camp_menu_frames", std::to_string(CampMenuFrames));
  out.emplace_back("menu_item_scroll", std::to_string(MenuItemScroll));
  SaveRecord& rec = CurrentRecord();
  out.emplace_back("items_used", std::to_string(rec.itemsUsed()));
  // weapon holds each party place's weapon word in party order, comma-joined: three members give a
  // value such as "3,0,7".
  std::string weapons;
  for (int place = 0; place < CampPartySize(); ++place) {
    if (place > 0) weapons += ',';
    weapons += std::to_string(GetCharacterWord(CampMemberAt(place), MemberWeapon));
  }
  out.emplace_back("weapon", weapons);
}

// ---- shared by the pages ----

void ReturnToCampTop() {
  // CampTopCursor is kept, so the top list's arrow comes back on the row of the page just left.
  // The sub-step and the other cursors stay as the page left them.
  CampPage = 0;
  CampStep = 0;
  CampMemberCursor = 0;
}

bool CampPressed(LogicalButton b) { return PressedOnce(LogicalButtons[b]); }

// held is the button's count of frames held, 1 on the frame it goes down. Down at row 4 of 0..4: a
// fresh press wraps to 0, while a repeat returns false and the cursor stays.
bool StepCampCursor(std::int32_t& cursor, int first, int last, LogicalButton back, LogicalButton forward,
                    int threshold, int phase) {
  // Back is tried first. When both keys act in one frame only back can move the cursor, and a back
  // repeat blocked at the first row returns false without trying forward.
  for (const LogicalButton b : {back, forward}) {
    const std::int32_t held = LogicalButtons[b];
    if (!CursorRepeats(held, threshold, 3, phase)) continue;
    const int delta = b == back ? -1 : 1;
    int next = cursor + delta;
    if (next < first || next > last) {
      // Only a fresh press goes round; a held key stops at the end of the list.
      if (held != 1) return false;
      next = delta < 0 ? last : first;
    }
    cursor = next;
    PlaySoundEffect(2);
    return true;
  }
  return false;
}

// R wins when both shoulder keys are down. Adding count - 1 steps back without a negative
// remainder: cursor 0 of 3 becomes (0 + 2) % 3 = 2. A count of 0 or less returns before the
// modulo.
bool CycleWithShoulderKeys(std::int32_t& cursor, int count) {
  const bool next = CampPressed(ButtonR);
  if ((!next && !CampPressed(ButtonL)) || count <= 0) return false;
  cursor = (cursor + (next ? 1 : count - 1)) % count;
  PlaySoundEffect(2);
  return true;
}

bool PickOfTwo(std::int32_t& cursor) {
  const bool up = CampPressed(ButtonUp);
  if (!up && !CampPressed(ButtonDown)) return false;
  // Up and Down name the answer rather than step to it, so a press on the answer already
  // chosen sounds as well.
  cursor = up ? 0 : 1;
  PlaySoundEffect(2);
  return true;
}

int CampPartySize() { return CountPartyMembers(); }

int CampMemberAt(int place) { return GetPartyMember(place); }

bool IsPlayableCharacter(int c) { return c >= 0 && c < PlayableCharacters; }

void SpawnCampPopup(int place, int amount, int digitSet) {
  // Placed from the camera so it lands over the place's card: place 1 puts it at CameraX + 372.
  SpawnActor(FirstEffectSlot, ActorKind::Effect, CameraX + 120 + 252 * place, CameraY + 160, PopupEffect, 0,
             amount, 1, digitSet, 0);
}

unsigned CampTextColour() { return static_cast<unsigned>(CurrentRecord().windowTextColour()); }

void DrawCampText(int x, int y, const char* text, int font) {
  DrawCampTextIn(x, y, text, CampTextColour(), font);
}

void DrawCampTextIn(int x, int y, const char* text, unsigned colour, int font) {
  DrawTextWithFont(x, y, text, colour, FontHandles[static_cast<std::size_t>(font)], 0);
}

void DrawCampTextCentred(int centreX, int y, const char* text, unsigned colour, int font) {
  const int handle = FontHandles[static_cast<std::size_t>(font)];
  DrawTextWithFont(centreX - GetStringWidth(text, handle) / 2, y, text, colour, handle, 0);
}

void DrawCampWindow(int x1, int y1, int x2, int y2) {
  DrawWindowBox(x1, y1, x2, y2, -1, -1, CampWindowFrame);
}

void DrawCampSeparator(int x1, int x2, int y) {
  DrawRect(x1, y, x2, y + 2, static_cast<unsigned>(CurrentRecord().windowFrameColour()), 1);
}

void DrawCampHelp(const char* text, int right) {
  DrawCampWindow(10, CampHelpTop, CampHelpRight, 715);
  DrawFittedText(30, 670, text, 3, right, CampTextColour());
}

void DrawCampMemberPointer(int place) { DrawImage(23 + 252 * place, 91, UiImages[3], 1); }

void DrawCampMemberChoice(int x, int y, const char* title, int chosen, bool everyone) {
  DrawCampWindow(x, y, x + 290, y + 250);
  DrawCampText(x + 18, y + 17, title);
  for (int place = 0; place < CampPartySize(); ++place) {
    const int rowY = y + 80 + 40 * place;
    const char* name = CharacterName(CampMemberAt(place));
    // The name may take a smaller font and its own y from FitOnLine, while the arrow keeps the
    // row's y.
    const LineFit fit = FitOnLine(name, 3, rowY, 290 - CampWindowFrame - 80);  // inside the window
    DrawCampText(x + 80, fit.y, name, fit.font);
    if (everyone || place == chosen) DrawCampText(x + 30, rowY, "→");
  }
}

void DrawCampChoiceBox(int x1, int y1, int x2, int y2, std::initializer_list<const char*> rows, int arrowX,
                       int textX, int firstY, int gap, int chosen, int dimmed) {
  DrawCampWindow(x1, y1, x2, y2);
  int row = 0;
  for (const char* text : rows) {
    // Only the dimmed row is drawn between the half blend and its reset. The arrow is still drawn
    // on it when it is chosen.
    if (row == dimmed) SelectBlendMode(1, 128);
    DrawCampText(textX, firstY + gap * row, text);
    if (row == dimmed) SelectBlendMode(0, 255);
    ++row;
  }
  DrawCampText(arrowX, firstY + gap * chosen, "→");
}
