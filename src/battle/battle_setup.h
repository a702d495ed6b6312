// Setting a battle up: who fights, where everyone stands, the music.
#pragma once

#include <array>
#include <functional>

struct EnemySelection {
  int count = 1;
  std::array<int, 8> types{};
  std::array<int, 8> pool{};
  int poolSize = 1;
  int bossCode = 0;          // the hand-over code, as the arena and the last floor rewrite it
  int music = 5;             // 4 boss, 5 battle, 14 the last arena round
  bool poolMissing = false;  // a floor that fields nobody; type 0 stands in
  bool roundOutOfRange = false;
};

// The enemies of a battle on this floor, from the hand-over code and the arena round.
// `draw(n)` gives 0..n, as RandomUpTo does; the draws are taken in the game's order.
EnemySelection SelectBattleEnemies(int floor, int bossCode, int arenaRound,
                                   const std::function<int(int)>& draw);

// The battle background for a floor, -1 for none.
int BattleBackgroundIndex(int floor);

// How far right of its home point a character starts its run-in.
int RunInOffset(int character);

void InitBattle();
