// The shop's screens: the top menu, the lists, the party's figures with the statistic a
// piece would change, the sell tabs and the money.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/item_table.h"
#include "core/resources.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "field/field_shop.h"
#include "field/field_shop_view.h"
#include "field/member_sprites.h"
#include "field/window_text.h"
#include "platform/platform.h"

namespace {

constexpr int Font16 = 0;
constexpr int Font24 = 2;
constexpr int Font28 = 3;
constexpr int StandingMotion = 0;
constexpr int ShopIdleMotion = 7;

constexpr int Outlines = 4;
constexpr int ListNameX = 80;  // the buy and pay lists' names

void Window(int x1, int y1, int x2, int y2) { DrawWindowBox(x1, y1, x2, y2, -1, -1, Outlines); }

// An item's name in the lists' font, or smaller where it would not end by `right`.
void DrawName(int x, int y, const char* name, int right) {
  DrawFittedText(x, y, name, Font28, right, static_cast<unsigned>(CurrentRecord().windowTextColour()));
}

void Faint() { SelectBlendMode(1, 128); }
void Solid() { SelectBlendMode(0, 255); }

void DrawNumber(int x, int y, const char* format, int value, int font = Font28) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  DrawWindowText(x, y, text, font);
}

void DrawNumberCentred(int x, int y, int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  DrawWindowTextCentred(x, y, text, Font28);
}

// A purse of seven figures is wider than the window; it steps down a size as a name does.
void DrawMoney(int x1, int y1, int x2, int y2) {
  Window(x1, y1, x2, y2);
  char text[32];
  std::snprintf(text, sizeof text, "シェガー:%d", CurrentRecord().money());
  DrawName(x1 + 13, y1 + 11, text, x2 - Outlines);
}

// The help lines were written for the camp's help window, which is wider than the shop's:
// a long one steps down a size as a name does, to end inside the window ending at x2.
void DrawHelpLine(int x2, int item) { DrawName(30, 470, ItemDescription(item), x2 - Outlines); }

void DrawDescription(int x2, int item) {
  Window(10, 455, x2, 515);
  if (IsItemId(item)) DrawHelpLine(x2, item);
}

// The statistic that the shop's slot raises: attack, defence or speed with the worn piece.
int WornStatistic(int c, int slot) {
  MemberRecord m = CurrentRecord().Member(c);
  const int base = m[static_cast<MemberWord>(MemberAttack + slot)];
  const int worn = m[static_cast<MemberWord>(MemberWeapon + slot)];
  return SaturatingAdd(base, IsItemId(worn) ? ItemTable.bonus[worn] : 0);
}

int StatisticWith(int c, int slot, int item) {
  const int base = CurrentRecord().Member(c)[static_cast<MemberWord>(MemberAttack + slot)];
  return SaturatingAdd(base, IsItemId(item) ? ItemTable.bonus[item] : 0);
}

void DrawComparison(int x, int now, int then) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", then);
  SaveRecord& rec = CurrentRecord();
  if (then < now) {
    Faint();
    DrawWindowTextCentred(x, 655, text, Font28);
    DrawWindowText(x + 25, 655, "↓", Font28);
    Solid();
  } else if (then > now) {
    const int font = OutlinedFontHandle(Font28);
    DrawTextWithFont(x - GetStringWidth(text, font) / 2, 655, text,
                     static_cast<unsigned>(rec.windowFillColour()), font,
                     static_cast<unsigned>(rec.windowFrameColour()));
    DrawTextWithFont(x + 25, 655, "↑", static_cast<unsigned>(rec.windowFillColour()), font,
                     static_cast<unsigned>(rec.windowFrameColour()));
  } else {
    DrawWindowTextCentred(x, 655, text, Font28);
    DrawWindowText(x + 25, 655, "＝", Font28);
  }
}

int StandingFrame() { return (ShopFrame / 8) % 4; }

