// The enemies are ours, named in the demo data's EnemyData.csv: each name must fit every
// place the game draws it at the game's own font and size, without the game having to
// draw it smaller, and the mirror witch's copies must pass for her.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"
#include "text_width.h"

namespace demo {

// Every text here is in code page 932, as the game holds it.
struct NamedEnemy {
  std::string name;
  int drop = -1;  // item id, -1 none
};

struct NamedItem {
  int id = -1;
  std::string name;
};

// The enemies, and the items they drop when those are known (the game's own table; the
// drop message names both).
struct NameBook {
  std::vector<NamedEnemy> enemies;
  std::vector<NamedItem> items;
};

// The enemy table of the data set, read as the game reads EnemyData.csv.
std::vector<NamedEnemy> EnemiesOf(const DataSet& set);

// One line per name that leaves a place it is drawn in, and per drop the game has no item
// for (its message would name nothing).
std::vector<std::string> CheckNameColumns(const NameBook& book, TextWidths& widths);

// What the data set itself names: the enemies, with the game's own items (`gameItems`,
// from the game's item table) for the drop messages.
std::vector<std::string> CheckDataSetNames(const DataSet& set, const std::vector<NamedItem>& gameItems);

// The mirror witch (enemy 31) and her copies (32) stand together in one battle, and she
// taunts the party that it cannot tell which is she: all the battle shows of an enemy, its
// picture, its name and its animation (frames, pace, offsets, layer, box), must be the same
// for both. The pictures are compared with the other pictures' rules.
std::vector<std::string> CheckMirrorWitchCopies(const DataSet& set);

}  // namespace demo
