// The item, skill and enemy skill names are the game's own, and some are longer than the
// places that draw them were laid out for. Every such name, drawn at every place through
// the game's own drawing, keeps inside its room and clear of the texts beside it, in the
// place's font where it fits and otherwise only as much smaller as it needs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_results.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/character_tables.h"
#include "core/chest_table.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/skill_table.h"
#include "core/window_box.h"
#include "field/camp_menu.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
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

int FontIndex(int handle) {
  for (std::size_t i = 0; i < FontHandles.size(); ++i)
    if (FontHandles[i] == handle) return static_cast<int>(i);
  return -1;
}

int Width(const std::string& text, int font) {
  return GetStringWidth(text.c_str(), FontHandles[static_cast<std::size_t>(font)]);
}

// A text the layout puts at a place, and the room it has there: from x (or centred on x,
// when `left` is given) to `right`, where the window's frame or the nearest text or
// pointer beside it (at the widest that text takes on that screen), less the 4-pixel gap,
// begins.
struct Expect {
  std::string text;
  int x, y;  // the layout's position: the left (or the centre) and the top
  int font;  // the layout's font
  int right;
  int left = -1;
  // Where a name keeps one size as a player browses, the other forms its place can show
  // (a shop row counted out, or before another cost), each with its room there: the name
  // takes the largest size in which every form fits.
  std::vector<std::pair<std::string, int>> forms = {};
};

bool FitsAt(const Expect& e, int font) {
  const int w = Width(e.text, font);
  for (const auto& [text, right] : e.forms)
    if (e.x + Width(text, font) > right) return false;
  if (e.left < 0) return e.x + w <= e.right;
  return e.x - w / 2 >= e.left && e.x - w / 2 + w <= e.right;
}

// One drawn screen: the texts looked for in it, and the window they stand in.
struct Frame {
  Box window;
  std::vector<Expect> expects;
  // Texts placed after a name, which must stay inside the window with it.
  std::vector<std::string> followers = {};
  // The window is drawn over what came before its first name (the battle's lists over the
  // command cross): those texts are hidden, and no neighbours.
  bool coversEarlier = false;
};

void Check(const Frame& frame, std::vector<plat::DrawnText> drawn) {
  ASSERT_FALSE(frame.expects.empty());
  if (frame.coversEarlier) {
    const auto first = std::find_if(drawn.begin(), drawn.end(), [&](const plat::DrawnText& t) {
      return t.text == frame.expects[0].text;
    });
    drawn.erase(drawn.begin(), first);
  }
  constexpr int Outlines = 4;  // a window's frame
  for (const std::string& follower : frame.followers) {
    int count = 0;
    for (const plat::DrawnText& t : drawn) {
      if (t.text != follower) continue;
      ++count;
      const Box b = Extent(t);
      EXPECT_TRUE(b.left >= frame.window.left + Outlines && b.right <= frame.window.right - Outlines)
          << "\"" << t.text << "\" at " << t.x << "," << t.y << " leaves its window";
    }
    EXPECT_GT(count, 0) << follower;
  }
  for (const Expect& e : frame.expects) {
    SCOPED_TRACE(::testing::Message() << "\"" << e.text << "\" at " << e.x << "," << e.y);
    const plat::DrawnText* found = nullptr;
    int count = 0;
    for (const plat::DrawnText& t : drawn) {
      const int font = FontIndex(t.font);
      // A smaller text stands 3 pixels lower for each size it steps down.
      if (t.text != e.text || font < 0 || t.y != e.y + 3 * (e.font - font)) continue;
      if (e.left < 0 ? t.x != e.x : t.x != e.x - Width(e.text, font) / 2) continue;
      found = &t;
      ++count;
    }
    ASSERT_EQ(count, 1) << "drawn as the layout places it";
    const Box box = Extent(*found);
    EXPECT_LE(box.right, e.right) << "ends past its room";
    if (e.left >= 0) {
      EXPECT_GE(box.left, e.left) << "starts before its room";
    }
    const Box clear = {box.left - NameGap, box.top, box.right + NameGap, box.bottom};
    for (const plat::DrawnText& other : drawn) {
      if (&other == found) continue;
      EXPECT_FALSE(Overlap(clear, Extent(other)))
          << "within " << NameGap << " px of \"" << other.text << "\" at " << other.x << "," << other.y;
    }
    const int font = FontIndex(found->font);
    if (FitsAt(e, e.font)) {
      EXPECT_EQ(font, e.font) << "fits, and keeps the place's font";
    } else {
      EXPECT_LT(font, e.font);
      if (font < e.font) {
        EXPECT_FALSE(FitsAt(e, font + 1)) << "one size larger would have fitted";
      }
    }
  }
}

