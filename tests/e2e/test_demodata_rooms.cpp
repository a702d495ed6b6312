// The size rules hold each picture to the room it has where the game draws it: a place
// (where the game puts the picture, at what scale) and the box it may cover. The places are
// the game's layout written out again for the generator; here the game draws each of those
// screens through its own drawing code on the demo archive, and every place must be one the
// game drew that picture at, so that a window or a picture moved on one side only shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "battle/member_states.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/draw_actors.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "drawn_texts.h"
#include "e2e/screen_tour.h"
#include "field/camp_menu.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "field/field_recruit.h"
#include "field/field_shop.h"
#include "field/field_shop_view.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "room_checks.h"
#include "scenes/ending.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"
#include "size_checks.h"
#include "support/demo_archive.h"

namespace {

using namespace roomcheck;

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
  std::function<void()> setUp = [] {};  // what comes before the screen, not recorded
};

// The party at home, the first member's command window open.
void BattleAtHome() {
  EXPECT_TRUE(BattleAtHomeOfItsParty()) << "the party never came home";
  OpenCommandCrossOf(0);
}

std::vector<Screen> Screens() {
  std::vector<Screen> screens = {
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
         OpenCampPage(CampEquipmentPage, camp_equipment::ChooseMember);
         CampMemberCursor = 3;
         DrawCampMenu();
         return 0;
       },
       {"its faces", "its pointers", "its poison marks"}},
      {"the camp's items page on a piece anyone wears",
       [] {
         int piece = -1;
         for (int id = 0; id < ItemIdCount && piece < 0; ++id)
           if (ItemKindOf(id) >= ItemWeapon && ItemTable.wearer[static_cast<std::size_t>(id)] > 4) piece = id;
         if (piece < 0) return 0;  // no wearers' faces to find, and the room is reported
         const SaveRowSpan order = CurrentRecord().ItemOrderList();
         for (int i = 0; i < 16; ++i) order[i] = piece;
         CurrentRecord().ItemCounts()[piece] = 1;
         OpenCampPage(CampItemsPage, camp_items::ChooseCell);
         CampMemberCursor = 0;
         CampListCursor = 0;
         MenuItemScroll = 0;
         DrawCampMenu();
         return GetStringWidth(ItemDescription(piece), FontHandles[3]);
       },
       {"its faces", "wearers' faces", "camp menu's item window"}},
      {"the camp's items page",
       [] {
         OpenCampPage(CampItemsPage, camp_items::ChooseTab);
         CampMemberCursor = 0;
         DrawCampMenu();
         return 0;
       },
       {"its faces", "camp menu's item window"}},
      {"the item book",
       [] {
         OpenCampPage(CampOptionsPage, camp_options::ItemBook);
         CampSubStep = camp_options::ChooseCategory;
         CampChoiceCursor = 0;
         DrawCampMenu();
         return 0;
       },
       {"its faces", "item book's tabs"}},
      {"the shop's sell list",
       [] {
         ShopMode = ShopSelling;
         ShopSellStep = 0;
         ShopListCursor = 0;
         DrawShop();
         return 0;
       },
       {"shop's sell window"}},
      {"the battle's item tabs",
       [] {
         CommandMenuState = ScreenItemTabs;
         ItemTab = 0;
         for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
         DrawCommandMenu();
         return 0;
       },
       {"turn marker", "battle's command window", "battle's item window"},
       BattleAtHome},
      {"a floor's banner",
       [] {
         CurrentFloor = 1;
         FloorBannerFrame = 30;
         DrawFloorBanner();
         return 0;
       },
       {"floor banner at", "one digit"}},
      {"the tenth floor's banner",
       [] {
         CurrentFloor = 9;
         FloorBannerFrame = 30;
         DrawFloorBanner();
         return 0;
       },
       {"floor banner at", "two digits"}},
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
       {"title's background", "trophy list's heading", "trophy list's icons", "trophy list's pointer",
        "bonus picture"}},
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
       {"the play results, between", "play results' portraits"}},
      {"the title menu, the logo at rest",
       [] {
         TitleFrame = 20;
         TitleCursor = 0;
         RunTitleMenu();
         return 0;
       },
       {"title's background", "title menu's words", "title's logo"}},
      {"the screen mode menu",
       [] {
         TitleCursor = 0;
         RunScreenModeMenu();
         return 0;
       },
       {"title's background", "title's logo", "screen mode's first", "screen mode's second"}},
      {"the manual",
       [] {
         ManualPage = 0;
         RunManualViewer();
         return 0;
       },
       {"title's background", "manual viewer"}},
  };
  // The battle's command cross, its pointer at each word, over a battle on the third floor
  // whose party has stood at home long enough for the first member's gauge to fill.
  static constexpr const char* Pointers[4] = {"pointer at its first word", "pointer at its second word",
                                              "pointer at its third word", "pointer at its fourth word"};
  for (int k = 0; k < 4; ++k)
    screens.push_back({"the battle's command window over the party at home",
                       [k] {
                         CommandMenuState = ScreenCross;
                         CommandCursor = k;
                         DrawBattleBackground();
                         for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
                         DrawPartyWindow();
                         DrawCommandMenu();
                         return 0;
                       },
                       {"battle's ground", "turn marker", "battle's command window", "turn gauge, full",
                        "gauge frames", Pointers[k]},
                       BattleAtHome});
  // The battle's lists and a silenced member's command window over the party at home.
  struct BattleScreen {
    const char* what;
    int state, cursor;
    bool silenced;
    const char* rooms[4];
  };
  static constexpr BattleScreen BattleScreens[] = {
      {"the battle's spell list on its fourth entry",
       ScreenSpellList,
       3,
       false,
       {"turn marker", "battle's command window", "spell list's pointer", nullptr}},
      {"the battle's item list on its third entry",
       ScreenItemList,
       2,
       false,
       {"turn marker", "battle's command window", "battle's item window", "item list's pointer"}},
      {"the battle's command window of a silenced member",
       ScreenCross,
       0,
       true,
       {"turn marker", "battle's command window", "pointer at its first word", "silenced mark"}},
  };
  for (const BattleScreen& b : BattleScreens)
    screens.push_back({b.what,
                       [&b] {
                         if (b.silenced) ActorTable[0].statusCounters[StatusSilence] = 1;
                         CommandMenuState = b.state;
                         CommandCursor = b.cursor;
                         ListCursor = b.cursor;
                         ItemTab = 0;
                         MenuItemScroll = 0;
                         for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
                         DrawCommandMenu();
                         return 0;
                       },
                       {std::begin(b.rooms), std::find(std::begin(b.rooms), std::end(b.rooms), nullptr)},
                       BattleAtHome});
  // Screens of the text tour, each drawn by its stop's name, for the rooms of pictures it
  // lays out on screens this list does not set up itself.
  const auto toured = [&screens](const char* stop, std::vector<const char*> rooms) {
    screens.push_back({stop,
                       [stop] {
                         e2e::WalkScreenTour([](const e2e::TourStop& s) { s.draw(); }, stop);
                         return 0;
                       },
                       std::move(rooms)});
  };
  toured("the opening, page 9", {"opening's background", "opening's face box"});
  toured("the opening, page 36", {"opening's background", "opening's logo rising"});
  toured("the ending's line pair 0, message 4", {"ending's face box"});
  toured("the story event 0, page 9", {"the face box (40, 365)", "story event's backdrop"});
  toured("the story event 4, page 0", {"the face box (40, 365)", "hung from (0, -55)"});
  toured("the story event 7, page 6", {"the face box (40, 365)", "hung from (0, -55)"});
  toured("the staff roll, frame 301", {"staff roll's logo", "closing picture"});
  toured("the options menu, row 0", {"title's background", "title's logo", "options menu's words"});
  toured("the volume screen, row 0, mode 0", {"title's background", "title's logo", "volume screen's words"});
  toured("the button menu, row 0", {"title's background", "title's logo", "button menu's words"});
  toured("the quit screen, line 0", {"title's background", "title's logo", "quit screen's words"});
  toured("the new-game screen, slot 0",
         {"title's background", "new-game screen's name", "save slots' pointer"});
  toured("the load screen, slot 5", {"title's background", "load screen's name", "save slots' pointer"});
  toured("the boss battle's escape gauge", {"boss battle's mark"});
  toured("the camp's options on easy", {"its faces", "difficulty mark"});
  toured("the camp's manual, page 0", {"its faces", "manual viewer"});
  toured("the battle's start wipe, frame 0", {"start wipe, its upper half", "start wipe, its lower half"});
  toured("the whole map of floor 3",
         {"the minimap, the tile", "whole floor's map", "floor banner at", "one digit"});
  toured("the logo scene, letters shown 13", {"logo scene's letters", "logo scene's underline"});
  // Each cut-in, uncovered whole.
  for (const int image : {0, 1, 3, 4, 6})
    screens.push_back({"a cut-in",
                       [image] {
                         CutInImage = image;
                         CutInFrame = 20;
                         DrawCutIn();
                         return 0;
                       },
                       {"a cut-in"}});
  return screens;
}

