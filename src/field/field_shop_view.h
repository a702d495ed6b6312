// What the shop's keys and its drawing share (field_shop.cpp and field_shop_draw.cpp).
#pragma once

int ShopSlot();             // the equipment slot of the shop's kind: 0 weapon, 1 armour, 2 shoes
int ShopEntryCount();       // entries of ShopList before its -1
int SellItemUnderCursor();  // the item of the sell list under the cursor, -1 none
// Rebuilds the list, the pay-the-difference entries and a mixed shop's kind.
void RefreshShopView();
void DrawShop();
