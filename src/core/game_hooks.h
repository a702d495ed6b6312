// What the main loop calls in the other parts of the game. Each is defined by the part
// that owns it (named beside it).
#pragma once

void RunLogoScene();     // core/logo.cpp
void RunTitleScene();    // scenes/title.cpp
void RunFieldScene();    // field/field_scene.cpp
void RunBattleScene();   // battle/battle_scene.cpp
void RunOpeningScene();  // scenes/opening.cpp
void RunEndingScene();   // scenes/ending.cpp

void UpdateScreenFade();            // core/sound.cpp
void CountPlayTimeFrame();          // core/save_record.cpp: the current slot's playTime + 1
void DrawTrophyBanner();            // core/trophy.cpp
void CreateFonts();                 // core/resources.cpp
int OutlinedFontHandle(int index);  // core/resources.cpp: OutlinedFontHandles[index]

// Writes the --report file (key=value lines) if one was asked for: core/report.cpp.
void WriteRunReport();
