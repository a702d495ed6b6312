// The rule that keeps the screen tour seeing: every stop's name promises a screen of its
// own, so two stops of different names must not show one picture, and no stop may show a
// screen of one colour, where every check that reads the tour would read nothing. A few
// stops are alike or plain by design; they are declared, with why, and a declaration that
// no longer holds is named too, so that the list stays as short as the truth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A stop's picture as the rule reads it: its fingerprint, and its colour when it has one
// only.
struct SeenPicture {
  std::string stop;
  std::uint64_t fingerprint = 0;
  bool plain = false;
  std::uint32_t colour = 0;
};
SeenPicture SeePicture(const std::string& stop, const std::uint32_t* pixels, int width, int height);

// Stops that may show one picture among themselves, or a plain screen, and why.
struct Allowance {
  const char* why;
  std::vector<std::string> stops;
};
// The tour's own.
const std::vector<Allowance>& TourAllowances();

// Each picture shown under more than one name, each plain screen, and each allowance that
// no longer holds (a stop it names not reached, or its stops no longer alike nor plain),
// one line each, naming the stops.
std::vector<std::string> BlindStops(const std::vector<SeenPicture>& seen,
                                    const std::vector<Allowance>& allowed);

}  // namespace e2e