struct NameFitting : CampFixture {
  void SetUp() override {
    CampFixture::SetUp();
    CreateFonts();
    for (int c = 0; c < PlayableCharacters; ++c) CurrentRecord().Member(c).level() = 99;
    CurrentRecord().money() = 0;
  }
  void TearDown() override {
    CloseCampMenu();
    CampFixture::TearDown();
  }

  // Draws with the texts recorded, and checks them.
  void Run(const std::string& where, const std::function<Frame()>& draw) {
    SCOPED_TRACE(where);
    plat::StartRecordingTexts();
    const Frame frame = draw();
    Check(frame, plat::StopRecordingTexts());
  }

  static std::vector<int> Items() {
    std::vector<int> ids;
    for (int id = 0; id < ItemIdCount; ++id)
      if (IsDefinedItem(id)) ids.push_back(id);
    return ids;
  }
  static std::vector<int> ItemsOfKind(int kind) {
    std::vector<int> ids;
    for (int id = 0; id < ItemIdCount; ++id)
      if (ItemKindOf(id) == kind) ids.push_back(id);
    return ids;
  }
  static void OwnOnly(const std::vector<int>& ids) {
    const SaveRowSpan counts = CurrentRecord().ItemCounts();
    for (int id = 0; id < ItemIdCount; ++id) counts[id] = 0;
    for (const int id : ids) counts[id] = 1;
  }
  // The recent list (tab 0) holding one item in all its sixteen cells.
  static void RecentListOf(int id) {
    const SaveRowSpan order = CurrentRecord().ItemOrderList();
    for (int i = 0; i < 16; ++i) order[i] = id;
    OwnOnly({id});
  }
};

// The camp menu's items page and the shop's sell list: two cells a row, the left one up to
// the pointer of the right one, the right one up to the frame or the "▼" on the last row.
TEST_F(NameFitting, ItemLists) {
  // Two cells a row from `top`, 40 px apart; the right cell's "▼" stands at markX.
  const auto cellsIn = [](Box window, int top, int markX, const std::vector<int>& cells, bool moreBelow) {
    Frame f{window, {}};
    const int frameRight = window.right - 4;
    for (std::size_t k = 0; k < cells.size() && k < 16; ++k) {
      const bool left = k % 2 == 0;
      const int right = left ? 310 - NameGap : (k / 2 == 7 && moreBelow ? markX - NameGap : frameRight);
      f.expects.push_back(
          {ItemName(cells[k]), left ? 130 : 400, top + 40 * static_cast<int>(k / 2), 3, right});
    }
    return f;
  };
  const auto campCells = [&](const std::vector<int>& cells, bool moreBelow) {
    return cellsIn({10, 200, 600, 650}, 320, 570, cells, moreBelow);
  };
  const auto sellCells = [&](const std::vector<int>& cells, bool moreBelow) {
    return cellsIn({10, 10, 620, 450}, 123, 590, cells, moreBelow);
  };
  for (const int id : Items()) {
    const std::vector<int> same(16, id);
    // The cursor on the first right-hand cell, its pointer beside the first left one.
    Run("camp items", [&] {
      RecentListOf(id);
      CampPage = 2;
      CampMemberCursor = 0;
      CampStep = 1;
      CampListCursor = 1;
      MenuItemScroll = 0;
      DrawCampItems();
      return campCells(same, false);
    });
    Run("shop sell list", [&] {
      ShopMode = ShopSelling;
      ShopListCursor = 0;
      ShopSellStep = 1;
      ShopSellCursor = 1;
      MenuItemScroll = 0;
      for (int k = 0; k < MenuItemCapacity; ++k) {
        MenuItemList.ids[k] = k < 16 ? id : -1;
        MenuItemList.counts[k] = 1;
      }
      DrawShop();
      return sellCells(same, false);
    });
  }
  // Weapons and armour fill more than a page: every one passes through the last row under
  // the "▼".
  for (const int tab : {4, 5}) {
    const std::vector<int> ids = ItemsOfKind(tab - 1);
    const int lastScroll = tab == 4 ? 18 : 6;
    for (int scroll = 0; scroll < lastScroll && scroll < static_cast<int>(ids.size()); scroll += 2) {
      const std::vector<int> shown(ids.begin() + scroll, ids.end());
      Run("camp items, tab " + std::to_string(tab), [&] {
        OwnOnly(ids);
        CampPage = 2;
        CampMemberCursor = tab;
        CampStep = 0;
        MenuItemScroll = scroll;
        DrawCampItems();
        return campCells(shown, true);
      });
      Run("shop sell list, tab " + std::to_string(tab), [&] {
        ShopMode = ShopSelling;
        ShopListCursor = tab;
        ShopSellStep = 0;
        MenuItemScroll = scroll;
        OwnOnly(ids);
        BuildItemList(tab, -1);
        DrawShop();
        return sellCells(shown, true);
      });
    }
  }
}

