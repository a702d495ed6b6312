// The random numbers a rule is about to draw, chosen by the test: a seed is searched out
// under which the next draws come out as listed, so a rule can be fed the draw at its
// threshold and the one past it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/platform.h"

namespace battletest {

struct Draw {
  int range;  // the n of RandomUpTo(n)
  int value;  // what it must give; -1 for anything
};

// Seeds the generator so that its next draws are these; false when no seed was found.
inline bool ArrangeDraws(std::initializer_list<Draw> draws) {
  for (std::uint32_t seed = 1; seed < 4000000; ++seed) {
    SeedRandom(seed);
    bool match = true;
    for (const Draw& d : draws) {
      const int v = RandomUpTo(d.range);
      if (d.value >= 0 && v != d.value) {
        match = false;
        break;
      }
    }
    if (match) {
      SeedRandom(seed);
      return true;
    }
  }
  return false;
}

}  // namespace battletest
