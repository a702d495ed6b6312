// The ending: the closing dialogue in which the party gathers, the staff roll with the
// cast and the play results, and the prompt that saves the cleared game.
#pragma once

#include <array>
#include <cstdint>

constexpr int EndingMessages = 26;
constexpr int EndingLineBytes = 256;

enum EndingStageValue : std::int32_t { EndingDialogue = 0, EndingRoll = 1, EndingClearSave = 2 };

extern std::int32_t EndingStage;
extern std::int32_t EndingFrame;    // frames since the stage began; 0 before its first
extern std::int32_t EndingTimer;    // the message timer, and in the prompt the box opening
extern std::int32_t EndingMessage;  // 0..26
extern std::array<std::array<std::array<char, EndingLineBytes>, 2>, EndingMessages> EndingScript;
extern std::array<std::int32_t, EndingMessages> EndingSpeakers;  // -1 narration, 0..7, 8 Garmena
extern std::array<std::array<std::int32_t, 2>, EndingMessages> EndingLineWidths;
extern std::int32_t ClearSaveStep;    // 0 the question, 1 the closing message, 2 the save failed
extern std::int32_t ClearSaveChoice;  // 0 yes, 1 no
extern std::int32_t ClearSaveStarted;

void RunEndingScene();
void RunEndingDialogue();
void RunStaffRollAndResults();
void RunClearDataSavePrompt();

// Fills the script from the slot in play: a member who came along (level 4 or more)
// says the second of the two line pairs written for it.
void BuildEndingScript();
// The pair of lines (0 or 1) a character's messages take, by its level.
int EndingLinePair(int level);

// The frame at which the roll's results begin, and the one from which they can be left.
constexpr int EndingResultsFrame = 9210;
constexpr int EndingRollLeaveFrame = 9675;

void ResetEndingState();
