// One battle frame, in its fixed order: set-up, input, gauges, the world update, the
// queued action, the end tests, the drawing, the counters and the way out.
#include "battle/action_queue.h"
#include "battle/action_runner.h"
#include "battle/battle_draw.h"
#include "battle/battle_results.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/boss_speeches.h"
#include "battle/command_menu.h"
#include "battle/enemy_damage.h"
#include "battle/status_effects.h"
#include "battle/turn_gauges.h"
#include "core/actor.h"
#include "core/draw_actors.h"
#include "core/game_hooks.h"
#include "core/sound.h"

namespace {

// Enemies spawn 3000 pixels left of where they stop and are given velocity 50, so 60 x 50 = 3000.
constexpr int SlideInFrames = 60;

void RunInput() {
  switch (BattleResult) {
    case BattleVictory:
    case BattleDefeat:
    case BattleEscaped: RunResultInput(); break;
    default:
      // While a boss speech shows, the command menu takes no input. Once the battle is decided,
      // only the result pages read buttons.
      if (SpeechActive <= 0) RunCommandMenuInput();
      break;
  }
}

void StopSlideIn() {
  for (int e = 0; e < EnemyCount && e < BattleEnemyMax; ++e) ActorTable[FirstEnemySlot + e].velocityX = 0;
}

void UpdateBattleWorld() {
  UpdateActors();
  // Status effects stop counting once the battle is decided.
  if (BattleResult == BattleFighting) UpdateStatusEffects();
  // The queued action runs before the end tests, so a blow landed this frame counts toward this
  // frame's victory or wipe-out.
  RunQueuedAction();
  CheckAllEnemiesDown();
  CheckPartyWiped();
  TestBattleEnd();
  UpdateVictoryMusic();
  UpdateEnemyDeathFade();
  TimeoutActionQueue();
}

void DrawBattle() {
  // Painted back to front: background and cut-in, then actors by layer, then windows and messages
  // on top.
  DrawBattleBackground();
  DrawCutIn();
  DrawActorsOfLayer(-1);
  DrawActorsOfLayer(0);
  DrawActorsOfLayer(1);
  DrawNumberPopups();
  DrawEnemyWindow();
  DrawPartyWindow();
  DrawCommandMenu();
  DrawEscapeGauge();
  DrawBossSpeech();
  DrawNameBanners();
  DrawResultMessages();
  DrawTimedBanner();
}

void CountFrame() {
  // QueueFrame counts how long the queue head has been occupied and drops to 0 whenever the head
  // is free.
  QueueFrame = ActionQueue[0].side == SideFree ? 0 : QueueFrame + 1;
  // The result and message counters run only after the battle is decided, and they pace the result
  // pages.
  if (BattleResult > BattleFighting) {
    ++ResultFrames;
    ++MessageFrames;
  }
  ++BattleFrame;
  ++VictoryTimer;
  ++DefeatTimer;
  SlideCommandWindow();
}

}  // namespace

void RunBattleScene() {
  // BattleFrame 0 marks a new battle; LeaveBattle sets it back to 0, so the next entry sets up
  // again.
  if (BattleFrame == 0) InitBattle();
  RunInput();
  UpdateEscapeButtons();
  UpdateBossSpeechTriggers();
  UpdatePartyGauges();
  UpdateEnemyGauges();
  if (MenuWindowState == MenuWindowReady) OpenNextCommandMenu();
  if (BattleFrame == SlideInFrames) StopSlideIn();
  DropSilencedSpellChoice();
  UpdateBattleWorld();
  DrawBattle();
  CountFrame();
  // Layer 2 and the start wipe are drawn after every window, so they cover it.
  DrawActorsOfLayer(2);
  DrawStartWipe();
  // The fade-out started by the result input ends the scene once its level reaches 255.
  if (FadeLevel == 255 && FadeState == FadeOut) LeaveBattle();
}
