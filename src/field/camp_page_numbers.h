// The camp menu's pages as CampPage numbers them, and the steps (CampStep) by which a screen
// of a page is known. The pages switch on these; whoever opens a page from outside its file
// reads them here too, so that a page renumbered takes every reader with it.
#pragma once

enum CampPageNumber : int {
  CampTopList = 0,
  CampSpellsPage = 1,
  CampItemsPage = 2,
  CampEquipmentPage = 3,
  CampStatusPage = 4,
  CampOptionsPage = 5,
};
constexpr int CampPageCount = 6;
// The top list's rows open the pages in their order, its first row the spells.
constexpr int CampPageOfTopRow(int row) { return row + CampSpellsPage; }
constexpr int CampTopRowOfPage(int page) { return page - CampSpellsPage; }

// Each page's steps, in a namespace of the page's own: the pages reuse the names.
namespace camp_spells {
enum Step : int {
  ChooseCaster = 0,
  ChooseSkill = 1,
  ChooseMember = 2,
  ConfirmPartyHeal = 3,
  ChooseFloor = 4
};
}  // namespace camp_spells

namespace camp_items {
enum Step : int {
  ChooseTab = 0,
  ChooseCell = 1,
  UseOrDiscard = 2,
  ChooseMember = 3,
  ConfirmDiscard = 4,
  PartySnack = 5
};
}  // namespace camp_items

namespace camp_equipment {
enum Step : int { ChooseMember = 0, ChooseSlot = 1, ChoosePiece = 2 };
}  // namespace camp_equipment

namespace camp_options {
// The library's three screens run as steps of the options page.
enum Step : int {
  ChooseRow = 0,
  YesNo = 1,
  LibraryMenu = 2,
  GameRecord = 3,
  MonsterBook = 4,
  ItemBook = 5,
  Manual = 10
};
constexpr int FirstLibraryScreen = GameRecord;
constexpr int LastLibraryScreen = ItemBook;
// The item book's CampSubStep.
enum ItemBookStep : int { ChooseCategory = 0, BrowseItems = 1 };
// The rows a book shows at once; the list scrolls under them.
constexpr int MonsterBookRows = 12;
constexpr int ItemBookRows = 10;
}  // namespace camp_options
