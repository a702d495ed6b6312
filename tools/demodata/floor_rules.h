// The floor rules that walk a built floor as a player would, and the rule that tells its
// rooms apart. Each adds one line per broken rule to `out`.
#pragma once

#include <string>
#include <vector>

#include "floor_cells.h"

namespace demo::floorcells {

// Every talker can be talked to from below: the place below her feet (where her shadow
// lies) is floor the player walks to, and walking up from there meets her talk box.
void CheckTalkFromBelow(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out);
// Every walk that carries the player onto an exit's cell ends on its trigger: the exit
// stands where walls stop her (a niche, a corridor's end), never where she crosses its
// circle beside the middle.
void CheckExitsStopHer(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out);
// From neither arrival point (the far one is where a lost battle returns her) is the way
// on reached without coming within the boss's reach.
void CheckBossBeforeTheWayOn(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out);
// With every stone broken (remains where the game leaves them), what each stone stood in
// front of is walked to, and with the barriers open too, every floor cell is.
void CheckStonesOpenTheWay(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out);

// A room as a player sees it: the cells of open floor four cells across at least, and
// what stands on each.
struct Room {
  Point corner;       // top-left cell of its bounding box
  int width, height;  // in cells
  std::string look;   // one code per cell, row by row; ' ' off the room
};
std::vector<Room> RoomsOf(const FloorFiles& f, const Cells& cells);
// No two rooms of a floor alike: the same size, shape and contents at the same places,
// mirrored or turned.
void CheckRoomsDiffer(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out);

}  // namespace demo::floorcells
