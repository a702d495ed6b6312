// The dialogue tables and the talk spots: which pages exist, which spot a fairy shows,
// and what the end of its text opens.
#include <cstring>

#include "core/resources.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/field_recruit.h"
#include "field/field_shop.h"
#include "field/field_talk.h"
#include "field/hub_fixture.h"
#include "platform/test_seams.h"

namespace fieldtest {
namespace {

// Counts pages from 0 up to the first page that PageEnds reports, so a spot without text counts 0.
// The function parameter allows any two-index page table.
int PageCount(const DialoguePageLines* (*page)(int, int, int), int a, int b) {
  int n = 0;
  while (!PageEnds(page(a, b, n))) ++n;
  return n;
}

// Fits TalkPage to the signature PageCount takes.
const DialoguePageLines* Talk(int floor, int spot, int page) { return TalkPage(floor, spot, page); }

using HubTalkTest = HubFixture;

TEST_F(HubTalkTest, EveryTalkSpotThatSpeaksHasItsPagesAndNoOtherDoes) {
  struct Spot {
    int floor, spot, pages;
  };
  // Expected page counts for the spots that speak. Every spot not listed must have none.
  const Spot spots[] = {
      {0, 0, 1},  {0, 1, 1},  {0, 2, 2},  {0, 3, 1},  {0, 4, 2},  {0, 5, 1},  {0, 10, 1}, {1, 0, 1},
      {1, 1, 1},  {1, 2, 1},  {1, 3, 1},  {1, 4, 2},  {1, 5, 1},  {1, 6, 1},  {1, 7, 1},  {1, 8, 1},
      {1, 9, 2},  {1, 10, 2}, {1, 11, 1}, {1, 12, 1}, {1, 13, 1}, {2, 0, 2},  {2, 1, 1},  {2, 9, 1},
      {3, 0, 2},  {3, 9, 1},  {4, 0, 1},  {4, 9, 1},  {5, 0, 1},  {5, 1, 1},  {6, 0, 1},  {6, 1, 1},
      {7, 0, 1},  {7, 1, 1},  {7, 2, 1},  {7, 3, 1},  {7, 4, 1},  {7, 5, 1},  {7, 6, 1},  {7, 7, 1},
      {7, 8, 1},  {7, 9, 1},  {7, 10, 1}, {10, 0, 1}, {10, 1, 1}, {10, 9, 1}, {11, 0, 1}, {11, 9, 1},
      {12, 0, 1}, {12, 1, 1}, {20, 0, 1}, {20, 1, 2}, {23, 0, 1},
  };
  int listed = 0;
  for (const Spot& s : spots) {
    SCOPED_TRACE(::testing::Message() << "floor " << s.floor << " spot " << s.spot);
    EXPECT_EQ(PageCount(Talk, s.floor, s.spot), s.pages);
    listed += s.pages;
  }
  // The total over all floors and spots must equal the listed total, so a page written for an
  // unlisted spot shows up as a mismatch.
  int written = 0;
  for (int f = 0; f < TalkFloors; ++f)
    for (int s = 0; s < TalkSpots; ++s) written += PageCount(Talk, f, s);
  EXPECT_EQ(written, listed);
  EXPECT_STREQ(TalkTextTable[0][10][0][0].data(), "連れているメンバーを外しますか？");
  EXPECT_EQ(plat::DebugLinesPrinted(), 0);  // no line was cut at 255 bytes
}

TEST_F(HubTalkTest, EveryTalkLineFitsTheMessageWindow) {
  CreateFonts();
  const int font = FontHandles[4];
  // A zero glyph width would let every line below pass, so the fonts must measure text.
  ASSERT_GT(GetStringWidth("あ", font), 0);
  for (int f = 0; f < TalkFloors; ++f)
    for (int s = 0; s < TalkSpots; ++s)
      for (int n = 0; !PageEnds(Talk(f, s, n)); ++n)
        for (const auto& line : *Talk(f, s, n))
          EXPECT_LE(60 + GetStringWidth(line.data(), font), 1230) << "floor " << f << " spot " << s;
}

TEST_F(HubTalkTest, RecruitPagesRunOnAcrossCharacters) {
  for (int c = 1; c <= 8; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(PageEnds(RecruitPage(c, 0)));
    EXPECT_FALSE(PageEnds(RecruitPage(c, 1)));
    EXPECT_TRUE(PageEnds(RecruitPage(c, 2)));
  }
  // The pointers agree with rows of eight pages: page 10 of character 8 is row 9, index 2, and
  // page 12 is row 9, index 4.
  EXPECT_EQ(RecruitPage(8, 10), &RecruitTextTable[9][2]);  // run page 74
  EXPECT_EQ(RecruitPage(8, 12), &RecruitTextTable[9][4]);  // run page 76
  EXPECT_FALSE(PageEnds(RecruitPage(8, 10)));
  EXPECT_FALSE(PageEnds(RecruitPage(8, 12)));
  // Characters outside the table give null rather than a page.
  EXPECT_EQ(RecruitPage(15, 8), nullptr);
  EXPECT_EQ(RecruitPage(-1, 0), nullptr);
}

TEST_F(HubTalkTest, TheLastRecruitsFirstPageFollowsTheClearAndTheTrophies) {
  struct Case {
    int cleared, trophies, page;
  };
  // Before the clear the page is 12 even with 9 trophies. After the clear it is 10 below 7
  // trophies and 0 from 7 on.
  const Case cases[] = {{0, 9, 12}, {1, 0, 10}, {1, 6, 10}, {1, 7, 0}, {1, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cleared " << c.cleared << " trophies " << c.trophies);
    CurrentRecord().cleared() = c.cleared;
    TrophyData.fill(0);
    for (int t = 0; t < c.trophies; ++t) TrophyData[t] = 1;
    EXPECT_EQ(FirstRecruitPage(LastRecruit), c.page);
    // Other recruits always start at page 0.
    EXPECT_EQ(FirstRecruitPage(3), 0);
  }
}

// Talks a spot through to its end and tells what it handed over to.
struct Ending {
  // -1 when the talk opened no shop.
  int shop = -1;
  bool powers = false;
  bool removal = false;
  bool frozen = false;
};

struct TalkEndTest : HubFixture {
  Ending TalkThrough(int floor, int spot) {
    // Every window is closed first, so only what this talk opens is seen.
    ShopOpen = 0;
    ResetShopState();
    SpecialPowersOpen = 0;
    PartyRemovalOpen = 0;
    OpenTalkSpot = spot;
    DialoguePage = 0;
    SetFreezeAllActors(1);
    // At most ten decides, more than a spot's pages, so a talk that never ends fails instead of
    // looping.
    for (int i = 0; i < 10 && OpenTalkSpot >= 0; ++i) Press(ButtonDecide);
    EXPECT_EQ(OpenTalkSpot, -1) << "floor " << floor << " spot " << spot;
    Ending e;
    if (ShopOpen == 1) e.shop = ShopId;
    e.powers = SpecialPowersOpen > 0;
    e.removal = PartyRemovalOpen > 0;
    e.frozen = Player().frozen != 0;
    return e;
  }
};

TEST_F(TalkEndTest, TheEndOfATalkOpensWhatTheSpotLeadsTo) {
  struct Case {
    int floor, spot, shop;
    bool powers, removal;
  };
  const Case cases[] = {
      {1, 3, 0, false, false},   {1, 5, 1, false, false},   {1, 7, 2, false, false},
      {1, 8, 3, false, false},   {1, 4, -1, false, false},  {5, 1, 4, false, false},
      {5, 0, -1, false, false},  {7, 4, 8, false, false},   {7, 5, 9, false, false},
      {7, 6, 10, false, false},  {7, 7, 11, false, false},  {7, 3, -1, false, false},
      {10, 0, 12, false, false}, {10, 1, -1, false, false}, {23, 0, 19, false, false},
      {23, 7, 19, false, false}, {0, 5, -1, true, false},   {0, 1, -1, false, false},
      {2, 0, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "floor " << c.floor << " spot " << c.spot);
    StandOn(c.floor);
    const Ending e = TalkThrough(c.floor, c.spot);
    EXPECT_EQ(e.shop, c.shop);
    EXPECT_EQ(e.powers, c.powers);
    EXPECT_EQ(e.removal, c.removal);
    // Only the windows handed over to keep the world still.
    EXPECT_EQ(e.frozen, c.shop >= 0 || c.powers || c.removal);
  }
}

TEST_F(TalkEndTest, TheHubFairyOffersTheRemovalOnlyWithCompanions) {
  StandOn(0);
  // With the leader alone, spot 0 closes without offering the removal.
  SetParty({0});
  OpenTalkSpot = 0;
  SetFreezeAllActors(1);
  Step();
  EXPECT_EQ(OpenTalkSpot, 0);
  Press(ButtonDecide);
  EXPECT_EQ(OpenTalkSpot, -1);
  EXPECT_EQ(PartyRemovalOpen, 0);

  SetParty({0, 3});
  OpenTalkSpot = 0;
  SetFreezeAllActors(1);
  Step();
  // With a companion, the first step switches the talk to the offer spot.
  EXPECT_EQ(OpenTalkSpot, HubLeaveOfferSpot);
  Press(ButtonDecide);
  EXPECT_EQ(OpenTalkSpot, -1);
  EXPECT_GT(PartyRemovalOpen, 0);
  EXPECT_EQ(Player().frozen, 1);
}

TEST_F(TalkEndTest, ASpotWithoutTextClosesAtTheFirstPress) {
  StandOn(2);
  // Floor 2, spot 6 is not in the list of speaking spots, so one press ends it and leaves the
  // world moving.
  EXPECT_EQ(TalkThrough(2, 6).frozen, false);
}

// Eight full pages: the talk ends after the last instead of reading the next spot's.
TEST_F(TalkEndTest, ASpotThatFillsEveryPageEndsAfterItsLast) {
  StandOn(2);
  // Every page of spot 4 is filled, and spot 5 is given text that must never be shown.
  for (int p = 0; p < TalkPages; ++p) WritePage(TalkTextTable[2][4][p], {"……"});
  WritePage(TalkTextTable[2][5][0], {"次の妖精の言葉"});
  OpenTalkSpot = 4;
  SetFreezeAllActors(1);
  // Seven decides reach page 7, the last. The eighth decide closes the talk and sets the page back
  // to 0.
  Press(ButtonDecide, 7);
  EXPECT_EQ(OpenTalkSpot, 4);
  EXPECT_EQ(DialoguePage, 7);
  Press(ButtonDecide);
  EXPECT_EQ(OpenTalkSpot, -1);
  EXPECT_EQ(DialoguePage, 0);
}

}  // namespace
}  // namespace fieldtest
