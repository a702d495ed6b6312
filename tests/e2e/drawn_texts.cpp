#include "e2e/drawn_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/main_loop.h"
#include "data_set.h"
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

// Texts the game moves past an edge on purpose, each with why; a text that one of them
// answers is held to the font alone.
struct Exception {
  const char* why;
  bool (*answers)(const plat::DrawnText& text);
};

constexpr std::array<Exception, 1> Exceptions{{
    {"the staff roll scrolls its lines up from below the screen's foot and out past its top",
     [](const plat::DrawnText& t) {
       return CurrentScene == SceneEnding && EndingStage == EndingRoll && t.inkLeft >= 0 &&
              t.inkRight <= plat::ScreenWidth;
     }},
}};

const Exception* ExceptionFor(const plat::DrawnText& t) {
  for (const Exception& e : Exceptions)
    if (e.answers(t)) return &e;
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
}

DrawnFrame StopRecordingFrame() {
  DrawnFrame frame;
  frame.texts = plat::StopRecordingTexts();
  frame.windows = plat::StopRecordingWindowBoxes();
  frame.images = plat::StopRecordingImages();
  return frame;
}

std::vector<std::string> TextProblems(const DrawnFrame& frame) {
  std::vector<std::string> out;
  for (const plat::DrawnText& t : frame.texts) {
    if (!t.shown) continue;
    const Area ink = InkOf(t);
    const Area clip{t.clipX1, t.clipY1, t.clipX2, t.clipY2};
    char at[64];
    std::snprintf(at, sizeof at, "\" at (%d, %d) in %d px", t.x, t.y, t.size);
    std::string named = "\"";
    named.append(Readable(t.text)).append(at);
    if (t.missingGlyphs > 0)
      out.push_back(named + " has " + std::to_string(t.missingGlyphs) +
                    " character(s) the font has no glyph for");
    // What no pixel of shows (cut away whole by a clip, or all spaces) cannot run out of anything.
    if (ink.Empty() || Intersect(Intersect(ink, clip), Screen).Empty()) continue;
    if (ExceptionFor(t)) continue;
    // The window it is drawn in is the one on top where it starts: of the boxes drawn
    // before it there, the last (a window inside another is drawn after it).
    const plat::DrawnWindowBox* window = nullptr;
    for (const plat::DrawnWindowBox& w : frame.windows)
      if (w.order < t.order && Area{w.x1, w.y1, w.x2, w.y2}.HoldsPoint(t.x, t.y)) window = &w;
    if (!Screen.Holds(ink)) {
      out.push_back(named + ": its ink " + ink.Describe() + " leaves the screen");
    } else if (window) {
      const Area inside{window->x1 + window->frame, window->y1 + window->frame, window->x2 - window->frame,
                        window->y2 - window->frame};
      if (!inside.Holds(ink))
        out.push_back(named + ": its ink " + ink.Describe() + " leaves the inside " + inside.Describe() +
                      " of its window " + Area{window->x1, window->y1, window->x2, window->y2}.Describe());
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
