// Recruiting the characters who wait at the hub and sending members back there.
#include "core/actor_helpers.h"
#include "core/trophy.h"
#include "field/field_party_removal.h"
#include "field/field_recruit.h"
#include "field/hub_fixture.h"
#include "world/effect_numbers.h"

namespace fieldtest {
namespace {

// Every test starts standing on floor 0, where the characters who are not in the party wait.
struct HubMembersTest : HubFixture {
  void SetUp() override {
    HubFixture::SetUp();
    StandOn(0);
  }
  // A waiting character's figure right where the player stands.
  static int FigureAtPlayer(int c) {
    // The figure's spawn gives it a collision rectangle, reached through barrierIndex, so it
    // blocks the way while it stands.
    return SpawnActor(FirstEffectSlot, ActorKind::Effect, Player().centerX, Player().centerY + 20,
                      EffectPartyFigure, 0, c, c, 0, 0);
  }
  // Only live effect figures whose param1 matches are counted, so removed figures and other actors
  // are ignored.
  static int CountFiguresOf(int c) {
    int n = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == EffectPartyFigure && a.param1 == c) ++n;
    }
    return n;
  }
};

// Each case gives the party before, the character talked to, the answer, and the party after. A
// yes fills the first place holding -1, so {0, 1} with 5 becomes {0, 1, 5, -1}.
TEST_F(HubMembersTest, AYesTakesTheCharacterIntoTheFirstEmptyPlace) {
  struct Case {
    std::vector<int> before;
    int character;
    bool yes;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{0}, 3, true, {0, 3, -1, -1}},        {{0, 1}, 5, true, {0, 1, 5, -1}},
      {{0, 1, 5}, 7, true, {0, 1, 5, 7}},    {{0, 2}, 6, false, {0, 2, -1, -1}},
      {{0, 1, 2, 4}, 6, true, {0, 1, 2, 4}},  // full: refused, the talk stays open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character);
    StandOn(0);
    SaveRowSpan party = CurrentRecord().PartyList();
    // Places past the listed members are set to -1, which marks them empty.
    for (int p = 0; p < PartyPlaces; ++p) party[p] = p < static_cast<int>(c.before.size()) ? c.before[p] : -1;
    const int figure = FigureAtPlayer(c.character);
    const int rect = ActorTable[figure].barrierIndex;
    ASSERT_GE(rect, 0);
    Steps(2);
    Press(ButtonDecide);
    ASSERT_EQ(OpenRecruitMember, c.character);
    EXPECT_EQ(DialoguePage, 0);
    Press(ButtonDecide);
    EXPECT_EQ(DialoguePage, RecruitQuestionPage);
    // Right moves the answer off yes, so the following Decide refuses.
    if (!c.yes) Press(ButtonRight);
    Press(ButtonDecide);
    EXPECT_EQ(Party(), c.after);
    // A yes with room removes the figure and clears its rectangle in the same frame, and it
    // unfreezes the player.
    if (c.yes && c.before.size() < 4) {
      EXPECT_EQ(OpenRecruitMember, -1);
      EXPECT_EQ(ActorTable[figure].life, 0);
      EXPECT_EQ(BlockCollisionTable[rect].CollisionId, 0);  // the way is open at once
      EXPECT_EQ(Player().frozen, 0);
    } else if (c.yes) {
      EXPECT_EQ(OpenRecruitMember, c.character);
      EXPECT_EQ(ActorTable[figure].life, 1);
      Press(ButtonCancel);
    } else {
      EXPECT_EQ(OpenRecruitMember, -1);
      EXPECT_GT(ActorTable[figure].life, 0);
      EXPECT_EQ(BlockCollisionTable[rect].CollisionId, CollisionSolid);
    }
    EXPECT_EQ(OpenRecruitMember, -1);
  }
}

