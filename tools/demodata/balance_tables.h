// What the balance rules read of the demo's tables, and the game's own figures they copy.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle_balance.h"

namespace demo {

struct EnemyRow {
  Fighter stats;
  int exp = 0;
};

struct LevelRow {
  int hp10 = 0, attack = 0, defence = 0, speed = 0, nextExp = 0;
};

// Level-1 statistics of the leader and of the seven who wait at the hub for a new game:
// the game's own starting ones (the ninth joins only a cleared game).
inline constexpr std::array<Fighter, 8> kStarting{{
    {180, 10, 5, 7},
    {150, 14, 10, 11},
    {220, 12, 8, 3},
    {140, 2, 4, 9},
    {120, 3, 30, 2},
    {150, 9, 3, 21},
    {150, 2, 8, 8},
    {140, 0, 10, 7},
}};

std::vector<EnemyRow> ReadEnemies(const std::string& csv);
// One table of rows per character, in the file's order.
std::vector<std::vector<LevelRow>> ReadLevels(const std::string& csv);

// The game's turn gauge: what a frame adds to it, of 10000.
int Gain(int speed);
// An ordinary blow as the game works it out, before its variation.
double Blow(int attack, int defence);

// The game's two bosses whose speech rouses them hit twice as hard from then on.
inline bool RousedBySpeech(int type) { return type == 28 || type == 29; }

}  // namespace demo