// The rooms no screen above shows, and why.
const std::set<std::string> NotDrawnHere = {
    // A pitch, not a place: the digits' step is held by the number tests.
    "a number's digits, 18 px apart",
    // Beside a figure wherever it stands: held by the playthrough, whose battles choose targets.
    "a target pointer, 60 px right of an enemy's point",
    "a target pointer, 60 px left of a member's point",
};

// The places in `rooms` must each be where the game drew that picture (one draw of a
// picture the room's patterns answer, at the place of one of the room's copies), every
// picture the interface laid out on a screen must stand in a room of that screen, and
// each must keep clear of what its room says.
std::vector<std::string> RoomsNotAsDrawn(const std::vector<demo::Room>& rooms,
                                         const std::vector<Screen>& screens, bool everyRoomShown = true) {
  const LoadedPictures known = KnownPictures();
  std::vector<std::string> out;
  std::set<const demo::Room*> shown;
  for (const Screen& s : screens) {
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SetParty({0, 1, 2, 3});
    s.setUp();
    plat::StartRecordingImages();
    plat::StartRecordingTexts();
    const int shift = s.draw();
    const std::vector<plat::DrawnText> texts = plat::StopRecordingTexts();
    const std::vector<plat::DrawnImage> drawn = plat::StopRecordingImages();
    const std::vector<const demo::Room*> own = RoomsOf(rooms, s.rooms, out);
    DrawnOutOfRooms(own, s.what, shift, drawn, texts, known, out);
    shown.insert(own.begin(), own.end());
  }
  if (everyRoomShown)
    for (const demo::Room& r : rooms)
      if (!shown.count(&r) && !NotDrawnHere.count(r.place))
        out.push_back(std::string(r.place) + ": no screen here draws it");
  return out;
}

