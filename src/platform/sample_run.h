// Which pixels of a screen row read inside an image, for the scaled and turned draws.
// Coordinates are 32.32 fixed point; the pixel read is the floor of each.
#pragma once

#include <algorithm>

namespace plat {

// std::llround for |v| < 2^63, exactly, without the library call a turned picture's
// set-up would make six times: truncated, then the fraction (which the subtraction
// gives exactly) compared.
inline long long RoundHalfAway(double v) {
  long long t = static_cast<long long>(v);
  const double fraction = v - static_cast<double>(t);
  if (fraction >= 0.5)
    ++t;
  else if (fraction <= -0.5)
    --t;
  return t;
}

// Steps first..last of a row; empty when first > last.
struct SampleRun {
  int first, last;
};

// Keeps [lo, hi] to the steps i at which start + step * i lies in [0, limit << 32).
// The early outs bound `start` to within one row's travel of the image before anything
// is divided, so no sum below can overflow.
inline void NarrowToImage(long long start, long long step, long long limit, int n, long long& lo,
                          long long& hi) {
  const long long end = limit << 32;
  if (step == 0) {
    if (start < 0 || start >= end) hi = -1;
    return;
  }
  const long long travel = step * (n - 1);
  if (step > 0) {
    if (start >= end || start + travel < 0) {
      hi = -1;
      return;
    }
    if (start < 0) lo = std::max(lo, (-start + step - 1) / step);
    hi = std::min(hi, (end - 1 - start) / step);
    return;
  }
  const long long back = -step;
  if (start < 0 || start + travel >= end) {
    hi = -1;
    return;
  }
  hi = std::min(hi, start / back);
  if (start >= end) lo = std::max(lo, (start - end) / back + 1);
}

// The steps i in [0, n) at which both u + stepU * i and v + stepV * i fall inside the
// w x h image. Each coordinate moves one way along the row, so these steps form one
// run; it is found exactly, by integer division, with no search.
inline SampleRun FindSampleRun(long long u, long long stepU, long long w, long long v, long long stepV,
                               long long h, int n) {
  if (n <= 0) return {1, 0};
  long long lo = 0, hi = n - 1;
  NarrowToImage(u, stepU, w, n, lo, hi);
  NarrowToImage(v, stepV, h, n, lo, hi);
  if (hi < lo) return {1, 0};
  return {static_cast<int>(lo), static_cast<int>(hi)};
}

}  // namespace plat
