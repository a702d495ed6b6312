// The floors of the demo data: their three files in memory, how they are built, read
// back and checked.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data_set.h"
#include "field/floor_state.h"

namespace demo {

class Canvas;

// Every floor the game knows.
inline constexpr const auto& FloorNumbers = KnownFloors;

namespace collision {
constexpr int Solid = 1000;
constexpr int Chest = 1001;
constexpr int Lava = 1002;
constexpr int Ice = 1003;
constexpr int Swamp = 1004;
constexpr int Pit = 1005;
}  // namespace collision

namespace object {
constexpr int Symbol = 0;
constexpr int GreyBoss = 2;
constexpr int Fairy = 10;
constexpr int Stone = 20;
constexpr int StoneWithRemains = 21;
constexpr int Barrier = 22;
constexpr int SavePoint = 50;
constexpr int ExitBack = 60;
constexpr int ExitForward = 61;
constexpr int Boss = 99;  // any type the loader does not name is a boss symbol
}  // namespace object

struct TileRecord {
  float x = 0, y = 0;
  int type = 0;
};
struct RectRecord {
  float x = 0, y = 0;
  int id = 0;
};
struct ObjectRecord {
  int x = 0, y = 0, type = 0;
};

struct FloorFiles {
  int floor = 0;
  std::vector<TileRecord> tiles;
  std::vector<RectRecord> rects;
  std::vector<ObjectRecord> objects;
};

struct Point {
  int x = 0, y = 0;
};

// A rectangle in world pixels by the game's numbers: x2 = x1 + width, y2 = y1 + height.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What the floor rules take from the game. Each is a copy of the game's own figure; the
// e2e tests hold every one against the game, so that a change on one side only shows.
//   Where the player stands on arriving: entry other than 1, and entry 1.
Point ArrivalPoint(int floor, int entry);
//   The field player's box, standing with her centre at a point.
Rect PlayerBoxAt(Point centre);
//   A talk spot's box as the fairy stands on her record; the game opens her talk when
//   the player's box meets it, both edges counting.
Rect TalkBoxOf(const ObjectRecord& fairy);
//   The solid rectangles the game adds while loading a floor (its waiting figures and
//   fixed stone, the stones and barriers of the object file), on a new game.
std::vector<Rect> RuntimeSolids(const FloorFiles& f);
//   The chest rows built into the game, for the chest checks.
int ChestCountOfFloor(int floor);
//   Talk spots (fairies) a floor must hold; -1 for "at least one".
int FairyCountOfFloor(int floor);
//   Where the game draws a standing figure's shadow (a fairy's), in world pixels: below her
//   centre by the game's own figure, from the picture and frame offsets of the data set's
//   shadow image set. Empty when the set lacks them.
std::optional<Rect> DropShadowRectOf(const DataSet& set, const ObjectRecord& figure);
//   The shadows the game draws on a floor of its own, with no figure above them: their
//   centres, in world pixels. A fairy stands over each, so that it reads as hers.
std::vector<Point> FloorOwnShadows(int floor);
//   The world rectangle under the minimap, frame included, while the player stands at an
//   arrival point (the camera keeps her at the screen's centre).
Rect MinimapCoverAt(Point arrival);
//   The automap: a 64-pixel cell is this many pixels of the map picture, whose origin is
//   world (0, 0).
constexpr int MapCellPixels = 6;

FloorFiles BuildFloor(int floor);

std::string PosCsv(const FloorFiles& f);
std::string ColCsv(const FloorFiles& f);
std::string EneCsv(const FloorFiles& f);
// The floor's automap picture, with or without the lava that goes with floor 4's boss.
Canvas MapPicture(const FloorFiles& f, bool withFadingLava, int cellPixels = MapCellPixels);

// Reads the three files back by the game's rules for floor files; anything the game would
// take differently from what we meant (a '/', an over-long cell, a missing last line feed,
// a stray byte) is reported in problems.
FloorFiles ParseFloorFiles(int floor, const std::string& pos, const std::string& col, const std::string& ene,
                           std::vector<std::string>& problems);
// The same, for floor `floor`'s three files as the data set holds them (a missing one reads
// as empty).
FloorFiles ReadFloorFiles(const DataSet& set, int floor, std::vector<std::string>& problems);

// Every rule a floor must keep for the game to be playable and not to misbehave on it.
// Returns one line per broken rule; empty when the floor is sound.
std::vector<std::string> CheckFloor(const FloorFiles& f);

// The rules on what the floors look like: each automap picture against its floor at the
// game's scale, and every tile a floor lays standing on its own cell.
std::vector<std::string> CheckFloorPictures(const DataSet& set);

}  // namespace demo
