// The size rules hold each picture to the room it has where the game draws it: a place
// (where the game puts the picture, at what scale) and the box it may cover. The places are
// the game's layout written out again for the generator; here the game draws each of those
// screens through its own drawing code on the demo archive, and every place must be one the
// game drew that picture at, so that a window or a picture moved on one side only shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/game_reset.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "demo_archive_fixture.h"
#include "field/camp_menu.h"
#include "field/camp_menu_state.h"
#include "field/camp_pages.h"
#include "field/field_recruit.h"
#include "field/field_shop.h"
#include "field/field_shop_view.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "scenes/ending.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"
#include "size_checks.h"
#include "support/demo_archive.h"

namespace {

struct DemoRoomsTest : DemoArchiveTest {};

// The archive path each loaded picture came from, by its handle.
std::map<int, std::string> PathsOfHandles() {
  std::map<int, std::string> paths;
  const auto series = [&](const auto& table, const char* format) {
    char path[64];
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] <= 0) continue;
      std::snprintf(path, sizeof path, format, static_cast<int>(i));
      paths[table[i]] = path;
    }
  };
  series(UiImages, "img/ui/%02d.png");
  series(TitleImages, "img/title/%02d.png");
  series(TitleCharaImages, "img/title/chara/%02d.png");
  series(TitleTextImages, "img/title/text/%02d.png");
  series(TitleTextHighlightImages, "img/title/text/%02da.png");
  series(FaceImages, "img/charaface/%02d.png");
  series(FaceDotImages, "img/charaface/dot/%02d.png");
  series(ClearImages, "img/clear/%02d.png");
  series(ManualImages, "img/manual/%02d.png");
  for (int n = 0; n < AnimNumbers; ++n) {
    const AnimMotion* m = FindAnimMotion(4, n, 0);
    for (int f = 0; m && f < AnimFrameCount(4, n, 0); ++f) {
      char path[64];
      std::snprintf(path, sizeof path, "img/effect/effect%02d_%02d.png", n, f);
      if ((*m)[static_cast<std::size_t>(f)].image > 0) paths[(*m)[static_cast<std::size_t>(f)].image] = path;
    }
  }
  return paths;
}

// The place a recorded draw put its picture at, as the size rules write places.
demo::Placing PlacingOf(const plat::DrawnImage& d) {
  const bool centred = d.pivotX != 0 || d.pivotY != 0;
  return {centred ? demo::Anchor::Centre : demo::Anchor::TopLeft, d.x, d.y,
          static_cast<int>(std::lround(d.scaleX * 100))};
}

std::string Describe(const demo::Placing& p) {
  return std::string(p.anchor == demo::Anchor::Centre ? "centred on " : "top-left at ") + "(" +
         std::to_string(p.x) + ", " + std::to_string(p.y) + ") at " + std::to_string(p.scalePercent) + "%";
}

void SetParty(std::initializer_list<int> members) {
  const SaveRowSpan party = CurrentRecord().PartyList();
  int p = 0;
  for (int c : members) party[p++] = c;
  for (; p < PartyPlaces; ++p) party[p] = -1;
}

void OpenCampPage(int page, int step) {
  CampMenuOpen = 1;
  CampMenuFrames = 100;  // past the reveal
  CampPage = page;
  CampStep = step;
}

// A screen that shows rooms: how to draw it, and which rooms it shows (each by words of
// its place that name that room alone). The drawing returns how far right of the rooms'
// places the screen sets its pictures (a help line's words before the wearers' faces).
struct Screen {
  const char* what;
  std::function<int()> draw;
  std::vector<const char*> rooms;
};

