// The shop: what buying, selling back and paying the difference do to the money, the
// counts and the equipment, and what is refused.
#include "core/sound.h"
#include "field/field_shop.h"
#include "field/hub_fixture.h"

namespace fieldtest {
namespace {

struct ShopTest : HubFixture {
  void SetUp() override {
    HubFixture::SetUp();
    StandOn(1);
  }

  // Opens shop `id` as a talk spot does and waits out the first frames, which ignore
  // decide and cancel.
  void OpenShop(int id) {
    ShopOpen = 1;
    ShopId = id;
    SetFreezeAllActors(1);
    Steps(11);
  }
  // From the top menu into row `row` (0 buy, 1 sell, 2 pay the difference).
  void Enter(int row) {
    Press(ButtonDown, row);
    Press(ButtonDecide);
  }
  static SaveRecord& Rec() { return CurrentRecord(); }
};

TEST_F(ShopTest, BuyingTakesQuantityTimesPriceOrNothing) {
  struct Case {
    int shop, entry, quantity, money;
    int item, moneyAfter, countAfter;
  };
  const Case cases[] = {
      {3, 0, 1, 100, 0, 92, 1},      // one rice cracker at 8
      {3, 0, 20, 160, 0, 0, 20},     // twenty, exactly the money
      {3, 0, 20, 159, 0, 159, 0},    // twenty at one short: refused whole
      {3, 4, 3, 30, 16, 0, 3},       // the fifth entry, three at 10
      {0, 0, 1, 15, 128, 0, 1},      // equipment shops sell one at a time
      {0, 1, 1, 99, 129, 99, 0},     // short of money
      {8, 8, 1, 1000, 210, 550, 1},  // the seventh floor's weapon list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shop " << c.shop << " entry " << c.entry << " x" << c.quantity);
    ResetSaveSlot(0);
    Rec().money() = c.money;
    OpenShop(c.shop);
    Enter(0);
    Press(ButtonDown, c.entry);
    Press(ButtonRight, c.quantity - 1);
    ASSERT_EQ(ShopList[ShopListCursor], c.item);
    Press(ButtonDecide);
    EXPECT_EQ(Rec().money(), c.moneyAfter);
    EXPECT_EQ(Rec().ItemCounts()[c.item], c.countAfter);
    EXPECT_EQ(Rec().ItemObtainedTotals()[c.item], c.countAfter);
    EXPECT_EQ(Rec().ItemOrderList()[0] == c.item, c.countAfter > 0);
    EXPECT_EQ(ShopQuantity, c.countAfter > 0 ? 0 : c.quantity - 1);
    Press(ButtonCancel);
    Press(ButtonCancel);
    EXPECT_EQ(ShopOpen, 0);
  }
}

TEST_F(ShopTest, TheQuantityStaysWithinOneToTwentyAndResetsWhenTheCursorMoves) {
  OpenShop(3);
  Enter(0);
  Press(ButtonLeft);
  EXPECT_EQ(ShopQuantity, 0);
  Press(ButtonRight, 25);
  EXPECT_EQ(ShopQuantity, 19);
  Press(ButtonDown);
  EXPECT_EQ(ShopQuantity, 0);
  EXPECT_EQ(ShopListCursor, 1);
  Press(ButtonUp, 2);  // a fresh press wraps to the last entry
  EXPECT_EQ(ShopListCursor, 5);
}

TEST_F(ShopTest, SellingPaysThreeQuartersRoundedDown) {
  struct Case {
    int item, count, tab, price;  // price -1: the table's own
    int moneyAfter, countAfter;
  };
  const Case cases[] = {
      {0, 1, 1, -1, 106, 0},    // price 8 -> 6
      {1, 2, 1, -1, 100, 1},    // item 1 sells for nothing but is still taken
      {128, 1, 4, 3, 102, 0},   // price 3 -> 2
      {129, 1, 4, -1, 175, 0},  // price 100 -> 75
      {2, 1, 1, 0, 100, 1},     // worth nothing: refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.item);
    ResetSaveSlot(0);
    InitItemTable();
    InitEquipmentTable();
    if (c.price >= 0) ItemTable.price[c.item] = c.price;
    Rec().money() = 100;
    Rec().ItemCounts()[c.item] = c.count;
    AddToItemOrder(c.item);
    OpenShop(3);
    Enter(1);
    Press(ButtonRight, c.tab);
    Press(ButtonDecide);
    ASSERT_EQ(ShopSellStep, 1);
    Press(ButtonDecide);
    EXPECT_EQ(Rec().money(), c.moneyAfter);
    EXPECT_EQ(Rec().ItemCounts()[c.item], c.countAfter);
    ShopOpen = 0;
    ResetShopState();
  }
}

// The recent list may still name an item none of which is left; it pays nothing.
TEST_F(ShopTest, AnEmptyEntryOfTheRecentListCannotBeSold) {
  Rec().money() = 100;
  Rec().ItemCounts()[0] = 0;
  Rec().ItemOrderList()[0] = 0;
  OpenShop(3);
  Enter(1);
  Press(ButtonDecide);  // tab 0, the recent list
  Press(ButtonDecide);
  EXPECT_EQ(Rec().money(), 100);
  EXPECT_EQ(Rec().ItemCounts()[0], 0);
}

TEST_F(ShopTest, PayingTheDifferenceTradesInTheWornPiece) {
  struct Case {
    int shop, character, worn, entry, money;
    int bought, moneyAfter, wornAfter;
  };
  const Case cases[] = {
      {0, 0, -1, 0, 100, 128, 85, 128},    // nothing worn: the full price
      {0, 0, 128, 1, 100, 129, 11, 129},   // 100 - 15 * 3 / 4 = 89
      {0, 0, 128, 1, 88, 129, 88, 128},    // one short: refused
      {0, 0, -1, 2, 10, 208, 0, 208},      // anyone's piece is on everyone's list
      {1, 2, 288, 1, 500, 289, 311, 289},  // armour: 200 - 11
      {2, 3, 464, 2, 500, 466, 7, 466},    // shoes: 500 - 7
      {0, 5, -1, 0, 9999, -1, 9999, -1},   // characters 5 and up wear nothing from a shop
      {1, 4, -1, 0, 9999, -1, 9999, -1},   // nothing on this list for character 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shop " << c.shop << " character " << c.character);
    ResetSaveSlot(0);
    SetParty({c.character});
    const int slot = c.shop % 4;
    MemberRecord m = Rec().Member(c.character);
    m[static_cast<MemberWord>(MemberWeapon + slot)] = c.worn;
    Rec().money() = c.money;
    OpenShop(c.shop);
    Enter(2);
    ASSERT_EQ(ShopMode, ShopPayingDifference);
    Press(ButtonDown, c.entry);
    Press(ButtonDecide);
    EXPECT_EQ(Rec().money(), c.moneyAfter);
    EXPECT_EQ(m[static_cast<MemberWord>(MemberWeapon + slot)], c.wornAfter);
    if (c.bought >= 0) {
      EXPECT_EQ(Rec().ItemObtainedTotals()[c.bought], c.wornAfter == c.bought ? 1 : 0);
    }
    if (c.worn >= 0) {
      EXPECT_EQ(Rec().ItemCounts()[c.worn], 0);  // the old piece is gone
    }
    ShopOpen = 0;
    ResetShopState();
  }
}

TEST_F(ShopTest, ItemShopsRefusePayingTheDifference) {
  OpenShop(3);
  Press(ButtonDown, 2);
  Press(ButtonDecide);
  EXPECT_EQ(ShopMode, ShopTop);
}

// The paying member is kept between visits; a party that shrank since must not leave it
// pointing at an empty place.
TEST_F(ShopTest, AMemberWhoLeftSinceTheLastVisitDoesNotPay) {
  SetParty({0, 1, 2});
  Rec().money() = 5000;
  OpenShop(0);
  Enter(2);
  Press(ButtonShop, 2);
  EXPECT_EQ(ShopMember, 2);
  Press(ButtonCancel);
  Press(ButtonCancel);
  ASSERT_EQ(ShopOpen, 0);

  SetParty({0});
  OpenShop(0);
  EXPECT_EQ(ShopMember, 0);
  Enter(2);
  Press(ButtonDecide);
  EXPECT_EQ(Rec().Member(0).weapon(), 128);
  EXPECT_EQ(Rec().money(), 5000 - 15);
}

TEST_F(ShopTest, TheMixedShopFollowsTheKindUnderTheCursor) {
  OpenShop(4);
  Enter(0);
  EXPECT_EQ(ShopId, 4);  // 130, a weapon
  Press(ButtonDown);
  EXPECT_EQ(ShopId, 5);  // 258, armour
  Press(ButtonDown, 5);
  EXPECT_EQ(ShopId, 6);  // 467, shoes
  Press(ButtonCancel);

  // Paying the difference then fills the slot of that kind.
  Rec().money() = 1000;
  Enter(2);
  Press(ButtonDown);
  EXPECT_EQ(ShopId, 5);
  Press(ButtonDecide);
  EXPECT_EQ(Rec().Member(0).armour(), 258);
  EXPECT_EQ(Rec().money(), 200);
}

TEST_F(ShopTest, TheTopMenuIgnoresDecideAndCancelForItsFirstElevenFrames) {
  ShopOpen = 1;
  ShopId = 3;
  SetFreezeAllActors(1);
  Step({ButtonCancel});
  Steps(9);
  Step({ButtonDecide});  // the eleventh frame
  EXPECT_EQ(ShopOpen, 1);
  EXPECT_EQ(ShopMode, ShopTop);
  Step({ButtonCancel});  // the twelfth
  EXPECT_EQ(ShopOpen, 0);
  EXPECT_EQ(Player().frozen, 0);
  EXPECT_EQ(ShopFrame, 0);
}

}  // namespace
}  // namespace fieldtest

namespace fieldtest {
namespace {

// A list entry that names no item would sell for the table's -1.
TEST_F(ShopTest, EveryShopListNamesItemsWithAPrice) {
  for (int id = 0; id <= 19; ++id) {
    if (id == 7) continue;
    BuildShopList(id);
    ASSERT_NE(ShopList[0], -1) << "shop " << id << " sells nothing";
    for (int i = 0; i < ShopListLength && ShopList[i] != -1; ++i) {
      SCOPED_TRACE(::testing::Message() << "shop " << id << " item " << ShopList[i]);
      EXPECT_TRUE(IsDefinedItem(ShopList[i]));
      EXPECT_GT(ItemTable.price[ShopList[i]], 0);
    }
  }
}

}  // namespace
}  // namespace fieldtest
