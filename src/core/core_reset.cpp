#include "core/actor.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/chest_table.h"
#include "core/game_reset.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/logo.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "core/trophy.h"

// Every part of the core, each by its own reset; a new part adds its line here.
void ResetCoreState() {
  ResetMainLoopState();
  ResetInputState();
  ResetActorState();
  ResetBlockTables();
  ResetBlockCollisionState();
  ResetCoreResources();
  ResetSoundState();
  ResetSavesState();
  ResetCharacterTables();
  ResetItemTable();
  ResetSkillTable();
  ResetChestTable();
  ResetSaveFilesState();
  ResetTrophyState();
  ResetLogoState();
}
