// Arithmetic on values that come from a save slot or a data table. A slot may hold any
// 32-bit word and the tables' gains add up without limit, so a sum, a count or a product
// of such values stops at the int's ends instead of wrapping; for every value the game
// itself produces the result is the plain one.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

constexpr int ClampToInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<std::int64_t>(a) + b); }
constexpr int SaturatingSub(int a, int b) { return ClampToInt(static_cast<std::int64_t>(a) - b); }

// For the counters kept in the slot (uses, defeats, drops): one more, unless full.
constexpr void SaturatingIncrement(std::int32_t& counter) { counter = SaturatingAdd(counter, 1); }

constexpr int SaturatingMul(int a, int b) { return ClampToInt(static_cast<std::int64_t>(a) * b); }

// A product or formula worked out in double, truncated toward zero as the int cast does;
// NaN gives 0.
inline int TruncateToInt(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

// v x f, for the game's multipliers (x 1.5 on easy, x 0.5 while attack is down, ...).
inline int SaturatingScale(int v, double f) { return TruncateToInt(static_cast<double>(v) * f); }
