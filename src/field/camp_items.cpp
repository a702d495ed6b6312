// The camp menu's item page: the bag in seven tabs, items used on a member or at once,
// and whole stacks thrown away.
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
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

using enum camp_items::Step;

// Tabs 0 to 6. The tab index is kept in CampMemberCursor.
constexpr int TabCount = 7;
// Two columns of 8 rows: even cells on the left, odd cells on the right.
constexpr int VisibleCells = 16;
constexpr int ListRepeat = 15;
// Steps set on the record by items 18 and 24.
constexpr int StepsOfEffect = 3600;
constexpr int HpDigits = 6;
constexpr int SpDigits = 7;
constexpr int ExpDigits = 1;

// Items the game keeps whatever the player does: they work while carried.
constexpr bool IsKeptItem(int id) { return id == UltimateSpellBook || id == 25; }
// Ids above 127 are treated as equipment: never used here, dimmed, and shown with their wearers'
// faces.
constexpr bool IsEquipment(int id) { return id > 127; }

int Tab() { return CampMemberCursor; }

// The item of the chosen cell, -1 when the cell is empty. A recent-list entry whose stack
// is gone (count 0) counts as empty, so that nothing is used below zero.
int ChosenItem() {
  // Cursor positions outside the list's capacity count as an empty cell.
  if (CampListCursor < 0 || CampListCursor >= MenuItemCapacity) return -1;
  const int id = MenuItemList.ids[static_cast<std::size_t>(CampListCursor)];
  if (!IsItemId(id) || CurrentRecord().ItemCounts()[static_cast<std::size_t>(id)] <= 0) return -1;
  return id;
}

// The last cell the down key reaches, by tab.
int LastCellStart() {
  // Down stops once the cursor reaches this row. Tab 4 ends on cells 32/33 and tab 5 on 20/21.
  // Every other tab ends on 14/15, its 8th row, so it never scrolls.
  switch (Tab()) {
    case 4: return 32;
    case 5: return 20;
    default: return 14;
  }
}

bool Scrolls() { return Tab() == 4 || Tab() == 5; }

// Takes one item off the stack and saturates both the per-item and the overall use totals that the
// game record shows.
void Consume(int id) {
  SaveRecord& rec = CurrentRecord();
  rec.ItemCounts()[static_cast<std::size_t>(id)] -= 1;
  SaturatingIncrement(rec.ItemUsedTotals()[static_cast<std::size_t>(id)]);
  SaturatingIncrement(rec.itemsUsed());
  RemoveFromItemOrder(id);
}

bool NoneLeft(int id) { return CurrentRecord().ItemCounts()[static_cast<std::size_t>(id)] <= 0; }

void BackToCells() { CampStep = ChooseCell; }

void UpdateChooseTab() {
  if (StepCampCursor(CampMemberCursor, 0, TabCount - 1, ButtonLeft, ButtonRight, PressOnly)) return;
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ReturnToCampTop();
  } else if (CampPressed(ButtonDecide)) {
    PlaySoundEffect(4);
    CampStep = ChooseCell;
  }
}

