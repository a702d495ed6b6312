// Every frame an animation table names must have its picture, with something on it: the
// game draws nothing for a frame whose picture it could not load, and the figure blinks
// out for that frame at every use.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// A frame row of an animation table, resolved to the picture the game loads for it.
struct NamedFrame {
  int kind = 0;  // the game's table kinds: 1 players, 2 enemies, 3 bosses, 4 effects; 0 map tiles
  int number = 0, motion = 0, frame = 0;  // a tile's type is its number, and its motion is 0
  std::string table;
  std::string picture;  // "" when the game loads no picture for a row in that place
};

// Every frame row of every table the game loads (the effects, players, bosses and enemies
// it numbers, and BlockAnime.csv), in the game's order, read by its rules: rows past the
// table's room are left out, as the game reads past them.
std::vector<NamedFrame> NamedFrames(const DataSet& set);

// One line per frame whose picture is missing, is no PNG, is clear in every pixel, or shows
// next to nothing: too few of its pixels near opaque.
std::vector<std::string> CheckAnimationFrames(const DataSet& set);

}  // namespace demo
