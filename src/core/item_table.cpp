// Every item: consumables, weapons, armour and shoes, the six item lists, and the list
// of owned items that the battle, the camp menu and the shop show.
#include "core/item_table.h"

#include <cstdio>
#include <string>

#include "core/save_record.h"
#include "core/table_clear.h"

// Indexed by item id; ids with no row keep kind and price -1 after InitItemTable, which
// IsDefinedItem relies on.
ItemTableArrays ItemTable{};
// Each list holds ids in display order and ends with -1; built by InitItemTable from
// ItemListRanges.
std::array<std::array<std::int32_t, ItemListLength>, ItemListCount> ItemLists{};
// Rebuilt by BuildItemList: ids end with -1 and each count sits beside its id.
MenuItemListArrays MenuItemList{};
std::int32_t MenuItemCount = 0;
std::int32_t MenuItemScroll = 0;

namespace {

struct Consumable {
  std::int32_t id;
  const char* name;
  const char* description;
  std::int32_t kind, target, usage, price;
};

// The fields after the texts are kind, target, usage and price, copied to the same-named table
// arrays; ids run 0 to 25 with no gaps.
constexpr std::array<Consumable, 26> Consumables = {{
    {0, "せんべい", "食べるとHPが少し回復する", 0, 1, 0, 8},
    {1, "クッキー", "食べるとHPが回復する", 0, 1, 0, 15},
    {2, "きびだんご", "食べるとHPがかなり回復する", 0, 1, 0, 30},
    {3, "水ようかん", "食べるとHPが大きく回復する", 0, 1, 0, 100},
    {4, "人形焼", "みんなで食べて、HPが回復する", 0, 2, 0, 300},
    {5, "甘酒", "飲むとSPが少し回復する", 0, 1, 0, 150},
    {6, "焼酎", "飲むとSPが回復する", 0, 1, 0, 200},
    {7, "日本酒一升瓶", "飲むとSPが全回復する。なぜか瓶が戻ってくることがある", 0, 1, 0, 5000},
    {8, "ビール", "飲むとHPとSPが全回復する", 0, 1, 0, 1000},
    {9, "蘇生薬", "力尽きたキャラを復活させる。", 0, 1, 0, 5000},
    {10, "解毒薬", "毒を消し去る", 0, 1, 0, 8},
    {11, "解封印薬", "封印を解いて、技を使えるようにする", 0, 1, 0, 2000},
    {12, "連続札", "使うと２回連続で攻撃できる", 2, 3, 1, 3000},
    {13, "断罪札", "敵一体に強烈な一撃を与える", 2, 3, 1, 5000},
    {14, "滅殺札", "敵全体に強烈な一撃を与える", 2, 5, 1, 3000},
    {15, "封印札", "敵全体を封印して、技を使えなくする（効かないこともある）", 2, 5, 1, 80},
    {16, "戻札", "最後にセーブしたポイントへ一瞬で移動する", 1, 0, 2, 10},
    {17, "脱出札", "ダンジョンから抜け出すための札", 1, 0, 2, 15},
    {18, "隠れミノ", "しばらくの間、敵が寄ってこなくなる", 1, 0, 2, 70},
    {19, "血の書", "読むと経験値が少し増える", 1, 1, 2, 100},
    {20, "思考の書", "読むと経験値が増える", 1, 1, 2, 200},
    {21, "眼の書", "読むと経験値が大きく増える", 1, 1, 2, 1000},
    {22, "賽銭箱", "戦闘中に使用し、勝利すると、もらえるシェガーが増大する", 2, 0, 1, 133},
    {23, "究極魔法の書", "ティベリンの魔法の最大レベルが６になる。（持っているだけで効果あり）", 1, 0, 3, 4},
    {24, "浮遊札", "しばらくの間、空中に浮いて危険な床を回避できる", 1, 0, 2, 50},
    {25, "マジカルアッパー", "エブルーネのスペルの威力と消費SPが3倍になる（持っているだけで効果あり）", 1, 0,
     3, 4},
}};

struct Equipment {
  std::int32_t id;
  const char* name;
  std::int32_t wearer, bonus, price;
};

// A row's kind comes from its id range in InitEquipmentTable, not from a field; wearer is matched
// by BuildItemList, and bonus is the stat raise written into the help line.
constexpr std::array<Equipment, 66> EquipmentRows = {{
    {128, "陰陽玉", 0, 5, 15},
    {129, "良い陰陽玉", 0, 10, 100},
    {130, "高価な陰陽玉", 0, 20, 480},
    {131, "金の陰陽玉", 0, 30, 1500},
    {132, "愛の陰陽玉", 0, 40, 3000},
    {133, "ダスミラの陰陽玉", 0, 50, 0},
    {134, "夢の陰陽玉", 0, 30, 2},
    {135, "究極の陰陽玉", 0, 80, 2},
    {144, "朱蝶", 1, 4, 10},
    {145, "蒼蝶", 1, 20, 300},
    {146, "黒蝶", 1, 40, 2000},
    {147, "黄泉蝶", 1, 60, 4500},
    {148, "ヘスムンデ蝶", 1, 70, 2},
    {149, "紫蝶", 1, 50, 2},
    {160, "ナイフ", 2, 20, 700},
    {161, "メイドナイフ", 2, 35, 2800},
    {162, "奇術ナイフ", 2, 50, 3200},
    {163, "殺人ナイフ", 2, 65, 5500},
    {164, "切裂ナイフ", 2, 70, 7200},
    {165, "刻ナイフ", 2, 75, 9800},
    {166, "ティルザンナイフ", 2, 80, 2},
    {176, "ミニジンブラク", 3, 20, 750},
    {177, "ジンブラク", 3, 35, 2900},
    {178, "巨大ジンブラク", 3, 50, 3300},
    {179, "魔ジンブラク", 3, 65, 5700},
    {180, "星ジンブラク", 3, 70, 7500},
    {181, "恋ジンブラク", 3, 75, 9999},
    {182, "ナルボスジンブラク", 3, 80, 2},
    {192, "ブレルガスト", 4, 90, 6500},
    {208, "刃", 5, 3, 10},
    {209, "銀の刃", 5, 8, 120},
    {210, "金の刃", 5, 12, 450},
    {211, "毒針", 5, 1, 2},
    {212, "はりせん", 5, 5, 2},
    {256, "巫女服", 0, 3, 10},
    {257, "良い巫女服", 0, 8, 100},
    {258, "高価な巫女服", 0, 20, 800},
    {259, "金の巫女服", 0, 37, 2700},
    {260, "愛の巫女服", 0, 50, 5000},
    {261, "ダスミラの巫女服", 0, 65, 0},
    {262, "究極の巫女服", 0, 80, 0},
    {272, "蝶の着物", 1, 35, 1800},
    {273, "黄泉着物", 1, 50, 5000},
    {274, "スコルネス着物", 1, 70, 7500},
    {288, "メイド服", 2, 5, 15},
    {289, "超メイド服", 2, 10, 200},
    {290, "完璧メイド服", 2, 35, 1300},
    {291, "切裂メイド服", 2, 40, 3200},
    {292, "刻メイド服", 2, 50, 5500},
    {293, "ティルザン姫服", 2, 70, 8500},
    {304, "帽子", 3, 5, 10},
    {305, "巨大帽子", 3, 10, 180},
    {306, "魔帽子", 3, 35, 1200},
    {307, "星帽子", 3, 40, 3000},
    {308, "恋帽子", 3, 50, 5000},
    {309, "ナルボス帽子", 3, 70, 8000},
    {384, "ダスミラの巫女靴", 0, 80, 0},
    {464, "靴", 5, 2, 10},
    {465, "良い靴", 5, 8, 140},
    {466, "高価な靴", 5, 16, 500},
    {467, "高速靴", 5, 25, 1500},
    {468, "超速靴", 5, 35, 2800},
    {469, "音速靴", 5, 50, 4500},
    {470, "光速靴", 5, 55, 8000},
    {471, "抗氷靴", 5, 20, 2},
    {472, "究極靴", 5, 65, 2},
}};

// The pieces whose help line says more than their bonus.
struct SpecialDescription {
  std::int32_t id;
  const char* text;
};
// Replaces the generated help line for these ids; each of them also appears among EquipmentRows.
constexpr std::array<SpecialDescription, 4> SpecialDescriptions = {{
    {211, "攻撃力が１上がる。ときどき、敵を一撃で倒せる"},
    {212, "攻撃力が５上がる。敵全体にダメージを与えられる"},
    {471, "素早さが２０上がる。氷の上を普通に歩ける"},
    {472, "素早さが６５上がる。"},
}};

constexpr std::array<const char*, 10> FullWidthDigits = {"０", "１", "２", "３", "４",
                                                         "５", "６", "７", "８", "９"};

// A list given as inclusive ranges of ids.
struct IdRange {
  std::int32_t first, last;
};
// Each list stops at the first range with a negative start, and {-1, -2} is that end mark. Ranges
// are walked in the order given, so list 3 puts 135 after the 208 to 212 run.
constexpr std::array<std::array<IdRange, 8>, ItemListCount> ItemListRanges = {{
    {{{0, 8}, {10, 11}, {9, 9}, {-1, -2}}},
    {{{16, 16}, {18, 18}, {24, 24}, {19, 21}, {23, 23}, {25, 25}, {-1, -2}}},
    {{{12, 15}, {22, 22}, {-1, -2}}},
    {{{128, 134}, {144, 149}, {160, 166}, {176, 182}, {192, 192}, {208, 212}, {135, 135}, {-1, -2}}},
    {{{256, 261}, {272, 274}, {288, 293}, {304, 309}, {262, 262}, {-1, -2}}},
    {{{384, 384}, {464, 472}, {-1, -2}}},
}};

// snprintf cuts a long text to ItemTextBytes - 1 bytes and always terminates it.
void CopyText(std::array<char, ItemTextBytes>& to, const char* from) {
  std::snprintf(to.data(), to.size(), "%s", from);
}

// Each decimal digit becomes its full-width character, so 35 gives the full-width characters for
// three and five; the bonuses passed in are all non-negative.
std::string FullWidthNumber(int value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (char d : digits) out += FullWidthDigits[d - '0'];
  return out;
}

// Attack for weapons, defence for armour, and speed for any other kind, which here means shoes.
const char* StatWord(int kind) {
  switch (kind) {
    case ItemWeapon: return "攻撃力が";
    case ItemArmourKind: return "防御力が";
    default: return "素早さが";
  }
}

}  // namespace

