// Back to program-start values, subsystem by subsystem; every test starts from here.
#pragma once

void ResetGameState();  // all of the below, and the platform's test state

// One per part of the game above the archive, each defined in its own folder; the
// archive's own reset is declared with it (archive/file_layer.h).
void ResetCoreState();    // core/core_reset.cpp
void ResetWorldState();   // world/world_reset.cpp
void ResetFieldState();   // field/field_reset.cpp
void ResetBattleState();  // battle/battle_scene.cpp
void ResetScenesState();  // scenes/scenes_reset.cpp
