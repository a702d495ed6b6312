// The letters of each text as they stand on the frame the moment they are drawn: what a
// test of legibility reads. Tests and tools only; the game never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct TextInk {
  std::string text;
  int font = 0;
  // The box read: the text's ink box, widened by InkMargin on every side, within the
  // screen and the clip the text was drawn under (right and bottom exclusive).
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Row after row over the box: how much of each pixel the letters themselves cover
  // (0..255; their outline, when the font has one, is not counted), and the frame there
  // once the text was drawn, 0x00RRGGBB.
  std::vector<std::uint8_t> letters;
  std::vector<std::uint32_t> frame;
  int blendMode = 0, strength = 255;  // the draw state the text was drawn in
};

// What is read around the ink box: the ground beside a letter of a text without outline.
constexpr int InkMargin = 3;

// From StartRecordingTextInk on, every text that leaves a mark is kept, in order, until
// StopRecordingTextInk hands the list over. Each kept text waits for the frame's draws
// to land, so recording slows the drawing; nothing records in play.
void StartRecordingTextInk();
std::vector<TextInk> StopRecordingTextInk();
bool TextInkRecordingOn();

// The text drawing's report: the box it drew in, and the letters' own coverage there as
// premultiplied white (row after row, `box` wide), taken after the draw was submitted.
void KeepTextInk(const char* text, int font, int x1, int y1, int x2, int y2, const std::uint32_t* letters);

}  // namespace plat