void UpdateChooseCell() {
  // Left and right only switch column within a row, judged by the cursor's parity.
  if (CampPressed(ButtonLeft) && CampListCursor % 2 == 1) {
    CampListCursor -= 1;
    PlaySoundEffect(2);
  } else if (CampPressed(ButtonRight) && CampListCursor % 2 == 0) {
    CampListCursor += 1;
    PlaySoundEffect(2);
  } else if (CursorRepeats(LogicalButtons[ButtonUp], ListRepeat) && CampListCursor >= 2) {
    CampListCursor -= 2;
    // Leaving the top visible row scrolls back by one row, which is two cells.
    if (CampListCursor < MenuItemScroll) MenuItemScroll -= 2;
    PlaySoundEffect(2);
  } else if (CursorRepeats(LogicalButtons[ButtonDown], ListRepeat) && CampListCursor < LastCellStart()) {
    CampListCursor += 2;
    // Example on tab 4: scroll 0 and cursor 14 moving to 16 gives 16 - 0 ≥ 16, so the scroll
    // becomes 2. At the end, cursor 32 gives scroll 18, which shows cells 18 to 33.
    if (Scrolls() && CampListCursor - MenuItemScroll >= VisibleCells) MenuItemScroll += 2;
    PlaySoundEffect(2);
  } else if (CampPressed(ButtonDecide)) {
    // Deciding on an empty cell does nothing, not even a sound.
    if (ChosenItem() >= 0) {
      PlaySoundEffect(4);
      CampStep = UseOrDiscard;
    }
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseTab;
    CampListCursor = 0;
    MenuItemScroll = 0;
  } else if (CycleWithShoulderKeys(CampMemberCursor, TabCount)) {
    CampListCursor = 0;
    // The new tab opens at its top; a scroll kept from a longer list would hide the cursor.
    MenuItemScroll = 0;
  }
}

bool UsableHere(int id) {
  // Kept items, id 9, equipment and battle-only items cannot be used from the camp.
  return !IsKeptItem(id) && id != 9 && !IsEquipment(id) &&
         ItemTable.usage[static_cast<std::size_t>(id)] != UsageBattleOnly;
}

void UseAtOnce(int id) {
  SaveRecord& rec = CurrentRecord();
  PlaySoundEffect(15);
  // The item is used up before its effect runs, and the page returns to the cells.
  Consume(id);
  BackToCells();
  switch (id) {
    case 16:
      // CurrentFloor is cleared before loading the return floor, as ReturnToFieldAfterDefeat also
      // does.
      CurrentFloor = -1;
      LoadFieldBlock(rec.returnFloor(), 1);
      break;
    case 18: rec.repelSteps() = StepsOfEffect; break;
    case 24: rec.levitationSteps() = StepsOfEffect; break;
    default: break;
  }
}

// CampChoiceCursor 0 is use and 1 is discard. Kept items are refused either way, and use is also
// refused when UsableHere fails.
void DecideUseOrDiscard() {
  const int id = ChosenItem();
  const bool use = CampChoiceCursor == 0;
  if (id < 0 || IsKeptItem(id) || (use && !UsableHere(id))) {
    PlaySoundEffect(3);
    return;
  }
  // Items 16, 18 and 24 act at once with no member to choose.
  if (use && (id == 16 || id == 18 || id == 24)) {
    UseAtOnce(id);
    return;
  }
  PlaySoundEffect(4);
  // The confirm box opens on the choice just made. For a discard that is 1, "いいえ", so a decide
  // pressed right away keeps the stack.
  CampConfirmCursor = CampChoiceCursor;
  // Discard goes to confirmation, item 4 goes to the party snack, and any other use goes to
  // choosing a member.
  CampStep = !use ? ConfirmDiscard : id == 4 ? PartySnack : ChooseMember;
}

void UpdateUseOrDiscard() {
  // A frame in which PickOfTwo moves the cursor reads no other key.
  if (PickOfTwo(CampChoiceCursor)) {
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseCell;
  } else if (CampPressed(ButtonDecide)) {
    DecideUseOrDiscard();
  }
}

bool RefusedFor(int id, const MemberRecord& m) {
  // A member with no HP refuses every item.
  if (m.hp() < 1) return true;
  const bool hpFull = m.hp() == m.maxHp();
  const bool spFull = m.sp() == m.maxSp();
  switch (id) {
    case 0:
    case 1:
    // Items 0 to 2 are refused at full HP, 5 to 7 at full SP, 8 only when both are full, and 10
    // when not poisoned.
    case 2: return hpFull;
    case 5:
    case 6:
    case 7: return spFull;
    case 8: return hpFull && spFull;
    case 10: return m.poisoned() == 0;
    default: return false;
  }
}

