// Spells cast from the camp menu: what each one does and costs, who may cast, who may be
// healed, and the floor list.
#include "field/field_fixture.h"

namespace fieldtest {
namespace {

struct CampSpellsTest : CampFixture {
  // The caster at a party place has chosen a skill slot on the list and decides.
  void CastFrom(int place, int slot) {
    Open(1, 1);
    CampMemberCursor = place;
    CampListCursor = slot;
    Press(ButtonDecide);
  }
  void OnPlace(int place) {
    CampChoiceCursor = place;
    Press(ButtonDecide);
  }
};

TEST_F(CampSpellsTest, EachHealOnOneMemberHealsItsAmountAndCostsItsSp) {
  struct Case {
    int caster, slot, lo, hi, sp;
  };
  const Case cases[] = {
      {1, 0, 285, 315, 3}, {2, 0, 285, 315, 3}, {4, 0, 285, 315, 3},  {5, 3, 285, 315, 3},
      {2, 4, 585, 615, 6}, {5, 6, 585, 615, 6}, {2, 7, 900, 900, 10}, {8, 3, 900, 900, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.caster << " slot " << c.slot);
    RemoveEffectsOfNumber(23);
    SetParty({c.caster, 0});
    Member(0).hp() = 100;
    Member(c.caster).sp() = 100;
    CastFrom(0, c.slot);
    ASSERT_EQ(CampStep, 2);
    OnPlace(1);
    const int gain = Member(0).hp() - 100;
    EXPECT_GE(gain, c.lo);
    EXPECT_LE(gain, c.hi);
    EXPECT_EQ(Member(c.caster).sp(), 100 - c.sp);
    EXPECT_EQ(Popups(6), std::vector<int>{gain});
    EXPECT_EQ(CampStep, 2);  // the same spell can be cast again
  }
}

TEST_F(CampSpellsTest, SpellsWithoutATargetActAtOnce) {
  SetParty({0, 2});
  CastFrom(0, 1);  // cookies
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(CurrentRecord().ItemObtainedTotals()[1], 1);
  EXPECT_EQ(CurrentRecord().ItemOrderList()[0], 1);
  EXPECT_EQ(Member(0).sp(), 98);
  EXPECT_EQ(CampStep, 1);

  const struct {
    int place, slot, sp;
    bool levitation;
  } steps[] = {{0, 2, 3, true}, {0, 5, 5, false}, {1, 1, 3, true}, {1, 2, 5, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(::testing::Message() << "place " << s.place << " slot " << s.slot);
    CurrentRecord().levitationSteps() = CurrentRecord().repelSteps() = 0;
    const int c = GetPartyMember(s.place);
    Member(c).sp() = 50;
    CastFrom(s.place, s.slot);
    EXPECT_EQ(s.levitation ? CurrentRecord().levitationSteps() : CurrentRecord().repelSteps(), 3600);
    EXPECT_EQ(Member(c).sp(), 50 - s.sp);
  }
}

TEST_F(CampSpellsTest, TheCureTestsThePoisonNotTheHealth) {
  SetParty({0, 2});
  Member(2).hp() = Member(2).maxHp();
  Member(2).poisoned() = 1;
  CastFrom(0, 0);
  OnPlace(1);
  EXPECT_EQ(Member(2).poisoned(), 0);
  EXPECT_EQ(Member(0).sp(), 98);
  OnPlace(1);  // nothing left to cure
  EXPECT_EQ(Member(0).sp(), 98);
}

TEST_F(CampSpellsTest, HealsRefuseFullAndFallenMembersButTheReviveRaisesTheFallen) {
  SetParty({2, 0, 8});
  Member(0).hp() = Member(0).maxHp();
  CastFrom(0, 0);
  OnPlace(1);
  EXPECT_EQ(Member(2).sp(), 100);
  Member(0).hp() = 0;
  OnPlace(1);
  EXPECT_EQ(Member(0).hp(), 0);
  EXPECT_EQ(Member(2).sp(), 100);

  CastFrom(2, 7);  // the revive
  OnPlace(0);      // a standing member is not revived
  EXPECT_EQ(Member(8).sp(), 100);
  OnPlace(1);
  EXPECT_EQ(Member(0).hp(), 100);
  EXPECT_EQ(Member(8).sp(), 70);
  EXPECT_EQ(Popups(6), std::vector<int>{100});
}

TEST_F(CampSpellsTest, ACasterRunsOutOfSpAndTheListComesBack) {
  SetParty({2, 0});
  Member(2).sp() = 7;
  CastFrom(0, 0);
  OnPlace(1);
  EXPECT_EQ(CampStep, 2);
  OnPlace(1);
  EXPECT_EQ(Member(2).sp(), 1);
  EXPECT_EQ(CampStep, 1);
  EXPECT_EQ(CampChoiceCursor, 0);
  EXPECT_EQ(Popups(6).size(), 2u);  // the last heal still shows its number
}

TEST_F(CampSpellsTest, ThePartyHealHealsTheStandingAndSpendsEvenWhenOnlyTheFallenAreHurt) {
  SetParty({2, 0, 1});
  Member(1).hp() = 0;
  CastFrom(0, 6);
  ASSERT_EQ(CampStep, 3);
  Press(ButtonDecide);
  for (const int c : {2, 0}) {
    EXPECT_GE(Member(c).hp(), 100 + 298);
    EXPECT_LE(Member(c).hp(), 100 + 302);
  }
  EXPECT_EQ(Member(1).hp(), 0);
  EXPECT_EQ(Member(2).sp(), 92);
  EXPECT_EQ(Popups(6).size(), 2u);

  // Standing members full, the fallen one hurt: the spell is spent on nobody.
  Member(2).hp() = Member(0).hp() = 1000;
  Press(ButtonDecide);
  EXPECT_EQ(Member(2).sp(), 84);
  EXPECT_EQ(Member(1).hp(), 0);
  // Everyone full: refused.
  Member(1).hp() = 1000;
  Press(ButtonDecide);
  EXPECT_EQ(Member(2).sp(), 84);
}

TEST_F(CampSpellsTest, WhoMayNotCast) {
  struct Case {
    const char* why;
    int caster, slot;
    void (*setUp)();
  };
  const Case cases[] = {
      {"knocked out", 2, 0, [] { CurrentRecord().Member(2).hp() = 0; }},
      {"summons shown", 5, 3, [] { SummonListShown = 1; }},
      {"not learned", 2, 4, [] { CurrentRecord().Member(2).level() = 10; }},
      {"battle only", 1, 1, [] {}},
      {"short of SP", 2, 4, [] { CurrentRecord().Member(2).sp() = 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetParty({c.caster, 0});
    Member(c.caster).hp() = 100;
    Member(c.caster).sp() = 100;
    Member(c.caster).level() = 40;
    c.setUp();
    Open(1, 1);
    CampMemberCursor = 0;
    CampListCursor = c.slot;
    Press(ButtonDecide);
    EXPECT_EQ(CampStep, 1);
    SummonListShown = 0;
  }
}

TEST_F(CampSpellsTest, AFallenCasterIsRefusedWhetherChosenOrReachedWithTheShoulderKeys) {
  SetParty({0, 2});
  Member(2).hp() = 0;
  Open(1);
  Press(ButtonRight);
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 0);
  Press(ButtonLeft);
  Press(ButtonDecide);
  ASSERT_EQ(CampStep, 1);
  Press(ButtonR);
  EXPECT_EQ(CampMemberCursor, 1);
  Press(ButtonDecide);  // her heal would otherwise go through
  EXPECT_EQ(CampStep, 1);
  EXPECT_EQ(Member(2).sp(), 100);
}

TEST_F(CampSpellsTest, TheSkillListRepeatsWithoutWrappingAndWrapsOnAPress) {
  SetParty({2});
  Open(1, 1);
  std::vector<int> cursor;
  for (int i = 0; i < 40; ++i) {
    Step({ButtonDown});
    cursor.push_back(CampListCursor);
  }
  EXPECT_EQ(cursor[0], 1);
  EXPECT_EQ(cursor[19], 1);
  EXPECT_EQ(cursor[20], 2);  // held for 21 frames
  EXPECT_EQ(cursor[23], 3);
  EXPECT_EQ(cursor[35], 7);
  EXPECT_EQ(cursor[39], 7);  // a held key stops at the end
  Step();
  Press(ButtonDown);
  EXPECT_EQ(CampListCursor, 0);
}

TEST_F(CampSpellsTest, TheFloorListWrapsOnPressesAndTheFlightLoadsTheFloor) {
  RoomAtStart(5);
  SetParty({0});
  CurrentRecord().deepestFloor() = 5;
  CastFrom(0, 4);
  ASSERT_EQ(CampStep, 4);
  Press(ButtonUp);
  EXPECT_EQ(CampChoiceCursor, 5);
  Press(ButtonDown);
  EXPECT_EQ(CampChoiceCursor, 0);
  for (int i = 0; i < 40; ++i) Step({ButtonDown});
  EXPECT_EQ(CampChoiceCursor, 5);
  Step();
  Press(ButtonDecide);
  EXPECT_EQ(CurrentFloor, 5);
  EXPECT_EQ(CampMenuOpen, 0);
  EXPECT_EQ(CampStep, 0);
  EXPECT_EQ(Member(0).sp(), 92);
}

TEST_F(CampSpellsTest, TheHotSpringClosesTheMenuAndLeavesTheWorldFrozen) {
  SetParty({4});
  CastFrom(0, 7);
  EXPECT_EQ(CurrentStoryEvent, 7);
  EXPECT_EQ(CampMenuOpen, 0);
  EXPECT_EQ(CampPage, 0);
  EXPECT_EQ(Player().frozen, 1);
  EXPECT_EQ(Member(4).sp(), 40);
}

}  // namespace
}  // namespace fieldtest