bool CanWear(int c, int item) {
  if (!IsItemId(item)) return false;
  const int wearer = ItemTable.wearer[item];
  return (wearer == c && c != WearerAnyone) || (wearer == WearerAnyone && c <= 4);
}

void DrawTopMenu() {
  Window(10, 520, 250, 700);
  DrawWindowText(70, 535, "買う", Font28);
  DrawWindowText(70, 575, "売る", Font28);
  if (IsItemShop()) Faint();
  DrawWindowText(70, 615, "差額購入", Font28);
  Solid();
  DrawWindowText(70, 655, "やめる", Font28);
  DrawWindowText(30, 535 + 40 * ShopMenuCursor, "→", Font28);
}

void DrawListFrame() {
  Window(10, 10, 470, 450);
  DrawRect(10, 65, 470, 67, static_cast<unsigned>(CurrentRecord().windowFrameColour()), 1);
  DrawWindowText(80, 25, "品名", Font28);
  if (IsItemShop()) {
    DrawWindowText(250, 25, "シェガー", Font28);
    DrawWindowText(400, 25, "個数", Font28);
  } else {
    DrawWindowText(300, 25, "シェガー", Font28);
  }
  DrawWindowText(30, 85 + 40 * ShopListCursor, "→", Font28);
}

// Where the first digit of a price drawn "%4d" from x stands: a short one starts past its spaces.
int PriceLeft(int x, int price) {
  char padded[32];
  char digits[32];
  std::snprintf(padded, sizeof padded, "%4d", price);
  std::snprintf(digits, sizeof digits, "%d", price);
  const int font = FontHandles[Font28];
  return x + GetStringWidth(padded, font) - GetStringWidth(digits, font);
}

// The font and line of a list row's name, which keeps clear of the price after it at the
// widest the row can be: `text` takes its widest form and `price` its leftmost.
LineFit RowFit(int y, const char* text, int priceX, int price, int gap = NameGap) {
  return FitOnLine(text, Font28, y, PriceLeft(priceX, price) - gap - ListNameX);
}

// A count ends in figures just before the price's figures: four pixels would run "x 20"
// and "130000" together into one number, so the two stand a figure's width apart.
int CountGap() { return GetStringWidth("0", FontHandles[Font28]); }

void DrawRowText(const LineFit& fit, const char* text) {
  DrawTextWithFont(ListNameX, fit.y, text, static_cast<unsigned>(CurrentRecord().windowTextColour()),
                   FontHandles[static_cast<std::size_t>(fit.font)], 0);
}

int PriceOf(int item, int count) {
  return ClampToInt(static_cast<std::int64_t>(ItemTable.price[item]) * count);
}

// An item shop's row counts out its purchase under the cursor, "name x N" before the price
// of N: every row is measured at every count the shop allows, so that a name keeps its
// size as the cursor comes and goes and the count changes.
LineFit CountedRowFit(int y, int item, int priceX) {
  LineFit widest{Font28, y};
  char text[300];
  for (int n = 1; n <= ShopMostAtOnce; ++n) {
    std::snprintf(text, sizeof text, "%s x %d", ItemName(item), n);
    const LineFit fit = RowFit(y, text, priceX, PriceOf(item, n), CountGap());
    if (fit.font < widest.font) widest = fit;
  }
  return widest;
}

void DrawCountedRow(int y, int item, int priceX, bool underCursor) {
  const LineFit fit = CountedRowFit(y, item, priceX);
  if (!underCursor) {
    DrawRowText(fit, ItemName(item));
    return;
  }
  char text[300];
  std::snprintf(text, sizeof text, "%s x %d", ItemName(item), ShopQuantity + 1);
  DrawRowText(fit, text);
}