void Heal(int c, int place, int amount) {
  AddHp(c, amount);
  SpawnCampPopup(place, amount, HpDigits);
}

void GainSp(int c, int place, int amount) {
  AddSp(c, amount);
  SpawnCampPopup(place, amount, SpDigits);
}

void GainExp(int c, int place, int amount) {
  std::int32_t& exp = CurrentRecord().Member(c).exp();
  // Saturating, so experience cannot overflow.
  exp = SaturatingAdd(exp, amount);
  SpawnCampPopup(place, amount, ExpDigits);
}

void ApplyToMember(int id, int c, int place) {
  SaveRecord& rec = CurrentRecord();
  // Read for the max values, and written directly by items 8 and 10.
  MemberRecord m = rec.Member(c);
  switch (id) {
    // Each heal is a fixed figure less a random amount from RandomUpTo. Example: item 2 heals 308
    // less RandomUpTo(16).
    case 0: Heal(c, place, 82 - RandomUpTo(4)); break;
    case 1: Heal(c, place, 154 - RandomUpTo(8)); break;
    case 2: Heal(c, place, 308 - RandomUpTo(16)); break;
    case 3: Heal(c, place, 513 - RandomUpTo(26)); break;
    case 5: GainSp(c, place, 10); break;
    case 6: GainSp(c, place, 20); break;
    case 7:
      GainSp(c, place, m.maxSp());
      // The bottle comes back three times in four.
      if (RandomUpTo(3) < 3) {
        // Both the bag count and the obtained total rise, so the returned bottle also counts in
        // the item book.
        SaturatingIncrement(rec.ItemCounts()[7]);
        SaturatingIncrement(rec.ItemObtainedTotals()[7]);
      }
      break;
    case 8:
      // The popups show the full maxima, not the amount actually restored.
      SpawnCampPopup(place, m.maxHp(), HpDigits);
      SpawnCampPopup(place, m.maxSp(), SpDigits);
      m.hp() = m.maxHp();
      m.sp() = m.maxSp();
      break;
    case 10: m.poisoned() = 0; break;
    case 19: GainExp(c, place, 53 + RandomUpTo(6)); break;
    case 20: GainExp(c, place, 153 + RandomUpTo(6)); break;
    case 21: GainExp(c, place, 248 + RandomUpTo(6)); break;
    default: break;  // used up without an effect
  }
}

void UseOnMember() {
  const int id = ChosenItem();
  // CampUseCursor is a party place, turned into a character here.
  const int c = CampMemberAt(CampUseCursor);
  if (id < 0 || !IsPlayableCharacter(c) || RefusedFor(id, CurrentRecord().Member(c))) {
    PlaySoundEffect(3);
    return;
  }
  PlaySoundEffect(15);
  Consume(id);
  ApplyToMember(id, c, CampUseCursor);
  // The page stays on member choice so further members can be treated. It goes back to the cells
  // only once the stack is gone.
  if (NoneLeft(id)) BackToCells();
}

void UpdateChooseMember() {
  if (StepCampCursor(CampUseCursor, 0, CampPartySize() - 1, ButtonUp, ButtonDown, PressOnly)) return;
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseCell;
    // The member and use/discard cursors reset, so the next item starts on "使う" and the first
    // member.
    CampUseCursor = 0;
    CampChoiceCursor = 0;
  } else if (CampPressed(ButtonDecide)) {
    UseOnMember();
  }
}

void UpdateConfirmDiscard() {
  if (PickOfTwo(CampConfirmCursor)) {
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = UseOrDiscard;
  } else if (CampPressed(ButtonDecide)) {
    PlaySoundEffect(4);
    const int id = ChosenItem();
    // Confirm cursor 0 is yes. The stack is also checked again in case it was emptied meanwhile.
    if (CampConfirmCursor == 0 && id >= 0) {
      // The whole stack is cleared at once rather than decremented.
      CurrentRecord().ItemCounts()[static_cast<std::size_t>(id)] = 0;
      RemoveFromItemOrder(id);
      CampStep = ChooseCell;
      CampUseCursor = 0;
    } else {
      CampStep = UseOrDiscard;
      CampChoiceCursor = 0;
    }
  }
}

