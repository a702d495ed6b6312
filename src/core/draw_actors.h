// Drawing of the world by layers: actors (their animation steps as they are drawn),
// animated map tiles and number pop-ups.
#pragma once

void DrawActorsOfLayer(int layer);
// Layers firstLayer..lastLayer bottom up, each its map tiles, then afterTiles(layer)
// when given, then its actors; the same picture as the single-layer calls in turn.
void DrawWorldLayers(int firstLayer, int lastLayer, void (*afterTiles)(int layer));
void DrawActor(int number, int kind, float screenX, float screenY, int motion, int slot);
void DrawBlockTilesOfLayer(int layer);
void DrawBlockTile(int tileIndex, int type, float screenX, float screenY);
// Every pop-up of the pool in slot order. The layer passes above note the pop-ups they
// pass, so a frame that drew its layers reads only those; a pop-up written straight into
// the table after the frame's last layer pass shows from the next pass on.
void DrawNumberPopups();
void ForgetNumberPopupList();  // on a reset of the pool: the noted pop-ups are gone

int GetTopDigitIndex(int n);
int GetDigit(int n, int position);  // 16 (an empty glyph) above the top digit