// The status page names every member's pieces, each up to the next member's column; the
// equipment page names the worn pieces with their figures after them, and the pieces to
// choose from.
TEST_F(NameFitting, EquipmentPages) {
  for (const int id : ItemsOfKind(ItemWeapon)) {
    Run("camp status", [&] {
      SetParty({0, 1, 2, 3});
      for (int c = 0; c < 4; ++c) {
        MemberRecord m = CurrentRecord().Member(c);
        m.weapon() = m.armour() = m.shoes() = id;
      }
      CampMenuOpen = 1;
      CampMenuFrames = 100;
      CampPage = 4;
      CampStep = 0;
      DrawCampMenu();
      Frame f{{10, 200, 1030, 700}, {}};
      for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 3; ++k)
          f.expects.push_back(
              {ItemName(id), 70 + 252 * p, 505 + 75 * k, 3, p < 3 ? 70 + 252 * (p + 1) - NameGap : 1026});
      return f;
    });
  }
  for (int slot = 0; slot < 3; ++slot) {
    const std::vector<int> pieces = ItemsOfKind(ItemWeapon + slot);
    for (const int id : pieces) {
      const int wearer = ItemTable.wearer[id];
      const int c = wearer == WearerAnyone ? 0 : wearer;
      Run("camp equipment", [&] {
        SetParty({c});
        OwnOnly({id});
        MemberRecord m = CurrentRecord().Member(c);
        m.weapon() = m.armour() = m.shoes() = -1;
        m[static_cast<MemberWord>(MemberWeapon + slot)] = id;
        CampMenuOpen = 1;
        CampPage = 3;
        CampMemberCursor = 0;
        CampStep = 2;  // choosing a piece: its name in the list, its figure beside the worn one
        CampListCursor = slot;
        CampChoiceCursor = 1;
        MenuItemScroll = 0;
        DrawCampEquipment();
        // The worn piece's figure after it takes the bonus of the piece in view: the name
        // leaves room for the widest of them.
        const int base = m[static_cast<MemberWord>(MemberAttack + slot)];
        int widest = 0;
        char figure[32];
        for (const int p : pieces) {
          std::snprintf(figure, sizeof figure, "%d + %d", base, ItemTable.bonus[p]);
          widest = std::max(widest, Width(figure, 3));
        }
        std::snprintf(figure, sizeof figure, "%d + %d", base, ItemTable.bonus[id]);
        return Frame{
            {10, 200, 435, 355}, {{ItemName(id), 118, 217 + 45 * slot, 3, 431 - 20 - widest}}, {figure}};
      });
      Run("camp equipment, choices", [&] {
        Frame f{{440, 200, 730, 580}, {{ItemName(id), 510, 262, 3, 726}}};
        DrawCampEquipment();
        return f;
      });
    }
  }
}