void ShareSnack() {
  // Two passes. The first refuses when no living, playable member is below max HP, or when no
  // snack is left. The second heals every living, playable member, full ones included, by 308 less
  // RandomUpTo(26).
  const int size = CampPartySize();
  bool anyoneToHeal = false;
  for (int place = 0; place < size; ++place) {
    const int c = CampMemberAt(place);
    const int hp = GetCharacterWord(c, MemberHp);
    if (IsPlayableCharacter(c) && hp > 0 && hp != GetCharacterWord(c, MemberMaxHp)) anyoneToHeal = true;
  }
  if (!anyoneToHeal || NoneLeft(4)) {
    PlaySoundEffect(3);
    return;
  }
  for (int place = 0; place < size; ++place) {
    const int c = CampMemberAt(place);
    if (IsPlayableCharacter(c) && GetCharacterWord(c, MemberHp) > 0) Heal(c, place, 308 - RandomUpTo(26));
  }
  PlaySoundEffect(15);
  Consume(4);
  if (NoneLeft(4)) BackToCells();
}

void UpdatePartySnack() {
  // There is no cursor here: each decide shares one snack, until ShareSnack sends the page back to
  // the cells.
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseCell;
  } else if (CampPressed(ButtonDecide)) {
    ShareSnack();
  }
}

// ---- drawing ----

void DrawTabIcons(int y) {
  // Tab icons are 60 pixels apart from x 45, and the current tab is highlighted.
  for (int tab = 0; tab < TabCount; ++tab) DrawItemTab(45 + 60 * tab, y, tab == Tab(), tab);
}

// The limits match LastCellStart: tab 4 at its last scroll shows cells 18 to 33, and tab 5 shows
// cells 6 to 21.
bool MoreBelow() { return (Tab() == 4 && MenuItemScroll < 18) || (Tab() == 5 && MenuItemScroll < 6); }

// Where a cell's name must end: before the pointer of the cell to its right (which may
// stand there whenever the cursor moves), or the window's frame, or the "▼" that shares
// the last row's line.
int CellNameRight(int k) {
  constexpr int RightPointerX = 310, ScrollMarkX = 570, LastRow = VisibleCells / 2 - 1;
  // A left-column name ends NameGap before the right column's pointer.
  if (k % 2 == 0) return RightPointerX - NameGap;
  // The right cell of row 7 ends before the "▼" only while that mark is drawn.
  if (k / 2 == LastRow && MoreBelow()) return ScrollMarkX - NameGap;
  return 600 - CampWindowFrame;
}

void DrawCells() {
  char count[16];
  for (int k = 0; k < VisibleCells; ++k) {
    const int cell = MenuItemScroll + k;
    // The visible cells stop at the list's capacity.
    if (cell < 0 || cell >= MenuItemCapacity) break;
    const int id = MenuItemList.ids[static_cast<std::size_t>(cell)];
    // Empty cells are skipped, but the loop carries on so later cells still draw.
    if (!IsItemId(id)) continue;
    const int x = k % 2 == 0 ? 130 : 400;
    const int y = 320 + 40 * (k / 2);
    DrawFittedText(x, y, ItemName(id), 3, CellNameRight(k), CampTextColour());
    // The count comes from the built list, not straight from the record.
    std::snprintf(count, sizeof count, "%d", MenuItemList.counts[static_cast<std::size_t>(cell)]);
    DrawCampTextCentred(x - 35, y, count, CampTextColour());
  }
  if (MenuItemScroll > 0) DrawCampText(570, 270, "▲");
  if (MoreBelow()) DrawCampText(570, 620, "▼");
}

