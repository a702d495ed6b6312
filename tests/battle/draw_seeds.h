// Feeds the battle's rules chosen random draws: a seed is searched for whose next draws
// are the ones a table row names, so a rule meets the draw just below its threshold, at
// it and just past it without any statistics.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/platform.h"

namespace battletest {

// One RandomUpTo(bound) whose value must lie in lo..hi. An edge asks for a raw number at
// the low or the high end of that value's share, where a bound one smaller (low) or one
// larger (high) would have drawn another value: a rule whose chance slipped by one then
// gives another outcome.
struct Draw {
  enum class Edge { None, Low, High };
  int bound = 0;
  int lo = 0;
  int hi = 0;
  Edge edge = Edge::None;

  static Draw Is(int bound, int value) { return {bound, value, value, Edge::None}; }
  static Draw In(int bound, int lo, int hi) { return {bound, lo, hi, Edge::None}; }
  static Draw Any(int bound) { return {bound, 0, bound, Edge::None}; }
  static Draw Low(int bound, int value) { return {bound, value, value, Edge::Low}; }
  static Draw High(int bound, int value) { return {bound, value, value, Edge::High}; }
};

namespace detail {

inline bool DrawsMatch(std::uint32_t seed, const std::vector<Draw>& draws) {
  SeedRandom(seed);
  for (const Draw& d : draws) {
    const int v = RandomUpTo(d.bound);
    if (v < d.lo || v > d.hi) return false;
  }
  // Every draw takes one number from the stream whatever its bound, so the same raw
  // number can be read again under a neighbouring bound.
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const Draw& d = draws[i];
    if (d.edge == Draw::Edge::None) continue;
    SeedRandom(seed);
    for (std::size_t k = 0; k < i; ++k) RandomUpTo(0);
    const int other = RandomUpTo(d.edge == Draw::Edge::Low ? d.bound - 1 : d.bound + 1);
    if (other == d.lo) return false;
  }
  return true;
}

}  // namespace detail

// Seeds the stream so that its next draws are these; fails the test when no seed does.
inline void SeedDraws(const std::vector<Draw>& draws) {
  for (std::uint32_t seed = 1; seed < 4000000; ++seed) {
    if (detail::DrawsMatch(seed, draws)) {
      SeedRandom(seed);
      return;
    }
  }
  FAIL() << "no seed gives those draws";
}
inline void SeedDraws(std::initializer_list<Draw> draws) { SeedDraws(std::vector<Draw>(draws)); }

}  // namespace battletest