// The shop's lists: the name up to the price after it ("%4d", a short one starting past
// its spaces), in one size as the cursor moves. An item shop's row under the cursor counts
// out up to 20 at once, "name x N" before the price of N, and every row takes the size in
// which it fits at every count; a row of the pay-the-difference list takes the size in
// which it fits before every cost the piece worn can make it.
TEST_F(NameFitting, ShopLists) {
  constexpr int MostAtOnce = 20;  // what an item shop counts out in one purchase
  const auto priceLeft = [](int x, int price) {
    char padded[32];
    char digits[32];
    std::snprintf(padded, sizeof padded, "%4d", price);
    std::snprintf(digits, sizeof digits, "%d", price);
    return x + Width(padded, 3) - Width(digits, 3);
  };
  const auto counted = [](int id, int n) { return ItemName(id) + std::string(" x ") + std::to_string(n); };
  // A count's figures stand a figure's width before the price's, so the two read apart.
  const int countGap = Width("0", 3);
  ASSERT_GT(countGap, NameGap);
  // The cheapest weapon takes a name that fits before its own price, but not before a
  // cost of four figures, such as the price less a dear piece's trade-in.
  const std::vector<int> weapons = ItemsOfKind(ItemWeapon);
  const int cheapest = *std::min_element(
      weapons.begin(), weapons.end(), [](int a, int b) { return ItemTable.price[a] < ItemTable.price[b]; });
  ASSERT_LT(ItemTable.price[cheapest], 1000);
  std::string name;
  while (80 + Width(name + "ア", 3) <= priceLeft(340, ItemTable.price[cheapest]) - NameGap) name += "ア";
  ASSERT_GT(80 + Width(name, 3), priceLeft(340, -1000) - NameGap);
  std::snprintf(ItemTable.name[cheapest].data(), ItemTable.name[cheapest].size(), "%s", name.c_str());
  for (const int id : Items()) {
    const bool piece = ItemKindOf(id) >= ItemWeapon;
    const int price = ItemTable.price[id];
    std::vector<std::pair<std::string, int>> everyCount;
    for (int n = 1; n <= MostAtOnce; ++n)
      everyCount.emplace_back(counted(id, n), priceLeft(290, price * n) - countGap);
    // The cursor on the first of two rows of the item, the second one plain.
    for (int n = 1; n <= MostAtOnce; ++n) {
      Run("shop buy list, item shop, x " + std::to_string(n), [&] {
        ShopId = 3;
        ShopMode = ShopBuying;
        ShopList.fill(-1);
        ShopList[0] = ShopList[1] = id;
        ShopListCursor = 0;
        ShopQuantity = n - 1;
        DrawShop();
        return Frame{{10, 10, 470, 450},
                     {{counted(id, n), 80, 85, 3, priceLeft(290, price * n) - countGap, -1, everyCount},
                      {ItemName(id), 80, 125, 3, priceLeft(290, price) - NameGap, -1, everyCount}}};
      });
    }
    if (!piece) continue;
    const int slot = ItemKindOf(id) - ItemWeapon;
    Run("shop buy list, equipment shop", [&] {
      ShopId = slot;
      ShopMode = ShopBuying;
      ShopList.fill(-1);
      ShopList[0] = id;
      ShopListCursor = 0;
      DrawShop();
      return Frame{{10, 10, 470, 450}, {{ItemName(id), 80, 85, 3, priceLeft(340, price) - NameGap}}};
    });
    // Whatever its member wears in the slot, nothing or any piece of the kind.
    const int wearer = ItemTable.wearer[id];
    const int c = wearer == WearerAnyone ? 0 : wearer;
    std::vector<int> worn = {-1};
    for (const int other : ItemsOfKind(ItemWeapon + slot)) worn.push_back(other);
    std::vector<std::pair<std::string, int>> everyCost;
    for (const int w : worn)
      everyCost.emplace_back(ItemName(id), priceLeft(340, DifferenceCost(id, w)) - NameGap);
    for (const int w : worn) {
      Run("shop pay list, wearing " + std::to_string(w), [&] {
        SetParty({c});
        CurrentRecord().Member(c)[static_cast<MemberWord>(MemberWeapon + slot)] = w;
        ShopId = slot;
        ShopMode = ShopPayingDifference;
        ShopMember = 0;
        ShopList.fill(-1);
        ShopList[0] = id;
        ShopEquipPick = 0;
        DrawShop();
        return Frame{
            {475, 650, 700, 700},
            {{ItemName(id), 80, 85, 3, priceLeft(340, DifferenceCost(id, w)) - NameGap, -1, everyCost},
             {w < 0 ? "装備なし" : ItemName(w), 488, 661, 3, 696}}};
      });
    }
  }
}