// The dearest piece of the slot's kind, whose trade-in takes most off a difference; -1 none.
int DearestPiece(int slot) {
  int dearest = -1;
  for (int id = 0; id < ItemIdCount; ++id) {
    if (ItemKindOf(id) != ItemWeapon + slot) continue;
    if (dearest < 0 || ItemTable.price[id] > ItemTable.price[dearest]) dearest = id;
  }
  return dearest;
}

// What paying the difference costs follows the piece worn, which changes with the member
// and with each purchase: a row's name keeps clear of the widest cost it can show, from
// the whole price (nothing worn) down to the price less the dearest piece's trade-in.
void DrawPayRowName(int y, int item, int cost, int dearest) {
  constexpr int CostX = 340;
  const int left = std::min({PriceLeft(CostX, cost), PriceLeft(CostX, DifferenceCost(item, -1)),
                             PriceLeft(CostX, DifferenceCost(item, dearest))});
  DrawRowText(FitOnLine(ItemName(item), Font28, y, left - NameGap - ListNameX), ItemName(item));
}

void DrawBuyList() {
  DrawListFrame();
  SaveRecord& rec = CurrentRecord();
  const int count = ShopEntryCount();
  const int priceX = IsItemShop() ? 290 : 340;
  for (int i = 0; i < count; ++i) {
    const int item = ShopList[i];
    if (!IsItemId(item)) continue;
    const int y = 85 + 40 * i;
    const bool underCursor = i == ShopListCursor;
    const std::int64_t price = static_cast<std::int64_t>(ItemTable.price[item]) *
                               (underCursor && IsItemShop() ? ShopQuantity + 1 : 1);
    if (rec.money() < price) Faint();
    if (IsItemShop()) {
      DrawCountedRow(y, item, priceX, underCursor);
    } else {
      DrawRowText(RowFit(y, ItemName(item), priceX, ClampToInt(price)), ItemName(item));
    }
    DrawNumber(priceX, y, "%4d", ClampToInt(price));
    if (IsItemShop()) DrawNumberCentred(427, y, rec.ItemCounts()[item]);
    Solid();
  }
  const int item = ShopListCursor >= 0 && ShopListCursor < count ? ShopList[ShopListCursor] : -1;
  DrawDescription(700, item);
  if (IsItemShop()) return;

  Window(255, 520, 900, 700);
  const int slot = ShopSlot();
  for (int j = 0; j < CountPartyMembers(); ++j) {
    const int c = GetPartyMember(j);
    if (c < 0 || c >= PlayableCharacters) continue;
    const int x = 350 + 150 * j;
    const int now = WornStatistic(c, slot);
    if (CanWear(c, item)) {
      DrawMemberFrame(c, StandingMotion, StandingFrame(), 290 + 150 * j, 540, SpriteAnchor::TopLeft);
      DrawComparison(x, now, StatisticWith(c, slot, item));
    } else {
      DrawMemberFrame(c, ShopIdleMotion, 0, 290 + 150 * j, 540, SpriteAnchor::TopLeft);
      Faint();
      DrawNumberCentred(x, 655, now);
      Solid();
    }
  }
}

