// The special powers: rows unlocked by the trophies held, the hidden dungeon and the new
// game that keeps the party's strength.
#include "core/main_loop.h"
#include "core/trophy.h"
#include "field/field_special_powers.h"
#include "field/hub_fixture.h"
#include "scenes/scenes_state.h"

namespace fieldtest {
namespace {

struct PowersTest : HubFixture {
  void SetUp() override {
    HubFixture::SetUp();
    RoomAtStart(20);
    StandOn(0);
    CurrentRecord().cleared() = 1;
  }
  static void HoldTrophies(int n) {
    TrophyData.fill(0);
    for (int t = 0; t < n; ++t) TrophyData[t] = 1;
  }
  // The fairy's text ends with a decide press, which opens the menu in the same frame.
  void OpenPowers() {
    SpecialPowersOpen = 1;
    SetFreezeAllActors(1);
    Press(ButtonDecide);
  }
  void ChooseRow(int row) {
    Press(ButtonDown, row);
    Press(ButtonDecide);
  }
};

TEST_F(PowersTest, RowsOpenWithThePlayingLevel) {
  struct Case {
    int trophies, row, state;  // state -1: refused, the list stays
  };
  const Case cases[] = {
      {0, 0, 1},  {0, 1, -1}, {0, 2, -1}, {0, 3, -1}, {5, 0, 1}, {5, 1, 2},
      {5, 2, -1}, {5, 3, -1}, {6, 3, -1}, {7, 1, 2},  {7, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "trophies " << c.trophies << " row " << c.row);
    HoldTrophies(c.trophies);
    OpenPowers();
    ChooseRow(c.row);
    EXPECT_EQ(SpecialPowersState, c.state < 0 ? 0 : c.state);
    EXPECT_EQ(SpecialPowersOpen, 1);
    if (c.state >= 0) Press(ButtonCancel);  // back from the question or the notice
    EXPECT_EQ(SpecialPowersState, 0);
    Press(ButtonCancel);
    EXPECT_EQ(SpecialPowersOpen, 0);
    EXPECT_EQ(SpecialPowersState, -1);
    EXPECT_EQ(Player().frozen, 0);
  }
}

TEST_F(PowersTest, TheHiddenDungeonTakesItsPenaltyOnEasyOnce) {
  struct Case {
    int difficulty, money, exp;
    int moneyAfter, expAfter;
  };
  const Case cases[] = {{1, 1001, 1000, 500, 660}, {0, 1001, 1000, 1001, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty);
    StandOn(0);
    HoldTrophies(6);
    SaveRecord& rec = CurrentRecord();
    rec.difficulty() = c.difficulty;
    rec.money() = c.money;
    for (int ch = 0; ch < PlayableCharacters; ++ch) rec.Member(ch).exp() = c.exp + ch;
    OpenPowers();
    ChooseRow(2);
    EXPECT_EQ(CurrentFloor, 20);
    EXPECT_EQ(SpecialPowersOpen, 0);
    EXPECT_EQ(SpecialPowersState, -2);
    EXPECT_EQ(rec.difficulty(), 0);
    EXPECT_EQ(rec.money(), c.moneyAfter);
    EXPECT_EQ(rec.Member(0).exp(), c.expAfter);
    EXPECT_EQ(rec.Member(8).exp(), c.difficulty > 0 ? static_cast<int>((c.exp + 8) * 0.66) : c.exp + 8);
  }
}

TEST_F(PowersTest, TheNewGameKeepsStrengthAndStartsTheStoryOver) {
  SaveRecord& rec = CurrentRecord();
  SetParty({0, 2, 6});
  rec.Member(0).level() = 33;
  rec.Member(2).weapon() = 161;
  rec.money() = 4321;
  rec.ItemCounts()[4] = 7;
  rec.playTime() = 999;
  rec.deepestFloor() = 23;
  rec.difficulty() = 1;
  rec.returnFloor() = 22;
  rec.levitationSteps() = 40;
  rec.ChestFlags()[3] = 1;
  rec.StoneFlags()[130] = 1;
  rec.EventFlags()[4] = 1;
  rec.AutomapFlag(2, 3, 4) = 1;
  rec.MonsterCounts()[5] = 12;
  OpenPowers();
  ChooseRow(0);
  ASSERT_EQ(SpecialPowersState, 1);
  EXPECT_EQ(CampMemberCursor, 1);  // the answer starts on "いいえ"
  Press(ButtonLeft);
  Press(ButtonDecide);

  EXPECT_EQ(CurrentScene, SceneOpening);
  EXPECT_EQ(CurrentFloor, -1);
  EXPECT_EQ(NewGamePlusPending, 1);
  EXPECT_EQ(SpecialPowersOpen, 0);
  EXPECT_EQ(Party(), (std::vector<int>{0, -1, -1, -1}));
  EXPECT_EQ(rec.playTime(), 0);
  EXPECT_EQ(rec.deepestFloor(), 0);
  EXPECT_EQ(rec.difficulty(), 0);
  EXPECT_EQ(rec.cleared(), 0);
  EXPECT_EQ(rec.returnFloor(), 0);  // no way back to where the old game was saved
  EXPECT_EQ(rec.levitationSteps(), 0);
  EXPECT_EQ(rec.ChestFlags()[3], 0);
  EXPECT_EQ(rec.StoneFlags()[130], 0);
  EXPECT_EQ(rec.EventFlags()[4], 0);
  EXPECT_EQ(rec.EventFlags()[5], 0);
  EXPECT_EQ(rec.AutomapFlag(2, 3, 4), 0);
  EXPECT_EQ(rec.Member(0).level(), 33);
  EXPECT_EQ(rec.Member(2).weapon(), 161);
  EXPECT_EQ(rec.money(), 4321);
  EXPECT_EQ(rec.ItemCounts()[4], 7);
  EXPECT_EQ(rec.MonsterCounts()[5], 12);
}

// Every opening, the first after a new game included, ignores the press that ended the
// fairy's text: a new game never starts without its question being answered.
TEST_F(PowersTest, EveryOpeningIgnoresItsFirstFrame) {
  HoldTrophies(3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CurrentScene = SceneField;
    StandOn(0);
    OpenPowers();
    EXPECT_EQ(SpecialPowersState, 0);
    ChooseRow(0);
    Press(ButtonLeft);
    Press(ButtonDecide);
    ASSERT_EQ(CurrentScene, SceneOpening);
  }
  CurrentScene = SceneField;
  StandOn(0);
  CampMemberCursor = 0;  // a floor load puts the answer on "はい"
  OpenPowers();
  Press(ButtonDecide);  // chooses the first row: the question, not the new game
  EXPECT_EQ(SpecialPowersState, 1);
  EXPECT_EQ(CurrentScene, SceneField);
}

}  // namespace
}  // namespace fieldtest
