// The shop's keys and arithmetic; its screens are drawn by field_shop_draw.cpp.
#include "field/field_shop.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "core/actor.h"
#include "core/cursor_repeat.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_shop_view.h"
#include "field/field_state.h"

// ShopId chooses the list that BuildShopList builds, and its remainder by 4 gives the kind. A
// remainder of 3 is an item shop; 0, 1 and 2 give the equipment slot that paying the difference
// fills.
std::int32_t ShopId = 0;
std::int32_t ShopMode = ShopTop;
std::int32_t ShopMenuCursor = 0;
std::array<std::int32_t, ShopListLength> ShopList{};
std::int32_t ShopListCursor = 0;
std::int32_t ShopQuantity = 0;
std::int32_t ShopSellStep = 0;
std::int32_t ShopSellCursor = 0;
std::int32_t ShopMember = 0;
std::int32_t ShopEquipCount = 0;
// An index into ShopList for the entry under the cursor while paying the difference; -1 when none.
std::int32_t ShopEquipPick = -1;
// Zero on a shop's first frame. CloseShop sets -1, so the increment at the end of
// UpdateAndDrawShop leaves 0 for the next opening.
std::int32_t ShopFrame = 0;

namespace {

// UpdateTopMenu turns row 0, 1 or 2 into ShopMode by adding one.
constexpr int ShopMenuRows = 4;  // buy, sell, pay the difference, leave
// A quantity index of 0 buys one item, because Buy uses ShopQuantity + 1.
constexpr int MaxQuantityIndex = ShopMostAtOnce - 1;
constexpr int SellTabs = 7;
constexpr int WeaponTab = 4;
constexpr int ArmourTab = 5;

// The -1 fill marks the end of the list for ShopEntryCount.
void SetList(std::initializer_list<int> items) {
  ShopList.fill(-1);
  int i = 0;
  for (int item : items) ShopList[i++] = item;
}

// Only a button state of 1 counts, as a fresh press; held buttons go through MenuRepeat or
// CursorRepeats.
bool Pressed(int button) { return LogicalButtons[button] == 1; }

void Refuse() { PlaySoundEffect(3); }

void CloseShop() {
  PlaySoundEffect(13);
  ShopOpen = 0;
  ShopMode = ShopTop;
  ShopFrame = -1;
  SetFreezeAllActors(0);
}

// Mixed shops follow the kind of the item under the cursor, so the slot that paying the
// difference fills and the statistic compared are that item's.
void FollowKindUnderCursor() {
  int item = -1;
  if (ShopMode == ShopBuying && ShopListCursor >= 0 && ShopListCursor < ShopListLength) {
    item = ShopList[ShopListCursor];
  } else if (ShopMode == ShopPayingDifference && ShopEquipPick >= 0) {
    item = ShopList[ShopEquipPick];
  }
  int slot = -1;
  // Ids 128..255 map to slot 0, 256..383 to slot 1 and 384..511 to slot 2. Any other id leaves
  // ShopId unchanged.
  if (item >= 128 && item <= 255) slot = 0;
  if (item >= 256 && item <= 383) slot = 1;
  if (item >= 384 && item <= 511) slot = 2;
  if (slot < 0) return;
  const int first = MixedShopFirst(ShopId);
  // A negative first id means the shop is not mixed. If the first id is f, an armour (256..383)
  // under the cursor sets ShopId to f + 1.
  if (first >= 0) ShopId = first + slot;
}

void UpdateTopMenu() {
  if (ShopFrame == 0) ShopMenuCursor = 0;
  // A held key stops at the end of the menu, and only a fresh press wraps. For example, up at row
  // 0 goes to row 3 only on the press itself.
  if (MenuRepeat(LogicalButtons[ButtonUp]) && (ShopMenuCursor > 0 || Pressed(ButtonUp))) {
    PlaySoundEffect(2);
    ShopMenuCursor = ShopMenuCursor > 0 ? ShopMenuCursor - 1 : ShopMenuRows - 1;
  } else if (MenuRepeat(LogicalButtons[ButtonDown]) &&
             (ShopMenuCursor < ShopMenuRows - 1 || Pressed(ButtonDown))) {
    PlaySoundEffect(2);
    ShopMenuCursor = ShopMenuCursor < ShopMenuRows - 1 ? ShopMenuCursor + 1 : 0;
  }
  // The press that ended the fairy's text must not choose at once.
  if (ShopFrame <= 10) return;
  if (Pressed(ButtonCancel) || (Pressed(ButtonDecide) && ShopMenuCursor == 3)) {
    CloseShop();
  } else if (Pressed(ButtonDecide) && ShopMenuCursor == 2 && IsItemShop()) {
    Refuse();
  } else if (Pressed(ButtonDecide)) {
    PlaySoundEffect(4);
    ShopMode = ShopMenuCursor + 1;
    ShopQuantity = 0;
  }
}

void Buy() {
  // A list cursor outside the list counts as no item.
  const int item = ShopListCursor >= 0 && ShopListCursor < ShopListLength ? ShopList[ShopListCursor] : -1;
  if (!IsItemId(item)) {
    Refuse();
    return;
  }
  SaveRecord& rec = CurrentRecord();
  // The cost is worked out in 64 bits so that the quantity times the price cannot overflow. A
  // purchase is all or nothing: if the money falls short, nothing is bought.
  const std::int64_t n = ShopQuantity + 1;
  const std::int64_t cost = n * ItemTable.price[item];
  if (rec.money() < cost) {
    Refuse();
    return;
  }
  PlaySoundEffect(15);
  rec.money() = ClampToInt(rec.money() - cost);
  rec.ItemCounts()[item] = ClampToInt(rec.ItemCounts()[item] + n);
  rec.ItemObtainedTotals()[item] = ClampToInt(rec.ItemObtainedTotals()[item] + n);
  AddToItemOrder(item);
  ShopQuantity = 0;
}

void UpdateBuying() {
  if (IsItemShop()) {
    // Only item shops change the quantity. In equipment shops ShopQuantity stays at 0, so each
    // purchase buys one item.
    if (CursorRepeats(LogicalButtons[ButtonLeft], 14) && ShopQuantity > 0) {
      PlaySoundEffect(2);
      ShopQuantity -= 1;
    } else if (CursorRepeats(LogicalButtons[ButtonRight], 14) && ShopQuantity < MaxQuantityIndex) {
      PlaySoundEffect(2);
      ShopQuantity += 1;
    }
  }
  const int count = ShopEntryCount();
  if (count > 0) {
    if (MenuRepeat(LogicalButtons[ButtonUp]) && (ShopListCursor > 0 || Pressed(ButtonUp))) {
      PlaySoundEffect(2);
      ShopListCursor = ShopListCursor > 0 ? ShopListCursor - 1 : count - 1;
      // Moving to another entry drops the quantity back to one.
      ShopQuantity = 0;
    } else if (MenuRepeat(LogicalButtons[ButtonDown]) &&
               (ShopListCursor < count - 1 || Pressed(ButtonDown))) {
      PlaySoundEffect(2);
      ShopListCursor = ShopListCursor < count - 1 ? ShopListCursor + 1 : 0;
      ShopQuantity = 0;
    }
  }
  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ShopMode = ShopTop;
    ShopListCursor = 0;
    ShopQuantity = 0;
  } else if (Pressed(ButtonDecide)) {
    Buy();
  }
}

