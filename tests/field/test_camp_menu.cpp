// The camp menu's frame: opening and closing, the top list, the status page's EXP line,
// and a header that survives a member without a maximum.
#include <cstring>
#include <map>

#include "core/report.h"
#include "core/trophy.h"
#include "field/camp_pages.h"
#include "field/field_fixture.h"

namespace fieldtest {
namespace {

struct CampMenuTest : CampFixture {};

TEST_F(CampMenuTest, TheTopListWrapsOpensItsPagesAndClosesTheMenu) {
  Steps(2);
  Press(ButtonMenu);
  ASSERT_EQ(CampMenuOpen, 1);
  EXPECT_EQ(Player().frozen, 1);
  Press(ButtonUp);
  EXPECT_EQ(CampTopCursor, 4);
  Press(ButtonDown);
  EXPECT_EQ(CampTopCursor, 0);
  const int pages[] = {1, 2, 3, 4, 5};
  for (int row = 0; row < 5; ++row) {
    CampTopCursor = row;
    Press(ButtonDecide);
    EXPECT_EQ(CampPage, pages[row]);
    Press(ButtonCancel);
    EXPECT_EQ(CampPage, 0);
    EXPECT_EQ(CampTopCursor, row);  // the bar comes back on the page left
  }
  EXPECT_GT(CampMenuFrames, 20);
  Press(ButtonCancel);
  EXPECT_EQ(CampMenuOpen, 0);
  EXPECT_EQ(CampMenuFrames, 0);
  EXPECT_EQ(CampTopCursor, 0);
  EXPECT_EQ(Player().frozen, 0);
}

TEST_F(CampMenuTest, StartOpensTheStatusPageAndItsCancelLandsOnStatus) {
  Steps(2);
  Press(ButtonStart);
  EXPECT_EQ(CampPage, 4);
  Press(ButtonMenu);  // only the top list closes the menu
  EXPECT_EQ(CampMenuOpen, 1);
  Press(ButtonCancel);
  EXPECT_EQ(CampPage, 0);
  EXPECT_EQ(CampTopCursor, 3);
}

TEST_F(CampMenuTest, TheExpLineShowsTheLevelCapByClearAndPlayingLevel) {
  struct Case {
    int cleared, trophies, level;
    bool atCap;
  };
  const Case cases[] = {
      {0, 0, 29, false}, {0, 0, 30, true},  {0, 9, 30, true}, {1, 2, 30, true},
      {1, 3, 30, false}, {1, 3, 49, false}, {1, 3, 50, true}, {0, 0, 50, true},
  };
  SetParty({0});
  PlayerData[0][PlayerColNextLevelExp].fill(250);
  PlayerData[0][PlayerColNextLevelExp][29] = 123456;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "cleared " << c.cleared << ", " << c.trophies << " trophies, level " << c.level);
    CurrentRecord().cleared() = c.cleared;
    TrophyData.fill(0);
    for (int t = 0; t < c.trophies; ++t) TrophyData[t] = 1;
    Member(0).level() = c.level;
    Member(0).exp() = 7;
    char line[64];
    FormatCampExpLine(0, line, sizeof line);
    if (c.atCap) {
      EXPECT_STREQ(line, "[LEVEL MAX]");
    } else {
      EXPECT_STREQ(line, c.level == 30 ? "7/123456" : "  7 / 250");
    }
  }
}

// The EXP figures lose their padding once the next level needs a six-digit EXP.
TEST_F(CampMenuTest, TheExpLineDropsItsPaddingFromAHundredThousandOn) {
  const struct {
    int next;
    const char* line;
  } cases[] = {{99999, "  7 / 99999"}, {100000, "7/100000"}};
  SetParty({0});
  Member(0).level() = 20;
  Member(0).exp() = 7;
  for (const auto& c : cases) {
    PlayerData[0][PlayerColNextLevelExp].fill(c.next);
    char line[64];
    FormatCampExpLine(0, line, sizeof line);
    EXPECT_STREQ(line, c.line);
  }
}

// The green and red pixels of a header gauge's middle row.
struct GaugePixels {
  int green = 0, red = 0;
};
GaugePixels GaugeAt(int place, int y) {
  GaugePixels n;
  const int x0 = 157 + 252 * place;
  for (int x = x0; x < x0 + 100; ++x) {
    const std::uint32_t p = plat::Framebuffer()[static_cast<std::size_t>(y + 2) * plat::ScreenWidth + x];
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    n.green += g > 200 && r < 60 && b < 60;
    n.red += r > 200 && g < 60 && b < 60;
  }
  return n;
}

TEST_F(CampMenuTest, AMemberWithoutMaximaIsDrawnWithoutAGreenBar) {
  SetParty({0, 2});
  Member(0).maxHp() = 0;
  Member(0).hp() = 0;
  Member(0).maxSp() = 0;
  Member(2).poisoned() = 1;
  Open(4);
  Steps(25);  // past the reveal, every page element drawn
  ASSERT_EQ(CampMenuOpen, 1);
  constexpr int HpRow = 48, SpRow = 83;
  const GaugePixels hp = GaugeAt(0, HpRow), sp = GaugeAt(0, SpRow);
  EXPECT_EQ(hp.green, 0);
  EXPECT_GE(hp.red, 95);            // the empty gauge
  EXPECT_EQ(sp.green + sp.red, 0);  // no gauge at all
  // Beside it a member at a tenth of its HP, so that the rows looked at are the gauges'.
  const GaugePixels other = GaugeAt(1, HpRow);
  EXPECT_NEAR(other.green, 10, 1);
  EXPECT_NEAR(other.red, 90, 1);
}

// A damaged save can leave the party list without a leader; every page still runs.
TEST_F(CampMenuTest, APartyWithoutMembersBreaksNoPage) {
  SetParty({});
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(::testing::Message() << "page " << page);
    Open(page);
    for (int i = 0; i < 4; ++i) Press(ButtonDecide);
    Press(ButtonDown);
    Press(ButtonDecide);
    EXPECT_EQ(CampMenuOpen, 1);
  }
}

TEST_F(CampMenuTest, TheReportCarriesThePageAndCursors) {
  Open(2, 1);
  CampMemberCursor = 3;
  CampListCursor = 5;
  const ReportLines lines = CollectReport();
  std::map<std::string, std::string> values(lines.begin(), lines.end());
  EXPECT_EQ(values["camp_menu_open"], "1");
  EXPECT_EQ(values["camp_page"], "2");
  EXPECT_EQ(values["camp_step"], "1");
  EXPECT_EQ(values["camp_member_cursor"], "3");
  EXPECT_EQ(values["camp_list_cursor"], "5");
  EXPECT_EQ(values["weapon"], "-1,-1");
}

}  // namespace
}  // namespace fieldtest
