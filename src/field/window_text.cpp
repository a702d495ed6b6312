/*
 * Draws field window text with the platform text call, resolving the font handle by index and,
 * unless a colour is given, taking it from the current save record; the centred forms start at x
 * minus half the measured width.
 */
#include "field/window_text.h"

#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "platform/platform.h"

namespace {

// An index outside FontHandles yields -1 instead of reading past the table.
int Font(int index) {
  return index >= 0 && index < static_cast<int>(FontHandles.size()) ? FontHandles[index] : -1;
}

}  // namespace

void DrawWindowText(int x, int y, const char* text, int fontIndex) {
  DrawTextWithFont(x, y, text, static_cast<unsigned>(CurrentRecord().windowTextColour()), Font(fontIndex), 0);
}

void DrawWindowTextCentred(int x, int y, const char* text, int fontIndex) {
  DrawColouredTextCentred(x, y, text, fontIndex, static_cast<unsigned>(CurrentRecord().windowTextColour()));
}

void DrawColouredTextCentred(int x, int y, const char* text, int fontIndex, unsigned colour) {
  const int font = Font(fontIndex);
  // Width is measured with the same resolved font, so a 61-pixel string centred on 160 starts at
  // 130.
  DrawTextWithFont(x - GetStringWidth(text, font) / 2, y, text, colour, font, 0);
}
