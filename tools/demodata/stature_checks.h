// How tall figures stand on the screen, read from their pictures' visible ink at the scale
// the game draws each: a character one height wherever she is drawn at her picture's size,
// and every character (the keeper and the party's friends too) at one human height; the
// floor-6 boss's copies as tall as she is; and no boss shorter than a person.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"

namespace demo {

// Two heights a player reads as the same, in screen pixels: the walk's bob and a hem's
// wobble move a figure's top by a pixel or two.
constexpr int StatureTolerance = 3;

// A pixel a player sees: a quarter opaque or more (a faint glow's rim is not the figure).
constexpr int StatureInkAlpha = 64;

// The rows of a picture's visible ink; 0 for a clear picture.
int InkHeight(const Canvas& c);

// One line per figure that stands taller or shorter than its rule allows, naming who, the
// pictures, their heights on the screen and the height they should share.
std::vector<std::string> CheckStatures(const DataSet& set);

}  // namespace demo