void InitItemTable() {
  // Every id starts undefined; the rows below and InitEquipmentTable define only the ids they
  // list, so this must run before InitEquipmentTable, or the equipment rows lose their kind and
  // price.
  ItemTable.price.fill(-1);
  ItemTable.kind.fill(-1);
  for (const Consumable& c : Consumables) {
    CopyText(ItemTable.name[c.id], c.name);
    CopyText(ItemTable.description[c.id], c.description);
    ItemTable.kind[c.id] = c.kind;
    ItemTable.target[c.id] = c.target;
    ItemTable.usage[c.id] = c.usage;
    ItemTable.price[c.id] = c.price;
    ItemTable.wearer[c.id] = -1;
    ItemTable.bonus[c.id] = 0;
  }
  for (int list = 0; list < ItemListCount; ++list) {
    auto& out = ItemLists[list];
    out.fill(0);
    // n counts the ids written; the -1 after the last one marks the end for readers of the list.
    int n = 0;
    for (const IdRange& r : ItemListRanges[list]) {
      if (r.first < 0) break;
      for (int id = r.first; id <= r.last; ++id) out[n++] = id;
    }
    out[n] = -1;
  }
}

void InitEquipmentTable() {
  for (const Equipment& e : EquipmentRows) {
    // Below 256 is a weapon, below 384 armour, else shoes: 161 is a weapon, 272 armour and 384
    // shoes.
    const int kind = e.id < 256 ? ItemWeapon : e.id < 384 ? ItemArmourKind : ItemShoesKind;
    CopyText(ItemTable.name[e.id], e.name);
    const std::string text = std::string(StatWord(kind)) + FullWidthNumber(e.bonus) + "上がる";
    CopyText(ItemTable.description[e.id], text.c_str());
    // A special text, when one exists, overwrites the generated line written just above.
    for (const SpecialDescription& s : SpecialDescriptions)
      if (s.id == e.id) CopyText(ItemTable.description[e.id], s.text);
    ItemTable.kind[e.id] = kind;
    ItemTable.wearer[e.id] = e.wearer;
    ItemTable.bonus[e.id] = e.bonus;
    ItemTable.price[e.id] = e.price;
    ItemTable.target[e.id] = 0;
    ItemTable.usage[e.id] = 0;
  }
}

