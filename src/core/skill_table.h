// The skills of the playable characters and the names of the enemies' special attacks.
#pragma once

#include <array>
#include <cstdint>

constexpr int SkillCharacters = 16;
constexpr int SkillSlots = 16;
constexpr int SkillTextBytes = 256;
constexpr int EnemySkillNameBytes = 264;
constexpr int EnemySkillNameCount = 64;

struct SkillTableArrays {
  std::array<std::array<std::array<char, SkillTextBytes>, SkillSlots>, SkillCharacters> name{};
  std::array<std::array<std::array<char, SkillTextBytes>, SkillSlots>, SkillCharacters> description{};
  std::array<std::array<std::int32_t, SkillSlots>, SkillCharacters> cost{};
  std::array<std::array<std::int32_t, SkillSlots>, SkillCharacters> target{};  // TargetType (item_table.h)
  std::array<std::array<std::int32_t, SkillSlots>, SkillCharacters> usage{};   // UsageType
};
extern SkillTableArrays SkillTable;

extern std::array<std::array<char, EnemySkillNameBytes>, EnemySkillNameCount> EnemySkillNames;

inline bool IsSkillIndex(int c, int slot) {
  return c >= 0 && c < SkillCharacters && slot >= 0 && slot < SkillSlots;
}
const char* SkillName(int c, int slot);         // "" out of range
const char* SkillDescription(int c, int slot);  // "" out of range
// The name of an enemy skill id; "" for ids without a name or out of range.
const char* EnemySkillName(int id);

void InitSkillTable();
void ResetSkillTable();
