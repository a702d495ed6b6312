// Pictures the game lays side by side at a fixed step, or over a fixed area, must be at
// least that big: a smaller one lets the bare screen show through. Pictures it draws into
// a box or at a pitch must be at most that big: a larger one sticks out of its window or
// covers its neighbour.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// One line per picture smaller or larger than the game draws it, or per rule no picture
// answers.
std::vector<std::string> CheckPictureSizes(const DataSet& set);

// Where the game draws a picture into a box or at a pitch: a larger picture sticks out of
// its window, covers its neighbour, or runs off the screen. The places are the game's own,
// and the end-to-end tests hold each one against where the game draws it.
enum class Anchor { TopLeft, Centre };

struct Placing {
  Anchor anchor;
  int x, y;  // where the game puts the picture's top-left corner or its centre
  int scalePercent;
};

struct ScreenBox {
  int left, top, right, bottom;  // right and bottom exclusive
};

struct Room {
  std::vector<const char*> patterns;  // '*' stands for any run of characters but '/'
  Placing at;
  ScreenBox room;  // what the picture may cover
  const char* place;
};

std::vector<Room> Rooms();

// Where a w x h picture lands on the screen, and where a part of it (its ink, say) does.
ScreenBox Drawn(const Placing& at, int w, int h);
ScreenBox DrawnPart(const Placing& at, int w, int h, PixelBox part);

// Whether `path` answers `pattern`.
bool Matches(const char* pattern, const char* path);

}  // namespace demo