std::vector<Screen> Screens() {
  return {
      {"a recruit's page",
       [] {
         OpenRecruitMember = 4;
         DialoguePage = 0;
         DrawRecruitDialogue();
         return 0;
       },
       {"the face box (40, 365)"}},
      {"the camp's equipment page on the fourth member, who is poisoned",
       [] {
         CurrentRecord().Member(3).poisoned() = 1;
         OpenCampPage(3, 0);
         CampMemberCursor = 3;
         DrawCampMenu();
         return 0;
       },
       {"its fourth face", "its fourth pointer", "its fourth poison mark"}},
      {"the camp's items page on a piece anyone wears",
       [] {
         int piece = -1;
         for (int id = 0; id < ItemIdCount && piece < 0; ++id)
           if (ItemKindOf(id) >= ItemWeapon && ItemTable.wearer[static_cast<std::size_t>(id)] > 4) piece = id;
         if (piece < 0) return 0;  // no wearers' faces to find, and the room is reported
         const SaveRowSpan order = CurrentRecord().ItemOrderList();
         for (int i = 0; i < 16; ++i) order[i] = piece;
         CurrentRecord().ItemCounts()[piece] = 1;
         OpenCampPage(2, 1);
         CampMemberCursor = 0;
         CampListCursor = 0;
         MenuItemScroll = 0;
         DrawCampMenu();
         return GetStringWidth(ItemDescription(piece), FontHandles[3]);
       },
       {"wearers' faces"}},
      {"the camp's items page",
       [] {
         OpenCampPage(2, 0);
         CampMemberCursor = 0;
         DrawCampMenu();
         return 0;
       },
       {"camp menu's item window"}},
      {"the item book",
       [] {
         OpenCampPage(5, 5);
         CampSubStep = 0;
         CampChoiceCursor = 0;
         DrawCampMenu();
         return 0;
       },
       {"item book's tabs"}},
      {"the shop's sell list",
       [] {
         ShopMode = ShopSelling;
         ShopSellStep = 0;
         ShopListCursor = 0;
         DrawShop();
         return 0;
       },
       {"shop's sell window"}},
      {"the battle's command window, its first member's turn gauge full",
       [] {
         MenuMember = 0;
         MenuSlide = 10;
         BattleResult = BattleFighting;
         CommandMenuState = ScreenCross;
         PartyTurnGauges[0] = TurnGaugeFull;
         DrawPartyWindow();
         DrawCommandMenu();
         return 0;
       },
       {"battle's command window", "full turn gauge", "gauge frames"}},
      {"the battle's item tabs",
       [] {
         MenuMember = 0;
         MenuSlide = 10;
         BattleResult = BattleFighting;
         CommandMenuState = ScreenItemTabs;
         ItemTab = 0;
         DrawCommandMenu();
         return 0;
       },
       {"battle's item window"}},
      {"a floor's banner",
       [] {
         CurrentFloor = 1;
         FloorBannerFrame = 30;
         DrawFloorBanner();
         return 0;
       },
       {"floor banner"}},
      {"a trophy's banner",
       [] {
         UnlockTrophy(TrophyHotSpring);
         for (int frame = 0; frame < 20; ++frame) DrawTrophyBanner();
         return 0;
       },
       {"trophy banner"}},
      {"the trophy list, its first bonus picture open",
       [] {
         TrophyData[0] = 1;
         TitleCursor = 0;
         TrophyPictureOpen = 1;
         RunTrophyList();
         return 0;
       },
       {"trophy list's icons", "trophy list's pointer", "bonus picture"}},
      {"the save slots, the first cleared with the hidden dungeon done",
       [] {
         SaveSlots[0].cleared() = 1;
         SaveSlots[0].hiddenBossDefeated() = 1;
         DrawSaveSlotList();
         return 0;
       },
       {"its clear mark", "hidden dungeon's mark"}},
      {"the play results",
       [] {
         EndingFrame = EndingResultsFrame + 200;
         RunStaffRollAndResults();
         return 0;
       },
       {"the play results, between", "fourth portrait"}},
      {"the title menu, the logo at rest",
       [] {
         TitleFrame = 20;
         TitleCursor = 0;
         RunTitleMenu();
         return 0;
       },
       {"title menu's words", "title's logo"}},
      {"the screen mode menu",
       [] {
         TitleCursor = 0;
         RunScreenModeMenu();
         return 0;
       },
       {"screen mode's first", "screen mode's second"}},
      {"the manual",
       [] {
         ManualPage = 0;
         RunManualViewer();
         return 0;
       },
       {"manual viewer"}},
  };
}

// The rooms no screen above shows, and why.
const std::set<std::string> NotDrawnHere = {
    // A pitch, not a place: the digits' step is held by the number tests.
    "a number's digits, 18 px apart",
};

const demo::Room* RoomNamed(const std::vector<demo::Room>& rooms, const char* words) {
  const demo::Room* found = nullptr;
  for (const demo::Room& r : rooms) {
    if (std::string(r.place).find(words) == std::string::npos) continue;
    EXPECT_EQ(found, nullptr) << "\"" << words << "\" names more than one room";
    found = &r;
  }
  return found;
}

// The places in `rooms` must each be where the game drew that picture: one draw of a
// picture the room's patterns answer, at the room's place and scale.
std::vector<std::string> RoomsNotAsDrawn(const std::vector<demo::Room>& rooms) {
  const std::map<int, std::string> paths = PathsOfHandles();
  std::vector<std::string> out;
  std::set<const demo::Room*> shown;
  for (const Screen& s : Screens()) {
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SetParty({0, 1, 2, 3});
    plat::StartRecordingImages();
    const int shift = s.draw();
    const std::vector<plat::DrawnImage> drawn = plat::StopRecordingImages();
    for (const char* words : s.rooms) {
      const demo::Room* room = RoomNamed(rooms, words);
      if (room == nullptr) {
        out.push_back(std::string("no room \"") + words + "\"");
        continue;
      }
      shown.insert(room);
      std::string seen;
      bool matched = false;
      for (const plat::DrawnImage& d : drawn) {
        const auto path = paths.find(d.image);
        if (path == paths.end()) continue;
        bool answers = false;
        for (const char* pattern : room->patterns)
          answers = answers || demo::Matches(pattern, path->second.c_str());
        if (!answers) continue;
        demo::Placing at = PlacingOf(d);
        at.x -= shift;
        if (at.anchor == room->at.anchor && at.x == room->at.x && at.y == room->at.y &&
            at.scalePercent == room->at.scalePercent)
          matched = true;
        seen += "\n  " + path->second + " " + Describe(at);
      }
      if (!matched)
        out.push_back(std::string(room->place) + ": the room's place is " + Describe(room->at) + ", but " +
                      s.what + " drew" + (seen.empty() ? " none of its pictures" : ":" + seen));
    }
  }
  for (const demo::Room& r : rooms)
    if (!shown.count(&r) && !NotDrawnHere.count(r.place))
      out.push_back(std::string(r.place) + ": no screen here draws it");
  return out;
}

TEST_F(DemoRoomsTest, EveryRoomIsWhereTheGameDrawsItsPicture) {
  const std::vector<demo::Room> rooms = demo::Rooms();
  const std::vector<std::string> problems = RoomsNotAsDrawn(rooms);
  for (const std::string& p : problems) ADD_FAILURE() << p;

  // A place typed one pixel off is caught, by its room.
  std::vector<demo::Room> slipped = rooms;
  demo::Room* header = nullptr;
  for (demo::Room& r : slipped)
    if (std::string(r.place).find("its fourth face") != std::string::npos) header = &r;
  ASSERT_NE(header, nullptr);
  header->at.x += 1;
  const std::vector<std::string> caught = RoomsNotAsDrawn(slipped);
  ASSERT_EQ(caught.size(), problems.size() + 1);
  bool named = false;
  for (const std::string& p : caught) named = named || p.find("its fourth face") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