// True only for ids inside the id range that some table row defined.
bool IsDefinedItem(int id) { return IsItemId(id) && ItemTable.kind[id] != -1; }
const char* ItemName(int id) { return IsItemId(id) ? ItemTable.name[id].data() : ""; }
const char* ItemDescription(int id) { return IsItemId(id) ? ItemTable.description[id].data() : ""; }
int ItemKindOf(int id) { return IsItemId(id) ? ItemTable.kind[id] : -1; }

// With tab 0 or below, the first 16 entries of the save's item order are shown as stored and
// MenuItemCount stays 0; otherwise owned items of kind tab - 1 are listed in id order.
void BuildItemList(int tab, int wearer) {
  SaveRecord& rec = CurrentRecord();
  const SaveRowSpan counts = rec.ItemCounts();
  MenuItemCount = 0;
  MenuItemList.ids.fill(-1);
  MenuItemList.counts.fill(0);
  if (tab <= 0) {
    const SaveRowSpan order = rec.ItemOrderList();
    for (int i = 0; i < 16; ++i) {
      const int id = order[i];
      MenuItemList.ids[i] = id;
      // An entry that names no item (a damaged list) shows as empty.
      MenuItemList.counts[i] = IsItemId(id) ? counts[id] : 0;
    }
    return;
  }
  int n = 0;
  // Stops one short of capacity, so the -1 written after each entry always fits.
  for (int id = 0; id < ItemIdCount && n < MenuItemCapacity - 1; ++id) {
    if (counts[id] <= 0 || ItemTable.kind[id] != tab - 1) continue;
    // A wearer of -1 takes every owner; otherwise a piece fits when it names that wearer or
    // WearerAnyone.
    if (wearer != -1 && ItemTable.wearer[id] != wearer && ItemTable.wearer[id] != WearerAnyone) continue;
    MenuItemList.ids[n] = id;
    MenuItemList.counts[n] = counts[id];
    ++n;
    MenuItemList.ids[n] = -1;
  }
  MenuItemCount = n;
}

void ResetItemTable() {
  // ClearTable empties the id tables; the lists and the menu state are zeroed here.
  ClearTable(ItemTable);
  for (auto& l : ItemLists) l.fill(0);
  MenuItemList = MenuItemListArrays{};
  MenuItemCount = 0;
  MenuItemScroll = 0;
}
