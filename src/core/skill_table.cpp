// The skills of the nine playable characters and the names of the enemies' special attacks.
#include "core/skill_table.h"

#include <cstdio>

#include "core/loading_steps.h"

// InitSkillTable fills this by [character][slot]; EnemySkillNames is indexed directly by enemy
// skill id.
SkillTableArrays SkillTable{};
std::array<std::array<char, EnemySkillNameBytes>, EnemySkillNameCount> EnemySkillNames{};

namespace {

// One playable skill: character and slot choose the cell, and cost, target and usage are copied
// unchanged.
struct Skill {
  std::int32_t character, slot;
  const char* name;
  const char* description;
  std::int32_t cost, target, usage;
};

// Help lines shared by skills that several characters know.
constexpr const char* HealOne = "味方一人のHPを回復する";
// These help lines are shared pointers here, but CopyText gives each table cell its own copy.
constexpr const char* HealAll = "味方全員のHPを回復する";
constexpr const char* HealFull = "味方一人のHPを全回復する";
constexpr const char* Float = "味方を一時的に、空中に浮遊させて、危険な床を回避できる";
constexpr const char* Fly = "一度訪れたフロアに瞬時に移動できる";
constexpr const char* Stealth = "しばらくの間、敵と出会いにくくなる";
constexpr const char* GuardAll = "味方全員の防御力を上げる";
constexpr const char* WeakenAll = "敵全体の防御力を下げる";
constexpr const char* DrainSp = "敵一体からSPを吸い取る";

// Eight slots each for characters 0..4 and 6..8 and sixteen for character 5 make the 80 rows; a
// cell not listed keeps zeros and empty text. Characters 6 and 7 list cost 0 for every skill, and
// usage here is 0, 1 or 2.
constexpr std::array<Skill, 80> SkillRows = {{
    {0, 0, "毒素解除", "味方一人の毒を消し去る", 2, 1, 0},
    {0, 1, "菓子作り", "お菓子を作り出す", 2, 0, 0},
    {0, 2, "浮遊", Float, 3, 0, 2},
    {0, 3, "一文字斬り", "敵一体を一文字に斬りつける", 2, 3, 1},
    {0, 4, "飛翔", Fly, 8, 7, 2},
    {0, 5, "暗躍", Stealth, 5, 0, 2},
    {0, 6, "影分身", "分身を作り出し、敵の攻撃をかわしやすくする", 5, 0, 1},
    {0, 7, "ルクシンベル", "全ての敵を巻き込む、光の雨を降らす", 99, 5, 1},
    {1, 0, "傷回復", HealOne, 3, 1, 0},
    {1, 1, "疾風", "味方全員の素早さを上げる", 3, 2, 1},
    {1, 2, "封印", "敵全体を封印して、技を使えなくする", 3, 5, 1},
    {1, 3, "軟弱", WeakenAll, 3, 5, 1},
    {1, 4, "堅固", GuardAll, 4, 2, 1},
    {1, 5, "飛翔", Fly, 8, 7, 2},
    {1, 6, "強力", "味方一人の攻撃力を上げる", 6, 1, 1},
    {1, 7, "ヘスムンデ無余涅槃", "敵一体に渾身の一撃を叩き込む", 24, 3, 1},
    {2, 0, "傷回復", HealOne, 3, 1, 0},
    {2, 1, "浮遊", Float, 3, 0, 2},
    {2, 2, "暗躍", Stealth, 5, 0, 2},
    {2, 3, "堅固", GuardAll, 4, 2, 1},
    {2, 4, "超傷回復", "味方一人のHPを大きく回復する", 6, 1, 0},
    {2, 5, "覚醒", "眠っている味方を目覚めさせる", 3, 1, 1},
    {2, 6, "皆傷回復", HealAll, 8, 2, 0},
    {2, 7, "全傷回復", HealFull, 10, 1, 0},
    {3, 0, "ギガスパーク", "敵一体に雷を落とす", 3, 3, 1},
    {3, 1, "超斬り落とし", "敵縦一列に小ダメージを与える", 4, 4, 1},
    {3, 2, "スターレイン", "敵全体に星の雨を降らせる", 5, 5, 1},
    {3, 3, "ブロンタヴェクス", "敵一体に大ダメージを与える", 5, 3, 1},
    {3, 4, "超回転斬り", "敵縦一列に中ダメージを与える", 6, 4, 1},
    {3, 5, "爆炎回転斬り", "敵縦一列に炎の大ダメージを与える", 8, 4, 1},
    {3, 6, "ウルサリエル", "敵一体に特大ダメージを与える", 12, 3, 1},
    {3, 7, "フェンマルスク", "敵全体に大ダメージを与える", 8, 5, 1},
    {4, 0, "傷回復", HealOne, 3, 1, 0},
    {4, 1, "超睡眠", "敵味方全員を眠りに誘う", 6, 6, 1},
    {4, 2, "超軟弱", "敵味方全員の防御力を大きく下げる", 8, 6, 1},
    {4, 3, "軟弱", WeakenAll, 3, 5, 1},
    {4, 4, "技吸収", DrainSp, 0, 3, 1},
    {4, 5, "無常斬撃", "全ての敵を斬り裂く", 40, 5, 1},
    {4, 6, "超絶圧力", "敵味方全員に重い圧力をかける", 20, 6, 1},
    {4, 7, "温泉", "温泉に行く", 60, 0, 2},
    {5, 0, "クイックネス", "味方全員の素早さを上げる", 3, 2, 1},
    {5, 1, "デスクロー", "敵全体を鋭い爪で切り裂く", 3, 5, 1},
    {5, 2, "ダウナー", "敵全体の攻撃力を下げる", 3, 5, 1},
    {5, 3, "ヒール", HealOne, 3, 1, 0},
    {5, 4, "スペルドレイン", DrainSp, 0, 3, 1},
    {5, 5, "デストロイ", "敵全体に中ダメージを与える", 5, 5, 1},
    {5, 6, "ハイヒール", "味方一人のHPを大きく回復する", 6, 1, 0},
    {5, 7, "ダークレイン", "敵全体に闇の雨を降らせる", 8, 5, 1},
    {5, 8, "ホブラン ソフィガ", "戦闘から即逃亡する", 12, 2, 1},
    {5, 9, "ザルキン ルヴェッサ", "召喚獣を呼び、敵全体に大ダメージを与える", 60, 5, 1},
    {5, 10, "タンブリ ゼフィナ", "召喚獣を呼び、敵味方全員を巻き込む", 32, 6, 1},
    {5, 11, "ゼルバエルネラ・オプリナ", "召喚獣を呼び、味方全員を守る", 24, 2, 1},
    {5, 12, "ソルビヘナム", "召喚獣を呼び、敵全体を焼き払う", 20, 5, 1},
    {5, 13, "ヨルミ", "召喚獣を呼び、敵全体を凍てつかせる", 32, 5, 1},
    {5, 14, "ギルダム ホルテナ", "召喚獣を呼び、味方一人を完全に回復させる", 52, 1, 1},
    {5, 15, "ガヴォリ", "召喚獣を呼び、敵全体に特大ダメージを与える", 40, 5, 1},
    {6, 0, "ひとやすみ、ひとやすみ…", "ひとやすみして、味方のHPを回復します", 0, 1, 1},
    {6, 1, "ハイパー目潰しアタック！", "敵の目を潰して、攻撃を当たりにくくします", 0, 3, 1},
    {6, 2, "ランダムパンチ！", "ランダムと言いつつ、味方をパンチします。※攻撃力が高いので厄介", 0, 1, 1},
    {6, 3, "やる気なしオーラ見せつけ！", "やる気のなさを見せつけて、敵のやる気を奪います", 0, 3, 1},
    {6, 4, "強奪ダッシュ！", "敵に突進して、持ち物を奪い取ります", 0, 3, 1},
    {6, 5, "ガッツリホールド！", "敵をがっちり押さえ込んで、動きを封じます", 0, 3, 1},
    {6, 6, "ケストロウゾベンナグランドラッシュ！", "全ての敵に怒涛の連続攻撃を仕掛けます", 0, 5, 1},
    {6, 7, "必殺！龍獄殺！", "敵一体に必殺の一撃を叩き込みます", 0, 3, 1},
    {7, 0, "回復魔法", "味方全員を回復する魔法を発動します", 0, 2, 1},
    {7, 1, "攻撃魔法", "敵全体を攻撃する魔法を発動します", 0, 5, 1},
    {7, 2, "断絶魔法", "割合ダメージ効果のある魔法を発動します", 0, 5, 1},
    {7, 3, "覚醒魔法", "味方全員を目覚めさせる魔法を発動します", 0, 2, 1},
    {7, 4, "睡眠魔法", "敵全体を眠らせる魔法を発動します", 0, 5, 1},
    {7, 5, "遅速魔法", "敵全体の動きを遅くする魔法を発動します", 0, 5, 1},
    {7, 6, "蘇生魔法", "力尽きた味方を復活させる魔法を発動します", 0, 1, 1},
    {7, 7, "即死魔法", "敵一体を即死させる魔法を発動します", 0, 3, 1},
    {8, 0, "皆傷回復", HealAll, 8, 2, 0},
    {8, 1, "スカルトラップ", "敵全体に骸骨の罠を仕掛ける", 14, 5, 1},
    {8, 2, "リジェネ", "味方全員のHPを少しずつ回復させる", 12, 2, 1},
    {8, 3, "全傷回復", HealFull, 10, 1, 0},
    {8, 4, "運命の輪", "運命の輪を回して、敵一体の運命を決める", 8, 3, 1},
    {8, 5, "トブラネル", "敵全体に大ダメージを与える", 16, 5, 1},
    {8, 6, "ユルバスク", "全ての敵を巻き込む、槍の雨を浴びさせる", 1, 5, 1},
    {8, 7, "命回復", "力尽きた味方を復活させる", 30, 1, 0},
}};

// id is the index into EnemySkillNames, not a position in the list below.
struct EnemySkill {
  std::int32_t id;
  const char* name;
};

// The ids are not contiguous: 0, 18, 19, 29, 31 and 33 are absent, and their names stay all zeros,
// read as empty strings, after start-up or ResetSkillTable.
constexpr std::array<EnemySkill, 40> EnemySkillRows = {{
    {1, "傷回復"},
    {2, "超傷回復"},
    {3, "全傷回復"},
    {4, "スカル・トラップ"},
    {5, "トライアングル・スタイル"},
    {6, "エスクルドリン・レーゲン"},
    {7, "ヨーヨー・トマホーク"},
    {8, "列撃改"},
    {9, "真列撃"},
    {10, "でたらめ槍"},
    {11, "ドレヴァク グループ アタック"},
    {12, "ドロ吹雪"},
    {13, "ダークフレイム"},
    {14, "ナイトメアフレイム"},
    {15, "カルテット・スラッシュ"},
    {16, "ドレヴォー サンダー"},
    {17, "ドレヴァク ダイヤモンドダスト"},
    {20, "ポイズンパウダー"},
    {21, "技吸収"},
    {22, "封印"},
    {23, "軟弱"},
    {24, "子守唄"},
    {25, "疾風"},
    {26, "堅固"},
    {27, "ブラック・クラウド"},
    {28, "クラヤミ・クラウド"},
    {30, "マジカル・ソング"},
    {32, "コンフュパウダー"},
    {34, "瞬間冷凍"},
    {35, "完全封印"},
    {36, "逃走"},
    {37, "強力"},
    {38, "ニスカレル"},
    {39, "触る神様に祟り有り"},
    {40, "ジャイアントサラバパンチ"},
    {41, "ウェンドロ人形ストリーム"},
    {42, "超奇跡的皆回復"},
    {43, "誘惑の道"},
    {44, "ポイズンショット"},
    {45, "イリュージョンサモン"},
}};

// Passing the text through "%s" keeps any percent sign in it literal; snprintf cuts at N - 1 bytes
// and always ends the array with a terminator.
template <std::size_t N>
void CopyText(std::array<char, N>& to, const char* from) {
  std::snprintf(to.data(), to.size(), "%s", from);
}

}  // namespace

