// The fairies' shops: buying from a shop's list, selling back any owned item, and paying
// the difference to put a piece of equipment straight onto a party member.
#pragma once

#include <array>
#include <cstdint>

constexpr int ShopListLength = 16;
constexpr int ShopMostAtOnce = 20;  // what an item shop counts out in one purchase

enum ShopModeNumber : int { ShopTop = 0, ShopBuying = 1, ShopSelling = 2, ShopPayingDifference = 3 };

extern std::int32_t ShopId;    // which shop; ShopId % 4 is its kind (3 items, else the slot it equips)
extern std::int32_t ShopMode;  // a ShopModeNumber
extern std::int32_t ShopMenuCursor;
extern std::array<std::int32_t, ShopListLength> ShopList;  // ends at -1
extern std::int32_t ShopListCursor;  // the buy and pay-the-difference entry; the tab while selling
extern std::int32_t ShopQuantity;    // how many to buy, less one (item shops)
extern std::int32_t ShopSellStep;    // 0 choosing a tab, 1 choosing an item
extern std::int32_t ShopSellCursor;
extern std::int32_t ShopMember;      // party place that pays the difference; kept between visits
extern std::int32_t ShopEquipCount;  // entries the pay-the-difference list shows
extern std::int32_t ShopEquipPick;   // ShopList index of the entry under that cursor, -1 none
extern std::int32_t ShopFrame;       // frames since the shop opened

// A mixed equipment shop takes the number of the kind under its cursor, its first number
// plus the slot (weapon, armour, shoes): 4 to 6, or 12 to 14 from 12 on. -1 for a shop
// that keeps its number.
constexpr int MixedShopFirst(int id) { return id >= 4 && id <= 6 ? 4 : id >= 12 ? 12 : -1; }

// The items shop `id` offers, into ShopList; a shop without a list of its own keeps the
// last one built.
void BuildShopList(int id);
bool IsItemShop();
// What an item sells for, and what paying the difference costs to replace piece `worn`
// (-1 for none) by `bought`.
int SaleValue(int item);
int DifferenceCost(int bought, int worn);

// One shop frame: the keys, then the drawing (the field's overlay pass calls it).
void UpdateAndDrawShop();

void ResetShopState();
