// The camp menu's equipment page: weapons, armour and shoes of characters 0 to 4, each
// piece taken from the bag and the old one put back.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

#include "core/character_tables.h"
#include "core/cursor_repeat.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "platform/platform.h"

namespace {

using enum camp_equipment::Step;

// Equippable accepts 0 to 4. DrawOwnClothesLine indexes its four lines by c - 5, so characters 5
// to 8 each get a line.
constexpr int LastEquippable = 4;  // characters above this wear their own clothes only
// The piece list shows 8 rows. The scroll keeps the cursor between MenuItemScroll and
// MenuItemScroll + 7.
constexpr int VisibleRows = 8;
constexpr int ListRepeat = 15;

// Drawn in slot order: 0 weapon, 1 armour, 2 shoes, the same order SlotWord adds to MemberWeapon.
constexpr std::array<const char*, 3> SlotLabels = {"武具：", "防具：", "靴　："};

// The character at the member cursor's place in the party. It may lie outside 0 to 4, so callers
// check Equippable before touching equipment words.
int Member() { return CampMemberAt(CampMemberCursor); }
bool Equippable(int c) { return c >= 0 && c <= LastEquippable; }
// Relies on the three equipment words following MemberWeapon in slot order; slot 2 gives
// MemberWeapon + 2.
MemberWord SlotWord(int slot) { return static_cast<MemberWord>(MemberWeapon + slot); }

// The pieces of the chosen kind the member may wear; the list's row 0 takes the piece off.
void BuildCandidates() { BuildItemList(CampListCursor + 4, Member()); }

void UpdateChooseMember() {
  // A frame in which the cursor moves reads no other key, so a move and a decide never happen
  // together.
  if (StepCampCursor(CampMemberCursor, 0, CampPartySize() - 1, ButtonLeft, ButtonRight, PressOnly)) return;
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ReturnToCampTop();
  } else if (CampPressed(ButtonDecide)) {
    if (!Equippable(Member())) {
      PlaySoundEffect(3);
    } else {
      PlaySoundEffect(4);
      // The slot cursor (CampListCursor) starts where it was left, which is 0 after a cancel from
      // the slot step.
      CampStep = ChooseSlot;
    }
  }
}

void UpdateChooseSlot() {
  if (StepCampCursor(CampListCursor, 0, 2, ButtonUp, ButtonDown, PressOnly)) return;
  if (CampPressed(ButtonDecide)) {
    // The shoulder keys can bring up a member who wears nothing of the bag.
    if (!Equippable(Member())) {
      PlaySoundEffect(3);
      return;
    }
    PlaySoundEffect(4);
    // CampChoiceCursor is reset to 0 on every way out of ChoosePiece, so the list opens on row 0,
    // which takes the piece off.
    CampStep = ChoosePiece;
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseMember;
    // The next member chosen starts again at the weapon slot.
    CampListCursor = 0;
  } else {
    // Only the member changes; the slot cursor stays on the same slot.
    CycleWithShoulderKeys(CampMemberCursor, CampPartySize());
  }
}

// The worn piece goes back to the bag before the new one leaves it. Example: wearing id 130 and
// choosing row 3 sets the slot to ids[2]. The count of 130 rises by one and it rejoins the item
// order, then the count of ids[2] falls by one and it leaves the order.
void ChangePiece() {
  SaveRecord& rec = CurrentRecord();
  MemberRecord m = rec.Member(Member());
  std::int32_t& worn = m[SlotWord(CampListCursor)];
  if (IsItemId(worn)) {
    // Saturating, so a full stack of the returned piece does not wrap.
    SaturatingIncrement(rec.ItemCounts()[static_cast<std::size_t>(worn)]);
    AddToItemOrder(worn);
  }
  if (CampChoiceCursor == 0) {
    // -1 marks the slot as empty.
    worn = -1;
  } else {
    // Row r of the list is ids[r - 1]: CampChoiceCursor 3 reads ids[2].
    const int id = MenuItemList.ids[static_cast<std::size_t>(CampChoiceCursor - 1)];
    worn = id;
    if (IsItemId(id)) {
      rec.ItemCounts()[static_cast<std::size_t>(id)] -= 1;
      RemoveFromItemOrder(id);
    }
  }
}