TEST_F(DemoRoomsTest, EveryRoomIsWhereTheGameDrawsItsPicture) {
  const std::vector<demo::Room> rooms = demo::Rooms();
  const std::vector<std::string> problems = RoomsNotAsDrawn(rooms, Screens());
  for (const std::string& p : problems) ADD_FAILURE() << p;

  // A place typed one pixel off is caught, by its room.
  std::vector<demo::Room> slipped = rooms;
  demo::Room* header = nullptr;
  for (demo::Room& r : slipped)
    if (std::string(r.place).find("its faces") != std::string::npos) header = &r;
  ASSERT_NE(header, nullptr);
  header->at.x += 1;
  const std::vector<std::string> caught = RoomsNotAsDrawn(slipped, Screens());
  ASSERT_GT(caught.size(), problems.size());
  bool named = false;
  for (const std::string& p : caught) named = named || p.find("its faces") != std::string::npos;
  EXPECT_TRUE(named);
}

// Slips in what a screen draws, each caught by name: a picture moved in the game's code, a
// new one with no room, one from no table, a pointer with a text run onto it, a pointer
// whose word is missing while another window's text stands along its row, a marker with
// its figure moved up under it or gone.
TEST_F(DemoRoomsTest, PicturesOutOfTheirRoomsAreCaught) {
  const std::vector<demo::Room> rooms = demo::Rooms();
  const auto recruit = [] {
    OpenRecruitMember = 4;
    DialoguePage = 0;
    DrawRecruitDialogue();
  };
  const auto figureOfFirstMember = [] {
    const Actor& a = ActorTable[0];
    const AnimMotion* m = FindAnimMotion(ActorKind::Player, a.number, 0);
    return m ? (*m)[0].image : 0;
  };
  struct Slip {
    Screen screen;
    const char* expected;
  };
  const std::vector<Slip> slips = {
      {{"the recruit's face drawn a pixel right",
        [] {
          DrawImage(51, 374, FaceImages[4], 1);
          return 0;
        },
        {"the face box (40, 365)"}},
       "img/charaface/04.png top-left at (51, 374) at 100%, in none of its screen's rooms"},
      {{"a recruit's page with a new mark beside the face",
        [recruit] {
          recruit();
          DrawImage(300, 380, UiImages[11], 1);
          return 0;
        },
        {"the face box (40, 365)"}},
       "drew img/ui/11.png top-left at (300, 380) at 100%, in none"},
      {{"a recruit's page with a picture loaded on the side",
        [recruit] {
          recruit();
          DrawImage(300, 380, LoadImageFile("img/ui/11.png", 0), 1);
          return 0;
        },
        {"the face box (40, 365)"}},
       "of no picture table"},
      {{"the trophy list with a line run onto its pointer",
        [] {
          TitleCursor = 0;
          RunTrophyList();
          DrawTextWithFont(50, 120, "X", ColourWhite, FontHandles[5], 0);
          return 0;
        },
        {"title's background", "trophy list's heading", "trophy list's icons", "trophy list's pointer"}},
       "on the text \"X\""},
      {{"the battle with the first member's figure drawn up under the marker",
        [figureOfFirstMember] {
          CommandMenuState = ScreenCross;
          CommandCursor = 0;
          DrawBattleBackground();
          DrawImageRotated(static_cast<int>(HomePos[0][0]), static_cast<int>(HomePos[0][1]) - 40, 1.0, 0.0,
                           figureOfFirstMember(), 1, 0);
          DrawCommandMenu();
          return 0;
        },
        {"battle's ground", "turn marker", "battle's command window", "pointer at its first word"},
        BattleAtHome},
       "over character 0's figure, motion 0 frame 0"},
      {{"the battle's command cross of the magician, its pointer at the attack she lacks",
        [] {
          CommandMenuState = ScreenCross;
          CommandCursor = 0;
          for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
          DrawPartyWindow();
          DrawCommandMenu();
          return 0;
        },
        {"turn marker", "battle's command window", "turn gauge, full", "gauge frames",
         "pointer at its first word"},
        [] {
          SetParty({7, 1, 2, 3});
          BattleAtHome();
        }},
       "pointer at its first word: the battle's command cross of the magician, its pointer at the attack she "
       "lacks drew img/ui/07.png inked over (193, 512)-(226, 542), beside no text of its own"},
      {{"the battle with no figures drawn",
        [] {
          CommandMenuState = ScreenCross;
          CommandCursor = 0;
          DrawBattleBackground();
          DrawCommandMenu();
          return 0;
        },
        {"battle's ground", "turn marker", "battle's command window", "pointer at its first word"},
        BattleAtHome},
       "not above its member's figure (character 0 at place 0), who is drawn nowhere on the screen"},
  };
  for (const Slip& slip : slips) {
    const std::vector<std::string> caught = RoomsNotAsDrawn(rooms, {slip.screen}, false);
    EXPECT_TRUE(std::any_of(caught.begin(), caught.end(),
                            [&](const std::string& p) { return p.find(slip.expected) != std::string::npos; }))
        << slip.screen.what << ": expected \"" << slip.expected << "\" among:\n"
        << [&] {
             std::string all;
             for (const std::string& p : caught) all += p + "\n";
             return all;
           }();
  }
}

}  // namespace

