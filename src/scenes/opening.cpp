// The opening story, page by page, and the hand-over of a fresh slot to the field.
#include "scenes/opening.h"

#include <algorithm>
#include <cstring>

#include "core/draw_actors.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "scenes/opening_pages.h"
#include "scenes/story_window.h"

std::int32_t OpeningPageIndex = 0;
std::int32_t OpeningPageFrame = 0;
std::int32_t OpeningStarted = 0;
std::array<std::array<char, 256>, 4> OpeningLines{};
std::int32_t OpeningSpeaker = -1;
std::array<std::int32_t, 4> OpeningLineWidths{};
std::int32_t NewGamePlusPending = 0;

namespace {

// Measuring a line costs more than copying it, so the widths are kept per page and font.
std::int32_t MeasuredPage = -1;
// With MeasuredPage, it names what OpeningLineWidths were last measured for.
std::int32_t MeasuredFont = 0;

// An index into FontHandles for the message window's text.
constexpr int WindowFont = 4;

// The box's bottom-right corner is fixed at 1230,682, and it is sized by the first face with a
// 10-pixel margin. A speaker with no face picture gets the box alone.
void DrawSpeakerFace(int fill, int frame) {
  int w = 0;
  int h = 0;
  // Every face shares the box of the first face picture.
  GetImageDimensions(FaceImages[0], &w, &h);
  DrawWindowBox(1210 - w, 662 - h, 1230, 682, fill, frame, 4);
  if (OpeningSpeaker >= 0 && OpeningSpeaker < static_cast<int>(FaceImages.size()))
    DrawImage(1220 - w, 672 - h, FaceImages[OpeningSpeaker], 1);
}

// Runs once the fade out is fully dark. A pending new game plus keeps its prepared slot; any other
// start resets the slot and marks it in use. The field then opens on block 0,0.
void HandOverToField() {
  OpeningStarted = 0;
  OpeningPageIndex = 0;
  if (NewGamePlusPending != 0) {
    NewGamePlusPending = 0;
  } else {
    ResetSaveSlot(CurrentSlot);
    CurrentRecord().inUse() = 1;
  }
  CurrentScene = SceneField;
  LoadFieldBlock(0, 0);
  FieldFrame = 1;
}

}  // namespace

// Setting MeasuredPage to -1 forces the next SetOpeningPage to measure again.
void ResetOpeningState() {
  OpeningPageIndex = 0;
  OpeningPageFrame = 0;
  OpeningStarted = 0;
  for (auto& line : OpeningLines) line.fill('\0');
  OpeningSpeaker = -1;
  OpeningLineWidths.fill(0);
  NewGamePlusPending = 0;
  MeasuredPage = -1;
  MeasuredFont = 0;
}

void SetOpeningPage() {
  // An out-of-range index shows the first or last page rather than reading outside the table.
  int page = std::clamp<std::int32_t>(OpeningPageIndex, 0, OpeningLastPage);
  const OpeningPageText& text = OpeningPageTable[page];
  for (auto& line : OpeningLines) line.fill('\0');
  for (int i = 0; i < 2; ++i) {
    // At most 255 bytes are copied, so the line always ends in a zero byte.
    std::strncpy(OpeningLines[i].data(), text.lines[i], OpeningLines[i].size() - 1);
  }
  OpeningSpeaker = text.speaker;
  int font = FontHandles[WindowFont];
  // The widths are remeasured only when the page or the font handle changes.
  if (page != MeasuredPage || font != MeasuredFont) {
    OpeningLineWidths.fill(0);
    for (int i = 0; i < 2; ++i)
      if (OpeningLines[i][0] != '\0') OpeningLineWidths[i] = GetStringWidth(OpeningLines[i].data(), font);
    MeasuredPage = page;
    MeasuredFont = font;
  }
}

void RunOpeningScene() {
  if (OpeningStarted == 0) {
    OpeningPageIndex = 0;
    OpeningPageFrame = 0;
    OpeningStarted = 1;
    StartFade(FadeIn, 30);
    StopAllBgm();
  }
  int page = std::clamp<std::int32_t>(OpeningPageIndex, 0, OpeningLastPage);
  int music = OpeningPageMusic(page);
  if (music >= 0) PlayBgm(music);
  if (OpeningPageStopsMusic(page)) StopAllBgm();

  SetOpeningPage();
  SaveRecord& record = CurrentRecord();

  // While it shakes, the background alternates between -10 and +10 every 5 frames.
  int backgroundX = OpeningPageShakes(page) ? 20 * ((FrameCounter / 5) % 2) - 10 : 0;
  DrawImage(backgroundX, 0, TitleImages[2], 0);
  // For example, page 3 opens at frame -120 after page 2's wait. Its cover is 255 there, then
  // thins to 5 by frame -95, and the picture shows clear after that.
  if (OpeningPageHasCover(page)) DrawBlackCover(OpeningCoverStrength(page, OpeningPageFrame));

  // No window is drawn during a wait's negative frames or on the logo page.
  if (OpeningPageFrame >= 0 && page < OpeningLastPage) {
    SelectBlendMode(1, 192);
    DrawWindowBox(40, 570, 1240, 690, record.windowFillColour(), record.windowFrameColour(), 4);
    SelectBlendMode(0, 0);
    const char* const lines[2] = {OpeningLines[0].data(), OpeningLines[1].data()};
    DrawTypedLines(lines, OpeningLineWidths.data(), OpeningPageFrame, 590,
                   static_cast<unsigned>(record.windowTextColour()), FontHandles[WindowFont]);
  }
  if (OpeningSpeaker >= 0 && OpeningPageFrame >= 0)
    DrawSpeakerFace(record.windowFillColour(), record.windowFrameColour());
  // The logo rises 2 pixels a frame from 960 and settles at the centre from frame 300.
  if (page == OpeningLastPage)
    DrawImageRotated(640, std::max(360, 960 - 2 * std::min<std::int32_t>(OpeningPageFrame, 300)), 1.0, 0.0,
                     TitleImages[1], 1, 0);

  OpeningPageFrame += 1;

  if (PressedOnce(LogicalButtons[ButtonDecide])) {
    if (page == OpeningLastPage) {
      // Pressing again while the screen darkens would restart the fade from clear.
      if (OpeningPageFrame > 320 && FadeState != FadeOut) StartFade(FadeOut, 30);
    } else if (OpeningPageFrame > 20) {
      // The 20-frame guard stops one press from turning two pages. Pages that wait restart at
      // -120, which hides the next page for 120 frames.
      OpeningPageFrame = OpeningPageWaitsAfter(page) ? -120 : 0;
      OpeningPageIndex += 1;
      PlaySoundEffect(4);
    }
  }

  // The slot is handed over only when the fade out is complete.
  if (FadeState == FadeOut && FadeLevel == 255) HandOverToField();
}
