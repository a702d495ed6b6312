// The pages of the opening story: who speaks, what is said, and the music and
// black-cover cues each page carries.
#pragma once

#include <array>
#include <cstdint>

constexpr int OpeningPageCount = 37;
constexpr int OpeningLastPage = OpeningPageCount - 1;  // the logo page, no text

struct OpeningPageText {
  std::int32_t speaker;              // -1 narration, else the face 0..7 shown beside the window
  std::array<const char*, 2> lines;  // an empty second line shows one line
};

extern const std::array<OpeningPageText, OpeningPageCount> OpeningPageTable;

// Pages after which nothing shows for 120 frames before the next one can appear.
constexpr bool OpeningPageWaitsAfter(int page) { return page == 2 || page == 22 || page == 26; }

// The music track a page keeps asking for, -1 for none.
constexpr int OpeningPageMusic(int page) {
  switch (page) {
    case 3: return 8;
    case 27: return 9;
    case 36: return 10;
    default: return -1;
  }
}

// Pages on which every track is silenced, frame after frame.
constexpr bool OpeningPageStopsMusic(int page) { return page == 26 || page == 35; }

// Pages over which a black cover is drawn: the narration in the dark and the fades.
constexpr bool OpeningPageHasCover(int page) {
  return (page >= 0 && page <= 3) || (page >= 23 && page <= 27) || page == 35 || page == 36;
}

// The strength of a page's black cover before it is clamped to 0..255.
constexpr int OpeningCoverStrength(int page, int pageFrame) {
  switch (page) {
    case 3:
    case 27: return -945 - 10 * pageFrame;  // lifts as the wait before the page runs out
    case 23: return 1200 + 10 * pageFrame;  // closes in during the wait after page 22
    case 35: return 5 * pageFrame;
    default: return 255;
  }
}

// The background shakes from the moment the mansion starts to sink.
constexpr bool OpeningPageShakes(int page) { return page >= 27; }
