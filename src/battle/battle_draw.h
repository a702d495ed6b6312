// Drawing of the battle: background, cut-in, windows, banners and the start wipe, and
// the text helpers the menus share.
#pragma once

// The font handle of a size the battle uses (16, 20, 24, 28, 32, 36).
int BattleFont(int size);
unsigned WindowTextColour();
void DrawBattleText(int x, int y, const char* text, int size, unsigned colour);
void DrawBattleTextRight(int right, int y, const char* text, int size, unsigned colour);
void DrawBattleTextCentred(int cx, int y, const char* text, int size, unsigned colour);

void DrawBattleBackground();
void DrawCutIn();
void DrawEnemyWindow();
void DrawPartyWindow();
void DrawNameBanners();
void DrawTimedBanner();
void DrawStartWipe();
