// Every text the game draws stays on the screen and inside the window it is drawn in, and
// every character of it is in the font. What the game drew in a frame (its texts and its
// window boxes, through the platform's recordings) is held to that, whatever the text's
// source: the game's own words, its tables' or the data's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/test_seams.h"

namespace e2e {

// A frame's texts and window boxes, in the order the game drew them, its pictures (which a
// check of rooms holds to their places) and the spans its shapes filled.
struct DrawnFrame {
  std::vector<plat::DrawnText> texts;
  std::vector<plat::DrawnWindowBox> windows;
  std::vector<plat::DrawnImage> images;
  std::vector<plat::DrawnFill> fills;  // what the shapes painted, over what lay before them
};

void StartRecordingFrame();
DrawnFrame StopRecordingFrame();

// One line for each text that fails: its ink past the screen's edge, or past the inside
// (within the frame) of the window it starts in (the window box on top at the point it is
// drawn from), or, drawn after some window, starting in none of them (a window's words
// follow its box; the scene's words under the windows come before them), or a character
// the font has no glyph for (drawn at no strength or not). Every box a text stands on is a
// window here: a window box, a plain box, a frame round a chosen word, and the bands the
// screens without windows lay their rows of words in, painted or not (core/window_box.h).
// Texts the game draws past an edge or free of the windows on purpose (the exceptions in
// drawn_texts.cpp, each keyed to its own text) are held to what is left.
std::vector<std::string> TextProblems(const DrawnFrame& frame);

// Problems gathered over many frames or screens, each kept once with where it was first
// seen and how often.
class TextProblemTally {
 public:
  void Add(const std::string& where, const std::vector<std::string>& problems);
  bool Empty() const { return seen_.empty(); }
  std::vector<std::string> Lines() const;

 private:
  struct Seen {
    std::string firstWhere;
    int times = 0;
  };
  std::map<std::string, Seen> seen_;
};

}  // namespace e2e
