#include "e2e/drawn_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/main_loop.h"
#include "core/resources.h"
#include "core/window_box.h"
#include "data_set.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "field/field_state.h"
#include "scenes/ending.h"

namespace e2e {
namespace {

struct Area {
  int x1, y1, x2, y2;  // right and bottom exclusive
  bool Holds(const Area& inner) const {
    return inner.x1 >= x1 && inner.y1 >= y1 && inner.x2 <= x2 && inner.y2 <= y2;
  }
  bool HoldsPoint(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
  bool Empty() const { return x2 <= x1 || y2 <= y1; }
  std::string Describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%d, %d)-(%d, %d)", x1, y1, x2, y2);
    return text;
  }
};

constexpr Area Screen{0, 0, plat::ScreenWidth, plat::ScreenHeight};

Area InkOf(const plat::DrawnText& t) { return {t.inkLeft, t.inkTop, t.inkRight, t.inkBottom}; }

Area Intersect(Area a, Area b) {
  return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

// Texts the game draws past an edge, or out of every window, on purpose, each with why and
// with what it is still held to.
enum class Hold {
  FontOnly,      // it may run past the screen
  Screen,        // it stands free of the windows drawn before it, over the scene
  WindowsFrame,  // it may run into the frame of its window, not past the window's edge
};
struct Exception {
  const char* why;
  Hold hold;
  bool (*answers)(const plat::DrawnText& text, const DrawnFrame& frame);
};

constexpr int CampMonsterBook = camp_options::MonsterBook;

constexpr std::array<Exception, 4> Exceptions{{
    {"the staff roll scrolls its lines up from below the screen's foot and out past its top", Hold::FontOnly,
     [](const plat::DrawnText& t, const DrawnFrame&) {
       return CurrentScene == SceneEnding && EndingStage == EndingRoll && t.inkLeft >= 0 &&
              t.inkRight <= plat::ScreenWidth;
     }},
    {"the frame rate stands in the screen's corner over whatever is drawn", Hold::Screen,
     [](const plat::DrawnText& t, const DrawnFrame&) {
       return t.font == OutlinedFontHandle(0) && t.text == FramePacer.FpsReadout;
     }},
    {"the monster book's completion rate and its figure stand beside its windows", Hold::Screen,
     [](const plat::DrawnText& t, const DrawnFrame&) {
       if (CurrentScene != SceneField || CampMenuOpen == 0 || CampPage != CampOptionsPage ||
           CampStep != CampMonsterBook)
         return false;
       if (t.text == MonsterRateLabel) return t.x == MonsterRateLabelX && t.y == MonsterRateLabelY;
       char rate[32];
       FormatMonsterBookRate(rate, sizeof rate);
       return t.text == rate && t.y == MonsterRateY && t.x + GetStringWidth(rate, t.font) == MonsterRateRight;
     }},
    {"the breakable stone's window is cut to the width of its line and centred on the screen, so the "
     "line runs into its frame",
     Hold::WindowsFrame,
     [](const plat::DrawnText& t, const DrawnFrame& frame) {
       return CurrentScene == SceneField &&
              std::any_of(frame.windows.begin(), frame.windows.end(), [&](const plat::DrawnWindowBox& w) {
                return w.order < t.order && w.x1 == t.x && w.x1 + w.x2 == plat::ScreenWidth && t.y > w.y1 &&
                       t.y < w.y2;
              });
     }},
}};

const Exception* ExceptionFor(const plat::DrawnText& t, const DrawnFrame& frame) {
  for (const Exception& e : Exceptions)
    if (e.answers(t, frame)) return &e;
  return nullptr;
}

std::string Readable(const std::string& cp932) {
  const std::string utf8 = demo::ToUtf8(cp932);
  return utf8.empty() && !cp932.empty() ? cp932 : utf8;
}

}  // namespace

void StartRecordingFrame() {
  plat::StartRecordingTexts();
  plat::StartRecordingWindowBoxes();
  plat::StartRecordingImages();
  plat::StartRecordingFills();
}

DrawnFrame StopRecordingFrame() {
  DrawnFrame frame;
  frame.texts = plat::StopRecordingTexts();
  frame.windows = plat::StopRecordingWindowBoxes();
  frame.images = plat::StopRecordingImages();
  frame.fills = plat::StopRecordingFills();
  return frame;
}

std::vector<std::string> TextProblems(const DrawnFrame& frame) {
  std::vector<std::string> out;
  for (const plat::DrawnText& t : frame.texts) {
    const Area ink = InkOf(t);
    const Area clip{t.clipX1, t.clipY1, t.clipX2, t.clipY2};
    char at[64];
    std::snprintf(at, sizeof at, "\" at (%d, %d) in %d px", t.x, t.y, t.size);
    std::string named = "\"";
    named.append(Readable(t.text)).append(at);
    // A text drawn at no strength is still one the game means to show at another moment
    // (a line fading in): its characters are held to the font all the same.
    if (t.missingGlyphs > 0)
      out.push_back(named + " has " + std::to_string(t.missingGlyphs) +
                    " character(s) the font has no glyph for");
    if (!t.shown) continue;
    // What no pixel of shows (cut away whole by a clip, or all spaces) cannot run out of anything.
    if (ink.Empty() || Intersect(Intersect(ink, clip), Screen).Empty()) continue;
    const Exception* exception = ExceptionFor(t, frame);
    if (exception && exception->hold == Hold::FontOnly) continue;
    // The window it is drawn in is the one on top where it starts: of the boxes drawn
    // before it there, the last (a window inside another is drawn after it).
    // A text that stands free has none.
    const plat::DrawnWindowBox* window = nullptr;
    bool windowBefore = false;
    for (const plat::DrawnWindowBox& w : frame.windows) {
      if (w.order >= t.order || (exception && exception->hold == Hold::Screen)) continue;
      windowBefore = true;
      if (Area{w.x1, w.y1, w.x2, w.y2}.HoldsPoint(t.x, t.y)) window = &w;
    }
    const Area box = window ? Area{window->x1, window->y1, window->x2, window->y2} : Screen;
    const int frameWidth =
        window && !(exception && exception->hold == Hold::WindowsFrame) ? window->frame : 0;
    const Area inside{box.x1 + frameWidth, box.y1 + frameWidth, box.x2 - frameWidth, box.y2 - frameWidth};
    if (!Screen.Holds(ink)) {
      out.push_back(named + ": its ink " + ink.Describe() + " leaves the screen");
    } else if (window && !inside.Holds(ink)) {
      out.push_back(named + ": its ink " + ink.Describe() + " leaves the inside " + inside.Describe() +
                    " of its window " + box.Describe());
    } else if (!window && windowBefore) {
      // A window's words are drawn after its box: one drawn after the windows but in none
      // of them has strayed out of its own (the words of the scene under the windows are
      // drawn before them).
      out.push_back(named + ": its ink " + ink.Describe() + " stands in none of the windows drawn before it");
    }
  }
  return out;
}

void TextProblemTally::Add(const std::string& where, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) {
    Seen& seen = seen_[p];
    if (seen.times++ == 0) seen.firstWhere = where;
  }
}

std::vector<std::string> TextProblemTally::Lines() const {
  std::vector<std::string> out;
  for (const auto& [line, seen] : seen_) {
    std::string text = seen.firstWhere;
    text.append(": ").append(line);
    if (seen.times > 1) {
      char more[48];
      std::snprintf(more, sizeof more, " (and %d times more)", seen.times - 1);
      text.append(more);
    }
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace e2e