void Sell() {
  const int item = SellItemUnderCursor();
  SaveRecord& rec = CurrentRecord();
  // A recent-list entry may name an item none of which is left; selling it would pay
  // for nothing and drive the count below zero.
  if (item < 0 || ItemTable.price[item] < 1 || rec.ItemCounts()[item] < 1) {
    Refuse();
    return;
  }
  PlaySoundEffect(15);
  // SaleValue pays three quarters of the price.
  rec.money() = ClampToInt(static_cast<std::int64_t>(rec.money()) + SaleValue(item));
  rec.ItemCounts()[item] -= 1;
  RemoveFromItemOrder(item);
}

// This is the last sell-cursor index for each tab.
int LastSellEntry(int tab) {
  switch (tab) {
    case WeaponTab: return 33;
    case ArmourTab: return 21;
    default: return 15;
  }
}

// The sell list is a two-column grid: even indices sit in the left column and odd ones in the
// right, so up and down move by 2. Take scroll 0 with the cursor at 14 on the weapon tab: down
// gives 16, and since 16 - 0 > 15 the scroll becomes 2.
void UpdateSellingItem() {
  const int tab = ShopListCursor;
  if (Pressed(ButtonLeft) && ShopSellCursor % 2 == 1) {
    PlaySoundEffect(2);
    ShopSellCursor -= 1;
  } else if (Pressed(ButtonRight) && ShopSellCursor % 2 == 0) {
    PlaySoundEffect(2);
    ShopSellCursor += 1;
  }
  if (CursorRepeats(LogicalButtons[ButtonUp], 15) && ShopSellCursor > 1) {
    PlaySoundEffect(2);
    ShopSellCursor -= 2;
    if (ShopSellCursor < MenuItemScroll) MenuItemScroll -= 2;
  } else if (CursorRepeats(LogicalButtons[ButtonDown], 15) && ShopSellCursor + 2 <= LastSellEntry(tab)) {
    PlaySoundEffect(2);
    ShopSellCursor += 2;
    if ((tab == WeaponTab || tab == ArmourTab) && ShopSellCursor - MenuItemScroll > 15) MenuItemScroll += 2;
  }
  if (Pressed(ButtonR) || Pressed(ButtonL)) {
    PlaySoundEffect(2);
    // Adding SellTabs - 1 steps back one tab with wrapping, so L on tab 0 gives tab 6. When both
    // are pressed, R wins.
    ShopListCursor = (tab + (Pressed(ButtonR) ? 1 : SellTabs - 1)) % SellTabs;
    ShopSellCursor = 0;
    MenuItemScroll = 0;
    BuildItemList(ShopListCursor, -1);
  }
  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ShopSellStep = 0;
    ShopSellCursor = 0;
    MenuItemScroll = 0;
  } else if (Pressed(ButtonDecide)) {
    Sell();
    // The list is rebuilt so that the counts read next reflect the sale.
    BuildItemList(ShopListCursor, -1);
  }
}

