// Where the menus put what they share: the row of item tabs in the camp menu, the shop's
// sell list and the battle's item menu, and the characters' names beside the figures.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/character_tables.h"
#include "core/resources.h"
#include "core/window_box.h"
#include "field/camp_menu.h"
#include "field/camp_menu_state.h"
#include "field/camp_pages.h"
#include "field/field_fixture.h"
#include "field/field_shop.h"
#include "field/field_shop_view.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "field/text_boxes.h"
#include "platform/image_store.h"

namespace fieldtest {
namespace {

struct MenuLayoutTest : CampFixture {};

TEST_F(MenuLayoutTest, TheItemTabsStandCentredOnTheirPointsInEveryMenu) {
  constexpr std::uint32_t Lit = 0x20C040u, Label = 0xC02040u;
  constexpr int TabWidth = 50, TabHeight = 30, LabelWidth = 20, LabelHeight = 10;
  UiImages[0] = 0;
  UiImages[1] = plat::AddImage(TabWidth, TabHeight,
                               std::vector<std::uint32_t>(TabWidth * TabHeight, 0xFF000000u | Lit));
  SortTextImages.fill(0);
  SortTextImages[3] = plat::AddImage(
      LabelWidth, LabelHeight, std::vector<std::uint32_t>(LabelWidth * LabelHeight, 0xFF000000u | Label));
  ASSERT_GT(UiImages[1], 0);
  ASSERT_GT(SortTextImages[3], 0);

  struct Case {
    const char* menu;
    std::function<void()> draw;
    int x, y;  // where tab 3 stands
  };
  const Case cases[] = {
      {"camp menu items",
       [] {
         CampPage = 2;
         CampStep = 0;
         CampMemberCursor = 3;
         DrawCampItems();
       },
       45 + 60 * 3, 230},
      {"shop sell list",
       [] {
         ShopMode = ShopSelling;
         ShopSellStep = 0;
         ShopListCursor = 3;
         DrawShop();
       },
       45 + 60 * 3, 40},
      {"battle item menu",
       [] {
         MenuMember = 0;
         MenuSlide = 10;
         BattleResult = BattleFighting;
         CommandMenuState = ScreenItemTabs;
         ItemTab = 3;
         DrawCommandMenu();
       },
       70 + 60 * 3, 446},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight, 0u);
    c.draw();
    const std::array<int, 4> tab = {c.x - TabWidth / 2, c.y - TabHeight / 2, c.x + TabWidth / 2 - 1,
                                    c.y + TabHeight / 2 - 1};
    const std::array<int, 4> label = {c.x - LabelWidth / 2, c.y - LabelHeight / 2, c.x + LabelWidth / 2 - 1,
                                      c.y + LabelHeight / 2 - 1};
    EXPECT_EQ(BoxOfColour(Lit), tab);
    EXPECT_EQ(BoxOfColour(Label), label);
  }
}

// Each character at each place of the party in turn, all at this health.
void PartyFrom(int c, int hp) {
  const SaveRowSpan party = CurrentRecord().PartyList();
  for (int p = 0; p < PartyPlaces; ++p) party[p] = p < 4 ? (c + p) % PlayableCharacters : -1;
  for (int k = 0; k < PlayableCharacters; ++k) {
    MemberRecord m = CurrentRecord().Member(k);
    m.maxHp() = m.hp() = hp;
  }
}

void DrawCampPage(int page, int step) {
  CampMenuOpen = 1;
  CampMenuFrames = 100;  // past the reveal
  CampPage = page;
  CampStep = step;
  CampMemberCursor = 0;
  SummonListShown = 0;
  DrawCampMenu();
}

// Every place that draws a name beside another text or in a box, with every name: the
// name keeps a gap to every other text of the frame and stays in its box, in the place's
// own font where it fits.
TEST_F(MenuLayoutTest, NoNameRunsIntoTheTextBesideItOrOutOfItsBox) {
  CreateFonts();
  constexpr int Short = 5;  // the shortest name
  struct Place {
    std::string place;
    Box box;        // the window (or bar) the text stands in
    int shortFont;  // the font of the shortest name there (of "MAX" in the mastery bar)
    // Draws the place with character c's name in it; false when it shows no such name.
    std::function<bool(int c)> draw;
    const char* text = nullptr;  // the text looked at, when not the name
  };
  const Place places[] = {
      {"camp header",
       {10, 10, 1030, 195},
       3,
       [](int c) {
         PartyFrom(c, 4321);
         DrawCampPage(0, 0);
         return true;
       }},
      {"spell page",
       {10, 200, 400, 650},
       3,
       [](int c) {
         PartyFrom(c, 4321);
         DrawCampPage(1, 0);
         return c != 6 && c != 7;  // their pages are headed by a note instead
       }},
      {"spell page's members",
       {410, 200, 700, 450},
       3,
       [](int c) {
         PartyFrom(c, 4321);
         DrawCampPage(1, 2);
         return true;
       }},
      {"equipment page",
       {10, 200, 550, 315},
       3,
       [](int c) {
         PartyFrom(c, 4321);
         DrawCampPage(3, 0);
         return c > 4;  // the page shows the name only of those in their own clothes
       }},
      {"mastery bar",
       {415, 321, 555, 346},
       2,
       [](int c) {
         PartyFrom(7, 4321);
         CurrentRecord().MagicUseCounts()[0] = 80;
         DrawCampPage(1, 0);
         return c == 0;
       },
       "MAX"},
      {"recruit card",
       {300, 365, 1240, 465},
       5,
       [](int c) {
         PartyFrom(0, 4321);
         OpenRecruitMember = c;
         DialoguePage = 0;
         DrawRecruitDialogue();
         return true;
       }},
  };
  std::vector<Place> all(std::begin(places), std::end(places));
  for (const auto& [hp, shortFont] : {std::pair{180, 3}, {4321, 3}, {99999, 2}}) {
    all.push_back({"battle party window at " + std::to_string(hp) + " HP",
                   {500, 500, 1260, 677},
                   shortFont,
                   [hp = hp](int c) {
                     PartyFrom(c, hp);
                     DarknessCaster = -1;
                     MenuMember = 0;
                     DrawPartyWindow();
                     return true;
                   }});
  }
  for (const Place& place : all) {
    for (int c = 0; c < PlayableCharacters; ++c) {
      const std::string text = place.text ? place.text : CharacterName(c);
      SCOPED_TRACE(::testing::Message() << place.place << ", character " << c);
      plat::StartRecordingTexts();
      const bool shown = place.draw(c);
      const std::vector<plat::DrawnText> drawn = plat::StopRecordingTexts();
      if (!shown) continue;
      int found = 0;
      for (const plat::DrawnText& t : drawn) {
        const Box box = Extent(t);
        if (t.text != text || !Overlap(box, place.box)) continue;
        ++found;
        EXPECT_TRUE(Inside(box, place.box)) << "at " << t.x << "," << t.y;
        const Box clear = {box.left - NameGap, box.top, box.right + NameGap, box.bottom};
        for (const plat::DrawnText& other : drawn) {
          if (&other == &t) continue;
          EXPECT_FALSE(Overlap(clear, Extent(other))) << "runs into a text at " << other.x << "," << other.y;
        }
        if (c == Short || place.text) {
          EXPECT_EQ(t.font, FontHandles[place.shortFont]);
        }
      }
      EXPECT_EQ(found, 1);
    }
  }
  CloseCampMenu();
  OpenRecruitMember = -1;
}

}  // namespace
}  // namespace fieldtest