namespace {

using roomcheck::Describe;

// A picture the game lays over the scene to hide it, drawn by the game's own routine over
// a black screen and over a white one: where it must hide, the two screens must come out
// the same, or the scene reads through it.
struct Cover {
  const char* what;
  std::function<void()> draw;
  demo::ScreenBox hides;
};

std::vector<std::string> ScreenShowsThrough(const Cover& c) {
  std::vector<std::uint32_t> over[2];
  for (int pass = 0; pass < 2; ++pass) {
    SelectBlendMode(0, 0);
    ResetClipRect();
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, pass == 0 ? 0x000000u : 0xFFFFFFu, 1);
    c.draw();
    const std::uint32_t* pixels = plat::Framebuffer();
    over[pass].assign(pixels, pixels + plat::ScreenWidth * plat::ScreenHeight);
  }
  SelectBlendMode(0, 0);
  int through = 0, firstX = 0, firstY = 0;
  for (int y = c.hides.top; y < c.hides.bottom; ++y)
    for (int x = c.hides.left; x < c.hides.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * plat::ScreenWidth + x);
      if (over[0][i] == over[1][i]) continue;
      if (through++ == 0) firstX = x, firstY = y;
    }
  if (through == 0) return {};
  return {std::string(c.what) + " lets the screen under it show through at " + std::to_string(through) +
          " pixels of " + Describe(c.hides) + ", the first at (" + std::to_string(firstX) + ", " +
          std::to_string(firstY) + ")"};
}

