// The recruit dialogue of the characters waiting at the hub: their pitch, a status card,
// and the question whether they join.
#pragma once

constexpr int LastRecruit = 8;  // joins only after the clear, with seven trophies
constexpr int RecruitQuestionPage = 1;

// The page a character's talk opens on: the last recruit answers by the slot's clear and
// the trophies held, everybody else starts with the pitch.
int FirstRecruitPage(int character);

// The character goes into the first empty place 1..3; false when the party is full.
bool JoinParty(int character);

// Input handler and overlay (declared for the field frame in field_windows.h).
void UpdateRecruitDialogue();
void DrawRecruitDialogue();
