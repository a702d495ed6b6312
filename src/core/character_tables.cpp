// The cast: character names and starting statistics, the level table and the enemy table.
#include "core/character_tables.h"

#include <cstdio>
#include <cstring>

#include "core/csv_reader.h"
#include "core/csv_records.h"
#include "core/loading_steps.h"
#include "core/save_record.h"
#include "platform/platform.h"

// Sixteen buffers, but only the nine starting names are copied in; entries 9..15 stay zeroed and
// read as empty names.
std::array<std::array<char, NameBytes>, 16> CharacterNames{};
PlayerDataTable PlayerData{};
std::array<EnemyRecord, EnemyTypes> EnemyTable{};

namespace {

// Copied into CharacterNames in this order, so index c is character c.
constexpr std::array<const char*, 9> StartingCharacterNames = {
    "トヴェナ", "ニンブレル", "ベルカッセ", "エブルーネ", "イヴォルナ",
    "ｲﾙﾒｰﾀﾞ",   "ゾベンナ",   "ティベリン", "ガルメナ",
};

constexpr int PlayerDataCells = 7;
constexpr int EnemyDataCells = 11;

// The game multiplies the tables' numbers (hit points are kept in tens, attacks are
// doubled and scaled) and adds them up (a level's gains over all 64 levels, rewards over
// a battle): numbers so long that this arithmetic would overflow are bounded as the
// tables are read.
constexpr long PlayerNumberLimit = 9999999;
constexpr long EnemyNumberLimit = 99999999;

// Inside plus or minus limit the value is returned unchanged; beyond it, it is clamped and the
// flag is set, e.g. 123456789 against 9999999 gives 9999999.
std::int32_t Bounded(long value, long limit, bool& bounded) {
  if (value > limit || value < -limit) {
    bounded = true;
    return static_cast<std::int32_t>(value > 0 ? limit : -limit);
  }
  return static_cast<std::int32_t>(value);
}

// Truncates to NameBytes - 1 bytes and always ends with a zero byte.
void CopyText(std::array<char, NameBytes>& to, const char* from) {
  std::snprintf(to.data(), to.size(), "%s", from);
}

}  // namespace

const char* CharacterName(int c) {
  if (c < 0 || c >= static_cast<int>(CharacterNames.size())) return "";
  return CharacterNames[c].data();
}

const char* EnemyName(int t) {
  if (t < 0 || t >= EnemyTypes) return "";
  return EnemyTable[t].name.data();
}

// Level 1 reads row 0; level 0 or above 64 gives 0, as does any character or column out of range.
int PlayerDataAtLevel(int c, int col, int level) {
  if (c < 0 || c >= PlayerDataCharacters || col < 0 || col >= PlayerDataColumns) return 0;
  if (level < 1 || level > PlayerDataRows) return 0;
  return PlayerData[c][col][level - 1];
}

// One member per StartingStatsTable entry: hit points and SP start at their maximum, experience at
// 0, and the weapon, armour and shoes words at -1.
void WriteStartingMembers(SaveRecord& record) {
  for (int c = 0; c < static_cast<int>(StartingStatsTable.size()); ++c) {
    const StartingStats& s = StartingStatsTable[c];
    MemberRecord m = record.Member(c);
    m.level() = 1;
    m.hp() = s.maxHp;
    m.maxHp() = s.maxHp;
    m.sp() = s.maxSp;
    m.maxSp() = s.maxSp;
    m.attack() = s.attack;
    m.defence() = s.defence;
    m.speed() = s.speed;
    m[MemberUnused8] = 0;
    m.exp() = 0;
    m.weapon() = -1;
    m.armour() = -1;
    m.shoes() = -1;
  }
}

void InitCharacterNamesAndStats() {
  for (int c = 0; c < static_cast<int>(StartingCharacterNames.size()); ++c)
    CopyText(CharacterNames[c], StartingCharacterNames[c]);
  WriteStartingMembers(CurrentRecord());
}

void LoadPlayerDataCsv() {
  CsvReader csv;
  // A failed open leaves the table as it was and skips the loading-screen draw.
  if (!csv.Open("img/script/PlayerData.csv", 1)) {
    PrintDebugText("PlayerData read error\n");
    return;
  }
  // Rows or characters beyond the table are read past, not stored.
  struct Characters {
    bool& bounded;
    void Cell(const CsvReader& csv, CsvPlace at) {
      // The group is the character, the cell the column and the row the level; every number is
      // clamped to plus or minus 9999999.
      PlayerData[at.group][at.cell][at.row] = Bounded(csv.Int(), PlayerNumberLimit, bounded);
    }
    void RowDone(CsvPlace) {}
  };
  // One flag for the whole file, so bounded numbers are reported once after reading.
  bool bounded = false;
  ReadCsvRecords(csv, {PlayerDataCells, PlayerDataCharacters, PlayerDataRows, CsvSlashLine::NextGroup},
                 "PlayerData: too many rows, the rest is ignored", Characters{bounded});
  if (bounded) PrintDebugText("PlayerData: numbers beyond %ld were bounded\n", PlayerNumberLimit);
  DrawLoadingScreen();
}

void LoadEnemyDataCsv() {
  CsvReader csv;
  if (!csv.Open("img/script/EnemyData.csv", 1)) {
    PrintDebugText("EnemyData read error\n");
    return;
  }
  struct Enemies {
    bool& bounded;
    void Cell(const CsvReader& csv, CsvPlace at) {
      EnemyRecord& e = EnemyTable[at.row];
      // Cell 0 is the name and is not parsed as a number; the other cells are clamped to plus or
      // minus 99999999 and stored by position.
      const std::int32_t v = at.cell == 0 ? 0 : Bounded(csv.Int(), EnemyNumberLimit, bounded);
      switch (at.cell) {
        case 0: CopyText(e.name, csv.Text()); break;
        case 1: e.life = v; break;
        case 2: e.money = v; break;
        case 3: e.exp = v; break;
        case 4: e.attack = v; break;
        case 5: e.defence = v; break;
        case 6: e.speed = v; break;
        case 7: e.dropItem = v; break;
        case 8: e.specialAttack1 = v; break;
        case 9: e.specialAttack2 = v; break;
        case 10: e.column10 = v; break;
        default: break;
      }
    }
    void RowDone(CsvPlace) {}
  };
  bool bounded = false;
  // One group of up to 64 rows, one row per enemy type.
  ReadCsvRecords(csv, {EnemyDataCells, 1, EnemyTypes, CsvSlashLine::Comment},
                 "EnemyData: too many enemies, the rest is ignored", Enemies{bounded});
  if (bounded) PrintDebugText("EnemyData: numbers beyond %ld were bounded\n", EnemyNumberLimit);
  DrawLoadingScreen();
}

// Clears the names, the level table and the enemy table; StartingStatsTable is constant and the
// save record is not touched.
void ResetCharacterTables() {
  for (auto& n : CharacterNames) n.fill(0);
  for (auto& c : PlayerData)
    for (auto& col : c) col.fill(0);
  EnemyTable.fill(EnemyRecord{});
}
