// The floor rules' view of a built floor: its 64-pixel cells, what stops the field player,
// and her straight walk as the game moves her. Shared by the rule files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "floors.h"

namespace demo::floorcells {

constexpr int Cell = 64;
constexpr int GridWidth = 256, GridHeight = 128;
constexpr int WalkSpeed = 9;  // pixels a frame

bool IsTalkSpot(int type);
// A symbol the player walks into for a battle: an encounter, the grey boss or a boss.
bool IsSymbolType(int type);
bool IsSolidId(int id);
// Half-open overlap: rectangles that only touch do not overlap.
bool Overlaps(const Rect& a, const Rect& b);
// The cell holding a pixel, below zero too.
int CellOfPixel(int v);

// A rectangle as the game compares it: both edges inclusive.
struct Span {
  float x1, y1, x2, y2;
};
bool SpansMeet(const Span& a, const Span& b);
Span SpanOf(const Rect& r);
// An exit's trigger: the middle of its circle.
Span ExitTrigger(const ObjectRecord& exit);
bool IsExit(const ObjectRecord& o);

struct Heading {
  int dx, dy;
  const char* name;
};
constexpr std::array<Heading, 4> Headings{{{1, 0, "right"}, {-1, 0, "left"}, {0, 1, "down"}, {0, -1, "up"}}};

// Every rectangle that stops the field player, as the game holds them after a load.
std::vector<Span> PlayerStoppers(const FloorFiles& f);
// One frame of walking with an arrow held, by the game's probes and cuts: false when a
// wall stops her (or pushes her back), and then the box stays where it was.
bool StepPlayer(const std::vector<Span>& stoppers, Span& player, Heading h);

// Ground the player can stand on: anything laid but walls, pillars and chests.
bool IsGroundTile(int type, int floor);
// Every rectangle that stops the player, in whole pixels: the file's and those the game
// adds on a new game.
std::vector<Rect> SolidsOf(const FloorFiles& f);
// The same with the floor's stones broken: a stone that leaves remains leaves them where
// the game puts them, and a barrier stays.
std::vector<Rect> SolidsWithStonesBroken(const FloorFiles& f);

// The floor as 64-pixel cells: where ground is laid, where the file's walls stand, what
// stops the player (a wall, a chest, a pit, a figure), and what she walks to from the
// arrival point.
struct Cells {
  std::vector<std::uint8_t> ground, wall, solid, reached;

  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < GridWidth && y < GridHeight; }
  static std::size_t At(int x, int y) {
    return static_cast<std::size_t>(y) * GridWidth + static_cast<std::size_t>(x);
  }
  bool Is(const std::vector<std::uint8_t>& grid, int x, int y) const {
    return Inside(x, y) && grid[At(x, y)];
  }
  bool Walkable(int x, int y) const { return Is(ground, x, y) && !Is(solid, x, y); }
  bool ReachedAt(int px, int py) const { return Is(reached, CellOfPixel(px), CellOfPixel(py)); }
  // Whether the player can stand with her box meeting this one, both edges counting: the
  // boxes she can take fill every cell she reaches, to its edges.
  bool PlayerMeets(const Rect& b) const;
  // Walks again from a point over what is walkable, but for the cells in `closed`.
  std::vector<std::uint8_t> ReachFrom(Point start, const std::vector<std::uint8_t>& closed) const;
};

Cells CellsOf(const FloorFiles& f);
Cells CellsOf(const FloorFiles& f, const std::vector<Rect>& solids);

}  // namespace demo::floorcells
