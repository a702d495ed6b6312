// The window box that the field, the menus, the shop and the battle all draw alike, and
// the text measure their layouts use.
#pragma once

// A colour of -1 stands for the current slot's window fill or frame colour.
void DrawWindowBox(int x1, int y1, int x2, int y2, int fillColour, int frameColour, int outlineCount);
void ApplyWindowColourScheme(int scheme);  // 0..4, or -1 for the slot's own windowType
int GetStringWidth(const char* text, int fontHandle);
