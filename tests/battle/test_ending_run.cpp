// The game's last stretch on the demo data: the reload after the eighth arena fight
// brings the last boss's speech, the fight is won by plain attacks, the closing scene
// leads into the ending, and the ending's clear save writes the slot and returns to
// the title.
#include <cstdio>
#include <fstream>
#include <vector>

#include "battle_fixture.h"
#include "core/input.h"
#include "core/save_files.h"
#include "core/trophy.h"
#include "field/field_loading.h"
#include "field/field_story_events.h"
#include "scenes/ending.h"
#include "scenes/title_state.h"
#include "support/key_codes.h"

namespace battletest {
namespace {

using namespace testkeys;

std::vector<std::int32_t> SlotWords(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "SaveData%02d.dat", slot);
  std::ifstream in(SaveFilePath(name), std::ios::binary);
  std::vector<std::int32_t> words(SaveRecordWords, 0);
  in.read(reinterpret_cast<char*>(words.data()), SaveRecordBytes);
  if (in.gcount() != SaveRecordBytes) words.clear();
  return words;
}

TEST_F(BattleFixture, TheLastBossIsBeatenAndTheEndingSavesTheClearedGame) {
  debugLinesAtStart = DebugLineCount();
  PrepareParty({0, 1, 2, 3}, 60);
  // The roll may be skipped once the game has been cleared before.
  TrophyData[TrophyNormalEnding] = 1;
  CurrentScene = SceneField;
  CurrentFloor = -1;
  LoadFieldBlock(13, 0);
  // As the eighth arena fight hands back: the same floor, the camera kept above the line.
  SavedCameraX = CameraX;
  SavedCameraY = 0;
  ArenaRound = 8;
  FieldFrame = 0;
  Step();
  ASSERT_EQ(ArenaRound, 9);
  ASSERT_EQ(CurrentStoryEvent, 3);
  for (int i = 0; i < 60; ++i) Step();  // the field fades in under the speech
  Shot("ending_run_speech.png");

  // The speech, page by page, ends in the battle-start wipe.
  ASSERT_TRUE(
      RunBattleUntil([] { return CurrentScene == SceneBattle; }, 3000,
                     [this] { return frames % 4 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{}; }));
  ASSERT_TRUE(
      RunBattleUntil([] { return BattleResult == BattleVictory; }, 20000, [this] { return AttackerKeys(); }))
      << DebugLines();
  // The result pages, then the reload that brings the closing scene.
  ASSERT_TRUE(RunBattleUntil([] { return CurrentScene == SceneField && CurrentStoryEvent == 4; }, 5000,
                             [this] { return AttackerKeys(); }));
  for (int i = 0; i < 60; ++i) Step();
  Shot("ending_run_closing.png");
  ASSERT_TRUE(
      RunBattleUntil([] { return CurrentScene == SceneEnding; }, 5000,
                     [this] { return frames % 4 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{}; }));

  // The lawn, once the first words are up.
  for (int i = 0; i < 150; ++i) Step();
  Shot("ending_run_lawn.png");

  // The dialogue with Cancel held, the roll skipped, the results left.
  ASSERT_TRUE(
      RunBattleUntil([] { return EndingStage == EndingRoll; }, 5000, [] { return std::vector<int>{KeyX}; }));
  Step({KeySpace});
  ASSERT_TRUE(
      RunBattleUntil([] { return EndingStage == EndingClearSave; }, 5000,
                     [this] { return frames % 2 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{}; }));
  for (int i = 0; i < 80; ++i) Step();  // the question's boxes open
  Shot("ending_run_clear_save.png");
  // Yes, then the closing words, then the title.
  ASSERT_TRUE(
      RunBattleUntil([] { return CurrentScene == SceneTitle; }, 2000,
                     [this] { return frames % 2 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{}; }));
  EXPECT_EQ(TitleState, 0);
  const std::vector<std::int32_t> words = SlotWords(0);
  ASSERT_FALSE(words.empty());
  SaveRecord saved;
  std::copy(words.begin(), words.end(), saved.words.begin());
  EXPECT_EQ(saved.cleared(), 1);
  EXPECT_EQ(saved.returnFloor(), 0);
  EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
}

}  // namespace
}  // namespace battletest
