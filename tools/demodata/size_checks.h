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

// One line per picture the game lays over the scene to hide it that is not opaque where
// it must hide.
std::vector<std::string> CheckCovers(const DataSet& set);

// Where the game draws a picture into a box or at a pitch: a larger picture sticks out of
// its window, covers its neighbour, or runs off the screen. The places are the game's own,
// and the end-to-end tests hold each one against where the game draws it.
enum class Anchor { TopLeft, Centre };

struct Placing {
  Anchor anchor;
  int x, y;  // where the game puts the picture's top-left corner or its centre
  int scalePercent;
  // Down, the picture is scaled as across unless it names a scale of its own; it is turned
  // clockwise about its anchor by a number of degrees, and flipped left to right first when
  // mirrored. A picture drawn otherwise than its room says stands in no room, however near
  // its point comes.
  int scaleYPercent = SameScale;
  int turnDegrees = 0;
  bool mirrored = false;
  static constexpr int SameScale = -1;
  int ScaleY() const { return scaleYPercent == SameScale ? scalePercent : scaleYPercent; }
};

// Whether two placings put a picture in the same place, the same size and the same way round.
bool SamePlacing(const Placing& a, const Placing& b);

struct ScreenBox {
  int left, top, right, bottom;  // right and bottom exclusive
};

// A room the game lays several copies of: `count` of them (dx, dy) apart along a row, and
// `rows` such rows (rowDx, rowDy) apart. Each copy's room moves with it.
struct Repeat {
  int dx = 0, dy = 0, count = 1;
  int rowDx = 0, rowDy = 0, rows = 1;
};

// What a picture must keep clear of among what the screen draws around it.
enum class KeepClear {
  Nothing,
  FigureBelow,  // a marker over a figure: above its ink, touching none of it
  TextBeside,   // a pointer at a line: on a text's row, touching no text's line
  // A pointer at a figure: its place and room are reckoned from the point the figure
  // stands on (its frame's point less the frame's offset), and it reaches out past the
  // figure's ink on its side.
  FigureBeside,
};

struct Room {
  std::vector<const char*> patterns;  // '*' stands for any run of characters but '/'
  Placing at;                         // of the first copy
  ScreenBox room;                     // what the first copy may cover
  const char* place;
  Repeat repeat{};
  KeepClear keep = KeepClear::Nothing;
  // The copies follow a line of text: the game sets them right of their places by the
  // line's width.
  bool trailsText = false;
};

std::vector<Room> Rooms();

// Where a w x h picture lands on the screen, and where a part of it (its ink, say) does.
ScreenBox Drawn(const Placing& at, int w, int h);
ScreenBox DrawnPart(const Placing& at, int w, int h, PixelBox part);

// Where copy k (0 to Copies - 1, row by row) of the room's picture stands, and what it may
// cover.
int Copies(const Room& room);
Placing CopyPlace(const Room& room, int k);
ScreenBox CopyRoom(const Room& room, int k);

// Whether `path` answers `pattern`.
bool Matches(const char* pattern, const char* path);

}  // namespace demo
