/*
 * Tests the field minimap. It checks which automap cells a visit at a point marks, which floors
 * record nothing, the floor banner's digits and fade, and the label colour drawn on floors 3 and
 * 22. Every test starts a headless game with save slot 0 cleared and floor 3 current. Marked reads
 * one floor's flagged cells back from the current record, column by column and row by row within
 * each, so expected lists must follow that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_reset.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "field/field_minimap.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/image_store.h"
#include "platform/test_seams.h"
#include "support/headless.h"

namespace {

struct MinimapTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame();
    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentFloor = 3;
  }
  void TearDown() override { ShutdownPlatform(); }

  static std::vector<std::pair<int, int>> Marked(int floor) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < AutomapColumns; ++i)
      for (int j = 0; j < AutomapRows; ++j)
        if (CurrentRecord().AutomapFlag(floor, i, j) != 0) cells.emplace_back(i, j);
    return cells;
  }
};

TEST_F(MinimapTest, AutomapMarksTheWindowsCellsAndTheirNeighboursInsideTheGrid) {
  struct Case {
    float x, y;
    std::vector<std::pair<int, int>> cells;
  };
  // At (10, 10) the windows of column 0 and rows 0..0 hold the point (row 1's window starts
  // at 192): cell (0,0) and its right and lower neighbours only.
  // At (300, 10): windows of columns 0 and 1, row 0; neither may mark column -1 or row -1,
  // and column 1's left neighbour waits for i >= 2.
  const Case cases[] = {
      {10, 10, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {300, 10, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
      // The far corner: the right and lower neighbours would fall off the grid.
      {16380, 8190, {{62, 29}, {62, 30}, {62, 31}, {63, 29}, {63, 30}, {63, 31}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Cleared per case, so cells marked by an earlier point cannot show up in this case's list.
    ResetSaveSlot(0);
    MarkAutomapVisited(c.x, c.y);
    EXPECT_EQ(Marked(3), c.cells);
    EXPECT_TRUE(Marked(4).empty());  // never spills into the next floor's cells
  }
}

TEST_F(MinimapTest, FloorsShownWholeRecordNothing) {
  // The slot is not reset between these floors, so each check only looks at the visited floor's
  // own cells.
  for (int floor : {0, 1, 7, 13}) {
    CurrentFloor = floor;
    MarkAutomapVisited(600, 600);
    EXPECT_TRUE(Marked(floor).empty()) << floor;
  }
  CurrentFloor = 22;
  CurrentRecord().mapDisplay() = 2;  // an invisible minimap still records
  MarkAutomapVisited(600, 600);
  EXPECT_FALSE(Marked(22).empty());
}

TEST_F(MinimapTest, BannerDigitsAndStrength) {
  struct Case {
    int floor;
    FloorBannerDigits digits;
  };
  // Each case gives the count, the digits and the left x of each digit. Floors 0 to 12 show floor
  // + 1, so floor 9 gives "1","0" at 1205 and 1230, and one digit stands at 1215. Floor 22 shows a
  // single 3.
  const Case cases[] = {
      {0, {1, {1, 0}, {1215, 0}}},     {8, {1, {9, 0}, {1215, 0}}},  {9, {2, {1, 0}, {1205, 1230}}},
      {12, {2, {1, 3}, {1205, 1230}}}, {22, {1, {3, 0}, {1215, 0}}},
  };
  for (const Case& c : cases) {
    FloorBannerDigits d = FloorBannerDigitsOf(c.floor);
    EXPECT_EQ(d.count, c.digits.count) << c.floor;
    for (int k = 0; k < d.count; ++k) {
      EXPECT_EQ(d.digit[k], c.digits.digit[k]) << c.floor;
      EXPECT_EQ(d.x[k], c.digits.x[k]) << c.floor;
    }
  }
  // The alpha rises 8 a frame (frame 1 gives 8, frame 31 gives 248), holds at 255 from 32 through
  // 96, falls to 236 by frame 100, and is 0 from frame 148.
  const std::pair<int, int> alphas[] = {{1, 8},     {31, 248}, {32, 255}, {95, 255}, {96, 255},
                                        {100, 236}, {147, 1},  {148, 0},  {240, 0}};
  for (auto [frame, alpha] : alphas) EXPECT_EQ(FloorBannerAlpha(frame), alpha) << frame;
}

TEST_F(MinimapTest, TheHiddenFloorsLabelIsReddenedInTheBannerAndTheWholeFloorView) {
  // The label and its digits are drawn from white images and the map tiles are black. So the
  // sampled pixel shows only the label's tint.
  const int white = plat::AddImage(20, 20, std::vector<std::uint32_t>(400, 0xFFFFFFFFu));
  ASSERT_GT(white, 0);
  UiImages[13] = white;
  for (auto& digit : NumberFontImages[3]) digit = white;
  MapImages.fill(plat::AddImage(24, 24, std::vector<std::uint32_t>(576, 0xFF000000u)));
  struct Case {
    int floor;
    bool wholeFloor;
    std::uint32_t label;
  };
  const Case cases[] = {
      {3, false, 0xFFFFFF}, {3, true, 0xFFFFFF}, {22, false, 0xFF8080}, {22, true, 0xFF8080}};
  for (const Case& c : cases) {
    CurrentFloor = c.floor;
    // Cleared each case, so pixels left by the previous draw cannot pass the check.
    std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight, 0u);
    if (c.wholeFloor) {
      FullMapHeld = 1;
      DrawMinimap();
      FullMapHeld = 0;
    } else {
      FloorBannerFrame = 50;  // opaque
      DrawFloorBanner();
    }
    EXPECT_EQ(plat::Framebuffer()[15 * plat::ScreenWidth + 1055] & 0xFFFFFFu, c.label)
        << c.floor << (c.wholeFloor ? " whole floor" : " banner");
    // The green tint must be back at 255 after either draw, so the reddening does not carry into
    // later draws.
    EXPECT_EQ(plat::CurrentDrawState().tintG, 255);
  }
}

}  // namespace
