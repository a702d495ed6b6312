/*
 * Draws the window boxes, plain boxes and frames the menus share, and reports each box's rectangle
 * and outline count to plat::MarkWindowBox for a layout test. ApplyWindowColourScheme writes the
 * slot's fill, text and frame colours, which DrawWindowBox uses when it is given -1. Text that may
 * be too wide is measured with GetStringWidth and narrowed by FittingFont, one font size at a
 * time; FitOnLine lowers the line to keep its baseline, and the DrawFittedText functions draw the
 * result.
 */
#include "core/window_box.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/resources.h"
#include "core/save_record.h"
#include "platform/layout_marks.h"
#include "platform/platform.h"

void DrawWindowBox(int x1, int y1, int x2, int y2, int fillColour, int frameColour, int outlineCount) {
  SaveRecord& rec = CurrentRecord();
  const int fill = fillColour == -1 ? rec.windowFillColour() : fillColour;
  const int frame = frameColour == -1 ? rec.windowFrameColour() : frameColour;
  DrawRect(x1, y1, x2, y2, static_cast<unsigned>(fill), 1);
  // Outline i is inset by i pixels, so a count of 3 draws a 3-pixel frame, and 0 or less draws
  // none.
  for (int i = 0; i < outlineCount; ++i) {
    DrawRect(x1 + i, y1 + i, x2 - i, y2 - i, static_cast<unsigned>(frame), 0);
  }
  // A negative count is reported as 0.
  plat::MarkWindowBox(x1, y1, x2, y2, std::max(outlineCount, 0));
}

void DrawPlainBox(int x1, int y1, int x2, int y2, unsigned colour) {
  DrawRect(x1, y1, x2, y2, colour, 1);
  plat::MarkWindowBox(x1, y1, x2, y2, 0);
}

void DrawFrameBox(int x1, int y1, int x2, int y2, unsigned colour) {
  DrawRect(x1, y1, x2, y2, colour, 0);
  plat::MarkWindowBox(x1, y1, x2, y2, 1);
}

void MarkTextBand(int x1, int y1, int x2, int y2) { plat::MarkWindowBox(x1, y1, x2, y2, 0); }

void ApplyWindowColourScheme(int scheme) {
  SaveRecord& rec = CurrentRecord();
  if (scheme == -1) scheme = rec.windowType();
  unsigned fill = 0;
  unsigned ink = 0;
  switch (scheme) {
    case 0:
      fill = ColourBlack;
      ink = ColourWhite;
      break;
    case 1:
      fill = MakeColor(190, 190, 190);
      ink = ColourBlack;
      break;
    case 2:
      fill = MakeColor(40, 80, 160);
      ink = ColourWhite;
      break;
    case 3:
      fill = MakeColor(0, 80, 40);
      ink = ColourWhite;
      break;
    case 4:
      fill = MakeColor(153, 105, 102);
      ink = ColourBlack;
      break;
    // Any scheme outside 0..4 leaves the slot's colours unchanged.
    default: return;
  }
  rec.windowFillColour() = static_cast<std::int32_t>(fill);
  rec.windowTextColour() = static_cast<std::int32_t>(ink);
  // The frame takes the same colour as the text.
  rec.windowFrameColour() = static_cast<std::int32_t>(ink);
}

void DrawItemTab(int x, int y, bool chosen, int label) {
  const std::int32_t frame = UiImages[chosen ? 1 : 0];
  if (frame > 0) DrawImageRotated(x, y, 1.0, 0.0, frame, 1, 0);
  // A label outside the range still gets its tab frame, but no text.
  if (label < 0 || label >= static_cast<int>(SortTextImages.size())) return;
  const std::int32_t text = SortTextImages[static_cast<std::size_t>(label)];
  if (text > 0) DrawImageRotated(x, y, 1.0, 0.0, text, 1, 0);
}

int GetStringWidth(const char* text, int fontHandle) {
  // A null text measures 0 wide.
  if (text == nullptr) return 0;
  return MeasureTextWidth(text, static_cast<int>(std::strlen(text)), fontHandle, 0);
}

namespace {

// Clamping keeps every FontHandles index in range.
int ClampFont(int font) { return std::clamp(font, 0, static_cast<int>(FontHandles.size()) - 1); }

}  // namespace

int FittingFont(const char* text, int font, int width, int height) {
  int f = ClampFont(font);
  // Size 0 is never tested, so the smallest font is returned even when the text still does not
  // fit. For example, font 3 with the text first fitting at size 1 returns 1.
  for (; f > 0; --f) {
    if (FontSize(f) <= height && GetStringWidth(text, FontHandles[static_cast<std::size_t>(f)]) <= width)
      break;
  }
  return f;
}

LineFit FitOnLine(const char* text, int font, int y, int width) {
  const int fitted = FittingFont(text, font, width);
  // Each size down is four pixels, of which about three are above the baseline.
  return {fitted, y + 3 * (ClampFont(font) - fitted)};
}

void DrawFittedText(int x, int y, const char* text, int font, int right, unsigned colour) {
  const LineFit fit = FitOnLine(text, font, y, right - x);
  DrawTextWithFont(x, fit.y, text, colour, FontHandles[static_cast<std::size_t>(fit.font)], 0);
}

void DrawFittedTextCentred(int centreX, int y, const char* text, int font, int left, int right,
                           unsigned colour) {
  // A centred line of width w reaches w / 2 to the left of its centre and w - w / 2 to the right.
  const int room = std::max(0, 2 * std::min(centreX - left, right - centreX));
  const LineFit fit = FitOnLine(text, font, y, room);
  const int handle = FontHandles[static_cast<std::size_t>(fit.font)];
  const int width = GetStringWidth(text, handle);
  // The text's left edge is set from its measured width, so it stays centred.
  DrawTextWithFont(centreX - width / 2, fit.y, text, colour, handle, 0);
}
