// Field screens on the demo data that a player reads at a glance: the hub fairy's lesson
// on saving, a hidden floor's whole-floor view, and a boss scene whose figures leave one
// by one. Each is kept in test-screens for a look.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/actor.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "e2e/autopilot.h"
#include "e2e/in_process_game.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "field/field_story_events.h"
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

}  // namespace
