// Spells cast from the camp menu: what each one does and costs, who may cast, who may be
// healed, and the floor list.
#include <cstdio>
#include <string>
#include <vector>

#include "core/window_box.h"
#include "field/field_fixture.h"
#include "field/text_boxes.h"

namespace fieldtest {
namespace {

// A seed whose first draw lies in the top 32nd of the stream's range: any bound up to 30
// then draws its highest number, and a bound one more or one less draws another.
std::uint32_t SeedOfADrawAtTheTop() {
  for (std::uint32_t seed = 1;; ++seed) {
    SeedRandom(seed);
    if (RandomUpTo(31) == 31) return seed;
  }
}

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

// Each heal takes its amount from the random stream: the draws below are the seed's, taken
// in the order the members stand.
TEST_F(CampSpellsTest, EachHealTakesItsAmountFromTheRandomStream) {
  struct Case {
    int caster, slot, base, bound;  // heals base - RandomUpTo(bound) on each healed member
    bool party;
  };
  const Case cases[] = {
      {2, 0, 315, 30, false}, {2, 4, 615, 30, false}, {5, 6, 615, 30, false},
      {2, 6, 302, 4, true},   {8, 0, 302, 4, true},
  };
  for (const std::uint32_t seed : {11u, 4242u, 90210u, SeedOfADrawAtTheTop()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "character " << c.caster << " slot " << c.slot << " seed " << seed);
      RemoveEffectsOfNumber(23);
      SetParty({c.caster, 0, 1});
      for (const int m : {c.caster, 0, 1}) Member(m).hp() = 100;
      CastFrom(0, c.slot);
      const std::vector<int> draws = DrawsAfter(seed, c.party ? 3 : 1, c.bound);
      OnPlace(1);
      std::vector<int> expected;
      for (const int d : draws) expected.push_back(c.base - d);
      if (c.party) {
        EXPECT_EQ(Member(c.caster).hp(), 100 + expected[0]);
        EXPECT_EQ(Member(0).hp(), 100 + expected[1]);
        EXPECT_EQ(Member(1).hp(), 100 + expected[2]);
      } else {
        EXPECT_EQ(Member(0).hp(), 100 + expected[0]);
      }
      EXPECT_EQ(Popups(6), expected);
    }
  }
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

// A skill is learned from its level on and may be cast with exactly its cost in SP; the
// level below and one SP short are refused.
TEST_F(CampSpellsTest, ASkillIsCastFromItsLevelAndWithExactlyItsCost) {
  struct Case {
    const char* what;
    int caster, level, sp, slot;
    int step;     // where the page goes
    int spAfter;  // the caster's SP after the decide
  };
  const Case cases[] = {
      {"the first skill not yet learned", 2, 12, 100, 4, 1, 100},
      {"learned at exactly its level", 2, 13, 100, 4, 2, 100},
      {"the last skill, one level short", 8, 34, 100, 7, 1, 100},
      {"the last skill at its level", 8, 35, 100, 7, 2, 100},
      {"one member, exactly the cost", 2, 40, 6, 4, 2, 6},
      {"one member, one SP short", 2, 40, 5, 4, 1, 5},
      {"the whole party, exactly the cost", 2, 40, 8, 6, 3, 8},
      {"the whole party, one SP short", 2, 40, 7, 6, 1, 7},
      {"the floor list, exactly the cost", 0, 40, 8, 4, 4, 8},
      {"the floor list, one SP short", 0, 40, 7, 4, 1, 7},
      {"at once, exactly the cost", 0, 40, 2, 1, 1, 0},
      {"at once, one SP short", 0, 40, 1, 1, 1, 1},
      {"the revive, exactly the cost", 8, 40, 30, 7, 2, 30},
      {"the revive, one SP short", 8, 40, 29, 7, 1, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParty({c.caster, 0});
    Member(c.caster).level() = c.level;
    Member(c.caster).sp() = c.sp;
    CastFrom(0, c.slot);
    EXPECT_EQ(CampStep, c.step);
    EXPECT_EQ(Member(c.caster).sp(), c.spAfter);
    CampStep = 1;
  }
}

// After a cast the target list stays while the SP left pay for one more, down to the SP
// that pay for exactly one.
TEST_F(CampSpellsTest, TheTargetListStaysWhileTheSpLeftPayForOneMoreCast) {
  struct Case {
    int slot, sp;  // character 2's heal (3 SP) or party heal (8 SP)
    int step;
  };
  const Case cases[] = {{0, 6, 2}, {0, 5, 1}, {6, 16, 3}, {6, 15, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " with " << c.sp << " SP");
    SetParty({2, 0});
    Member(0).hp() = 100;
    Member(2).sp() = c.sp;
    CastFrom(0, c.slot);
    OnPlace(1);
    EXPECT_EQ(CampStep, c.step);
    EXPECT_EQ(Member(2).sp(), c.sp - (c.slot == 0 ? 3 : 8));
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

// R and L step round the party from the skill list, each to the first skill of the next
// caster.
TEST_F(CampSpellsTest, TheShoulderKeysStepRoundThePartyFromTheSkillList) {
  SetParty({0, 2, 4});
  Open(1, 1);
  const struct {
    int button, place;
  } presses[] = {{ButtonL, 2}, {ButtonL, 1}, {ButtonR, 2}, {ButtonR, 0}, {ButtonR, 1}};
  for (const auto& p : presses) {
    CampListCursor = 5;
    MenuItemScroll = 3;
    Press(p.button);
    EXPECT_EQ(CampMemberCursor, p.place);
    EXPECT_EQ(CampListCursor, 0);
    EXPECT_EQ(MenuItemScroll, 0);
    EXPECT_EQ(CampStep, 1);
  }
}

// Her summons are shown only while she is chosen: leaving her and coming back shows her
// spells again, and they can be cast.
TEST_F(CampSpellsTest, TheSummonListIsForgottenWhenAnotherCasterIsChosen) {
  SetParty({5, 0});
  Open(1);
  Press(ButtonShop);
  ASSERT_EQ(SummonListShown, 1);
  Press(ButtonRight);
  EXPECT_EQ(SummonListShown, 0);
  Press(ButtonLeft);
  EXPECT_EQ(SummonListShown, 0);
  Press(ButtonDecide);
  CampListCursor = 3;  // her heal
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 2);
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

// A list longer than its twelve rows: held keys scroll it a row at a time and stop at its
// ends; a press beyond an end jumps to the other end with the scroll there.
TEST_F(CampSpellsTest, TheLongFloorListScrollsTwelveRowsAndStopsAtItsEnds) {
  SetParty({0});
  CurrentRecord().deepestFloor() = 15;
  CastFrom(0, 4);
  ASSERT_EQ(CampStep, 4);
  std::vector<std::pair<int, int>> seen;  // cursor and scroll after each held frame
  for (int i = 0; i < 80; ++i) {
    Step({ButtonDown});
    seen.emplace_back(CampChoiceCursor, MenuItemScroll);
  }
  const auto firstAt = [&](int cursor) {
    for (const auto& s : seen)
      if (s.first == cursor) return s.second;
    return -1;
  };
  EXPECT_EQ(firstAt(11), 0);  // the last visible row
  EXPECT_EQ(firstAt(12), 1);  // one past it scrolls one row
  EXPECT_EQ(seen.back(), std::make_pair(15, 4));
  Step();
  seen.clear();
  for (int i = 0; i < 80; ++i) {
    Step({ButtonUp});
    seen.emplace_back(CampChoiceCursor, MenuItemScroll);
  }
  EXPECT_EQ(firstAt(4), 4);  // the first visible row
  EXPECT_EQ(firstAt(3), 3);  // one above it scrolls back
  EXPECT_EQ(seen.back(), std::make_pair(0, 0));
  Step();
  Press(ButtonUp);
  EXPECT_EQ(CampChoiceCursor, 15);
  EXPECT_EQ(MenuItemScroll, 4);  // the last twelve floors shown
  Press(ButtonDown);
  EXPECT_EQ(CampChoiceCursor, 0);
  EXPECT_EQ(MenuItemScroll, 0);
}

TEST_F(CampSpellsTest, TheFlightLandsAtTheFloorsStart) {
  RoomAtStart(3);
  SetParty({1});
  CurrentRecord().deepestFloor() = 3;
  CastFrom(0, 5);
  ASSERT_EQ(CampStep, 4);
  CampChoiceCursor = 3;
  Press(ButtonDecide);
  ASSERT_EQ(CurrentFloor, 3);
  const CameraStart start = FloorStartCamera(3, 0);
  const CameraStart farEnd = FloorStartCamera(3, 1);
  ASSERT_TRUE(start.x != farEnd.x || start.y != farEnd.y);
  EXPECT_EQ(CameraX, start.x);
  EXPECT_EQ(CameraY, start.y);
  EXPECT_EQ(Member(1).sp(), 92);
}

// The floor list as drawn: every floor's row whole inside a framed window that stands on
// the screen, the title and the scroll marks where the layout puts them and clear of the
// rows, and the help line (the flight's description) whole beside a window that reaches
// down over its own.
TEST_F(CampSpellsTest, TheFloorListStandsWholeInItsWindowOnTheScreen) {
  struct Case {
    int deepest, scroll;
  };
  const Case cases[] = {{0, 0}, {9, 0}, {10, 0}, {11, 0}, {13, 0}, {13, 1}, {13, 2}};
  constexpr std::uint32_t Frame = 0x00FF00u;  // a frame colour no text takes
  CreateFonts();
  SetParty({0});
  CurrentRecord().windowFrameColour() = static_cast<std::int32_t>(Frame);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "deepest floor " << c.deepest << ", scroll " << c.scroll);
    CurrentRecord().deepestFloor() = c.deepest;
    CastFrom(0, 4);
    ASSERT_EQ(CampStep, 4);
    MenuItemScroll = c.scroll;
    CampChoiceCursor = c.scroll;
    Steps(25);  // the menu in full
    plat::StartRecordingTexts();
    Step();
    const std::vector<plat::DrawnText> drawn = plat::StopRecordingTexts();
    // A text drawn from `from` on: the window's are those drawn from its title on.
    const auto findFrom = [&](std::size_t from, const std::string& text) -> const plat::DrawnText* {
      for (std::size_t i = from; i < drawn.size(); ++i)
        if (drawn[i].text == text) return &drawn[i];
      return nullptr;
    };
    const plat::DrawnText* title = findFrom(0, "フロア選択");
    ASSERT_NE(title, nullptr);
    const auto find = [&](const std::string& text) {
      return findFrom(static_cast<std::size_t>(title - drawn.data()), text);
    };
    EXPECT_EQ(title->x, 428);
    EXPECT_EQ(title->y, 217);
    const WindowBoxes boxes = WindowAround(title->x - 2, title->y, Frame);
    const Box& window = boxes.outside;
    const Box& inside = boxes.inside;
    EXPECT_GE(window.left, 0);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.right, plat::ScreenWidth) << "the window runs off the screen";
    EXPECT_LE(window.bottom, plat::ScreenHeight) << "the window runs off the screen";

    // The texts of the window: the title, the rows, the arrow and the marks.
    std::vector<const plat::DrawnText*> texts = {title};
    const int rows = std::min(12, c.deepest - c.scroll + 1);
    int previousY = -1;
    for (int row = 0; row < rows; ++row) {
      const int floor = c.scroll + row;
      char name[32];
      std::snprintf(name, sizeof name, floor == 1 || floor == 7 ? "フロア%d★" : "フロア%d", floor + 1);
      const plat::DrawnText* t = find(name);
      ASSERT_NE(t, nullptr) << "floor " << floor;
      if (previousY >= 0) {
        EXPECT_EQ(t->y - previousY, 40) << "floor " << floor;
      }
      previousY = t->y;
      texts.push_back(t);
    }
    EXPECT_EQ(find(c.deepest == 0 ? "フロア2" : "フロア0"), nullptr);
    const plat::DrawnText* up = find("▲");
    const plat::DrawnText* down = find("▼");
    const plat::DrawnText* arrow = find("→");
    EXPECT_EQ(up != nullptr, c.scroll > 0);
    EXPECT_EQ(down != nullptr, c.scroll + 12 <= c.deepest);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->y, texts[1]->y) << "the arrow on the chosen floor's row";
    texts.push_back(arrow);
    if (up) {
      EXPECT_EQ(up->x, 610);
      EXPECT_EQ(up->y, 275);
      texts.push_back(up);
    }
    if (down) {
      EXPECT_EQ(down->x, 610);
      EXPECT_EQ(down->y, 615);
      texts.push_back(down);
    }
    for (const plat::DrawnText* t : texts) {
      EXPECT_TRUE(Inside(Extent(*t), inside))
          << "\"" << t->text << "\" at " << t->x << "," << t->y << " is not whole inside its window";
      for (const plat::DrawnText* other : texts) {
        if (other == t) continue;
        const Box b = Extent(*t);
        EXPECT_FALSE(Overlap({b.left - NameGap, b.top, b.right + NameGap, b.bottom}, Extent(*other)))
            << "\"" << t->text << "\" within " << NameGap << " px of \"" << other->text << "\"";
      }
    }

    // The help line, whole: beside the window, or clear below it.
    const plat::DrawnText* help = findFrom(0, SkillDescription(0, 4));
    ASSERT_NE(help, nullptr);
    const Box line = Extent(*help);
    EXPECT_FALSE(Overlap({line.left, line.top, line.right + NameGap, line.bottom}, window))
        << "the window covers the help line";
    Press(ButtonCancel);
    Press(ButtonCancel);
  }
}

// Pixels of a colour in one row of the framebuffer, from x0 up to x1.
int PixelsIn(int y, int x0, int x1, bool (*match)(int r, int g, int b)) {
  int n = 0;
  for (int x = x0; x < x1; ++x) {
    const std::uint32_t p = plat::Framebuffer()[static_cast<std::size_t>(y) * plat::ScreenWidth + x];
    n += match((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
  }
  return n;
}
bool IsGold(int r, int g, int b) { return r > 200 && g > 170 && g < 215 && b < 40; }
bool IsRed(int r, int g, int b) { return r > 200 && g < 60 && b < 60; }

// Character 7's mastery: a level every 20 uses, the bar filling 7 pixels a use, and the
// gold "MAX" box at 80 uses, or with the spell book only from 140 on.
TEST_F(CampSpellsTest, TheMasteryBarFillsByUseAndShowsMaxAtItsEnd) {
  struct Case {
    int uses;
    bool book;
    int gold;  // gold pixels across the bar's row
  };
  const Case cases[] = {
      {0, false, 0},   {1, false, 7}, {79, false, 133}, {80, false, 140},
      {79, true, 133}, {80, true, 0}, {139, true, 133}, {140, true, 140},
  };
  SetParty({7});
  CreateFonts();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.uses << " uses, book " << c.book);
    CurrentRecord().MagicUseCounts()[0] = c.uses;
    Count(23) = c.book ? 1 : 0;
    Open(1);
    Steps(25);
    const int barRow = 321 + 22;  // slot 0's bar, below the "MAX" letters
    EXPECT_NEAR(PixelsIn(barRow, 405, 570, IsGold), c.gold, 2);
  }
}

// A cost is drawn in red while the caster's SP fall short of the cost shown, which for
// character 3 carrying the amplifier is three times the table's.
TEST_F(CampSpellsTest, ACostIsRedOnlyWhileTheSpFallShortOfTheCostShown) {
  struct Case {
    int caster, slot, sp;
    bool amplifier, red;
  };
  const Case cases[] = {
      {2, 4, 6, false, false}, {2, 4, 5, false, true}, {2, 4, 6, true, false},
      {3, 0, 3, false, false}, {3, 0, 9, true, false}, {3, 0, 8, true, true},
  };
  CreateFonts();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.caster << " slot " << c.slot << " SP " << c.sp);
    SetParty({c.caster});
    Member(c.caster).sp() = c.sp;
    Count(25) = c.amplifier ? 1 : 0;
    Open(1);
    Steps(25);
    int red = 0;
    const int y = 320 + 40 * c.slot;
    for (int row = y; row < y + 30; ++row) red += PixelsIn(row, 60, 130, IsRed);
    EXPECT_EQ(red > 0, c.red);
  }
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
