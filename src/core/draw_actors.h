// Drawing of the world by layers: actors (their animation steps as they are drawn),
// animated map tiles, number pop-ups, and the window box every menu shares.
#pragma once

void DrawActorsOfLayer(int layer);
void DrawActor(int number, int kind, float screenX, float screenY, int motion, int slot);
void DrawBlockTilesOfLayer(int layer);
void DrawBlockTile(int tileIndex, int type, float screenX, float screenY);
void DrawNumberPopups();

int GetTopDigitIndex(int n);
int GetDigit(int n, int position);  // 16 (an empty glyph) above the top digit

// A colour of -1 stands for the current slot's window fill or frame colour.
void DrawWindowBox(int x1, int y1, int x2, int y2, int fillColour, int frameColour, int outlineCount);
void ApplyWindowColourScheme(int scheme);  // 0..4, or -1 for the slot's own windowType
int GetStringWidth(const char* text, int fontHandle);