// The item book, up to the count centred beside each name; the monster book's list, up to
// the frame or a scroll mark on the line, and its lines of the drop and the special
// attacks, up to the window's frame.
TEST_F(NameFitting, Books) {
  const SaveRowSpan obtained = CurrentRecord().ItemObtainedTotals();
  for (int id = 0; id < ItemIdCount; ++id) obtained[id] = 12345;
  constexpr int ItemRows = camp_options::ItemBookRows;
  for (int category = 0; category <= 5; ++category) {
    for (int scroll = 0; scroll < ItemListLength && ItemLists[category][scroll] >= 0; scroll += ItemRows) {
      Run("item book", [&] {
        CampMenuOpen = 1;
        CampPage = 5;
        CampStep = 5;
        CampSubStep = 0;
        CampChoiceCursor = category;
        MenuItemScroll = scroll;
        DrawCampLibrary();
        Frame f{{10, 10, category <= 2 ? 600 : 460, 650}, {}};
        for (int row = 0; row < ItemRows && scroll + row < ItemListLength; ++row) {
          const int id = ItemLists[category][scroll + row];
          if (!IsItemId(id)) break;
          f.expects.push_back({ItemName(id), 80, 191 + 45 * row, 3, 360 - Width("12345", 3) / 2 - NameGap});
        }
        return f;
      });
    }
  }
  // The monster book's list, scrolled so that "▲" and "▼" share the first and last rows'
  // lines, every row holding the longest enemy name the game's own texts give.
  constexpr int MonsterRows = camp_options::MonsterBookRows, Scroll = 18;
  for (int t = 0; t < EnemyTypes; ++t) {
    std::snprintf(EnemyTable[t].name.data(), EnemyTable[t].name.size(), "%s",
                  "ウルヴィンザ・クリムゾンレッド");
    CurrentRecord().MonsterCounts()[t] = 1;
  }
  Run("monster book list", [&] {
    CampMenuOpen = 1;
    CampPage = 5;
    CampStep = 4;
    CampUseCursor = Scroll + 1;
    MenuItemScroll = Scroll;
    DrawCampLibrary();
    Frame f{{10, 10, 600, 690}, {}};
    for (int row = 0; row < MonsterRows; ++row) {
      const bool marked = row == 0 || row == MonsterRows - 1;
      f.expects.push_back({EnemyName(Scroll + row), 150, 138 + 45 * row, 3, marked ? 570 - NameGap : 596});
    }
    return f;
  });
  CurrentRecord().MonsterCounts()[0] = 1;
  CurrentRecord().DropCounts()[0] = 1;
  std::vector<int> skills;
  for (int s = 0; s < EnemySkillNameCount; ++s)
    if (EnemySkillName(s)[0] != '\0') skills.push_back(s);
  const std::vector<int> items = Items();
  for (std::size_t k = 0; k < std::max(items.size(), (skills.size() + 1) / 2); ++k) {
    Run("monster book", [&] {
      EnemyRecord& e = EnemyTable[0];
      e.dropItem = items[k % items.size()];
      e.specialAttack1 = skills[(2 * k) % skills.size()];
      e.specialAttack2 = skills[(2 * k + 1) % skills.size()];
      CampMenuOpen = 1;
      CampPage = 5;
      CampStep = 4;
      CampUseCursor = 0;
      MenuItemScroll = 0;
      DrawCampLibrary();
      return Frame{{610, 10, 1050, 690},
                   {{std::string("落とすアイテム：") + ItemName(e.dropItem), 630, 500, 3, 1046},
                    {EnemySkillName(e.specialAttack1), 650, 595, 3, 1046},
                    {EnemySkillName(e.specialAttack2), 650, 635, 3, 1046}}};
    });
  }
}