// The rows run from 0 to MenuItemCount: row 0 takes the piece off, then one row per candidate.
void UpdateChoosePiece() {
  if (CursorRepeats(LogicalButtons[ButtonUp], ListRepeat) && CampChoiceCursor > 0) {
    CampChoiceCursor -= 1;
    // Moving above the first visible row makes the cursor's row the top one.
    if (CampChoiceCursor < MenuItemScroll) MenuItemScroll = CampChoiceCursor;
    PlaySoundEffect(2);
  } else if (CursorRepeats(LogicalButtons[ButtonDown], ListRepeat) && CampChoiceCursor < MenuItemCount) {
    CampChoiceCursor += 1;
    // Example: scroll 0, cursor moves to 8, so the scroll becomes 1 and rows 1 to 8 show with the
    // cursor on the last.
    if (CampChoiceCursor >= MenuItemScroll + VisibleRows)
      MenuItemScroll = CampChoiceCursor - (VisibleRows - 1);
    PlaySoundEffect(2);
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseSlot;
    CampChoiceCursor = 0;
    MenuItemScroll = 0;
  } else if (CampPressed(ButtonDecide)) {
    // Every row is accepted, including row 0, so deciding always changes the slot.
    PlaySoundEffect(15);
    ChangePiece();
    // The list is closed and reset, and the slot cursor stays on the slot just changed.
    CampStep = ChooseSlot;
    CampChoiceCursor = 0;
    MenuItemScroll = 0;
  }
}

// ---- drawing ----

// "base" alone, or "base + bonus" of the piece (worn, or previewed from the list).
void FormatStatFigure(char* text, std::size_t size, int base, int piece) {
  if (IsItemId(piece)) {
    // Example: base 12 with a piece whose bonus is 5 gives "12 + 5".
    std::snprintf(text, size, "%d + %d", base, ItemTable.bonus[static_cast<std::size_t>(piece)]);
  } else {
    std::snprintf(text, size, "%d", base);
  }
}

