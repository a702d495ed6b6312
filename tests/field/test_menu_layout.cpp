// Where the menus put what they share: the row of item tabs in the camp menu, the shop's
// sell list and the battle's item menu.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/resources.h"
#include "field/camp_menu_state.h"
#include "field/camp_pages.h"
#include "field/field_fixture.h"
#include "field/field_shop.h"
#include "field/field_shop_view.h"
#include "platform/image_store.h"

namespace fieldtest {
namespace {

struct MenuLayoutTest : CampFixture {};

// The smallest box holding every pixel of this colour, as {left, top, right, bottom}
// (inclusive); all -1 when there is none.
std::array<int, 4> BoxOfColour(std::uint32_t colour) {
  std::array<int, 4> box{-1, -1, -1, -1};
  const std::uint32_t* pixels = plat::Framebuffer();
  for (int y = 0; y < plat::ScreenHeight; ++y) {
    for (int x = 0; x < plat::ScreenWidth; ++x) {
      if ((pixels[y * plat::ScreenWidth + x] & 0xFFFFFFu) != colour) continue;
      if (box[0] < 0) box = {x, y, x, y};
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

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

}  // namespace
}  // namespace fieldtest
