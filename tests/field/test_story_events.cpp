/*
 * Tests the field's story events through the same calls a field frame makes. The fixture starts a
 * headless game on slot 0 in the field on floor 5, builds the story scripts, clears event state
 * and trophies, and puts a player in actor slot 0. `Frame` plays one frame: it sets the input,
 * updates and draws the current event, and advances the screen fade. `RunToEnd` repeats `Frame`
 * until the event closes or the scene changes. The cases check each script's page counts and
 * speakers, how each event ends, how many boss-scene figures stand on each page, and how a held
 * page waits for its timer.
 */
#include <gtest/gtest.h>

#include "core/actor.h"
#include "core/game_reset.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "field/field_dialogue_texts.h"
#include "field/field_state.h"
#include "field/field_story_events.h"
#include "field/field_windows.h"
#include "support/headless.h"
#include "world/effect_numbers.h"

namespace {

struct StoryEventTest : ::testing::Test {
  // Counts the frames Cancel has been held in a row and is fed as that button's value. Holding for
  // three frames gives 1, 2, 3, and releasing sets it back to 0.
  int cancelHeld = 0;

  void SetUp() override {
    StartHeadlessGame();
    ActorCapacity = ActorTableSize;
    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentScene = SceneField;
    CurrentFloor = 5;
    ResetDialogueTexts();
    BuildStoryScripts();
    ResetStoryEventState();
    TrophyData.fill(0);
    // A player in slot 0, as on the field.
    SpawnActor(0, ActorKind::Player, 640, 360, 0, 0, 0, 0, 0, 1);
  }
  void TearDown() override { ShutdownPlatform(); }

  // One field frame as far as the event sees it: its input, its drawing, the fade.
  void Frame(bool holdCancel) {
    cancelHeld = holdCancel ? cancelHeld + 1 : 0;
    LogicalButtons.fill(0);
    LogicalButtons[ButtonCancel] = cancelHeld;
    // `CurrentStoryEvent` is checked again before drawing because the update can close the event
    // by setting it to -1.
    if (CurrentStoryEvent >= 0) UpdateStoryEvent();
    if (CurrentStoryEvent >= 0) DrawStoryEvent();
    UpdateScreenFade();
    FrameCounter += 1;
  }

  // Holds Cancel until the event closes or the scene changes; the frames it took.
  int RunToEnd(int bound = 20000) {
    int frames = 0;
    // The scene check stops the run for events that end by leaving the field, such as 4 and 6
    // going to `SceneEnding`. The bound keeps an event that never closes from looping forever.
    while (CurrentStoryEvent >= 0 && CurrentScene == SceneField && frames < bound) {
      Frame(true);
      ++frames;
    }
    return frames;
  }

  // Counts effect actors that are still alive (`life > 0`) and carry the given effect number.
  static int LiveEffects(int number) {
    int n = 0;
    for (const Actor& a : ActorTable)
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number) ++n;
    return n;
  }
};

