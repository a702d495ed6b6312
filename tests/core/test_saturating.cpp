// The bounded arithmetic that slot and table values go through: plain results inside the
// int's range, the nearer end outside it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/saturating.h"

namespace {

// All calls run while the array is initialised, and the loop then compares them; the string in
// `what` names the failing case in gtest's message.
TEST(Saturating, SumsProductsAndScalesStopAtTheEnds) {
  struct Case {
    const char* what;
    int got, expected;
  };
  // Worked numbers: 21474837 * 100 = 2147483700, which is 53 past INT_MAX, so it saturates.
  // INT_MAX + INT_MIN is -1 and stays in range. 101 * 1.5 = 151.5 truncates to 151, and -151.5
  // truncates to -151. A NaN factor gives 0.
  const Case cases[] = {
      {"add", SaturatingAdd(40, 2), 42},
      {"add past the top", SaturatingAdd(INT_MAX, 1), INT_MAX},
      {"add past the bottom", SaturatingAdd(INT_MIN, -1), INT_MIN},
      {"add of both ends", SaturatingAdd(INT_MAX, INT_MIN), -1},
      {"sub", SaturatingSub(40, 2), 38},
      {"sub of the bottom", SaturatingSub(0, INT_MIN), INT_MAX},
      {"sub past the bottom", SaturatingSub(INT_MIN, 1), INT_MIN},
      {"mul", SaturatingMul(-7, 6), -42},
      {"mul past the top", SaturatingMul(21474837, 100), INT_MAX},
      {"mul of the bottom by -1", SaturatingMul(INT_MIN, -1), INT_MAX},
      {"mul past the bottom", SaturatingMul(INT_MIN, 2), INT_MIN},
      {"scale truncates toward zero", SaturatingScale(101, 1.5), 151},
      {"scale of a negative", SaturatingScale(-101, 1.5), -151},
      {"scale past the top", SaturatingScale(INT_MAX, 1.5), INT_MAX},
      {"scale past the bottom", SaturatingScale(INT_MIN, 1.5), INT_MIN},
      {"scale of the top by one", SaturatingScale(INT_MAX, 1.0), INT_MAX},
      {"scale by NaN", SaturatingScale(5, std::nan("")), 0},
      {"truncate", TruncateToInt(-2.9), -2},
      {"truncate infinity", TruncateToInt(-std::numeric_limits<double>::infinity()), INT_MIN},
      {"clamp of a 64-bit sum", ClampToInt(std::int64_t{INT_MAX} * 3), INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  // Starting one below the top, the first increment lands exactly on INT_MAX. The second shows it
  // stays there instead of wrapping to INT_MIN.
  std::int32_t counter = INT_MAX - 1;
  SaturatingIncrement(counter);
  EXPECT_EQ(counter, INT_MAX);
  SaturatingIncrement(counter);
  EXPECT_EQ(counter, INT_MAX);
}

}  // namespace
