// Field screens on the demo data that a player reads at a glance: the hub fairy's lesson
// on saving, a hidden floor's whole-floor view, a boss scene whose figures leave one by
// one, and the shadows floors draw of their own. Each is kept in test-screens for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "e2e/autopilot.h"
#include "e2e/in_process_game.h"
#include "field/field_loading.h"
#include "field/field_minimap.h"
#include "field/field_scene.h"
#include "field/field_state.h"
#include "field/field_story_events.h"
#include "floors.h"
#include "platform/test_seams.h"
#include "support/key_codes.h"

namespace {

using namespace testkeys;

struct FieldScreensTest : e2e::InProcessGame {
  void SetUp() override {
    InProcessGame::SetUp();
    if (IsSkipped()) return;
    StartGame();
    ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneTitle; }, 200));
    // A slot of one member, handed to the field as the load screen hands it.
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SaveRecord& rec = CurrentRecord();
    rec.inUse() = 1;
    rec.EventFlags()[5] = 1;  // the hub's introduction seen
    rec.PartyList()[0] = 0;
    for (int p = 1; p < PartyPlaces; ++p) rec.PartyList()[p] = -1;
  }

  void EnterFloor(int floor) {
    CurrentScene = SceneField;
    CurrentFloor = -1;
    LoadFieldBlock(floor, 0);
    FieldFrame = 1;
    for (int i = 0; i < 60; ++i) Step();
  }

  static std::uint32_t Pixel(int x, int y) {
    return plat::Framebuffer()[y * plat::ScreenWidth + x] & 0xFFFFFFu;
  }
};

TEST_F(FieldScreensTest, TheHubFairyTeachesSavingOnTheCrystal) {
  EnterFloor(0);
  autopilot::Autopilot pilot([this](const std::vector<int>& keys) { Step(keys); });
  ASSERT_TRUE(pilot.TalkTo(1));
  for (int i = 0; i < 30; ++i) Step();
  Shot("hub_fairy_saving.png");
  EXPECT_EQ(OpenTalkSpot, 1);
}

TEST_F(FieldScreensTest, AHiddenFloorsWholeFloorViewIsReddenedLikeItsBanner) {
  EnterFloor(22);
  for (int i = 0; i < 200; ++i) Step();  // the floor's own banner has faded
  const std::uint32_t before = Pixel(1100, 30);
  for (int i = 0; i < 4; ++i) Step({KeyEnter});
  Shot("floor22_whole_floor_view.png");
  const std::uint32_t label = Pixel(1100, 30);
  Step();
  EXPECT_NE(label, before);
  // Reddened: the green and blue halved against red.
  const int r = static_cast<int>(label >> 16 & 0xFF), g = static_cast<int>(label >> 8 & 0xFF);
  EXPECT_GT(r, g);
}

TEST_F(FieldScreensTest, ABossScenesFigureStandsUntilItsSparklePlays) {
  EnterFloor(5);
  CurrentStoryEvent = 12;
  DialoguePage = 0;
  StoryPageTimer = 1;
  // Page 1 is the copy's last; its sparkle at (810, 360) opens page 2.
  ASSERT_TRUE(RunUntil([] { return DialoguePage == 1; }, 3000, KeyZ));
  for (int i = 0; i < 40; ++i) Step();
  Shot("boss_scene_12_page1.png");
  const std::uint32_t standing = Pixel(810, 360);
  ASSERT_TRUE(RunUntil([] { return DialoguePage == 2; }, 600, KeyZ));
  for (int i = 0; i < 10; ++i) Step();
  Shot("boss_scene_12_page2.png");
  EXPECT_NE(Pixel(810, 360), standing);
  EXPECT_EQ(BossSceneFiguresOnPage(12, 2), 1);
}

// The floor rules hold a fairy over each shadow a floor draws of its own, at the place
// they take from the game; here the field draws that place on its floor and on a floor
// without such a shadow, and the shadow must be what differs, centred where the rules say.
TEST_F(FieldScreensTest, AFloorsOwnShadowIsWhereTheFloorRulesHoldAFairyOverIt) {
  const auto plain = std::find_if(demo::FloorNumbers.begin(), demo::FloorNumbers.end(),
                                  [](int f) { return demo::FloorOwnShadows(f).empty(); });
  ASSERT_NE(plain, demo::FloorNumbers.end());
  int held = 0;
  for (const int floor : demo::FloorNumbers)
    for (const demo::Point at : demo::FloorOwnShadows(floor)) {
      SCOPED_TRACE("floor " + std::to_string(floor));
      EnterFloor(floor);
      FloorBannerFrame = 0;
      // The shadow below the screen's middle, off the player's own.
      CameraX = static_cast<float>(at.x - 640);
      CameraY = static_cast<float>(at.y - 520);
      std::vector<std::uint32_t> drawn[2];
      for (int pass = 0; pass < 2; ++pass) {
        CurrentFloor = pass == 0 ? floor : *plain;
        DrawFieldFrame();
        drawn[pass].assign(plat::Framebuffer(), plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight);
        if (pass == 0) Shot(("floor" + std::to_string(floor) + "_own_shadow.png").c_str());
      }
      CurrentFloor = floor;
      int left = plat::ScreenWidth, top = plat::ScreenHeight, right = -1, bottom = -1;
      for (int y = 0; y < plat::ScreenHeight; ++y)
        for (int x = 0; x < plat::ScreenWidth; ++x) {
          const bool minimap = x <= MinimapLeft + MinimapSize && y <= MinimapLeft + MinimapSize;
          const std::size_t i = static_cast<std::size_t>(y) * plat::ScreenWidth + x;
          if (minimap || drawn[0][i] == drawn[1][i]) continue;
          left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
          bottom = std::max(bottom, y);
        }
      ASSERT_GE(right, 0) << "nothing of the floor's own is drawn around (" << at.x << ", " << at.y << ")";
      EXPECT_NEAR((left + right + 1) / 2 + CameraX, at.x, 2);
      EXPECT_NEAR((top + bottom + 1) / 2 + CameraY, at.y, 2);
      EXPECT_LE(right - left, 80) << "more than one shadow differs";
      ++held;
    }
  EXPECT_GT(held, 0);
}

}  // namespace
