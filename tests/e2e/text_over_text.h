// No text is printed over another: in a frame, no letter of one text lies on a letter of
// another that is still seen where it lies. A text's letters are what it inks (its outline
// too, where its font has one), drawn again alone; a letter of the text drawn first is no
// longer seen where a shape painted wholly over it after it (a window's fill) hides it, as
// the words of a window opened over others stand on the window. Texts the game lays over
// each other on purpose are declared in text_over_text.cpp, each with why.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "e2e/drawn_texts.h"

namespace e2e {

class TextOverText {
 public:
  // One line per pair of texts of the frame whose letters lie on each other: both texts,
  // where each stands, and how many pixels they share.
  std::vector<std::string> Problems(const DrawnFrame& frame);

 private:
  struct Letters {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the box read, right and bottom exclusive
    std::vector<bool> inked;             // row by row over the box
    bool At(int x, int y) const {
      return x >= x1 && x < x2 && y >= y1 && y < y2 &&
             inked[static_cast<std::size_t>(y - y1) * (x2 - x1) + (x - x1)];
    }
  };
  // A text's letters by its draw: font, place and clip (and its words, in the key's string).
  std::map<std::pair<std::array<int, 7>, std::string>, Letters> lettersOf_;
  const Letters& LettersOf(const plat::DrawnText& t);
};

}  // namespace e2e
