// The level table of the nine characters and the enemy table.
#include <algorithm>
#include <array>
#include <string>

#include "battle_data.h"
#include "data_set.h"

namespace demo {

namespace {

struct Growth {
  int startHp10;  // level 1 maximum HP in tens: the game's own starting maxHp / 10
  int startSp;
  int hpGain10, spGain, attack, defence, speed;
};

// Row 0 agrees with the starting statistics built into the game, so a level-1 character
// reads the same maximum HP from either place.
constexpr std::array<Growth, 9> GrowthRows{{
    {18, 0, 3, 4, 3, 2, 2},
    {15, 0, 2, 3, 4, 2, 3},
    {22, 0, 4, 2, 3, 3, 1},
    {14, 0, 2, 6, 1, 1, 2},
    {12, 0, 2, 5, 1, 4, 1},
    {15, 0, 2, 3, 3, 1, 4},
    {15, 0, 2, 6, 1, 2, 2},
    {14, 0, 2, 7, 1, 2, 2},
    {18, 10, 3, 5, 2, 2, 2},
}};

// How deep in the game an enemy is first met; Road: between the hub and the first boss.
constexpr int Road = -1;

struct EnemyRow {
  const char* name;  // UTF-8 here, code page 932 in the file
  int band;          // how deep in the game the enemy is met, or Road
  bool boss;
  int drop;
  int skill1, skill2;
};

// Bands follow the floors where the area pools first field each type; bosses hit harder
// and last longer. The hub's wanderer (type 0), the first floor of monsters' two and its
// boss are met on the road from the hub, perhaps by the leader alone at level 1, so they
// are the weakest of all (see RoadEnemyStats); elsewhere they stand beside stronger ones.
// Skill ids avoid the enemy skills that have no name.
constexpr std::array<EnemyRow, 46> Enemies{{
    {"ピコリン", Road, false, 1, -1, -1},
    {"モスバット", Road, false, -1, 1, -1},
    {"ドクキノコ", Road, false, 10, 2, -1},
    {"ヒノコ", 3, false, -1, 3, -1},
    {"イワガメ", 3, false, 2, -1, -1},
    {"カゲボウシ", 3, false, -1, 4, 5},
    {"ツタオバケ", 4, false, 10, 6, -1},
    {"ヨロイムシ", 4, false, 3, -1, -1},
    {"コオリネズミ", 5, false, -1, 7, -1},
    {"アオビ", 5, false, 1, 8, -1},
    {"ミズクラゲ", 5, false, 10, 9, -1},
    {"ホネトカゲ", 6, false, -1, 10, -1},
    {"ヤミフクロウ", 6, false, 4, 11, -1},
    {"サビゴーレム", 6, false, -1, -1, -1},
    {"ユキオオカミ", 8, false, 3, 12, -1},
    {"コオリバチ", 8, false, -1, 13, -1},
    {"ツララマジン", 8, false, 5, 14, 15},
    {"カミナリドリ", 9, false, -1, 16, -1},
    {"マヨイビト", 9, false, 2, 17, -1},
    {"クロネコガミ", 10, false, -1, 20, -1},
    {"ヨウガンイモリ", 10, false, 4, 21, -1},
    {"ドロニンギョウ", 10, false, -1, 22, -1},
    {"ドクヤモリ", 11, false, 10, 23, -1},
    {"マグマムシ", 11, false, -1, 24, -1},
    {"アカオニビ", 11, false, 5, 25, -1},
    {"カゼノコ", 12, false, -1, 26, -1},
    {"シノビガラス", 12, false, 3, 27, -1},
    {"ツキノウサギ", 12, false, 7, 28, -1},
    {"rizidi（親）", Road, true, 16, 30, -1},
    {"ウルヴィンザ・クリムゾンレッド", 4, true, 145, 32, -1},
    {"ヌシガエル", 6, true, 5, 34, -1},
    {"カガミノマジョ", 11, true, 7, 35, 36},
    {"カガミノマジョ", 10, false, -1, 35, -1},
    {"コオリノオウ", 9, true, 16, 37, -1},
    {"ウルヴィンザ・バストーレ", 13, true, -1, 38, 39},
    {"ツワモノ壱", 14, false, 4, 40, -1},
    {"ツワモノ弐", 14, false, 5, 41, -1},
    {"ツワモノ参", 15, false, 7, 42, -1},
    {"ツワモノ四", 15, false, 8, 43, -1},
    {"ツワモノ伍", 16, false, 13, 44, -1},
    {"ツワモノ六", 16, false, 12, 45, -1},
    {"ツワモノ七", 17, false, 18, 40, 41},
    {"ヤミノアルジ", 18, true, -1, 42, 43},
    {"マボロシA", 5, false, -1, -1, -1},
    {"マボロシB", 8, false, -1, -1, -1},
    {"マボロシC", 12, false, -1, -1, -1},
}};

}  // namespace

std::string PlayerDataCsv() {
  std::string csv = "level,maxHp10,maxSp,attack,defence,speed,nextExp\n";
  for (const Growth& g : GrowthRows) {
    for (int r = 0; r < 64; ++r) {
      // Fifty more a level for the first four: the first boss's storm strikes every member
      // for about a hundred, and the levels the road to him gives must stand two of them.
      const int hp10 = g.startHp10 + g.hpGain10 * r + 5 * std::min(r, 4);
      const int sp = r == 0 ? g.startSp : g.startSp + 8 + g.spGain * r;
      const int gain = r == 0 ? 0 : 1;
      // A quick curve: the demo should be playable through in a sitting.
      const int nextExp = 12 * (r + 1) * (r + 2);
      csv += Format("%d,%d,%d,%d,%d,%d,%d\n", r + 1, hp10, sp, gain * g.attack, gain * g.defence,
                    gain * g.speed, nextExp);
    }
    csv += "/\n";
  }
  return csv;
}

std::string EnemyDataCsv() {
  std::string csv = "name,life10,money,exp,attack,defence,speed,drop,skill1,skill2,unused\n";
  for (const EnemyRow& e : Enemies) {
    const EnemyStats s = e.band == Road ? RoadEnemyStats(e.boss) : EnemyStatsOf(e.band, e.boss);
    csv += ToCp932(e.name);
    csv += Format(",%d,%d,%d,%d,%d,%d,%d,%d,%d,0\n", s.life10, s.money, s.exp, s.attack, s.defence, s.speed,
                  e.drop, e.skill1, e.skill2);
  }
  return csv;
}

void AddCharacterTables(DataSet& set) {
  set.AddText("img/script/PlayerData.csv", PlayerDataCsv());
  set.AddText("img/script/EnemyData.csv", EnemyDataCsv());
}

}  // namespace demo