// Where a picture drawn centred on (cx, cy) or from its top-left corner lands.
demo::ScreenBox Landing(int image, int x, int y, bool centred) {
  int w = 0, h = 0;
  GetImageDimensions(image, &w, &h);
  if (centred) x -= w / 2, y -= h / 2;
  return {x, y, x + w, y + h};
}

void ShowTrophyBanner(int trophy) {
  TrophyBannerPending.fill(0);
  TrophyBannerQueue.fill(0);
  TrophyBannerPending[static_cast<std::size_t>(trophy)] = 1;
  TrophyBannerTimer = 20;  // the wipe open
  DrawTrophyBanner();
}

std::vector<Cover> Covers() {
  std::vector<Cover> covers = {
      {"the trophy banner", [] { ShowTrophyBanner(0); }, Landing(UiImages[21], 1124, 33, true)},
      {"the all-trophies banner", [] { ShowTrophyBanner(TrophyAll); }, Landing(UiImages[22], 1124, 33, true)},
      {"the floor banner, faded in",
       [] {
         CurrentFloor = 9;
         FloorBannerFrame = 50;
         DrawFloorBanner();
       },
       Landing(UiImages[13], 1050, 10, false)},
  };
  // A cut-in's band, from its upper white edge to its lower one, across the screen.
  for (const int image : {0, 1, 3, 4, 6})
    covers.push_back({"a cut-in's band",
                      [image] {
                        CutInImage = image;
                        CutInFrame = 20;
                        DrawCutIn();
                      },
                      {0, 196, plat::ScreenWidth, 524}});
  return covers;
}

TEST_F(DemoRoomsTest, PicturesLaidOverTheSceneHideIt) {
  for (const Cover& c : Covers())
    for (const std::string& p : ScreenShowsThrough(c)) ADD_FAILURE() << p;

  // The banner inherits the blend it is drawn in: left translucent by what came before, it
  // is caught.
  Cover translucent = Covers()[0];
  translucent.draw = [] {
    SelectBlendMode(1, 230);
    ShowTrophyBanner(0);
  };
  const std::vector<std::string> caught = ScreenShowsThrough(translucent);
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_NE(caught[0].find("the trophy banner lets the screen under it show through"), std::string::npos)
      << caught[0];
}

}  // namespace