void UpdateSelling() {
  // While selling, ShopListCursor holds the tab (0..6), and any other value comes back to tab 0.
  if (ShopListCursor < 0 || ShopListCursor >= SellTabs) ShopListCursor = 0;
  BuildItemList(ShopListCursor, -1);
  // Step 0 chooses a tab and step 1 chooses an item within it.
  if (ShopSellStep == 1) {
    UpdateSellingItem();
    return;
  }
  if (Pressed(ButtonLeft) && ShopListCursor > 0) {
    PlaySoundEffect(2);
    ShopListCursor -= 1;
  } else if (Pressed(ButtonRight) && ShopListCursor < SellTabs - 1) {
    PlaySoundEffect(2);
    ShopListCursor += 1;
  }
  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ShopMode = ShopTop;
    ShopListCursor = 0;
  } else if (Pressed(ButtonDecide)) {
    PlaySoundEffect(4);
    ShopSellStep = 1;
  }
  BuildItemList(ShopListCursor, -1);
}

void PayDifference() {
  // ShopMember is a party place, not a character number.
  const int c = GetPartyMember(ShopMember);
  // A member out of the wearers' range, or nobody at all, has nothing on the list.
  if (c < 0 || c > 4 || ShopEquipCount == 0 || ShopEquipPick < 0) {
    Refuse();
    return;
  }
  SaveRecord& rec = CurrentRecord();
  const int bought = ShopList[ShopEquipPick];
  if (!IsItemId(bought)) {
    Refuse();
    return;
  }
  // This is the member's equipment word that ShopSlot places after MemberWeapon, so the purchase
  // writes straight into the record.
  std::int32_t& worn = rec.Member(c)[static_cast<MemberWord>(MemberWeapon + ShopSlot())];
  // With a price of 1000 and a worn item priced 400, the trade-in is 300 and the cost 700.
  const int cost = DifferenceCost(bought, worn);
  if (rec.money() < cost) {
    Refuse();
    return;
  }
  PlaySoundEffect(15);
  rec.money() = ClampToInt(static_cast<std::int64_t>(rec.money()) - cost);
  // The new item goes straight onto the member, and no item count changes.
  worn = bought;
  rec.ItemObtainedTotals()[bought] = ClampToInt(rec.ItemObtainedTotals()[bought] + std::int64_t{1});
}

void UpdatePayingDifference() {
  if (ShopEquipCount > 0) {
    if (Pressed(ButtonUp)) {
      PlaySoundEffect(2);
      // The cursor moves over the entries this member can wear, wrapping at both ends.
      ShopListCursor = ShopListCursor > 0 ? ShopListCursor - 1 : ShopEquipCount - 1;
    } else if (Pressed(ButtonDown)) {
      PlaySoundEffect(2);
      ShopListCursor = ShopListCursor < ShopEquipCount - 1 ? ShopListCursor + 1 : 0;
    }
  }
  if (Pressed(ButtonShop)) {
    PlaySoundEffect(2);
    // max(1, ...) keeps the divisor nonzero when the party is empty.
    ShopMember = (ShopMember + 1) % std::max(1, CountPartyMembers());
    ShopListCursor = 0;
  }
  RefreshShopView();
  if (Pressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ShopMode = ShopTop;
  } else if (Pressed(ButtonDecide)) {
    PayDifference();
  }
}

}  // namespace

// Ids 4..6 share one list, as do 12..18 and every id from 19 up. Id 7, and any negative id, leaves
// ShopList as it was.
void BuildShopList(int id) {
  switch (id) {
    case 0: SetList({128, 129, 144, 145, 160, 161, 176, 177, 208}); break;
    case 1: SetList({256, 257, 272, 288, 289, 304, 305}); break;
    case 2: SetList({464, 465, 466}); break;
    case 3: SetList({0, 1, 2, 10, 16, 18}); break;
    case 4:
    case 5:
    case 6: SetList({130, 258, 162, 178, 290, 306, 467}); break;
    case 7: break;  // no list of its own
    case 8: SetList({131, 132, 146, 147, 163, 164, 179, 180, 210}); break;
    case 9: SetList({259, 260, 273, 274, 291, 292, 307, 308}); break;
    case 10: SetList({467, 468, 469}); break;
    case 11: SetList({2, 16, 18, 4, 24, 192}); break;
    default:
      if (id >= 12 && id <= 18) SetList({260, 165, 293, 181, 309, 470});
      if (id >= 19) SetList({11, 16, 6});
      break;
  }
}

