#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // This GoogleTest passes a filter that matches nothing; a renamed test would then pass
  // for good without running.
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (result == 0 && !GTEST_FLAG_GET(list_tests) && run.test_to_run_count() == 0) {
    std::fprintf(stderr, "no test matched the filter \"%s\"\n", GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  return result;
}
