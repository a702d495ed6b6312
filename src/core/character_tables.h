// The cast: names and starting statistics of the nine playable characters, the level
// table and the enemy table (both read from CSV files during the loading).
#pragma once

#include <array>
#include <cstdint>

struct SaveRecord;

constexpr int NameBytes = 256;
constexpr int PlayerDataCharacters = 16;
constexpr int PlayerDataColumns = 8;
constexpr int PlayerDataRows = 64;  // row r = level r + 1
// No member ever rises past this level (the cap once the game is cleared with three
// trophies), so a slot holding a higher one is damaged.
constexpr int LevelCapHighest = 50;
constexpr int EnemyTypes = 64;

extern std::array<std::array<char, NameBytes>, 16> CharacterNames;  // code page 932

// Columns of the level table.
enum PlayerDataColumn : int {
  PlayerColUnused = 0,
  PlayerColMaxHpTens = 1,  // maxHp of the level, in tens
  PlayerColMaxSp = 2,
  PlayerColAttackGain = 3,
  PlayerColDefenceGain = 4,
  PlayerColSpeedGain = 5,
  PlayerColNextLevelExp = 6,
};

// PlayerData[character][column][row].
using PlayerDataTable =
    std::array<std::array<std::array<std::int32_t, PlayerDataRows>, PlayerDataColumns>, PlayerDataCharacters>;
extern PlayerDataTable PlayerData;

// Column col of character c at the given level (1..64); 0 for anything out of range.
int PlayerDataAtLevel(int c, int col, int level);

struct EnemyRecord {
  std::array<char, NameBytes> name{};
  std::int32_t life = 0;  // hit points in tens
  std::int32_t money = 0;
  std::int32_t exp = 0;
  std::int32_t attack = 0;
  std::int32_t defence = 0;
  std::int32_t speed = 0;
  std::int32_t dropItem = 0;        // item id, -1 none
  std::int32_t specialAttack1 = 0;  // enemy skill ids, -1 none
  std::int32_t specialAttack2 = 0;
  std::int32_t column10 = 0;
  std::array<std::int32_t, 5> reserve{};
};
extern std::array<EnemyRecord, EnemyTypes> EnemyTable;

struct StartingStats {
  std::int32_t maxHp, maxSp, attack, defence, speed;
};
inline constexpr std::array<StartingStats, 9> StartingStatsTable = {{
    {180, 0, 10, 5, 7},
    {150, 0, 14, 10, 11},
    {220, 0, 12, 8, 3},
    {140, 0, 2, 4, 9},
    {120, 0, 3, 30, 2},
    {150, 0, 9, 3, 21},
    {150, 0, 2, 8, 8},
    {140, 0, 0, 10, 7},
    {180, 10, 3, 4, 5},
}};

// The name of character c; "" out of 0..15.
const char* CharacterName(int c);
// The name of enemy type t; "" out of 0..63.
const char* EnemyName(int t);

// Rows 0..8 of a record := the nine starting members (words 13..17 untouched).
void WriteStartingMembers(SaveRecord& record);

// Loaders (also declared in loading_steps.h).
void LoadPlayerDataCsv();
void LoadEnemyDataCsv();
void InitCharacterNamesAndStats();

void ResetCharacterTables();
