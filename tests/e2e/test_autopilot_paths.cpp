// The autopilot's paths over a hand-made collision map: round walls, never over an exit
// it is not making for, and to a goal inside a wall by an open cell it can reach.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/block_tables.h"
#include "core/game_reset.h"
#include "e2e/autopilot.h"
#include "field/field_state.h"

namespace {

using autopilot::FindPath;
using autopilot::WorldPoint;

struct AutopilotPaths : ::testing::Test {
  void SetUp() override {
    ResetGameState();
    // A room of cells 1..10 x 1..6, walled all round.
    for (int y = 0; y <= 7; ++y)
      for (int x = 0; x <= 11; ++x)
        if (x == 0 || y == 0 || x == 11 || y == 7) Wall(x, y);
  }
  static void Rect(int cx, int cy, int id) {
    BlockCollision& r = BlockCollisionTable[BlockCollisionCount++];
    r = {static_cast<float>(cx * 64), static_cast<float>(cy * 64), static_cast<float>(cx * 64 + 64),
         static_cast<float>(cy * 64 + 64), id};
  }
  static void Wall(int cx, int cy) { Rect(cx, cy, CollisionSolid); }
  static WorldPoint Centre(int cx, int cy) { return {cx * 64.0f + 32, cy * 64.0f + 32}; }
  static bool Visits(const std::vector<WorldPoint>& path, WorldPoint from, int cx, int cy) {
    // Corners only: every cell of each straight run between them.
    for (const WorldPoint& to : path) {
      const int x0 = static_cast<int>(from.x) / 64, y0 = static_cast<int>(from.y) / 64;
      const int x1 = static_cast<int>(to.x) / 64, y1 = static_cast<int>(to.y) / 64;
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
          if (x == cx && y == cy) return true;
      from = to;
    }
    return false;
  }
};

TEST_F(AutopilotPaths, GoRoundAWallAndEndInTheGoalsCell) {
  for (int y = 1; y <= 5; ++y) Wall(5, y);  // open only at the bottom row
  const std::vector<WorldPoint> path = FindPath(Centre(2, 2), Centre(8, 2));
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(Visits(path, Centre(2, 2), 5, 6));
  for (int y = 1; y <= 5; ++y) EXPECT_FALSE(Visits(path, Centre(2, 2), 5, y));
  EXPECT_EQ(static_cast<int>(path.back().x) / 64, 8);
  EXPECT_EQ(static_cast<int>(path.back().y) / 64, 2);
}

TEST_F(AutopilotPaths, KeepOffAnExitThatIsNotTheGoal) {
  // An exit in the middle of the straight way; the path bends round it.
  BlockObjectTable[0] = {61, 5 * 64 + 32, 3 * 64 + 32, 1};
  BlockObjectCount = 1;
  const std::vector<WorldPoint> path = FindPath(Centre(1, 3), Centre(10, 3));
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(Visits(path, Centre(1, 3), 5, 3));
  // Making for the exit itself is allowed.
  const std::vector<WorldPoint> onto = FindPath(Centre(1, 3), {5 * 64 + 32, 3 * 64 + 32});
  ASSERT_FALSE(onto.empty());
  EXPECT_EQ(static_cast<int>(onto.back().x) / 64, 5);
}

TEST_F(AutopilotPaths, AGoalInAWallIsMetFromAnOpenCellThatCanBeReached) {
  // A chest in the top-left corner: the open cell left of it is shut in by a wall below
  // it, the one below it is walled too; the way is from the right.
  Rect(2, 1, CollisionChest);
  Wall(1, 2);
  Wall(2, 2);
  const std::vector<WorldPoint> path = FindPath(Centre(8, 4), Centre(2, 1));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(static_cast<int>(path.back().x) / 64, 3);
  EXPECT_EQ(static_cast<int>(path.back().y) / 64, 1);
  // With the right walled as well, nothing near the chest is reached.
  for (int x = 3; x <= 4; ++x)
    for (int y = 1; y <= 3; ++y) Wall(x, y);
  for (int x = 1; x <= 2; ++x) Wall(x, 3);
  EXPECT_TRUE(FindPath(Centre(8, 4), Centre(2, 1)).empty());
}

}  // namespace