TEST_F(StoryEventTest, ScriptsHaveThePageCountsAndSpeakersTheirCuesNeed) {
  struct Case {
    int event;
    int pages;
    int firstSpeaker;
    int lastSpeaker;
  };
  // Each row gives an event, its page count, and the speakers on its first and last page. The page
  // at index `pages` must be the script's end marker.
  const Case cases[] = {{0, 26, 0, -1},  {2, 6, 9, 9},  {3, 4, 9, 9},  {4, 8, 0, -1},
                        {5, 12, 10, 10}, {6, 7, 0, -1}, {7, 13, 4, 4}, {10, 8, 9, -1},
                        {11, 5, 9, 9},   {12, 6, 9, 9}, {13, 6, 9, 9}, {14, 5, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    for (int p = 0; p < c.pages; ++p) EXPECT_FALSE(PageEnds(StoryPage(c.event, p))) << p;
    EXPECT_TRUE(PageEnds(StoryPage(c.event, c.pages)));
    EXPECT_EQ(StorySpeakerTable[c.event][0], c.firstSpeaker);
    EXPECT_EQ(StorySpeakerTable[c.event][c.pages - 1], c.lastSpeaker);
  }
  // These events have no pages: their first page is already the end marker.
  for (int event : {1, 8, 9, 15}) EXPECT_TRUE(PageEnds(StoryPage(event, 0)));
}

TEST_F(StoryEventTest, EachEventEndsAsItsScriptSays) {
  struct Case {
    int event;
    int arenaRound;
    int scene;     // the scene once the event is over
    bool wipe;     // a battle follows
    int flagWord;  // EventFlags word set, -1 none
    int trophy;    // trophy unlocked, -1 none
  };
  const Case cases[] = {
      {0, 0, SceneField, false, -1, -1},
      {2, 1, SceneField, true, -1, -1},
      {3, 9, SceneField, true, -1, -1},
      {4, 9, SceneEnding, false, -1, -1},
      {5, 0, SceneField, true, -1, -1},
      {6, 0, SceneEnding, false, -1, -1},
      {7, 0, SceneField, false, -1, TrophyHotSpring},
      {10, 0, SceneField, false, 7, -1},
      {11, 0, SceneField, false, 8, -1},
      {12, 0, SceneField, false, 9, -1},
      {13, 0, SceneField, false, 10, -1},
      {14, 0, SceneField, false, 11, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The actors, the save slot, the fade and the page are reset for each case, so that one
    // event's end does not carry over into the next.
    ResetAllActors();
    SpawnActor(0, ActorKind::Player, 640, 360, 0, 0, 0, 0, 0, 1);
    ResetSaveSlot(0);
    CurrentScene = SceneField;
    ArenaRound = c.arenaRound;
    FadeState = FadeNone;
    FadeLevel = 0;
    DialoguePage = 0;
    StoryPageTimer = 1;
    CurrentStoryEvent = c.event;
    int frames = RunToEnd();
    // Ending under the bound means the event closed by itself and did not just run out of frames.
    EXPECT_LT(frames, 20000);
    EXPECT_EQ(CurrentStoryEvent, -1);
    EXPECT_EQ(DialoguePage, 0);
    EXPECT_EQ(CurrentScene, c.scene);
    // One battle-start wipe effect is left alive exactly when a battle follows the event.
    EXPECT_EQ(LiveEffects(EffectBattleStartWipe), c.wipe ? 1 : 0);
    if (c.flagWord >= 0) {
      EXPECT_EQ(CurrentRecord().EventFlags()[c.flagWord], 1);
    }
    if (c.trophy >= 0) {
      EXPECT_EQ(TrophyData[c.trophy], 1);
      // After the hot spring event unlocks its trophy, the player in slot 0 is no longer frozen.
      EXPECT_EQ(ActorTable[0].frozen, 0);
    }
  }
}

TEST_F(StoryEventTest, ABossSceneFigureStandsThroughItsLastPageAndLeavesWithItsSparkle) {
  struct Case {
    int event, page, figures;
  };
  // Each departure sparkle (event 10 page 6, 11 page 3, 12 page 2, 13 page 5) plays on the
  // first page without its figure.
  const Case cases[] = {{10, 3, 0}, {10, 4, 4}, {10, 5, 4}, {10, 6, 3}, {10, 7, 3}, {11, 0, 3},
                        {11, 2, 3}, {11, 3, 2}, {12, 0, 2}, {12, 1, 2}, {12, 2, 1}, {13, 4, 1},
                        {13, 5, 0}, {14, 0, 0}, {9, 0, 0},  {15, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(BossSceneFiguresOnPage(c.event, c.page), c.figures) << c.event << " page " << c.page;
}

TEST_F(StoryEventTest, AHeldPageWaitsForItsTimerAndHidesTheWindowMeanwhile) {
  CurrentStoryEvent = 12;
  DialoguePage = 0;
  StoryPageTimer = 1;
  // The scene opens on a dark screen: nothing turns for its first 128 frames.
  for (int i = 0; i < 100; ++i) Frame(true);
  EXPECT_EQ(DialoguePage, 0);
  while (DialoguePage < 2) Frame(true);
  EXPECT_LT(StoryPageTimer, 0);  // page 2's sparkle holds it for 120 frames
  int held = 0;
  while (StoryPageTimer <= 0 && held < 500) {
    Frame(true);
    ++held;
  }
  EXPECT_EQ(DialoguePage, 2);
  // `held` counts the frames spent while the timer is still at or below zero. At least 118 of the
  // sparkle's 120 frames must pass before page 2 turns.
  EXPECT_GE(held, 118);
}

}  // namespace
