// What the camp menu's pages share: their input and drawing by page, the cursor moves,
// the texts in the window colours and the number pop-ups over the party header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/input.h"

// ---- the pages ----
void UpdateCampSpells();
void DrawCampSpells();
void UpdateCampItems();
void DrawCampItems();
void UpdateCampEquipment();
void DrawCampEquipment();
void UpdateCampOptions();
void DrawCampOptions();
// The library runs inside the options page (its steps 3 to 5).
void UpdateCampLibrary();
void DrawCampLibrary();
// The monster book sets its completion rate on the page beside its windows: the label's
// top-left, and the rate's right end and top, written as FormatMonsterBookRate writes it.
constexpr int MonsterRateLabelX = 1080, MonsterRateLabelY = 590;
constexpr int MonsterRateRight = 1250, MonsterRateY = 640;
constexpr const char* MonsterRateLabel = "コンプ率";
void FormatMonsterBookRate(char* out, std::size_t size);

// The status page's EXP line of a party place: "[LEVEL MAX]" at the level cap, else the
// EXP and the EXP of the next level.
void FormatCampExpLine(int place, char* out, std::size_t size);

// Leaves a page for the top list, with the page's member cursor back on 0.
void ReturnToCampTop();

// ---- keys ----
bool CampPressed(LogicalButton b);
// A threshold no held count reaches: the list moves on fresh presses only.
constexpr int PressOnly = 1 << 30;
// Moves cursor over first..last with back/forward: a fresh press wraps from one end to
// the other, a repeat (held past threshold, every third frame) stops at the ends. Plays
// the cursor sound and returns true when the cursor moved.
bool StepCampCursor(std::int32_t& cursor, int first, int last, LogicalButton back, LogicalButton forward,
                    int threshold, int phase = 0);
// The shoulder keys step cursor round 0..count-1 (the next or previous member or tab);
// true, with the cursor sound, when one was pressed.
bool CycleWithShoulderKeys(std::int32_t& cursor, int count);
// Up picks row 0 and down row 1 of a two-row choice; true, with the sound, on either press.
bool PickOfTwo(std::int32_t& cursor);

// ---- the party ----
int CampPartySize();
int CampMemberAt(int place);  // character at a party place, -1 when none
bool IsPlayableCharacter(int c);
// Effect 23 over the member's card in the header, with the given digit set.
void SpawnCampPopup(int place, int amount, int digitSet);

// ---- drawing ----
unsigned CampTextColour();
void DrawCampText(int x, int y, const char* text, int font = 3);
void DrawCampTextIn(int x, int y, const char* text, unsigned colour, int font = 3);
void DrawCampTextCentred(int centreX, int y, const char* text, unsigned colour, int font = 3);
constexpr int CampWindowFrame = 4;  // the outlines inside a window's edge, in pixels
void DrawCampWindow(int x1, int y1, int x2, int y2);
void DrawCampSeparator(int x1, int x2, int y);  // two pixels from y down, in the frame colour
// The help window along the bottom, (10, 655)-(1200, 715): its line keeps inside it, or
// ends by `right` where a window drawn over it begins.
constexpr int CampHelpTop = 655, CampHelpRight = 1200;
void DrawCampHelp(const char* text, int right = CampHelpRight - CampWindowFrame);
void DrawCampMemberPointer(int place);  // the pointer on the chosen member's card
// "誰に使いますか？" or a party-wide title, and the members' names with the arrow at the
// chosen place (every place when everyone is chosen).
void DrawCampMemberChoice(int x, int y, const char* title, int chosen, bool everyone);
// A window of choices, one under the other from firstY, the arrow before the chosen one;
// the row dimmed (-1 none) is drawn at half strength.
void DrawCampChoiceBox(int x1, int y1, int x2, int y2, std::initializer_list<const char*> rows, int arrowX,
                       int textX, int firstY, int gap, int chosen, int dimmed = -1);
