// The floors' tiles must look like what they do, as a player reads them: where she will
// slide, burn, sink or fall, and where she will be stopped. Looks are read from the tile
// pictures' pixels as the game lays them on each cell, never from the tile's type number.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// One line per cell, per floor and kind, whose look and rectangle disagree:
//   - every hazard rectangle (lava, ice, swamp, pit) lies on tiles unlike the floor's plain
//     ground, and only on a floor where the game gives it its effect;
//   - where the player may step on it, its tiles look more like its own hazard's colour
//     than like any other hazard's or the floor's plain ground;
//   - no two hazard kinds look alike, anywhere in the game;
//   - a tile that looks like a hazard lies on a rectangle of that hazard;
//   - a tile that blocks looks unlike the plain ground, and one in a wall course looks
//     like the course.
std::vector<std::string> CheckTileLooks(const DataSet& set);

// Whether the game gives a hazard (collision::Lava, Ice, Swamp or Pit) its effect on a
// floor, as the rules above read it; the end-to-end tests hold it against the game.
bool HazardActsOn(int id, int floor);

// What a cell shows, for the rules: its mean colour over the black screen, how much its
// brightness varies, and how much of it is a sharp edge (a brick's mortar, a crack).
struct TileLook {
  double r = 0, g = 0, b = 0;
  double spread = 0;  // standard deviation of the brightness, 0..255
  double edges = 0;   // share of neighbouring pixel pairs whose brightness differs sharply
};
// How far apart two looks are to the eye: the colours' distance, with the texture's share.
double LookDistance(const TileLook& a, const TileLook& b);

}  // namespace demo
