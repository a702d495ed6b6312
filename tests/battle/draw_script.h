// The random numbers a rule is about to draw, chosen by the test: a seed is searched out
// under which the next draws come out as listed, so a rule can be fed the draw at its
// threshold and the one past it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "draw_seeds.h"

namespace battletest {

struct WantedDraw {
  int range;  // the n of RandomUpTo(n)
  int value;  // what it must give; -1 for anything
};

// Seeds the generator so that its next draws are these; false when no seed was found.
inline bool ArrangeDraws(std::initializer_list<WantedDraw> wanted) {
  std::vector<Draw> draws;
  for (const WantedDraw& w : wanted) {
    draws.push_back(
        w.value >= 0 ? Draw::Is(w.range, w.value)
                     : Draw::In(w.range, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  for (std::uint32_t seed = 1; seed < 4000000; ++seed) {
    if (detail::DrawsMatch(seed, draws)) {
      SeedRandom(seed);
      return true;
    }
  }
  return false;
}

}  // namespace battletest
