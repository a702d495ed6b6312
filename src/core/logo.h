// Scene 0: the maker's logo letter by letter, then the loading of every resource with
// its loading frames, then the title.
#pragma once

#include <array>
#include <cstdint>

constexpr int LogoLetters = 13;
constexpr int LogoLetterStep = 6;  // frames between letters

extern std::array<std::int32_t, LogoLetters> LogoLetterImages;
extern std::array<std::int32_t, LogoLetters> LogoLetterX;
extern std::int32_t LogoClickSound;
extern std::int32_t LogoLastSound;
extern std::int32_t LogoLetterCount;
extern std::int32_t LogoLastLetterFrame;
extern bool LogoFirstFrameDone;
extern std::int32_t LoadingFrameCount;
extern std::int32_t LoadingQuoteCharacter;  // -1 until the first loading frame

void RunLogoScene();
void LoadLogoLetters();
void DrawLoadingScreen();

void ResetLogoState();