void DrawPayList() {
  DrawListFrame();
  SaveRecord& rec = CurrentRecord();
  const int c = GetPartyMember(ShopMember);
  const int slot = ShopSlot();
  const int worn =
      c >= 0 && c < PlayableCharacters ? rec.Member(c)[static_cast<MemberWord>(MemberWeapon + slot)] : -1;
  if (c < 0 || c > 4) {
    DrawWindowText(80, 85, "装備できるものがありません", Font28);
  } else {
    const int dearest = DearestPiece(slot);
    int k = 0;
    for (int i = 0; i < ShopEntryCount(); ++i) {
      const int item = ShopList[i];
      if (!IsItemId(item) || (ItemTable.wearer[item] != c && ItemTable.wearer[item] != WearerAnyone))
        continue;
      const int y = 85 + 40 * k++;
      const int cost = DifferenceCost(item, worn);
      if (rec.money() < cost) Faint();
      DrawPayRowName(y, item, cost, dearest);
      DrawNumber(340, y, "%4d", cost);
      Solid();
    }
  }
  Window(475, 570, 700, 620);
  DrawWindowText(488, 581, "□：キャラ変更", Font28);
  Window(475, 650, 700, 700);
  DrawName(488, 661, IsItemId(worn) ? ItemName(worn) : "装備なし", 700 - Outlines);
  const int picked = ShopEquipPick >= 0 ? ShopList[ShopEquipPick] : -1;
  DrawDescription(700, picked);

  Window(255, 520, 470, 700);
  if (c < 0 || c >= PlayableCharacters) return;
  DrawMemberFrame(c, StandingMotion, StandingFrame(), 354, 604, SpriteAnchor::Centre);
  if (c <= 4) {
    if (IsItemId(picked)) DrawComparison(350, WornStatistic(c, slot), StatisticWith(c, slot, picked));
  } else {
    Faint();
    DrawWindowTextCentred(350, 655, "-", Font28);
    Solid();
  }
}

bool SellListMoreBelow() {
  return (ShopListCursor == 4 && MenuItemScroll < 18) || (ShopListCursor == 5 && MenuItemScroll < 6);
}

// Where a sell list's name must end: before the pointer of the cell to its right, or the
// window's frame, or the "▼" that shares the last row's line.
int SellNameRight(int k) {
  constexpr int RightPointerX = 310, ScrollMarkX = 590, LastRow = 7;
  if (k % 2 == 0) return RightPointerX - NameGap;
  if (k / 2 == LastRow && SellListMoreBelow()) return ScrollMarkX - NameGap;
  return 620 - Outlines;
}

void DrawSellScreen() {
  SaveRecord& rec = CurrentRecord();
  Window(10, 10, 620, 450);
  DrawRect(10, 68, 620, 70, static_cast<unsigned>(rec.windowFrameColour()), 1);
  DrawWindowTextCentred(95, 85, "個数", Font24);
  DrawWindowTextCentred(365, 85, "個数", Font24);
  DrawWindowText(130, 85, "名称", Font24);
  DrawWindowText(400, 85, "名称", Font24);
  for (int j = 0; j < 7; ++j) DrawItemTab(45 + 60 * j, 40, j == ShopListCursor, j);
  for (int k = 0; k < 16; ++k) {
    const int entry = MenuItemScroll + k;
    if (entry < 0 || entry >= MenuItemCapacity) break;
    const int item = MenuItemList.ids[entry];
    if (!IsItemId(item)) continue;
    const int y = 123 + 40 * (k / 2);
    DrawName(k % 2 == 0 ? 130 : 400, y, ItemName(item), SellNameRight(k));
    DrawNumberCentred(95 + 270 * (k % 2), y, MenuItemList.counts[entry]);
  }
  if (MenuItemScroll > 0) DrawWindowText(590, 80, "▲", Font16);
  if (SellListMoreBelow()) DrawWindowText(590, 420, "▼", Font16);
  Window(10, 455, 850, 515);
  const int item = SellItemUnderCursor();
  if (ShopSellStep == 1) {
    DrawWindowText(40 + 270 * (ShopSellCursor % 2), 123 + 40 * ((ShopSellCursor - MenuItemScroll) / 2), "→",
                   Font28);
    if (item >= 0) {
      DrawHelpLine(850, item);
      Window(625, 300, 850, 350);
      DrawNumber(638, 311, "交換:%d", SaleValue(item));
    }
  }
  DrawMoney(625, 400, 850, 450);
}

}  // namespace

void DrawShop() {
  DrawTopMenu();
  switch (ShopMode) {
    case ShopBuying: DrawBuyList(); break;
    case ShopPayingDifference: DrawPayList(); break;
    case ShopSelling: DrawSellScreen(); return;
    default: break;
  }
  DrawMoney(475, 400, 700, 450);
}