// Writes only the cells named by the rows, so whatever is in the others stays; rows are applied in
// list order, and a later row for the same cell would replace an earlier one.
void InitSkillTable() {
  for (const Skill& s : SkillRows) {
    CopyText(SkillTable.name[s.character][s.slot], s.name);
    CopyText(SkillTable.description[s.character][s.slot], s.description);
    SkillTable.cost[s.character][s.slot] = s.cost;
    SkillTable.target[s.character][s.slot] = s.target;
    SkillTable.usage[s.character][s.slot] = s.usage;
  }
  // Each id is used as the array index as given, without a range check here.
  for (const EnemySkill& e : EnemySkillRows) CopyText(EnemySkillNames[e.id], e.name);
  // Called once both tables are filled, after every row has been copied.
  DrawLoadingScreen();
}

const char* SkillName(int c, int slot) {
  // The pointer refers to static storage, so it stays usable, but ResetSkillTable or a later
  // InitSkillTable changes the text it shows.
  return IsSkillIndex(c, slot) ? SkillTable.name[c][slot].data() : "";
}
const char* SkillDescription(int c, int slot) {
  return IsSkillIndex(c, slot) ? SkillTable.description[c][slot].data() : "";
}
const char* EnemySkillName(int id) {
  // Unlike InitSkillTable, lookups check the id, and an id outside the array gives an empty string
  // instead of reading past it.
  if (id < 0 || id >= EnemySkillNameCount) return "";
  return EnemySkillNames[id].data();
}

void ResetSkillTable() {
  // Clears names and descriptions cell by cell, so every SkillName and SkillDescription answers ""
  // until InitSkillTable runs again.
  for (auto* texts : {&SkillTable.name, &SkillTable.description})
    for (auto& c : *texts)
      for (auto& t : c) t.fill(0);
  // Numbers go back to 0 as well, matching the zeros a cell that is never listed already holds.
  for (auto* values : {&SkillTable.cost, &SkillTable.target, &SkillTable.usage})
    for (auto& c : *values) c.fill(0);
  for (auto& n : EnemySkillNames) n.fill(0);
}
