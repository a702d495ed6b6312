/*
 * Keeps, for tests, each drawn text's letter coverage beside the frame pixels beneath it, in draw
 * order between StartRecordingTextInk and StopRecordingTextInk. KeepTextInk widens the text's box
 * by InkMargin and trims it to the screen and current clip. It then lands the queued draws so the
 * framebuffer already holds this text, and copies the frame's RGB and the letters' coverage row by
 * row into one TextInk.
 */
#include "platform/text_ink.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/draw_queue.h"
#include "platform/draw_recording.h"
#include "platform/test_seams.h"

namespace plat {
namespace {

DrawRecording<TextInk>& Recording() {
  static DrawRecording<TextInk> recording;
  return recording;
}

}  // namespace

void StartRecordingTextInk() { Recording().Start(); }
std::vector<TextInk> StopRecordingTextInk() { return Recording().Stop(); }
bool TextInkRecordingOn() { return Recording().On(); }

void KeepTextInk(const char* text, int font, int x1, int y1, int x2, int y2, const std::uint32_t* letters) {
  const DrawState& st = CurrentDrawState();
  TextInk ink;
  ink.text = text;
  ink.font = font;
  ink.blendMode = st.blendMode;
  ink.strength = st.strength;
  ink.x1 = std::max({x1 - InkMargin, std::clamp(st.clipX1, 0, ScreenWidth), 0});
  ink.y1 = std::max({y1 - InkMargin, std::clamp(st.clipY1, 0, ScreenHeight), 0});
  ink.x2 = std::min({x2 + InkMargin, std::clamp(st.clipX2, 0, ScreenWidth), ScreenWidth});
  ink.y2 = std::min({y2 + InkMargin, std::clamp(st.clipY2, 0, ScreenHeight), ScreenHeight});
  // A box wholly outside the clip or screen records nothing and leaves the queued draws waiting.
  if (ink.x2 <= ink.x1 || ink.y2 <= ink.y1) return;
  // The frame as it stands once this text has landed on it.
  DrawWaitingDraws();
  const std::uint32_t* frame = Framebuffer();
  const int w = ink.x2 - ink.x1, h = ink.y2 - ink.y1, lettersWidth = x2 - x1;
  ink.letters.assign(static_cast<std::size_t>(w) * h, 0);
  ink.frame.assign(static_cast<std::size_t>(w) * h, 0);
  for (int y = ink.y1; y < ink.y2; ++y)
    for (int x = ink.x1; x < ink.x2; ++x) {
      const std::size_t at = static_cast<std::size_t>(y - ink.y1) * w + (x - ink.x1);
      ink.frame[at] = frame[static_cast<std::size_t>(y) * ScreenWidth + x] & 0xFFFFFFu;
      // Margin pixels outside the letters' box keep coverage 0; letters is x2 - x1 wide, so it is
      // indexed from the unwidened box.
      if (x >= x1 && x < x2 && y >= y1 && y < y2)
        ink.letters[at] = static_cast<std::uint8_t>(
            letters[static_cast<std::size_t>(y - y1) * lettersWidth + (x - x1)] >> 24);
    }
  Recording().Add(std::move(ink));
}

}  // namespace plat
