// Every name the game draws in a list, a window or a message must stay inside the column
// the layout gives it, at the game's own font: the items, the skills, the enemies' skills
// and the enemies themselves.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"
#include "text_width.h"

namespace demo {

// Every text here is in code page 932, as the game holds it.
struct NamedItem {
  int id = -1;
  std::string name;
  bool equipment = false;
  int bonus = 0;  // what a piece adds to its statistic
  int price = 0;
};

struct NamedSkill {
  int character = 0;
  int slot = 0;
  std::string name;
};

struct NamedEnemy {
  std::string name;
  int drop = -1;  // item id, -1 none
};

// The names the game draws. The items, the skills and the characters are built into the
// game; the enemies come from the data's EnemyData.csv.
struct NameBook {
  std::vector<NamedItem> items;
  std::vector<NamedSkill> skills;
  std::vector<std::string> enemySkills;
  std::vector<NamedEnemy> enemies;
  std::vector<std::string> characters;
  std::vector<int> itemShopGoods;  // what the item shops sell, counted out up to 20 at a time
};

// The enemy table of the data set, read as the game reads EnemyData.csv.
std::vector<NamedEnemy> EnemiesOf(const DataSet& set);

// One line per name that leaves a column it is drawn in.
std::vector<std::string> CheckNameColumns(const NameBook& book, TextWidths& widths);

// What the data set itself names: the enemies.
std::vector<std::string> CheckDataSetNames(const DataSet& set);

}  // namespace demo
