// Every item of the game, the six fixed item lists, and the filtered list the menus show.
#pragma once

#include <array>
#include <cstdint>

constexpr int ItemIdCount = 512;
constexpr int ItemTextBytes = 256;
constexpr int ItemListCount = 6;
constexpr int ItemListLength = 64;
constexpr int MenuItemCapacity = 64;
// While carried it lifts every spell of the magic caster a level past the fifth.
constexpr int UltimateSpellBook = 23;

enum ItemKind : int {
  ItemKindNone = -1,
  ItemRecovery = 0,
  ItemFieldItem = 1,
  ItemBattleCard = 2,
  ItemWeapon = 3,
  ItemArmourKind = 4,
  ItemShoesKind = 5,
};

// Who a skill or item acts on.
enum TargetType : int {
  TargetNone = 0,  // immediate or self
  TargetOneAlly = 1,
  TargetAllAllies = 2,
  TargetOneEnemy = 3,
  TargetEnemyColumn = 4,
  TargetAllEnemies = 5,
  TargetEveryone = 6,
  TargetFloor = 7,
};

enum UsageType : int {
  UsageAnywhere = 0,
  UsageBattleOnly = 1,
  UsageFieldOnly = 2,
  UsagePassive = 3,  // works while carried
};

constexpr int WearerAnyone = 5;

struct ItemTableArrays {
  std::array<std::array<char, ItemTextBytes>, ItemIdCount> name{};
  std::array<std::array<char, ItemTextBytes>, ItemIdCount> description{};
  std::array<std::int32_t, ItemIdCount> bonus{};
  std::array<std::int32_t, ItemIdCount> price{};
  std::array<std::int32_t, ItemIdCount> kind{};
  std::array<std::int32_t, ItemIdCount> wearer{};
  std::array<std::int32_t, ItemIdCount> target{};
  std::array<std::int32_t, ItemIdCount> usage{};
};
extern ItemTableArrays ItemTable;

// Six lists of ids, each ending with -1: recovery, field items, battle cards, weapons,
// armour, shoes.
extern std::array<std::array<std::int32_t, ItemListLength>, ItemListCount> ItemLists;

struct MenuItemListArrays {
  std::array<std::int32_t, MenuItemCapacity> ids{};  // -1 after the last
  std::array<std::int32_t, MenuItemCapacity> counts{};
};
extern MenuItemListArrays MenuItemList;
extern std::int32_t MenuItemCount;
extern std::int32_t MenuItemScroll;

inline bool IsItemId(int id) { return id >= 0 && id < ItemIdCount; }
// An id that names an item of the table (kind not -1).
bool IsDefinedItem(int id);
const char* ItemName(int id);         // "" for an id out of 0..511
const char* ItemDescription(int id);  // "" for an id out of 0..511
int ItemKindOf(int id);               // -1 for an id out of 0..511

void InitItemTable();
void InitEquipmentTable();
// tab 0: the first 16 of the slot's ItemOrderList; tab t >= 1: owned items of kind t - 1,
// for wearer (or anyone) unless wearer is -1.
void BuildItemList(int tab, int wearer);

void ResetItemTable();
