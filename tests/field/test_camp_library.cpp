// The library's books: how far their cursors go, and the monster book's animation on
// motions with and without frames.
#include <cstring>

#include "field/field_fixture.h"

namespace fieldtest {
namespace {

// Opens page 5 at the given step with every cursor, the sub-step and the scroll at zero, so each
// test starts on the first entry.
struct CampLibraryTest : CampFixture {
  void OpenBook(int step) {
    Open(5, step);
    CampMemberCursor = 7;
    CampUseCursor = CampChoiceCursor = CampSubStep = 0;
    MenuItemScroll = 0;
  }
  // Every name is cleared first, so exactly the first `count` types are named; the monster book's
  // last row is the last named type.
  static void NameEnemies(int count) {
    for (auto& e : EnemyTable) e.name.fill(0);
    for (int t = 0; t < count; ++t) std::snprintf(EnemyTable[t].name.data(), NameBytes, "enemy %d", t);
  }
};

TEST_F(CampLibraryTest, TheMonsterBookEndsAtTheLastNamedTypeAndScrollsTwelveRows) {
  NameEnemies(20);
  OpenBook(4);
  for (int i = 0; i < 120; ++i) Step({ButtonDown});
  // 120 held frames are more than enough to reach type 19; the scroll of 8 equals 19 - 12 + 1, so
  // twelve rows are in view.
  EXPECT_EQ(CampUseCursor, 19);
  EXPECT_EQ(MenuItemScroll, 8);
  Step();
  for (int i = 0; i < 120; ++i) Step({ButtonUp});
  EXPECT_EQ(CampUseCursor, 0);
  EXPECT_EQ(MenuItemScroll, 0);
  Step();
  Press(ButtonCancel);
  EXPECT_EQ(CampStep, 2);
}

TEST_F(CampLibraryTest, TheBooksRepeatFromTheSixteenthHeldFrameOnEveryThird) {
  NameEnemies(40);
  OpenBook(4);
  std::vector<int> cursor;
  for (int i = 0; i < 22; ++i) {
    Step({ButtonDown});
    cursor.push_back(CampUseCursor);
  }
  // The cursor moves on held frames 1, 16, 19 and 22, so cursor[21], taken after frame 22, reads
  // 4.
  EXPECT_EQ(cursor[0], 1);
  EXPECT_EQ(cursor[14], 1);
  EXPECT_EQ(cursor[15], 2);  // held 16 frames: 16 leaves 1 when divided by 3
  EXPECT_EQ(cursor[17], 2);
  EXPECT_EQ(cursor[18], 3);
  EXPECT_EQ(cursor[21], 4);
}

TEST_F(CampLibraryTest, AnEnemyWithoutFramesShowsNothingAndItsAnimationStaysInTheTable) {
  NameEnemies(3);
  CurrentRecord().MonsterCounts()[0] = 1;
  CurrentRecord().MonsterCounts()[1] = 1;
  // Only type 0's first motion gets frames, 3 of 2 ticks each; type 1's motion is left without
  // frames.
  AnimMotion& moving = AnimTable[ActorKind::Enemy][0][0];
  moving[0].frameCount = 3;
  for (auto& f : moving) f.ticks = 2;
  OpenBook(4);
  Steps(7);
  EXPECT_EQ(MonsterBookAnimFrame, 0);  // 3 frames of 2 ticks: round once, then one more
  EXPECT_EQ(MonsterBookAnimTick, 1);
  Press(ButtonDown);  // type 1 has no frames at all
  EXPECT_EQ(MonsterBookAnimFrame, 0);
  MonsterBookAnimFrame = 40;  // left over from elsewhere
  Steps(30);
  EXPECT_EQ(MonsterBookAnimFrame, 40);
  // Going back up to type 0 resets the frame to 0, and that same frame counts one tick.
  Step({ButtonUp});
  EXPECT_EQ(MonsterBookAnimFrame, 0);
  EXPECT_EQ(MonsterBookAnimTick, 1);
  Steps(3);
  EXPECT_LT(MonsterBookAnimFrame, 3);
}

TEST_F(CampLibraryTest, TheItemBookBrowsesEachListToItsEnd) {
  OpenBook(5);
  Press(ButtonLeft);
  EXPECT_EQ(CampChoiceCursor, 5);  // a press wraps
  Press(ButtonRight);
  EXPECT_EQ(CampChoiceCursor, 0);
  for (int category = 0; category < ItemListCount; ++category) {
    SCOPED_TRACE(::testing::Message() << "category " << category);
    CampChoiceCursor = category;
    Press(ButtonDecide);
    ASSERT_EQ(CampSubStep, 1);
    // 200 held frames reach the end of any list, whose length is counted up to its -1 end mark;
    // ten rows are in view, so a 15-entry list stops with a scroll of 5.
    for (int i = 0; i < 200; ++i) Step({ButtonDown});
    int length = 0;
    while (ItemLists[category][length] != -1) ++length;
    EXPECT_EQ(CampUseCursor, length - 1);
    EXPECT_EQ(MenuItemScroll, std::max(0, length - 10));
    Step();
    for (int i = 0; i < 200; ++i) Step({ButtonUp});
    EXPECT_EQ(CampUseCursor, 0);  // back up to the first entry
    EXPECT_EQ(MenuItemScroll, 0);
    Step();
    Press(ButtonCancel);
    EXPECT_EQ(CampSubStep, 0);
    EXPECT_EQ(CampUseCursor, 0);
    EXPECT_EQ(MenuItemScroll, 0);
  }
}

}  // namespace
}  // namespace fieldtest