namespace {

// A battle at home with the first member's command window open on an enemy target: the
// figures drawn by the game, then the game's command menu, then `slip`; what the room
// finder says of that drawing.
std::vector<std::string> TargetingDrawnWith(const std::function<void()>& slip) {
  BattleAtHome();
  CommandMenuState = ScreenEnemyTarget;
  TargetCursor = 0;
  e2e::StartRecordingFrame();
  for (int layer = 0; layer < 8; ++layer) DrawActorsOfLayer(layer);
  DrawCommandMenu();
  slip();
  const e2e::DrawnFrame drawn = e2e::StopRecordingFrame();
  roomcheck::RoomFinder finder(demo::Rooms(), KnownPictures());
  return finder.Homeless(drawn.images, drawn.texts, drawn.windows);
}

}  // namespace

// The mark of what was drawn for an actor or a pop-up hides only those: a target pointer
// put off its figure, an interface picture drawn in an actor's drawing and a frame drawn
// as a pop-up's digit are each caught by name, while the pop-ups' digits anywhere pass.
TEST_F(DemoRoomsTest, WhatIsDrawnForActorsHidesNoInterfacePicture) {
  const auto pointerOff = [](int dx, int dy) {
    return [dx, dy] {
      const Actor& a = ActorTable[FirstEnemySlot];
      DrawImageRotated(static_cast<int>(a.centerX) + 60 + dx, static_cast<int>(a.centerY) + dy, 1.0, 0.0,
                       UiImages[7], 1, 1);
    };
  };
  struct Case {
    const char* what;
    std::function<void()> slip;
    const char* expected;  // "" when nothing is wrong
  };
  const std::vector<Case> cases = {
      {"the game's own drawing", [] {}, ""},
      {"a target pointer 10 px right of its enemy", pointerOff(10, 0), "nor beside a figure"},
      {"a target pointer 10 px below its enemy's point", pointerOff(0, 10), "nor beside a figure"},
      {"a target pointer on its enemy's point", pointerOff(-60, 0), "nor beside a figure"},
      {"a target pointer right of its enemy, turned away from it",
       [] {
         const Actor& a = ActorTable[FirstEnemySlot];
         DrawImageRotated(static_cast<int>(a.centerX) + 60, static_cast<int>(a.centerY), 1.0, 0.0,
                          UiImages[7], 1, 0);
       },
       "nor beside a figure"},
      {"a mark drawn in an actor's drawing",
       [] {
         const plat::DrawingFor slip(plat::DrawnFor::ActorFrame);
         DrawImage(300, 380, UiImages[11], 1);
       },
       "img/ui/11.png top-left at (300, 380) at 100% in an actor's drawing"},
      {"a figure drawn as a pop-up's digit",
       [] {
         const plat::DrawingFor slip(plat::DrawnFor::NumberPopup);
         const AnimMotion* m = FindAnimMotion(ActorKind::Player, GetPartyMember(0), 0);
         if (m) DrawImage(300, 380, (*m)[0].image, 1);
       },
       "in the number pop-ups' drawing, but it is no number's digit"},
      {"a pop-up's digits where a hit put them",
       [] {
         const plat::DrawingFor popup(plat::DrawnFor::NumberPopup);
         DrawImage(417, 233, NumberFontImages[1][4], 1);
         DrawImage(399, 233, NumberFontImages[6][0], 1);
       },
       ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = TargetingDrawnWith(c.slip);
    std::string all;
    for (const std::string& f : found) all += "\n  " + f;
    if (*c.expected == '\0') {
      EXPECT_TRUE(found.empty()) << c.what << ":" << all;
      continue;
    }
    EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << " is not caught as expected:" << all;
  }
}