// The figure after a worn piece changes with the piece in view; the name is measured
// against the figure with the largest bonus a piece of the slot's kind adds, so that it
// keeps one size while the list is browsed.
int WidestStatFigure(int slot, int base, const char* shown, int font) {
  // Scans every item id of the slot's kind for the largest bonus. Example: base 12 and a best
  // weapon bonus of 40 measures "12 + 40".
  int largest = 0;
  for (int id = 0; id < ItemIdCount; ++id) {
    // Assumes the item kinds follow ItemWeapon in slot order, as the member words do.
    if (ItemKindOf(id) == ItemWeapon + slot)
      largest = std::max(largest, ItemTable.bonus[static_cast<std::size_t>(id)]);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d + %d", base, largest);
  // Takes the larger width, so the room left for the name is never less than the figure actually
  // drawn.
  return std::max(GetStringWidth(text, font), GetStringWidth(shown, font));
}

void DrawSlots(int c) {
  MemberRecord m = CurrentRecord().Member(c);
  // The window's right edge at 435 is the limit nameRight is measured from.
  DrawCampWindow(10, 200, 435, 355);
  constexpr int NameX = 118, FigureGap = 20;
  const int font = FontHandles[3];
  for (int slot = 0; slot < 3; ++slot) {
    const int y = 217 + 45 * slot;
    const int worn = m[SlotWord(slot)];
    const char* name = IsItemId(worn) ? ItemName(worn) : "装備なし";
    // Slots are highlighted only once a member has been chosen.
    const bool chosen = slot == CampListCursor && CampStep >= ChooseSlot;
    int piece = worn;
    // While a piece is being chosen, the chosen slot previews the list cursor's piece, or -1 on
    // row 0, so its figure shows the bonus before deciding.
    if (chosen && CampStep == ChoosePiece) {
      piece = CampChoiceCursor == 0 ? -1 : MenuItemList.ids[static_cast<std::size_t>(CampChoiceCursor - 1)];
    }
    // The base stat words follow MemberAttack in the same slot order as the equipment words.
    const int base = m[static_cast<MemberWord>(MemberAttack + slot)];
    char figure[32];
    FormatStatFigure(figure, sizeof figure, base, piece);
    // The name and, 20 pixels after it, the figure stay inside the window.
    const int nameRight = 435 - CampWindowFrame - FigureGap - WidestStatFigure(slot, base, figure, font);
    // FitOnLine picks the font and y that fit the name into the width from NameX to nameRight. The
    // width is then measured in that font, so the box and the figure follow the name's real size.
    const LineFit fit = FitOnLine(name, 3, y, nameRight - NameX);
    const int nameWidth = GetStringWidth(name, FontHandles[static_cast<std::size_t>(fit.font)]);
    DrawCampText(28, y, SlotLabels[static_cast<std::size_t>(slot)]);
    if (chosen && CampStep == ChoosePiece) {
      // A half-transparent red fill marks the slot being changed. The blend returns to opaque so
      // later drawing is unaffected.
      SelectBlendMode(1, 128);
      DrawPlainBox(114, 214 + 45 * slot, nameWidth + 124, 249 + 45 * slot, ColourRed);
      SelectBlendMode(0, 255);
    }
    if (chosen) DrawFrameBox(114, 214 + 45 * slot, nameWidth + 124, 249 + 45 * slot, ColourWhite);
    DrawCampText(NameX, fit.y, name, fit.font);
    // The figure starts 20 pixels past the name's measured right end.
    DrawCampText(NameX + nameWidth + FigureGap, y, figure);
  }
}

void DrawCandidates() {
  DrawCampWindow(440, 200, 730, 580);
  for (int i = 0; i < VisibleRows; ++i) {
    const int row = MenuItemScroll + i;
    // The rows drawn run 0 to MenuItemCount, so the list may end before 8 rows.
    if (row > MenuItemCount) break;
    const int y = 217 + 45 * i;
    const char* name = row == 0 ? "装備なし" : ItemName(MenuItemList.ids[static_cast<std::size_t>(row - 1)]);
    DrawFittedText(510, y, name, 3, 730 - CampWindowFrame, CampTextColour());
  }
  // During slot choice the list shows without a pointer or help line.
  if (CampStep != ChoosePiece) return;
  // The pointer's row is relative to the scroll. Example: cursor 9 with scroll 2 draws at 217 +
  // 45·7.
  DrawCampText(465, 217 + 45 * (CampChoiceCursor - MenuItemScroll), "→");
  DrawCampHelp(CampChoiceCursor == 0
                   ? "装備を外します"
                   : ItemDescription(MenuItemList.ids[static_cast<std::size_t>(CampChoiceCursor - 1)]));
}

void DrawOwnClothesLine(int c) {
  static constexpr std::array<const char*, 4> Lines = {
      "むきゅ…他の服だと力が出ないから…",
      "なんか私に合う装備がないんですが…",
      "装備？　それ美味しいんですか？",
      "装備なんて、必要ないわ。",
  };
  DrawCampWindow(10, 200, 550, 315);
  // The name stays inside its window.
  const LineFit name = FitOnLine(CharacterName(c), 3, 217, 550 - CampWindowFrame - 28);
  DrawCampText(28, name.y, CharacterName(c), name.font);
  DrawCampSeparator(10, 550, 258);
  // Only characters 5 to 8 get a line; any other character shows its name alone.
  if (c > LastEquippable && c <= LastEquippable + static_cast<int>(Lines.size()))
    DrawCampText(30, 270, Lines[static_cast<std::size_t>(c - LastEquippable - 1)]);
}

}  // namespace

void UpdateCampEquipment() {
  // The list is rebuilt before the keys are read, so MenuItemCount and ids match the current slot
  // (kind CampListCursor + 4) and member this frame.
  BuildCandidates();
  switch (CampStep) {
    case ChooseMember: UpdateChooseMember(); break;
    case ChooseSlot: UpdateChooseSlot(); break;
    case ChoosePiece: UpdateChoosePiece(); break;
    default: break;
  }
}

void DrawCampEquipment() {
  const int c = Member();
  // No character is drawn for a place holding no playable character.
  if (!IsPlayableCharacter(c)) return;
  DrawCampMemberPointer(CampMemberCursor);
  if (!Equippable(c)) {
    DrawOwnClothesLine(c);
    return;
  }
  // Rebuilt again because the update may have changed the bag or the slot since the last build.
  BuildCandidates();
  DrawSlots(c);
  if (CampStep >= ChooseSlot) DrawCandidates();
}
