// The title scene: the intro with the flashing portraits, the main menu, and the
// shared pieces every title screen draws with (petal background, logo, highlight band).
#pragma once

#include <array>
#include <cstdint>

#include "scenes/title_state.h"

// The routine the title runs this frame.
enum TitleStateValue : std::int32_t {
  TitleIntro = 0,
  TitleMenu = 1,
  TitleLoadSlots = 2,
  TitleNewGameSlots = 3,
  TitleOptions = 4,
  TitleTrophyList = 5,
  TitleButtonConfigMenu = 6,
  TitleButtonConfig = 7,
  TitleVolume = 8,
  TitleQuit = 9,
  TitleScreenMode = 12,
  TitleManual = 13,
};

extern std::int32_t TitleCursor;       // entry, slot or row of the screen shown
extern std::int32_t TitleFrame;        // frames since the screen was entered
extern std::int32_t TitleCursorFrame;  // frames since the cursor last moved
extern std::int32_t TitlePortrait;     // the intro's portrait and its left edge
extern std::int32_t TitlePortraitX;
// The frame in which the title last ran, so that a fresh entry into the scene is seen.
extern std::int32_t TitleLastRunFrame;

constexpr int TitleMenuEntries = 6;
struct TitleMenuEntry {
  std::int32_t y;
  std::int32_t image;       // TitleTextImages / TitleTextHighlightImages index
  std::int32_t nextState;   // TitleState after Decide
  std::int32_t nextCursor;  // TitleCursor after Decide; -1 = the last slot played
};
// New game, load, options, manual, trophies, quit.
inline constexpr std::array<TitleMenuEntry, TitleMenuEntries> TitleMenuTable = {{
    {330, 0, TitleNewGameSlots, -1},
    {395, 1, TitleLoadSlots, -1},
    {460, 2, TitleOptions, 0},
    {525, 17, TitleManual, 3},
    {590, 3, TitleTrophyList, 0},
    {655, 4, TitleQuit, 5},
}};

void RunTitleScene();
void RunTitleIntro();
void RunTitleMenu();

// Whether a title state has a screen in this build; the menu refuses the others.
bool TitleScreenAvailable(int state);

// Sends the game back to the title's intro, which fades in afresh.
void ReturnToTitle();

// ---- shared by the title's screens ----
// A new falling petal every 20th frame.
void SpawnTitlePetal();
// Moves and draws the petals over the title background (petals spawned first when asked).
void RunTitleBackground(bool spawnPetals);
void DrawTitleLogo(int y);
// Plays the cursor sound, sets the cursor and restarts the highlight band.
void MoveTitleCursor(int to);
// The highlighted word of an entry, clipped to the band that opens from its centre line.
void DrawHighlightBand(int image, int x, int y);
// The slot the menu's last-slot entries start on: the saved one, 0 when it is no slot.
int LastSlotForCursor();
// How many portraits the intro cycles through, by the trophies held.
int TitlePortraitCount();

void ResetTitleState();