// For example, ids 3, 11 and 19 are item shops. A negative id gives a remainder that is zero or
// below, so it is never an item shop.
bool IsItemShop() { return ShopId % 4 == 3; }

// Integer division rounds down, so a price of 30 gives 22. Item 1 always sells for 0.
int SaleValue(int item) {
  if (!IsItemId(item) || item == 1) return 0;
  return static_cast<int>(static_cast<std::int64_t>(ItemTable.price[item]) * 3 / 4);
}

int DifferenceCost(int bought, int worn) {
  const std::int64_t price = IsItemId(bought) ? ItemTable.price[bought] : 0;
  // The worn item's trade-in counts three quarters of its price, the same as SaleValue. No item
  // worn counts as 0.
  const std::int64_t tradeIn = IsItemId(worn) ? static_cast<std::int64_t>(ItemTable.price[worn]) * 3 / 4 : 0;
  return ClampToInt(price - tradeIn);
}

// The remainder is made non-negative, so -1 gives 3.
int ShopSlot() { return ((ShopId % 4) + 4) % 4; }

int ShopEntryCount() {
  int n = 0;
  while (n < ShopListLength && ShopList[n] != -1) ++n;
  return n;
}

int SellItemUnderCursor() {
  if (ShopSellCursor < 0 || ShopSellCursor >= MenuItemCapacity) return -1;
  // MenuItemList is the list BuildItemList fills for the current tab.
  const int item = MenuItemList.ids[ShopSellCursor];
  return IsItemId(item) ? item : -1;
}

// The list is rebuilt on each call. While paying the difference, only entries that member c (0..4)
// or anyone can wear are counted. For example, with matching entries at indices 1, 4 and 6 and
// cursor 1, ShopEquipPick becomes 4.
void RefreshShopView() {
  BuildShopList(ShopId);
  ShopEquipCount = 0;
  ShopEquipPick = -1;
  const int c = GetPartyMember(ShopMember);
  if (ShopMode == ShopPayingDifference && c >= 0 && c <= 4) {
    for (int i = 0; i < ShopEntryCount(); ++i) {
      const int item = ShopList[i];
      if (!IsItemId(item)) continue;
      if (ItemTable.wearer[item] != c && ItemTable.wearer[item] != WearerAnyone) continue;
      if (ShopEquipCount == ShopListCursor) ShopEquipPick = i;
      ++ShopEquipCount;
    }
    // A cursor left below a shorter list (another member, another visit) comes back onto it.
    if (ShopEquipCount > 0 && ShopEquipPick < 0) {
      // With 3 matches and the cursor at 5, the cursor becomes 2. The second pass then finds a
      // pick, so the recursion goes only one level deep.
      ShopListCursor = ShopEquipCount - 1;
      RefreshShopView();
      return;
    }
  }
  FollowKindUnderCursor();
}

void UpdateAndDrawShop() {
  if (ShopFrame == 0) {
    // The party may have shrunk since the last visit; the paying member is kept only
    // while its place is still filled.
    if (ShopMember < 0 || ShopMember >= CountPartyMembers()) ShopMember = 0;
  }
  // The view is refreshed before the handler and again before drawing, so the picture shows the
  // state after this frame's keys. Drawing is skipped once CloseShop has cleared ShopOpen.
  RefreshShopView();
  switch (ShopMode) {
    case ShopTop: UpdateTopMenu(); break;
    case ShopBuying: UpdateBuying(); break;
    case ShopSelling: UpdateSelling(); break;
    case ShopPayingDifference: UpdatePayingDifference(); break;
    // Any unknown mode falls back to the top menu.
    default: ShopMode = ShopTop; break;
  }
  if (ShopOpen == 1) {
    RefreshShopView();
    DrawShop();
  }
  ShopFrame += 1;
}

// ShopFrame goes back to 0, so the next opening runs its first-frame checks.
void ResetShopState() {
  ShopId = 0;
  ShopMode = ShopTop;
  ShopMenuCursor = 0;
  ShopList.fill(0);
  ShopListCursor = 0;
  ShopQuantity = 0;
  ShopSellStep = 0;
  ShopSellCursor = 0;
  ShopMember = 0;
  ShopEquipCount = 0;
  ShopEquipPick = -1;
  ShopFrame = 0;
}
