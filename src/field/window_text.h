// Texts of the field's windows, in the slot's window text colour.
#pragma once

void DrawWindowText(int x, int y, const char* text, int fontIndex);
// Centred on x.
void DrawWindowTextCentred(int x, int y, const char* text, int fontIndex);
// In another colour (a MakeColor value), centred on x.
void DrawColouredTextCentred(int x, int y, const char* text, int fontIndex, unsigned colour);