// The spell pages: most characters' names up to the frame, character 7's up to the level
// beside them; the summons as spells.
TEST_F(NameFitting, SpellPages) {
  const SaveRowSpan summons = CurrentRecord().SummonOwned();
  for (int i = 0; i < 8; ++i) summons[i] = 1;
  for (int c = 0; c < PlayableCharacters; ++c) {
    for (const int list : {0, 1}) {
      if (list == 1 && c != 5) continue;
      Run("camp spells of character " + std::to_string(c), [&] {
        SetParty({c});
        CampMenuOpen = 1;
        CampPage = 1;
        CampMemberCursor = 0;
        CampStep = 0;
        SummonListShown = list;
        DrawCampSpells();
        const bool wide = c == 6 || c == 7;
        Frame f{{10, 200, c == 6 ? 590 : c == 7 ? 580 : 400, 650}, {}};
        for (int k = 0; k < 8; ++k) {
          const int slot = list == 1 ? k + 8 : k;
          if (SkillName(c, slot)[0] == '\0') continue;
          const int right = c == 6 ? 586 : c == 7 ? 285 - NameGap : 396;
          f.expects.push_back({SkillName(c, slot), wide ? 85 : 130, 320 + 40 * k, 3, right});
        }
        return f;
      });
    }
  }
}

// The battle's spell, summon and item lists: the left cell up to the pointer of the right
// one, as its picture is drawn (centred on its point), the right one to the frame or a
// scroll mark.
TEST_F(NameFitting, BattleLists) {
  const SaveRowSpan summons = CurrentRecord().SummonOwned();
  for (int i = 0; i < 8; ++i) summons[i] = 1;
  BattleResult = BattleFighting;
  MenuSlide = 10;
  MenuMember = 0;
  // The list pointer: a picture of odd width in a colour of its own, read back where it
  // was drawn; and, without a picture, its point itself.
  constexpr std::uint32_t PointerColour = 0x31D2A7u;
  constexpr int PointerWidth = 41, PointerHeight = 40;
  const int pointer =
      plat::AddImage(PointerWidth, PointerHeight,
                     std::vector<std::uint32_t>(PointerWidth * PointerHeight, 0xFF000000u | PointerColour));
  ASSERT_GT(pointer, 0);
  constexpr int CursorImage = 7;
  struct Pointer {
    const char* picture;
    int image;
  };
  for (const Pointer& p : {Pointer{"a pointer picture", pointer}, Pointer{"no pointer picture", 0}}) {
    SCOPED_TRACE(p.picture);
    UiImages[CursorImage] = p.image;
    // Where the pointer on the right cell begins, from the screen, or its point.
    const auto drawnWithPointerAt = [&](int point) {
      std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight, 0u);
      DrawCommandMenu();
      if (p.image == 0) return point;
      const int left = BoxOfColour(PointerColour)[0];
      EXPECT_GT(left, 0) << "the pointer is drawn";
      return left;
    };
    for (int c = 0; c < PlayableCharacters; ++c) {
      if (c == 6) continue;  // she has no list in battle
      for (const bool summonList : {false, true}) {
        if (summonList && c != 5) continue;
        Run("battle spell list of character " + std::to_string(c), [&] {
          SetParty({c});
          CommandMenuState = summonList ? ScreenSummonList : ScreenSpellList;
          ListCursor = 1;  // the first row's right cell
          const int pointerLeft = drawnWithPointerAt(350);
          Frame f{{30, 475, 700, 652}, {}, {}, true};
          for (int i = 0; i < 8; ++i) {
            const int slot = summonList ? i + 8 : i;
            if (SkillName(c, slot)[0] == '\0') continue;
            f.expects.push_back({SkillName(c, slot), i % 2 == 0 ? 90 : 390, 490 + 40 * (i / 2), 3,
                                 i % 2 == 0 ? pointerLeft - NameGap : 696});
          }
          return f;
        });
      }
    }
    SetParty({0});
    for (const int id : Items()) {
      // Scrolled by a row: the "▲" beside the first row, the "▼" beside the last.
      Run("battle item menu", [&] {
        RecentListOf(id);
        CommandMenuState = ScreenItemList;
        ItemTab = 0;
        MenuItemScroll = 2;
        ListCursor = MenuItemScroll + 1;  // the first row's right cell
        const int pointerLeft = drawnWithPointerAt(300);
        Frame f{{30, 415, 650, 652}, {}, {}, true};
        const bool moreBelow = MenuItemScroll < ItemListLastScroll(0);
        for (int row = 0; row < 8; ++row) {
          const bool left = row % 2 == 0;
          const bool marked = row / 2 == 0 || (row / 2 == 3 && moreBelow);
          f.expects.push_back({ItemName(id), left ? 120 : 370, 490 + 40 * (row / 2), 3,
                               left     ? pointerLeft - NameGap
                               : marked ? 610 - NameGap
                                        : 646});
        }
        return f;
      });
    }
  }
  UiImages[CursorImage] = 0;
}

