// The whole loading at start-up, in its fixed order: every table and picture, with the
// loading frames presented between the steps where the order puts them.
#include <string>

#include "archive/file_layer.h"
#include "core/actor.h"
#include "core/game_hooks.h"
#include "core/input.h"
#include "core/loading_steps.h"
#include "core/logo.h"
#include "core/resources.h"
#include "platform/platform.h"

void LoadAllResources() {
  // Without any data every table read below fails on its own line: say first, once,
  // where the data was looked for.
  std::string whereLooked;
  if (!FindDataFolder("img", whereLooked)) PrintDebugTextAndLog("%s\n", whereLooked.c_str());

  InitColours();
  DrawLoadingScreen();

  LoadAllAnimCsv();
  LoadAnimImages();

  LoadPlayerDataCsv();  // each presents a loading frame when its file was read
  LoadEnemyDataCsv();

  InitKeyNameTable();
  DrawLoadingScreen();

  for (auto& size : CollisionSizeTable) size = {64, 64};
  DrawLoadingScreen();

  LoadBlockAnimCsv();
  LoadBlockImages();

  LoadNumberFonts();
  DrawLoadingScreen();

  LoadTitleImages();
  DrawLoadingScreen();

  ActorCapacity = ActorTableSize;
  for (int s = 0; s < ActorCapacity; ++s) ResetActor(s);

  LoadSoundEffects();
  DrawLoadingScreen();

  InitSinCosTables();
  DrawLoadingScreen();

  LoadBgm();

  InitCharacterNamesAndStats();

  LoadTrophyImages();
  LoadFaceImages();
  InitSkillTable();  // presents its own loading frame
  LoadUiImages();
  LoadSortTextImages();
  LoadBattleBackgrounds();
  LoadMapImages();
  LoadManualImages();

  InitItemTable();
  InitEquipmentTable();
  InitChestTable();

  BuildFieldTexts();
  InitEffectNameTable();

  LoadingFrameCount = 0;
}
