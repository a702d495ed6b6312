// The title's sub-screens besides the save slots: the options menu with its volume,
// button-configuration and screen-mode screens, the quit screen, the manual and the
// trophy list. Each runs for one TitleState and returns to the options or the main menu.
#pragma once

#include <array>
#include <cstdint>

#include "core/button_facts.h"  // RebindableButtons: buttons 0..11 are the ones a player may rebind here
#include "core/manual_pages.h"

constexpr int FarewellLineCount = 8;

extern std::int32_t VolumeRow;       // 0 music, 1 sound effects, 2 back
extern std::int32_t VolumeEditMode;  // 0 choosing a row, 1 music, 2 sound effects
extern std::int32_t VolumeScreenStarted;
extern std::int32_t ButtonConfigCursor;    // 0 pad, 1 keyboard, 2 back
extern std::int32_t ButtonConfigKeyboard;  // 0 pad bits, 1 keys
extern std::int32_t ButtonConfigStarted;
extern std::int32_t AssignedCount;  // buttons assigned so far, 0..12
extern std::int32_t AssignFrame;
extern std::int32_t AssignGapFrame;  // frames since the last accepted press
extern std::array<std::int32_t, RebindableButtons> PendingBindings;
extern std::int32_t QuitLine;    // -1 until the quit screen picks its line
extern std::int32_t ManualPage;  // 0..11
extern std::int32_t TrophyPictureOpen;

extern const std::array<const char*, FarewellLineCount> FarewellLines;
// The button assignment's line at the foot of the screen, by the button it asks for next.
extern const std::array<const char*, RebindableButtons> AssignPrompts;

void RunOptionsMenu();
void RunVolumeMenu();
void RunButtonConfigMenu();
void RunButtonConfig();
void DrawButtonConfigLabels();
void RunScreenModeMenu();
void RunQuitScreen();
void RunManualViewer();
void RunTrophyList();

void ResetOptionScreensState();