// An equipment item's help line ends with the faces of those who may wear it.
void DrawWearers(int id, int x) {
  // A wearer above 4 shows the faces of characters 0 to 4, a wearer from 0 to 4 shows one face,
  // and a negative wearer shows none.
  const int wearer = ItemTable.wearer[static_cast<std::size_t>(id)];
  if (wearer > 4) {
    for (int c = 0; c < 5; ++c) DrawImage(x + 50 * c, 667, FaceDotImages[static_cast<std::size_t>(c)], 1);
  } else if (wearer >= 0) {
    DrawImage(x, 667, FaceDotImages[static_cast<std::size_t>(wearer)], 1);
  }
}

void DrawHelpLine() {
  const int id = ChosenItem();
  if (CampStep == ConfirmDiscard) {
    DrawCampHelp("本当に全部捨てていいですか？");
  } else if (id >= 0) {
    DrawCampHelp(ItemDescription(id));
    // The faces start 50 pixels past the description's measured width.
    if (IsEquipment(id)) DrawWearers(id, 50 + GetStringWidth(ItemDescription(id), FontHandles[3]));
  } else {
    DrawCampHelp("");
  }
  const int column = CampListCursor % 2;
  // Example: cursor 17 with scroll 2 gives column 1 and row 7, so the pointer is drawn at (310,
  // 600).
  const int row = (CampListCursor - MenuItemScroll) / 2;
  DrawCampText(40 + 270 * column, 320 + 40 * row, "→");
}

// "使う" is dimmed for what cannot be used here. The revival medicine is dimmed on the
// recovery tab only; on the recent list it looks usable and is refused when chosen.
bool UseDimmed(int id) {
  if (id < 0) return true;
  return IsEquipment(id) || ItemTable.usage[static_cast<std::size_t>(id)] == UsageBattleOnly ||
         IsKeptItem(id) || (id == 9 && Tab() == 1);
}

}  // namespace

void UpdateCampItems() {
  // The list the keys act on is the one the page shows.
  BuildItemList(Tab(), -1);
  switch (CampStep) {
    case ChooseTab: UpdateChooseTab(); break;
    case ChooseCell: UpdateChooseCell(); break;
    case UseOrDiscard: UpdateUseOrDiscard(); break;
    case ChooseMember: UpdateChooseMember(); break;
    case ConfirmDiscard: UpdateConfirmDiscard(); break;
    case PartySnack: UpdatePartySnack(); break;
    default: break;
  }
}

void DrawCampItems() {
  // Rebuilt again because the update may have changed counts this frame.
  BuildItemList(Tab(), -1);
  DrawCampWindow(10, 200, 600, 650);
  DrawCampSeparator(10, 600, 258);
  for (const int x : {95, 365}) DrawCampTextCentred(x, 275, "個数", CampTextColour(), 2);
  for (const int x : {130, 400}) DrawCampText(x, 275, "名称", 2);
  DrawTabIcons(230);
  DrawCells();
  if (CampStep >= ChooseCell) DrawHelpLine();
  if (CampStep >= UseOrDiscard) {
    // The final argument is 0 to dim the "使う" choice or -1 to dim neither.
    DrawCampChoiceBox(605, 530, 780, 650, {"使う", "全捨て"}, 625, 665, 555, 40, CampChoiceCursor,
                      UseDimmed(ChosenItem()) ? 0 : -1);
  }
  // Each step's own box is drawn over the page.
  switch (CampStep) {
    case ChooseMember: DrawCampMemberChoice(605, 200, "誰に使いますか？", CampUseCursor, false); break;
    case ConfirmDiscard:
      DrawCampChoiceBox(785, 530, 960, 650, {"はい", "いいえ"}, 805, 845, 555, 40, CampConfirmCursor);
      break;
    case PartySnack: DrawCampMemberChoice(605, 200, "みんななかよく回復", -1, true); break;
    default: break;
  }
}
