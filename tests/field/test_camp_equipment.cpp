// Equipment changed from the camp menu: the bag's counts, the numbers it changes, and who
// may wear what.
#include "field/field_fixture.h"

namespace fieldtest {
namespace {

constexpr int Orb = 128;          // weapon of character 0, +5
constexpr int GoodOrb = 129;      // weapon of character 0, +10
constexpr int Blade = 208;        // weapon for anyone, +3
constexpr int Knife = 160;        // weapon of character 2
constexpr int ShrineDress = 256;  // armour of character 0, +3
constexpr int Shoes = 464;        // shoes for anyone, +2

struct CampEquipmentTest : CampFixture {
  // The member at place 0 is on the slot's candidate list, at the given row.
  void ChooseRow(int slot, int row) {
    Open(3, 1);
    CampMemberCursor = 0;
    CampListCursor = slot;
    Press(ButtonDecide);
    ASSERT_EQ(CampStep, 2);
    for (int i = 0; i < row; ++i) Press(ButtonDown);
  }
};

TEST_F(CampEquipmentTest, AChangePutsTheOldPieceBackAndTakesTheNewOne) {
  struct Case {
    const char* what;
    int slot, worn, row;  // row 0 takes the piece off
    int wornAfter;
    int statAfter;  // attack, defence or speed with the piece
  };
  // Character 0: attack 10, defence 5, speed 7; the bag holds one of each piece below.
  const Case cases[] = {
      {"weapon for a weapon", 0, Orb, 1, GoodOrb, 20},  // rows: none, good orb, blade
      {"weapon taken off", 0, Orb, 0, -1, 10},
      {"empty stays empty", 0, -1, 0, -1, 10},
      {"a weapon anyone wears", 0, -1, 3, Blade, 13},
      {"armour", 1, -1, 1, ShrineDress, 8},
      {"shoes", 2, -1, 1, Shoes, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParty({0});
    for (int id : {Orb, GoodOrb, Blade, ShrineDress, Shoes, Knife}) Count(id) = 1;
    MemberRecord m = Member(0);
    m.attack() = 10;
    m.defence() = 5;
    m.speed() = 7;
    m.weapon() = m.armour() = m.shoes() = -1;
    m[static_cast<MemberWord>(MemberWeapon + c.slot)] = c.worn;
    if (c.worn >= 0) Count(c.worn) = 0;

    ChooseRow(c.slot, c.row);
    Press(ButtonDecide);
    EXPECT_EQ(m[static_cast<MemberWord>(MemberWeapon + c.slot)], c.wornAfter);
    EXPECT_EQ(GetEffectiveStat(0, c.slot), c.statAfter);
    if (c.worn >= 0) {
      EXPECT_EQ(Count(c.worn), c.worn == c.wornAfter ? 0 : 1);
    }
    if (c.wornAfter >= 0) {
      EXPECT_EQ(Count(c.wornAfter), 0);
    }
    EXPECT_EQ(CampStep, 1);
    EXPECT_EQ(CampChoiceCursor, 0);
  }
}

// A bag already holding as many of the piece taken off as an int can count keeps that.
TEST_F(CampEquipmentTest, APieceTakenOffIntoAFullBagStaysCountedAtTheTop) {
  SetParty({0});
  Member(0).weapon() = Orb;
  Count(Orb) = 2147483647;
  ChooseRow(0, 0);
  Press(ButtonDecide);
  EXPECT_EQ(Member(0).weapon(), -1);
  EXPECT_EQ(Count(Orb), 2147483647);
}

TEST_F(CampEquipmentTest, TheListHoldsOnlyWhatTheMemberMayWear) {
  SetParty({2});
  Count(Orb) = 1;  // character 0's
  ChooseRow(0, 0);
  Press(ButtonDown);
  EXPECT_EQ(CampChoiceCursor, 0);  // nothing to wear: only "none"
  Press(ButtonCancel);
  Count(Knife) = 1;
  Count(Blade) = 2;
  ChooseRow(0, 0);
  for (int i = 0; i < 5; ++i) Press(ButtonDown);
  EXPECT_EQ(CampChoiceCursor, 2);  // none, knife, blade
  Press(ButtonDecide);
  EXPECT_EQ(Member(2).weapon(), Blade);
  EXPECT_EQ(Count(Blade), 1);
  EXPECT_EQ(Count(Orb), 1);
}

TEST_F(CampEquipmentTest, CharactersFiveToEightCannotBeEquipped) {
  SetParty({0, 5});
  Count(Blade) = 1;
  Open(3);
  Press(ButtonRight);
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 0);
  Press(ButtonLeft);
  Press(ButtonDecide);
  ASSERT_EQ(CampStep, 1);
  // The shoulder keys reach her from the slot list, but she still gets nothing.
  Press(ButtonR);
  EXPECT_EQ(CampMemberCursor, 1);
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 1);
  EXPECT_EQ(Member(5).weapon(), -1);
  EXPECT_EQ(Count(Blade), 1);
}

// Characters 0 to 4 change their equipment; character 4 is the last of them.
TEST_F(CampEquipmentTest, CharacterFourIsTheLastWhoChangesEquipment) {
  constexpr int Brelgast = 192;  // character 4's weapon
  const struct {
    int c;
    bool equips;
  } cases[] = {{0, true}, {4, true}, {5, false}, {8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.c);
    SetParty({c.c});
    Count(Brelgast) = 1;
    Count(Blade) = 1;
    Open(3);
    Press(ButtonDecide);
    EXPECT_EQ(CampStep, c.equips ? 1 : 0);
    CampStep = 1;
    CampListCursor = 0;
    Press(ButtonDecide);
    EXPECT_EQ(CampStep, c.equips ? 2 : 1);
    if (!c.equips) continue;
    Press(ButtonDown);
    Press(ButtonDecide);
    EXPECT_EQ(Member(c.c).weapon(), c.c == 4 ? Brelgast : Blade);
    Member(c.c).weapon() = -1;
  }
}

// The piece taken off goes to the front of the recent list; the last one of a piece put on
// leaves it, one of two stays.
TEST_F(CampEquipmentTest, TheRecentListFollowsThePiecesTakenOffAndPutOn) {
  SetParty({0});
  Member(0).weapon() = Orb;
  Count(GoodOrb) = 1;
  Count(Blade) = 2;
  AddToItemOrder(GoodOrb);
  AddToItemOrder(Blade);
  ChooseRow(0, 1);  // rows: none, good orb, blade
  Press(ButtonDecide);
  ASSERT_EQ(Member(0).weapon(), GoodOrb);
  const SaveRowSpan order = CurrentRecord().ItemOrderList();
  EXPECT_EQ(order[0], Orb);
  EXPECT_EQ(order[1], Blade);
  EXPECT_EQ(order[2], -1);  // the good orb, its last one worn, is gone
  ChooseRow(0, 2);          // rows: none, orb, blade
  Press(ButtonDecide);
  ASSERT_EQ(Member(0).weapon(), Blade);
  EXPECT_EQ(order[0], GoodOrb);
  EXPECT_EQ(order[1], Orb);
  EXPECT_EQ(order[2], Blade);  // one blade is still in the bag
}

// The three slots go round on a press, and cancel and decide both bring the slot list back
// with its cursor and the candidate list at the top.
TEST_F(CampEquipmentTest, TheSlotListGoesRoundAndTheListsOpenAtTheirTops) {
  SetParty({0});
  for (int id = 128; id <= 135; ++id) Count(id) = 1;
  for (int id = 208; id <= 212; ++id) Count(id) = 1;
  Open(3, 1);
  CampListCursor = 0;
  Press(ButtonUp);
  EXPECT_EQ(CampListCursor, 2);
  Press(ButtonDown);
  EXPECT_EQ(CampListCursor, 0);
  ChooseRow(0, 12);
  EXPECT_EQ(MenuItemScroll, 5);
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 1);
  EXPECT_EQ(MenuItemScroll, 0);
  EXPECT_EQ(CampChoiceCursor, 0);
  CampListCursor = 2;
  Press(ButtonCancel);
  EXPECT_EQ(CampStep, 0);
  EXPECT_EQ(CampListCursor, 0);
}

TEST_F(CampEquipmentTest, TheLongListScrollsByEightRows) {
  SetParty({0});
  for (int id = 128; id <= 135; ++id) Count(id) = 1;
  for (int id = 208; id <= 212; ++id) Count(id) = 1;
  ChooseRow(0, 0);
  std::vector<std::pair<int, int>> seen;  // row and scroll after each held frame
  for (int i = 0; i < 60; ++i) {
    Step({ButtonDown});
    seen.emplace_back(CampChoiceCursor, MenuItemScroll);
  }
  const auto scrollAt = [&](int row) {
    for (const auto& s : seen)
      if (s.first == row) return s.second;
    return -1;
  };
  EXPECT_EQ(scrollAt(7), 0);  // the eighth row, still in view
  EXPECT_EQ(scrollAt(8), 1);
  EXPECT_EQ(CampChoiceCursor, 13);
  EXPECT_EQ(MenuItemScroll, 6);
  Step();
  for (int i = 0; i < 60; ++i) Step({ButtonUp});
  EXPECT_EQ(CampChoiceCursor, 0);
  EXPECT_EQ(MenuItemScroll, 0);
}

}  // namespace
}  // namespace fieldtest
