#include "e2e/screen_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>

#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/actor.h"
#include "core/button_facts.h"
#include "core/chest_table.h"
#include "core/gifted_characters.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "e2e/screen_tour_parts.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "field/field_shop.h"
#include "field/field_shop_view.h"
#include "field/field_state.h"
#include "field/field_talk.h"
#include "field/field_windows.h"
#include "field/floor_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "scenes/ending.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"

namespace e2e {

void SetParty(std::initializer_list<int> members) {
  const SaveRowSpan party = CurrentRecord().PartyList();
  int p = 0;
  for (int c : members) party[p++] = c;
  for (; p < PartyPlaces; ++p) party[p] = -1;
}

void FillRecentWith(int item) {
  const SaveRowSpan order = CurrentRecord().ItemOrderList();
  std::fill_n(order.begin(), ItemOrderLength, item);
  CurrentRecord().ItemCounts()[item] = MostItems;
}

std::vector<int> NamedItems() {
  std::vector<int> items;
  for (int id = 0; id < ItemIdCount; ++id)
    if (ItemName(id)[0] != '\0') items.push_back(id);
  return items;
}

std::vector<int> PlayableCharacters() {
  std::vector<int> out;
  for (int c = 0; c < SkillCharacters; ++c)
    if (IsPlayableCharacter(c)) out.push_back(c);
  return out;
}

void EveryoneSeasoned() {
  for (int c : PlayableCharacters()) {
    CurrentRecord().Member(c).level() = 99;
  }
  const SaveRowSpan summons = CurrentRecord().SummonOwned();
  for (int i = 0; i < 8; ++i) summons[i] = 1;
}

void OpenCampPage(int page, int step) {
  CampMenuOpen = 1;
  CampMenuFrames = 100;  // past the reveal
  CampPage = page;
  CampTopCursor = std::max(0, CampTopRowOfPage(page));  // the top list's row that opened it
  CampStep = step;
  CampSubStep = 0;
}

std::string Numbered(const char* what, int n) { return std::string(what) + " " + std::to_string(n); }

void BattleMenuOpen(int state) {
  InitBattle();  // the party at its home points, where the turn marker stands over them
  MenuMember = 0;
  MenuSlide = 10;
  BattleResult = BattleFighting;
  CommandMenuState = state;
}

namespace {

// The shops a talk spot opens. A mixed shop's other numbers are not met on their own: it
// takes them as its cursor moves over the kinds it sells.
std::vector<int> ShopsMet() {
  std::set<int> shops;
  for (const TalkSpotShop& s : TalkSpotShops) shops.insert(s.shop);
  return {shops.begin(), shops.end()};
}

// One frame of the shop with `button` pressed, then one with it let go, as a player taps it.
void TapInShop(int button) {
  LogicalButtons.fill(0);
  LogicalButtons[static_cast<std::size_t>(button)] = 1;
  UpdateAndDrawShop();
  LogicalButtons.fill(0);
  UpdateAndDrawShop();
}

// The shop open on `mode` as its menu's row chooses it, past the frames that ignore a press.
void OpenShopOn(int shop, int mode) {
  ShopOpen = 1;
  ShopId = shop;
  ShopMode = ShopTop;
  ShopFrame = 0;
  LogicalButtons.fill(0);
  for (int f = 0; f < 12; ++f) UpdateAndDrawShop();
  for (int row = 0; row < mode - 1; ++row) TapInShop(ButtonDown);
  TapInShop(ButtonDecide);
  if (ShopMode != mode)
    ADD_FAILURE() << "shop " << shop << " opened on mode " << ShopMode << ", not " << mode;
}

// What a shop lists, and what character `c` may wear of it (the tour's party places hold
// the characters of their numbers, see WalkScreenTour).
int EntriesOf(int shop) {
  ShopId = shop;
  BuildShopList(shop);
  return ShopEntryCount();
}
int WearableIn(int shop, int c) {
  int n = 0;
  BuildShopList(shop);
  for (int i = 0; i < ShopEntryCount(); ++i) {
    const int wearer = ItemTable.wearer[ShopList[i]];
    if (c >= 0 && c <= 4 && (wearer == c || wearer == WearerAnyone)) ++n;
  }
  return n;
}

// The button assignment's frames up to its entry: from the screen's first frame, a press
// for each of the first `assigned` buttons, let go and pressed again until the screen takes
// it (it waits some frames after each). The presses are the game's own default keys, or
// the pad buttons its default bindings read.
void AssignButtons(bool keyboard, int assigned) {
  const auto frame = [](const std::vector<int>& keys, std::uint32_t padBits) {
    plat::SetHeldKeysForTest(keys);
    plat::SetPadBitsForTest(1, padBits);
    RunOneFrame();
  };
  CurrentScene = SceneTitle;
  TitleState = TitleButtonConfig;  // as the button menu leaves it on a decide
  ButtonConfigKeyboard = keyboard ? 1 : 0;
  ButtonConfigStarted = 0;
  frame({}, 0);
  for (int n = 0; n < assigned; ++n)
    for (int tries = 0; AssignedCount == n && tries < 30; ++tries) {
      if (keyboard)
        frame({DefaultKeyBindings[n]}, 0);
      else
        frame({}, 1u << DefaultPadBindings[n]);
      frame({}, 0);
    }
  if (AssignedCount != assigned)
    ADD_FAILURE() << "the button assignment took " << AssignedCount << " presses of " << assigned;
}

void AddTitleScreens(std::vector<TourStop>& stops) {
  stops.push_back({"the title menu", [] {
                     TitleFrame = 20;
                     TitleCursor = 0;
                     RunTitleMenu();
                   }});
  for (const bool held : {false, true})
    stops.push_back({held ? "the trophy list, every trophy held" : "the trophy list, none held", [held] {
                       for (int t = 0; t < TrophyCount; ++t) TrophyData[static_cast<std::size_t>(t)] = held;
                       TitleCursor = TrophyCount - 1;
                       TrophyPictureOpen = 0;
                       RunTrophyList();
                     }});
  for (int page = 0; page < ManualPageCount; ++page)
    stops.push_back({Numbered("the manual, page", page), [page] {
                       ManualPage = page;
                       RunManualViewer();
                     }});
  for (int row = 0; row < 3; ++row) {
    stops.push_back({Numbered("the options menu, row", row), [row] {
                       TitleCursor = row;
                       RunOptionsMenu();
                     }});
    for (int mode = 0; mode < 3; ++mode)
      stops.push_back({Numbered("the volume screen, row", row) + Numbered(", mode", mode), [row, mode] {
                         VolumeScreenStarted = 1;
                         VolumeRow = row;
                         VolumeEditMode = mode;
                         RunVolumeMenu();
                       }});
    stops.push_back({Numbered("the button menu, row", row), [row] {
                       ButtonConfigStarted = 1;
                       ButtonConfigCursor = row;
                       RunButtonConfigMenu();
                     }});
  }
  // Before the first press the screen is the same for the keyboard and the pad.
  stops.push_back({"the button assignment, nothing assigned", [] { RunButtonConfig(); },
                   [] { AssignButtons(false, 0); }});
  for (const int keyboard : {0, 1})
    for (int assigned = 1; assigned < RebindableButtons; ++assigned)
      stops.push_back(
          {Numbered("the button assignment, keyboard", keyboard) + Numbered(", assigned", assigned),
           [] { RunButtonConfig(); }, [keyboard, assigned] { AssignButtons(keyboard != 0, assigned); }});
  for (int row = 0; row < 2; ++row)
    stops.push_back({Numbered("the screen mode menu, row", row), [row] {
                       TitleCursor = row;
                       RunScreenModeMenu();
                     }});
  for (int line = 0; line < FarewellLineCount; ++line)
    stops.push_back({Numbered("the quit screen, line", line), [line] {
                       TitleFrame = 20;
                       QuitLine = line;
                       RunQuitScreen();
                     }});
  stops.push_back({"the save slots, the first cleared", [] {
                     SaveSlots[0].cleared() = 1;
                     SaveSlots[0].hiddenBossDefeated() = 1;
                     DrawSaveSlotList();
                   }});
}

void AddShops(std::vector<TourStop>& stops) {
  // The top menu names no shop: an item shop's greys out paying the difference.
  for (const bool items : {false, true})
    for (int row = 0; row < 4; ++row)
      stops.push_back(
          {Numbered(items ? "an item shop's menu, row" : "an equipment shop's menu, row", row), [items, row] {
             ShopId = items ? 3 : 0;
             ShopMode = ShopTop;
             ShopMenuCursor = row;
             RefreshShopView();
             DrawShop();
           }});
  for (const int shop : ShopsMet()) {
    ShopId = shop;
    const bool itemShop = IsItemShop();
    // The list's entries as the cursor reaches them; an item shop counts out 1 to 20 of the
    // entry under it, a count its row shows.
    for (int entry = 0; entry < EntriesOf(shop); ++entry)
      for (const int count : itemShop ? std::vector<int>{1, ShopMostAtOnce} : std::vector<int>{1}) {
        std::string name = Numbered("shop", shop) + Numbered(", buying entry", entry);
        if (itemShop) name += Numbered(" x", count);
        stops.push_back({name,
                         [] {
                           RefreshShopView();
                           DrawShop();
                         },
                         [shop, entry, count] {
                           OpenShopOn(shop, ShopBuying);
                           for (int e = 0; e < entry; ++e) TapInShop(ButtonDown);
                           for (int n = 1; n < count; ++n) TapInShop(ButtonRight);
                           if (ShopListCursor != entry || ShopQuantity != count - 1)
                             ADD_FAILURE() << "shop " << shop << ": the keys reached entry " << ShopListCursor
                                           << " x " << ShopQuantity + 1;
                         }});
      }
    // An item shop sells outright: it has no paying-the-difference list. A member with
    // nothing to wear there sees the list empty.
    if (itemShop) continue;
    for (int member = 0; member < 4; ++member)
      for (int entry = 0; entry < std::max(1, WearableIn(shop, member)); ++entry)
        stops.push_back({Numbered("shop", shop) + Numbered(", paying the difference for member", member) +
                             (WearableIn(shop, member) == 0 ? std::string(", nothing to wear")
                                                            : Numbered(", entry", entry)),
                         [] {
                           RefreshShopView();
                           DrawShop();
                         },
                         [shop, member, entry] {
                           OpenShopOn(shop, ShopPayingDifference);
                           for (int m = 0; m < member; ++m) TapInShop(ButtonShop);
                           for (int e = 0; e < entry; ++e) TapInShop(ButtonDown);
                           if (ShopMember != member || ShopListCursor != entry)
                             ADD_FAILURE() << "shop " << shop << ": the keys reached member " << ShopMember
                                           << ", entry " << ShopListCursor;
                         }});
  }
  for (const int item : NamedItems())
    stops.push_back({Numbered("the shop's sell list, item", item), [item] {
                       ShopId = 3;
                       ShopMenuCursor = 1;  // on the row that opened the list
                       ShopMode = ShopSelling;
                       FillRecentWith(item);
                       BuildItemList(0, -1);
                       ShopListCursor = 0;
                       ShopSellStep = 1;
                       ShopSellCursor = 0;
                       MenuItemScroll = 0;
                       DrawShop();
                     }});
}

void AddCampPages(std::vector<TourStop>& stops) {
  // The top list and the status page show the whole party whichever member the cursor was on.
  for (int page = CampTopList; page < CampPageCount; ++page)
    for (int member = 0; member < (page == CampTopList || page == CampStatusPage ? 1 : 4); ++member)
      stops.push_back({Numbered("the camp menu's page", page) + Numbered(", member", member), [page, member] {
                         EveryoneSeasoned();
                         OpenCampPage(page, 0);
                         CampMemberCursor = member;
                         DrawCampMenu();
                       }});
  for (const int item : NamedItems())
    stops.push_back({Numbered("the camp's items page, item", item), [item] {
                       FillRecentWith(item);
                       OpenCampPage(CampItemsPage, camp_items::ChooseCell);
                       CampMemberCursor = 0;
                       CampListCursor = 0;
                       MenuItemScroll = 0;
                       DrawCampMenu();
                     }});
  // Only the summoner's page turns to a list of summons.
  for (const int c : PlayableCharacters())
    for (const int summons : {0, 1})
      for (int slot = 0; slot < 8 && (summons == 0 || c == SummonCharacter); ++slot)
        stops.push_back({Numbered("the camp's spells page, character", c) +
                             Numbered(summons ? ", summon" : ", spell", slot),
                         [c, summons, slot] {
                           EveryoneSeasoned();
                           SetParty({c});
                           OpenCampPage(CampSpellsPage, camp_spells::ChooseSkill);
                           CampMemberCursor = 0;
                           CampListCursor = slot;
                           SummonListShown = summons;
                           DrawCampMenu();
                         }});
}

// Every piece worn, in the box round the worn piece's name while a new one is chosen.
void AddEquipmentBoxes(std::vector<TourStop>& stops) {
  for (const int id : NamedItems()) {
    const int slot = ItemKindOf(id) - ItemWeapon;
    if (slot < 0 || slot > 2) continue;
    const int c = ItemTable.wearer[id] == WearerAnyone ? 0 : ItemTable.wearer[id];
    stops.push_back({Numbered("the camp's equipment page, choosing in place of item", id), [id, slot, c] {
                       SetParty({c});
                       CurrentRecord().Member(c)[static_cast<MemberWord>(MemberWeapon + slot)] = id;
                       OpenCampPage(CampEquipmentPage, camp_equipment::ChoosePiece);
                       CampMemberCursor = 0;
                       CampListCursor = slot;
                       CampChoiceCursor = 0;
                       MenuItemScroll = 0;
                       BuildItemList(slot + 4, c);
                       DrawCampMenu();
                     }});
  }
  // The magic's mastery at its top, with and without the spell book that adds a level.
  for (const bool book : {false, true})
    stops.push_back(
        {book ? "the camp's mastery page, mastered with the book" : "the camp's mastery page, mastered",
         [book] {
           EveryoneSeasoned();
           SetParty({MagicCharacter});
           for (int k = 0; k < 8; ++k) CurrentRecord().MagicUseCounts()[k] = book ? 140 : 80;
           CurrentRecord().ItemCounts()[UltimateSpellBook] = book ? 1 : 0;
           OpenCampPage(CampSpellsPage, camp_spells::ChooseCaster);
           CampMemberCursor = 0;
           DrawCampMenu();
         }});
}

// The chest's message with every item in the chest, and with the largest sum of money.
void AddChestMessages(std::vector<TourStop>& stops) {
  std::vector<int> contents = NamedItems();
  contents.push_back(ChestMoneyBase + MostMoney);
  for (const int content : contents)
    stops.push_back({Numbered("the chest's message, content", content), [content] {
                       std::int32_t& chest = ChestTable[0][0];
                       const std::int32_t was = chest;
                       chest = content;
                       CurrentFloor = 0;
                       OpenChestIndex = 0;
                       DrawChestMessage();
                       chest = was;
                     }});
}

void AddBattleMenus(std::vector<TourStop>& stops) {
  for (int member = 0; member < 4; ++member)
    stops.push_back({Numbered("the battle's command window, member", member), [member] {
                       BattleMenuOpen(ScreenCross);
                       MenuMember = member;
                       DrawCommandMenu();
                     }});
  for (const int item : NamedItems())
    stops.push_back({Numbered("the battle's item list, item", item), [item] {
                       FillRecentWith(item);
                       BattleMenuOpen(ScreenItemList);
                       ItemTab = 0;
                       ListCursor = 0;
                       MenuItemScroll = 0;
                       DrawCommandMenu();
                     }});
  for (const int c : PlayableCharacters())
    for (const int state : {ScreenSpellList, ScreenSummonList})
      for (int slot = 0; slot < 8 && (state == ScreenSpellList || c == SummonCharacter); ++slot)
        stops.push_back({Numbered("the battle's spell list, character", c) +
                             Numbered(state == ScreenSummonList ? ", summon" : ", spell", slot),
                         [c, state, slot] {
                           EveryoneSeasoned();
                           SetParty({c});
                           BattleMenuOpen(state);
                           ListCursor = slot;
                           DrawCommandMenu();
                         }});
}

void AddEnding(std::vector<TourStop>& stops) {
  // The roll is a function of its frame: a stop every half second, then the results, save
  // where it holds still: the logo before the roll moves, the last picture before the
  // screen darkens, and the results before their prompt.
  const auto holding = [](int frame) {
    return (frame > 1 && frame <= 240) || (frame > 8941 && frame < 9060) ||
           (frame > 9421 && frame < EndingRollLeaveFrame);
  };
  for (int frame = 1; frame < EndingRollLeaveFrame + 60; frame += 30)
    if (!holding(frame))
      stops.push_back({Numbered("the staff roll, frame", frame), [frame] {
                         CurrentScene = SceneEnding;
                         EndingStage = EndingRoll;
                         EndingFrame = frame;
                         RunStaffRollAndResults();
                       }});
  for (int step = 0; step < 3; ++step)
    stops.push_back({Numbered("the clear save's prompt, step", step), [step] {
                       CurrentScene = SceneEnding;
                       EndingStage = EndingClearSave;
                       ClearSaveStarted = 1;
                       ClearSaveStep = step;
                       EndingTimer = 60;
                       RunClearDataSavePrompt();
                     }});
}

}  // namespace

std::vector<TourStop> ScreenTour() {
  std::vector<TourStop> stops;
  AddTitleScreens(stops);
  AddShops(stops);
  AddCampPages(stops);
  AddEquipmentBoxes(stops);
  AddChestMessages(stops);
  AddBattleMenus(stops);
  AddEnding(stops);
  AddStories(stops);
  AddBooks(stops);
  AddBattleWords(stops);
  AddLaidOutPictures(stops);
  return stops;
}

void WalkScreenTour(const std::function<void(const TourStop& stop)>& visit, const std::string& only) {
  for (const TourStop& stop : ScreenTour()) {
    if (stop.what.find(only) == std::string::npos) continue;
    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentScene = SceneField;
    CurrentFloor = 0;
    FadeState = FadeNone;
    CurrentStoryEvent = -1;
    ResetAllActors();
    // A battle's or a shop's state left by the stop before is not this stop's, nor is the
    // clock that animates backgrounds: a stop looks the same whatever stops ran before it.
    ResetBattleState();
    ResetShopState();
    FrameCounter = 0;
    SetParty({0, 1, 2, 3});
    CurrentRecord().money() = MostMoney;
    if (stop.reach) stop.reach();
    ClearBackBuffer();
    visit(stop);
  }
}

}  // namespace e2e