// The battle's banners and messages and the chest's: the name centred in its banner, or
// the line naming it inside its window.
TEST_F(NameFitting, BannersAndMessages) {
  const auto banner = [](const std::string& text) {
    return Frame{{340, 5, 940, 75}, {{text, 640, 21, 5, 936, 344}}};
  };
  for (int c = 0; c < SkillCharacters; ++c) {
    for (int slot = 0; slot < SkillSlots; ++slot) {
      if (SkillName(c, slot)[0] == '\0') continue;
      Run("skill banner", [&] {
        SkillBannerKind = 0;
        SkillBannerChar = c;
        SkillBannerIndex = slot;
        ItemBannerFlag = -1;
        DrawNameBanners();
        return banner(SkillName(c, slot));
      });
    }
  }
  for (int s = 0; s < EnemySkillNameCount; ++s) {
    if (EnemySkillName(s)[0] == '\0') continue;
    Run("enemy skill banner", [&] {
      SkillBannerKind = 100;
      SkillBannerIndex = s;
      ItemBannerFlag = -1;
      DrawNameBanners();
      return banner(EnemySkillName(s));
    });
  }
  SkillBannerKind = -1;
  for (const int id : Items()) {
    Run("item banner", [&] {
      ItemBannerFlag = 0;
      ItemBannerId = id;
      DrawNameBanners();
      return banner(ItemName(id));
    });
    ItemBannerFlag = -1;
    EnemyTable[0].dropItem = id;
    Run("steal banner", [&] {
      BannerKind = 1;
      BannerFrames = 0;
      StealResult = 2;
      StealType = 0;
      DrawTimedBanner();
      return Frame{{20, 5, 1260, 75}, {{ItemName(id) + std::string("を盗んだ！！"), 40, 21, 5, 1256}}};
    });
    Run("drop message", [&] {
      constexpr int DropStage = 80;
      BattleResult = BattleVictory;
      ResultStage = DropStage;
      ResultFrames = 200;
      MessageFrames = 20;
      DropType = 0;
      DrawResultMessages();
      return Frame{{20, 5, 1260, 75},
                   {{EnemyName(0) + std::string("は") + ItemName(id) + "を落とした", 40, 21, 5, 1256}}};
    });
    Run("chest message", [&] {
      ChestTable[static_cast<std::size_t>(CurrentFloor)][0] = id;
      OpenChestIndex = 0;
      DrawChestMessage();
      return Frame{{340, 500, 940, 555},
                   {{ItemName(id) + std::string("を手に入れた！"), 640, 510, 4, 936, 344}}};
    });
  }
}

}  // namespace
}  // namespace fieldtest
