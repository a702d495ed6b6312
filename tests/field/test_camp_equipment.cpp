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

TEST_F(CampEquipmentTest, TheLongListScrollsByEightRows) {
  SetParty({0});
  for (int id = 128; id <= 135; ++id) Count(id) = 1;
  for (int id = 208; id <= 212; ++id) Count(id) = 1;
  ChooseRow(0, 0);
  for (int i = 0; i < 60; ++i) Step({ButtonDown});
  EXPECT_EQ(CampChoiceCursor, 13);
  EXPECT_EQ(MenuItemScroll, 6);
  Step();
  for (int i = 0; i < 60; ++i) Step({ButtonUp});
  EXPECT_EQ(CampChoiceCursor, 0);
  EXPECT_EQ(MenuItemScroll, 0);
}

}  // namespace
}  // namespace fieldtest
