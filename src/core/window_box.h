// The window box that the field, the menus, the shop and the battle all draw alike, and
// the item tabs and the text measure their layouts use.
#pragma once

// A colour of -1 stands for the current slot's window fill or frame colour.
void DrawWindowBox(int x1, int y1, int x2, int y2, int fillColour, int frameColour, int outlineCount);
// A box of one colour, without a frame, that a text is drawn on (a bar holding a word, the
// box round a chosen name): drawn as a filled rectangle in the current blend, and kept
// with the window boxes for a test of the layout, as the text must keep inside it.
void DrawPlainBox(int x1, int y1, int x2, int y2, unsigned colour);
// A one-pixel frame of one colour round a chosen word (an answer, a name being changed),
// with nothing filled: kept with the window boxes, so the word it is drawn before must keep
// inside it.
void DrawFrameBox(int x1, int y1, int x2, int y2, unsigned colour);
// A band a row of texts stands in where nothing is painted (the rows of a list but the
// chosen one, a line of help at the screen's foot): nothing is drawn, and it is kept with the
// window boxes only for a test of the layout, as the texts of the row must keep inside it.
void MarkTextBand(int x1, int y1, int x2, int y2);
void ApplyWindowColourScheme(int scheme);  // 0..4, or -1 for the slot's own windowType
int GetStringWidth(const char* text, int fontHandle);

// One tab of the row of item kinds that the camp menu's items and library pages, the
// shop's sell list and the battle's item menu show: the tab frame (the lit one when
// chosen) with the kind's label on it, both centred on (x, y) in the header band.
void DrawItemTab(int x, int y, bool chosen, int label);

// Our characters' names are longer than the menus were laid out for. Wherever a name, or
// a figure beside one, stands next to another text or inside a box, it keeps its place's
// font while it fits and otherwise steps down a size at a time until it does (to the
// smallest size, where nothing fits).
constexpr int NameGap = 4;  // what a name keeps clear of the text beside it, in pixels
// The FontHandles index to draw `text` in: `font`, or the largest one below it in which
// the text is at most `width` wide and the size at most `height`.
int FittingFont(const char* text, int font, int width, int height = 1 << 30);
// A name on a line of texts: the font as above for `width`, and the top lowered with
// each step down, so that the smaller text keeps the line's baseline.
struct LineFit {
  int font;
  int y;
};
LineFit FitOnLine(const char* text, int font, int y, int width);

// The item and skill names are the game's own and some are longer than the lists, windows
// and banners were laid out for; they follow the same rule. Draws `text` from (x, y) in
// `colour`, in `font` or as far smaller as its room up to `right` needs, lowered to keep
// the line.
void DrawFittedText(int x, int y, const char* text, int font, int right, unsigned colour);
// The same centred on centreX, in the room from `left` to `right` on both sides of it.
void DrawFittedTextCentred(int centreX, int y, const char* text, int font, int left, int right,
                           unsigned colour);
