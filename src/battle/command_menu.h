// The command menu of the member whose turn has come: its screens and its window.
#pragma once

void OpenNextCommandMenu();
void RunCommandMenuInput();
// A silenced member loses a spell being chosen.
void DropSilencedSpellChoice();
// The command window slides open and shut at the end of every battle frame.
void SlideCommandWindow();
void DrawCommandMenu();
void DrawEscapeGauge();
// Character 6's technique for her plain attack, -1 for none.
int RollRandomTechnique();
// The last entry the item list's cursor reaches on a tab, and how far the list scrolls there.
int ItemListLimit(int tab);
int ItemListLastScroll(int tab);
