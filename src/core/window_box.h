// The window box that the field, the menus, the shop and the battle all draw alike, and
// the item tabs and the text measure their layouts use.
#pragma once

// A colour of -1 stands for the current slot's window fill or frame colour.
void DrawWindowBox(int x1, int y1, int x2, int y2, int fillColour, int frameColour, int outlineCount);
void ApplyWindowColourScheme(int scheme);  // 0..4, or -1 for the slot's own windowType
int GetStringWidth(const char* text, int fontHandle);

// One tab of the row of item kinds that the camp menu's items and library pages, the
// shop's sell list and the battle's item menu show: the tab frame (the lit one when
// chosen) with the kind's label on it, both centred on (x, y) in the header band.
void DrawItemTab(int x, int y, bool chosen, int label);
