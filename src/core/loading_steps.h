// The loaders that the resource loading calls in a fixed order, with the file that owns
// each. Each presents its own loading frames where the loading order asks for them.
#pragma once

void DrawLoadingScreen();  // core/logo.cpp: draws and presents one loading frame

void LoadPlayerDataCsv();           // core/character_tables.cpp
void LoadEnemyDataCsv();            // core/character_tables.cpp
void InitCharacterNamesAndStats();  // core/character_tables.cpp
void InitSkillTable();              // core/skill_table.cpp
void InitItemTable();               // core/item_table.cpp
void InitEquipmentTable();          // core/item_table.cpp
void InitChestTable();              // core/chest_table.cpp

void LoadSoundEffects();  // core/sound.cpp
void LoadBgm();           // core/sound.cpp

void BuildFieldTexts();      // field/field_dialogue_texts.cpp
void InitEffectNameTable();  // world/effect_names.cpp
