// The opening story shown before a new game: pages typed into a message window over a
// still picture, ending with the logo; then the chosen slot starts on floor 0.
#pragma once

#include <array>
#include <cstdint>

extern std::int32_t OpeningPageIndex;  // 0..36
extern std::int32_t OpeningPageFrame;  // frames since the page turned; negative while waiting
extern std::int32_t OpeningStarted;    // 0 until the scene's first frame has run
// The page being shown, rebuilt from the page table every frame.
extern std::array<std::array<char, 256>, 4> OpeningLines;
extern std::int32_t OpeningSpeaker;                    // -1 narration, else the face shown
extern std::array<std::int32_t, 4> OpeningLineWidths;  // pixels in the window's font
// Set by the new game that keeps the party's strength: the slot is already prepared.
extern std::int32_t NewGamePlusPending;

void RunOpeningScene();
void SetOpeningPage();

void ResetOpeningState();