// The last recruit asks her question only when the record is cleared and at least 7 trophies are
// held. Otherwise her single page closes the talk and leaves the party as it was.
TEST_F(HubMembersTest, TheLastRecruitSpeaksOnePageUntilSheCanJoin) {
  struct Case {
    int cleared, trophies;
    bool asks;
  };
  const Case cases[] = {{0, 9, false}, {1, 6, false}, {1, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cleared " << c.cleared << " trophies " << c.trophies);
    StandOn(0);
    CurrentRecord().cleared() = c.cleared;
    TrophyData.fill(0);
    for (int t = 0; t < c.trophies; ++t) TrophyData[t] = 1;
    FigureAtPlayer(LastRecruit);
    Steps(2);
    Press(ButtonDecide);
    ASSERT_EQ(OpenRecruitMember, LastRecruit);
    Press(ButtonDecide);
    if (c.asks) {
      EXPECT_EQ(DialoguePage, RecruitQuestionPage);
      Press(ButtonDecide);
      EXPECT_EQ(Party()[1], LastRecruit);
    } else {
      EXPECT_EQ(OpenRecruitMember, -1);
      EXPECT_EQ(Party()[1], -1);
      EXPECT_EQ(Player().frozen, 0);
    }
    // The party is reset to the leader alone so the next case starts with place 1 empty.
    SetParty({0});
  }
}

// Talking to anybody at the hub shows a card; the last recruit's is set up the first time.
TEST_F(HubMembersTest, TheLastRecruitsRecordIsSetUpBeforeSheIsMet) {
  // Her maxHp is zeroed, and then talking to character 2 is enough to fill her record with these
  // starting values.
  ASSERT_EQ(CurrentRecord().Member(LastRecruit).maxHp(), 100);  // the fixture's
  CurrentRecord().Member(LastRecruit).maxHp() = 0;
  FigureAtPlayer(2);
  Steps(2);
  Press(ButtonDecide);
  MemberRecord m = CurrentRecord().Member(LastRecruit);
  EXPECT_EQ(m.level(), 1);
  EXPECT_EQ(m.hp(), 180);
  EXPECT_EQ(m.maxHp(), 180);
  EXPECT_EQ(m.sp(), 10);
  EXPECT_EQ(m.maxSp(), 10);
  EXPECT_EQ(m.attack(), 3);
  EXPECT_EQ(m.defence(), 4);
  EXPECT_EQ(m.speed(), 5);
  EXPECT_EQ(m.weapon(), -1);
  EXPECT_EQ(m.armour(), -1);
  EXPECT_EQ(m.shoes(), -1);
}

struct RemovalTest : HubMembersTest {
  // Setting the state to 1 stands for the fairy's text. The next Decide moves it to 2, where
  // members are chosen.
  void OpenRemoval() {
    PartyRemovalOpen = 1;
    SetFreezeAllActors(1);
    Press(ButtonDecide);  // the press that ended the fairy's text starts the choosing
    ASSERT_EQ(PartyRemovalOpen, 2);
  }
};

// The cursor counts from the first companion, so cursor 1 on {0, 1, 2} removes member 2 and gives
// {0, 1, -1, -1}. The leaving member's figure appears at its own hub spot, on a 64 by 32 solid
// rectangle.
TEST_F(RemovalTest, TheChosenMemberLeavesAndTheOthersMoveUp) {
  struct Case {
    std::vector<int> before;
    int cursor;
    std::vector<int> after;
    int leaving;
    float x, y;
  };
  const Case cases[] = {
      {{0, 1, 2}, 0, {0, 2, -1, -1}, 1, 448, 1900},
      {{0, 1, 2}, 1, {0, 1, -1, -1}, 2, 705, 2000},
      {{0, 3, 4, 5}, 2, {0, 3, 4, -1}, 5, 448, 2700},
      {{0, 8}, 0, {0, -1, -1, -1}, 8, 2438, 490},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor);
    SaveRowSpan party = CurrentRecord().PartyList();
    for (int p = 0; p < PartyPlaces; ++p) party[p] = p < static_cast<int>(c.before.size()) ? c.before[p] : -1;
    // Standing on the hub again after setting the party rebuilds it, so the leaving member starts
    // with no figure.
    StandOn(0);  // members in the party have no figure at the hub
    ASSERT_EQ(CountFiguresOf(c.leaving), 0);
    OpenRemoval();
    Press(ButtonRight, c.cursor);
    Press(ButtonDecide);
    EXPECT_EQ(Party(), c.after);
    EXPECT_EQ(PartyRemovalOpen, 2);  // stays open with the shorter list
    ASSERT_EQ(CountFiguresOf(c.leaving), 1);
    int figure = -1;
    for (int s = FirstEffectSlot; s < ActorTableSize && figure < 0; ++s) {
      if (ActorTable[s].life > 0 && ActorTable[s].number == EffectPartyFigure &&
          ActorTable[s].param1 == c.leaving)
        figure = s;
    }
    EXPECT_FLOAT_EQ(ActorTable[figure].centerX, c.x);
    const BlockCollision& r = BlockCollisionTable[ActorTable[figure].barrierIndex];
    EXPECT_EQ(r.CollisionId, CollisionSolid);  // stands in the way at once
    EXPECT_FLOAT_EQ(r.x1, c.x - 32);
    EXPECT_FLOAT_EQ(r.y1, c.y);
    EXPECT_FLOAT_EQ(r.y2, c.y + 32);
    Press(ButtonCancel);
    EXPECT_EQ(PartyRemovalOpen, 0);
    EXPECT_EQ(Player().frozen, 0);
  }
}

// With two companions, the cursor runs from 0 to 2, and 2 is quitting. Five Rights stop there, and
// after a removal the cursor lands on quitting in the shorter list.
TEST_F(RemovalTest, TheCursorRunsFromTheFirstCompanionToQuitting) {
  SetParty({0, 1, 2});
  OpenRemoval();
  EXPECT_EQ(RemovalCursor, 0);
  Press(ButtonLeft);
  EXPECT_EQ(RemovalCursor, 0);  // the leader cannot be chosen
  Press(ButtonRight, 5);
  EXPECT_EQ(RemovalCursor, 2);  // "やめる"
  Press(ButtonLeft);
  Press(ButtonDecide);
  EXPECT_EQ(Party(), (std::vector<int>{0, 1, -1, -1}));
  EXPECT_EQ(RemovalCursor, 1);  // now on "やめる" of the shorter list
  Press(ButtonDecide);
  EXPECT_EQ(PartyRemovalOpen, 0);
  EXPECT_EQ(Party(), (std::vector<int>{0, 1, -1, -1}));
}

// Right and Left are two steps, taken in that order, so both pressed in one frame move
// the cursor there and back, each step with its sound.
TEST_F(RemovalTest, RightAndLeftInOneFrameAreTwoSteps) {
  // From 0 and from 1, both steps move the cursor and each plays a sound. From 2, Right cannot
  // move past quitting and plays nothing, so only Left's sound is heard.
  struct Case {
    int from, to, sounds;
  };
  for (const Case c : {Case{0, 0, 2}, Case{1, 1, 2}, Case{2, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from);
    SetParty({0, 1, 2});
    OpenRemoval();
    RemovalCursor = c.from;
    const int sound = LongSoundOnEffect(2);
    Step({ButtonRight, ButtonLeft});
    EXPECT_EQ(RemovalCursor, c.to);
    EXPECT_EQ(VoicesPlaying(sound), c.sounds);
    // A frame with no keys comes before Cancel, so Cancel is a new press.
    Step();
    Press(ButtonCancel);
    ASSERT_EQ(PartyRemovalOpen, 0);
  }
}

}  // namespace
}  // namespace fieldtest
