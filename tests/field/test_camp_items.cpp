// Items used and thrown away from the camp menu: each item's effect, the refusals, and the
// counts, totals and recent list they leave behind.
#include "field/field_fixture.h"

namespace fieldtest {
namespace {

// A seed whose first RandomUpTo(bound) is `draw`.
std::uint32_t SeedWhoseFirstDrawIs(int bound, int draw) {
  for (std::uint32_t seed = 1;; ++seed) {
    SeedRandom(seed);
    if (RandomUpTo(bound) == draw) return seed;
  }
}

// A seed whose first draw lies in the top 32nd of the stream's range: any bound up to 30
// then draws its highest number, and a bound one more or one less draws another.
std::uint32_t SeedOfADrawAtTheTop() {
  for (std::uint32_t seed = 1;; ++seed) {
    SeedRandom(seed);
    if (RandomUpTo(31) == 31) return seed;
  }
}

struct CampItemsTest : CampFixture {
  // The bag holds `count` of item id, first in the recent list; the cursor is on it.
  void Hold(int id, int count) {
    Count(id) = count;
    AddToItemOrder(id);
    Open(2, 1);
    CampMemberCursor = 0;
    CampListCursor = 0;
    MenuItemScroll = 0;
  }
  // Use (choice 0) or discard (choice 1) the chosen item.
  void Choose(int choice) {
    Press(ButtonDecide);
    CampChoiceCursor = choice;
    Press(ButtonDecide);
  }
  // A new slot whose only member, character 0, has 1000 HP and 100 SP at most.
  static MemberRecord FreshMember(int hp, int sp, int poisoned) {
    ResetSaveSlot(0);
    SetParty({0});
    MemberRecord m = Member(0);
    m.maxHp() = 1000;
    m.maxSp() = 100;
    m.hp() = hp;
    m.sp() = sp;
    m.poisoned() = poisoned;
    return m;
  }
  static int Used(int id) { return CurrentRecord().ItemUsedTotals()[id]; }
  static bool InRecentList(int id) {
    const SaveRowSpan order = CurrentRecord().ItemOrderList();
    return std::find(order.begin(), order.begin() + ItemOrderLength, id) != order.begin() + ItemOrderLength;
  }
};

TEST_F(CampItemsTest, EachItemActsOnTheMemberAndIsCountedAsUsed) {
  struct Case {
    int id;
    int hp, sp, poisoned;  // the member before; maxima 1000 and 100
    int hpLo, hpHi, spAfter, expLo, expHi, popups;
  };
  const Case cases[] = {
      {0, 100, 10, 0, 178, 182, 10, 0, 0, 1},      {1, 100, 10, 0, 246, 254, 10, 0, 0, 1},
      {2, 100, 10, 0, 392, 408, 10, 0, 0, 1},      {3, 100, 10, 0, 587, 613, 10, 0, 0, 1},
      {3, 1000, 10, 0, 1000, 1000, 10, 0, 0, 1},  // used up on a full member, healing nothing
      {5, 100, 10, 0, 100, 100, 20, 0, 0, 1},      {6, 100, 10, 0, 100, 100, 30, 0, 0, 1},
      {7, 100, 10, 0, 100, 100, 100, 0, 0, 1},     {8, 100, 10, 0, 1000, 1000, 100, 0, 0, 2},
      {10, 100, 10, 1, 100, 100, 10, 0, 0, 0},     {19, 100, 10, 0, 100, 100, 10, 53, 59, 1},
      {20, 100, 10, 0, 100, 100, 10, 153, 159, 1}, {21, 100, 10, 0, 100, 100, 10, 248, 254, 1},
      {11, 100, 10, 0, 100, 100, 10, 0, 0, 0},  // usable, without an effect in the field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.id << " on " << c.hp << " HP");
    RemoveEffectsOfNumber(23);
    MemberRecord m = FreshMember(c.hp, c.sp, c.poisoned);
    Hold(c.id, 2);
    Choose(0);
    ASSERT_EQ(CampStep, 3);
    CampUseCursor = 0;
    Press(ButtonDecide);
    EXPECT_GE(m.hp(), c.hpLo);
    EXPECT_LE(m.hp(), c.hpHi);
    EXPECT_EQ(m.sp(), c.spAfter);
    EXPECT_GE(m.exp(), c.expLo);
    EXPECT_LE(m.exp(), c.expHi);
    EXPECT_EQ(m.poisoned(), 0);
    EXPECT_EQ(Popups().size(), static_cast<std::size_t>(c.popups));
    if (c.id != 7) {
      EXPECT_EQ(Count(c.id), 1);  // the bottle may come back
    }
    EXPECT_EQ(Used(c.id), 1);
    EXPECT_EQ(CurrentRecord().itemsUsed(), 1);
    EXPECT_EQ(CampStep, 3);  // more of it left: the member list stays
  }
}

TEST_F(CampItemsTest, ItemsThatWouldDoNothingAreRefusedOnTheMember) {
  struct Case {
    int id, hp, sp, poisoned;
  };
  const Case cases[] = {
      {0, 1000, 10, 0}, {1, 1000, 10, 0},  {2, 1000, 10, 0}, {5, 100, 100, 0}, {6, 100, 100, 0},
      {7, 100, 100, 0}, {8, 1000, 100, 0}, {10, 100, 10, 0}, {3, 0, 10, 0},  // nothing for the fallen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.id);
    MemberRecord m = FreshMember(c.hp, c.sp, c.poisoned);
    Hold(c.id, 1);
    Choose(0);
    Press(ButtonDecide);
    EXPECT_EQ(Count(c.id), 1);
    EXPECT_EQ(Used(c.id), 0);
    EXPECT_EQ(m.hp(), c.hp);
  }
}

TEST_F(CampItemsTest, TheLastItemUsedLeavesTheRecentListAndTheMemberList) {
  Hold(0, 1);
  Choose(0);
  Press(ButtonDecide);
  EXPECT_EQ(Count(0), 0);
  EXPECT_FALSE(InRecentList(0));
  EXPECT_EQ(CampStep, 1);
  // The emptied cell cannot be chosen again, even where a stale recent entry remains.
  CurrentRecord().ItemOrderList()[0] = 0;
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 1);
  EXPECT_EQ(Count(0), 0);
}

// An item is refused only when everything it restores is already full; one point short,
// or one of two figures short, it is used.
TEST_F(CampItemsTest, AnItemIsRefusedOnlyWhenAllItRestoresIsFull) {
  struct Case {
    const char* what;
    int id, hp, sp, poisoned;  // maxima 1000 and 100
    bool used;
  };
  const Case cases[] = {
      {"a heal one HP short", 0, 999, 10, 0, true},
      {"a heal on a member at 1 HP", 2, 1, 10, 0, true},
      {"the largest heal at full HP", 3, 1000, 10, 0, true},
      {"SP one short", 5, 100, 99, 0, true},
      {"the bottle one SP short", 7, 100, 99, 0, true},
      {"beer with HP full and SP short", 8, 1000, 10, 0, true},
      {"beer with SP full and HP short", 8, 100, 100, 0, true},
      {"beer with both full", 8, 1000, 100, 0, false},
      {"the antidote on the poisoned", 10, 1000, 100, 1, true},
      {"the antidote on the healthy", 10, 100, 10, 0, false},
      {"a book on a member at full HP", 19, 1000, 100, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMember(c.hp, c.sp, c.poisoned);
    Hold(c.id, 2);
    Choose(0);
    ASSERT_EQ(CampStep, 3);
    Press(ButtonDecide);
    EXPECT_EQ(Used(c.id), c.used ? 1 : 0);
  }
}

// The cells lie two to a row: left and right move within the row and stop at its sides.
TEST_F(CampItemsTest, LeftAndRightMoveWithinARowOfTwoCells) {
  Open(2, 1);
  CampMemberCursor = 1;
  const struct {
    int from, button, to;
  } cases[] = {{0, ButtonRight, 1}, {1, ButtonRight, 1}, {1, ButtonLeft, 0},  {0, ButtonLeft, 0},
               {4, ButtonRight, 5}, {5, ButtonLeft, 4},  {5, ButtonRight, 5}, {4, ButtonLeft, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cell " << c.from << " button " << c.button);
    CampListCursor = c.from;
    Press(c.button);
    EXPECT_EQ(CampListCursor, c.to);
    EXPECT_EQ(CampStep, 1);
  }
}

// Seven tabs: a press past either end goes round, and so do the shoulder keys.
TEST_F(CampItemsTest, TheTabsGoRoundFromTheRecentListToShoes) {
  Open(2, 0);
  CampMemberCursor = 0;
  Press(ButtonLeft);
  EXPECT_EQ(CampMemberCursor, 6);
  Press(ButtonRight);
  EXPECT_EQ(CampMemberCursor, 0);
  for (int i = 0; i < 6; ++i) Press(ButtonRight);
  EXPECT_EQ(CampMemberCursor, 6);
  Press(ButtonDecide);
  ASSERT_EQ(CampStep, 1);
  CampListCursor = 3;
  Press(ButtonR);
  EXPECT_EQ(CampMemberCursor, 0);
  EXPECT_EQ(CampListCursor, 0);
  Press(ButtonL);
  EXPECT_EQ(CampMemberCursor, 6);
  Press(ButtonL);
  EXPECT_EQ(CampMemberCursor, 5);
}

TEST_F(CampItemsTest, UseAndDiscardRefusals) {
  struct Case {
    int id;
    bool usable, discardable;
  };
  const Case cases[] = {
      {23, false, false}, {25, false, false}, {9, false, true},
      {12, false, true},  {128, false, true}, {0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.id);
    Hold(c.id, 3);
    Choose(0);
    EXPECT_EQ(CampStep, c.usable ? 3 : 2);
    CampStep = 2;
    CampChoiceCursor = 1;
    Press(ButtonDecide);
    ASSERT_EQ(CampStep, c.discardable ? 4 : 2);
    if (!c.discardable) continue;
    EXPECT_EQ(CampConfirmCursor, 1);  // the question starts on "no"
    Press(ButtonDecide);
    EXPECT_EQ(Count(c.id), 3);
    EXPECT_EQ(CampStep, 2);
    CampChoiceCursor = 1;
    Press(ButtonDecide);
    Press(ButtonUp);
    Press(ButtonDecide);
    EXPECT_EQ(Count(c.id), 0);
    EXPECT_EQ(Used(c.id), 0);
    EXPECT_FALSE(InRecentList(c.id));
    EXPECT_EQ(CampStep, 1);
  }
}

TEST_F(CampItemsTest, DiscardingAllKeepsTheTabAndForgetsTheMember) {
  Hold(0, 3);
  CampMemberCursor = 1;  // the recovery tab, where item 0 is the first cell
  CampUseCursor = 1;
  Choose(1);
  ASSERT_EQ(CampStep, 4);
  Press(ButtonUp);
  Press(ButtonDecide);
  EXPECT_EQ(Count(0), 0);
  EXPECT_EQ(CampStep, 1);
  EXPECT_EQ(CampMemberCursor, 1);
  EXPECT_EQ(CampUseCursor, 0);
}

TEST_F(CampItemsTest, EveryUpOrDownOnTheTwoWayQuestionsSounds) {
  struct Case {
    int step, from, button, to;
  };
  const Case cases[] = {{2, 0, ButtonUp, 0},   {2, 0, ButtonDown, 1}, {2, 1, ButtonDown, 1},
                        {2, 1, ButtonUp, 0},   {4, 0, ButtonUp, 0},   {4, 0, ButtonDown, 1},
                        {4, 1, ButtonDown, 1}, {4, 1, ButtonUp, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << " from " << c.from << " button " << c.button);
    Hold(0, 3);
    Choose(1);
    ASSERT_EQ(CampStep, 4);
    CampStep = c.step;
    std::int32_t& cursor = c.step == 2 ? CampChoiceCursor : CampConfirmCursor;
    cursor = c.from;
    // A long sound of its own for each case, so that only this press can be holding it.
    const int sound = LongSoundOnEffect(2);
    Press(c.button);
    EXPECT_EQ(cursor, c.to);
    EXPECT_EQ(CampStep, c.step);
    EXPECT_GE(VoicesPlaying(sound), 1);
  }
}

TEST_F(CampItemsTest, ItemsThatActAtOnce) {
  Hold(18, 1);
  Choose(0);
  EXPECT_EQ(CurrentRecord().repelSteps(), 3600);
  EXPECT_EQ(Count(18), 0);
  EXPECT_EQ(CampStep, 1);
  Hold(24, 1);
  Choose(0);
  EXPECT_EQ(CurrentRecord().levitationSteps(), 3600);

  // The return charm reloads the save point's floor from its far end.
  RoomAtStart(3);
  CurrentRecord().returnFloor() = 3;
  Hold(16, 2);
  Choose(0);
  EXPECT_EQ(CurrentFloor, 3);
  const CameraStart farEnd = FloorStartCamera(3, 1);
  const CameraStart start = FloorStartCamera(3, 0);
  ASSERT_TRUE(start.x != farEnd.x || start.y != farEnd.y);
  EXPECT_EQ(CameraX, farEnd.x);
  EXPECT_EQ(CameraY, farEnd.y);
  EXPECT_EQ(CampMenuOpen, 0);
  EXPECT_EQ(Count(16), 1);
  EXPECT_EQ(Used(16), 1);
}

TEST_F(CampItemsTest, TheShareableSnackHealsTheStandingMembersOnly) {
  SetParty({0, 1, 2});
  Member(1).hp() = 0;
  Member(2).hp() = 1000;
  Hold(4, 2);
  Choose(0);
  ASSERT_EQ(CampStep, 5);
  Press(ButtonDecide);
  EXPECT_GE(Member(0).hp(), 100 + 282);
  EXPECT_LE(Member(0).hp(), 100 + 308);
  EXPECT_EQ(Member(1).hp(), 0);
  EXPECT_EQ(Member(2).hp(), 1000);
  EXPECT_EQ(Popups(6).size(), 2u);
  EXPECT_EQ(Count(4), 1);
  // Nobody standing is hurt: refused.
  Member(0).hp() = 1000;
  Press(ButtonDecide);
  EXPECT_EQ(Count(4), 1);
}

// Each item's amount comes from the random stream: the draws below are the seed's.
TEST_F(CampItemsTest, EachItemTakesItsAmountFromTheRandomStream) {
  struct Case {
    int id, base, bound;
    bool exp;  // base + draw of EXP, else base - draw of HP
  };
  const Case cases[] = {
      {0, 82, 4, false}, {1, 154, 8, false}, {2, 308, 16, false}, {3, 513, 26, false},
      {19, 53, 6, true}, {20, 153, 6, true}, {21, 248, 6, true},
  };
  for (const std::uint32_t seed : {11u, 4242u, 90210u, SeedOfADrawAtTheTop()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "item " << c.id << " seed " << seed);
      RemoveEffectsOfNumber(23);
      MemberRecord m = FreshMember(100, 10, 0);
      Hold(c.id, 2);
      Choose(0);
      ASSERT_EQ(CampStep, 3);
      const int draw = DrawsAfter(seed, 1, c.bound)[0];
      Press(ButtonDecide);
      const int amount = c.exp ? c.base + draw : c.base - draw;
      EXPECT_EQ(m.hp(), c.exp ? 100 : 100 + amount);
      EXPECT_EQ(m.exp(), c.exp ? amount : 0);
      EXPECT_EQ(Popups(c.exp ? 1 : 6), std::vector<int>{amount});
    }
  }
}

TEST_F(CampItemsTest, TheShareableSnackTakesADrawForEachStandingMember) {
  for (const std::uint32_t seed : {11u, 4242u, 90210u, SeedOfADrawAtTheTop()}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    RemoveEffectsOfNumber(23);
    SetParty({0, 1, 2});
    for (const int c : {0, 1, 2}) Member(c).hp() = 100;
    Member(1).hp() = 0;
    Hold(4, 2);
    Choose(0);
    ASSERT_EQ(CampStep, 5);
    const std::vector<int> draws = DrawsAfter(seed, 2, 26);
    Press(ButtonDecide);
    EXPECT_EQ(Member(0).hp(), 100 + 308 - draws[0]);
    EXPECT_EQ(Member(2).hp(), 100 + 308 - draws[1]);
    EXPECT_EQ(Popups(6), (std::vector<int>{308 - draws[0], 308 - draws[1]}));
  }
}

// The bottle comes back on the draws 0, 1 and 2 of RandomUpTo(3), and not on 3.
TEST_F(CampItemsTest, TheBottleComesBackOnThreeDrawsInFour) {
  for (int draw = 0; draw <= 3; ++draw) {
    SCOPED_TRACE(::testing::Message() << "draw " << draw);
    MemberRecord m = FreshMember(100, 10, 0);
    Hold(7, 2);
    Choose(0);
    ASSERT_EQ(CampStep, 3);
    SeedRandom(SeedWhoseFirstDrawIs(3, draw));
    Press(ButtonDecide);
    EXPECT_EQ(m.sp(), 100);
    EXPECT_EQ(Used(7), 1);
    EXPECT_EQ(Count(7), draw < 3 ? 2 : 1);
    EXPECT_EQ(CurrentRecord().ItemObtainedTotals()[7], draw < 3 ? 1 : 0);
  }
}

TEST_F(CampItemsTest, TheBottleOftenComesBack) {
  SetParty({0});
  Hold(7, 10);
  Choose(0);
  for (int i = 0; i < 10; ++i) {
    Member(0).sp() = 0;
    CampStep = 3;
    Press(ButtonDecide);
  }
  EXPECT_EQ(Used(7), 10);
  const int returned = Count(7);
  EXPECT_EQ(CurrentRecord().ItemObtainedTotals()[7], returned);
  EXPECT_GE(returned, 5);
  EXPECT_LE(returned, 10);
}

// Counters and figures of a slot at the int's top stay there when an item is used, and
// the menu's gauges are drawn for any HP and SP.
TEST_F(CampItemsTest, CountsAndFiguresAtTheIntsTopStayThere) {
  constexpr int Max = 2147483647;
  struct Case {
    int id;
    int hp, maxHp, exp;
  };
  const Case cases[] = {
      {19, 100, 1000, Max - 20},       // experience
      {7, 100, 1000, 0},               // the bottle, which may come back
      {0, Max - 10, Max, 0},           // a heal at the top of the HP
      {0, 99999990, 99999990, 0},      // the highest max HP a level-up gives: refused
      {8, -2147483647 - 1, Max, Max},  // a member at the bottom of the HP is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.id << " on " << c.hp << " HP");
    MemberRecord m = FreshMember(100, 10, 0);
    m.hp() = c.hp;
    m.maxHp() = c.maxHp;
    m.exp() = c.exp;
    m.maxSp() = Max;
    m.sp() = Max - 5;
    SaveRecord& rec = CurrentRecord();
    rec.ItemUsedTotals()[c.id] = rec.ItemObtainedTotals()[c.id] = rec.itemsUsed() = Max;
    Hold(c.id, 2);
    Choose(0);
    CampUseCursor = 0;
    Press(ButtonDecide);
    const bool used = c.id == 7 ? m.sp() == Max : Count(c.id) != 2;
    EXPECT_EQ(used, c.hp > 0 && c.hp != c.maxHp);
    EXPECT_EQ(Used(c.id), Max);
    EXPECT_EQ(rec.itemsUsed(), Max);
    EXPECT_EQ(rec.ItemObtainedTotals()[c.id], Max);
    EXPECT_GE(m.exp(), c.exp);
    EXPECT_LE(m.hp(), c.maxHp);
    EXPECT_GE(m.hp(), std::min(c.hp, c.maxHp));
  }
}

TEST_F(CampItemsTest, TheCellCursorStopsAndScrollsByTab) {
  struct Case {
    int tab, last, scroll;
  };
  const Case cases[] = {{1, 14, 0}, {4, 32, 18}, {5, 20, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tab " << c.tab);
    Open(2, 1);
    CampMemberCursor = c.tab;
    CampListCursor = 0;
    MenuItemScroll = 0;
    for (int i = 0; i < 120; ++i) Step({ButtonDown});
    EXPECT_EQ(CampListCursor, c.last);
    EXPECT_EQ(MenuItemScroll, c.scroll);
    Step();
    for (int i = 0; i < 120; ++i) Step({ButtonUp});
    EXPECT_EQ(CampListCursor, 0);
    EXPECT_EQ(MenuItemScroll, 0);
    Step();
  }
}

}  // namespace
}  // namespace fieldtest
