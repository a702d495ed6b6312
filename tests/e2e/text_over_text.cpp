#include "e2e/text_over_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "core/main_loop.h"
#include "core/resources.h"
#include "data_set.h"
#include "e2e/drawn_alone.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace e2e {
namespace {

// What of a text can show: its ink's box, within its clip and the screen.
Box ShownBox(const plat::DrawnText& t) {
  return Intersect(
      Intersect({t.inkLeft, t.inkTop, t.inkRight, t.inkBottom}, {t.clipX1, t.clipY1, t.clipX2, t.clipY2}),
      Screen);
}

// A letter's pixel is one it covers at least half: the faint fringe its smoothing lays
// round it may touch the next line's without the two reading as one over the other.
constexpr std::uint32_t HalfCovered = 128;

std::string Readable(const std::string& cp932) {
  const std::string utf8 = demo::ToUtf8(cp932);
  return utf8.empty() && !cp932.empty() ? cp932 : utf8;
}

// Texts the game lays over each other on purpose, each with why.
struct Declared {
  const char* why;
  bool (*answers)(const plat::DrawnText& under, const plat::DrawnText& over, const DrawnFrame& frame);
};

// Whether a fill over the whole screen was drawn between two draws: a veil laid over a screen.
bool VeiledBetween(const plat::DrawnText& under, const plat::DrawnText& over, const DrawnFrame& frame) {
  return std::any_of(frame.fills.begin(), frame.fills.end(), [&](const plat::DrawnFill& f) {
    return f.order > under.order && f.order < over.order && f.x1 == 0 && f.y1 == 0 &&
           f.x2 == plat::ScreenWidth && f.y2 == plat::ScreenHeight;
  });
}

constexpr std::array<Declared, 1> DeclaredOverlaps{{
    {"the camp's manual is read over the camp menu it darkens, and its page number and arrows stand at the "
     "top right over the menu's list of pages, sunk under the veil",
     [](const plat::DrawnText& under, const plat::DrawnText& over, const DrawnFrame& frame) {
       return CurrentScene == SceneField && CampMenuOpen != 0 && CampPage == CampOptionsPage &&
              CampStep == camp_options::Manual && over.font == OutlinedFontHandles[6] && over.y == 20 &&
              VeiledBetween(under, over, frame);
     }},
}};

const Declared* DeclaredFor(const plat::DrawnText& under, const plat::DrawnText& over,
                            const DrawnFrame& frame) {
  for (const Declared& d : DeclaredOverlaps)
    if (d.answers(under, over, frame)) return &d;
  return nullptr;
}

}  // namespace

// The text drawn again alone, white (its outline too) on black within its shown box,
// without the tint or blend the frame drew it with; the screen and the draw state are put
// back as the game left them.
const TextOverText::Letters& TextOverText::LettersOf(const plat::DrawnText& t) {
  const Box box = ShownBox(t);
  std::pair<std::array<int, 7>, std::string> key{{t.font, t.x, t.y, box.x1, box.y1, box.x2, box.y2}, t.text};
  const auto found = lettersOf_.find(key);
  if (found != lettersOf_.end()) return found->second;
  // Frames of play draw ever new texts at ever new places (a number rising): keep the
  // cache to what a few screens draw.
  if (lettersOf_.size() > 4096) lettersOf_.clear();
  Letters letters{box.x1, box.y1, box.x2, box.y2, {}};
  if (!box.Empty()) {
    const int width = box.x2 - box.x1;
    const plat::DrawState saved = plat::CurrentDrawState();
    std::uint32_t* frame = plat::Framebuffer();
    std::vector<std::uint32_t> kept;
    kept.reserve(static_cast<std::size_t>(width) * (box.y2 - box.y1));
    for (int y = box.y1; y < box.y2; ++y)
      kept.insert(kept.end(), frame + y * plat::ScreenWidth + box.x1, frame + y * plat::ScreenWidth + box.x2);
    SelectBlendMode(0, 0);
    SetDrawTint(255, 255, 255);
    ResetClipRect();
    DrawRect(box.x1, box.y1, box.x2, box.y2, 0x000000u, 1);
    SetClipRect(box.x1, box.y1, box.x2, box.y2);
    DrawTextWithFont(t.x, t.y, t.text.c_str(), 0xFFFFFFu, t.font, 0xFFFFFFu);
    frame = plat::Framebuffer();
    letters.inked.reserve(kept.size());
    for (int y = box.y1; y < box.y2; ++y)
      for (int x = box.x1; x < box.x2; ++x) {
        const std::uint32_t p = frame[y * plat::ScreenWidth + x];
        letters.inked.push_back(std::max({(p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu}) >= HalfCovered);
      }
    for (int y = box.y1; y < box.y2; ++y)
      std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(y - box.y1) * width, width,
                  frame + y * plat::ScreenWidth + box.x1);
    plat::CurrentDrawState() = saved;
  }
  return lettersOf_.emplace(std::move(key), std::move(letters)).first->second;
}

std::vector<std::string> TextOverText::Problems(const DrawnFrame& frame) {
  std::vector<std::string> out;
  const std::vector<plat::DrawnText>& texts = frame.texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const plat::DrawnText& under = texts[i];
    if (!under.shown) continue;
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const plat::DrawnText& over = texts[j];
      if (!over.shown) continue;
      const Box shared = Intersect(ShownBox(under), ShownBox(over));
      if (shared.Empty()) continue;
      const Letters& a = LettersOf(under);
      const Letters& b = LettersOf(over);
      int pixels = 0;
      for (int y = shared.y1; y < shared.y2; ++y)
        for (int x = shared.x1; x < shared.x2; ++x) {
          if (!a.At(x, y) || !b.At(x, y)) continue;
          // Painted out between the two, the first is no longer seen there.
          const bool hidden =
              std::any_of(frame.fills.begin(), frame.fills.end(), [&](const plat::DrawnFill& f) {
                return f.order > under.order && f.order < over.order && f.Covers() && x >= f.x1 && x < f.x2 &&
                       y >= f.y1 && y < f.y2;
              });
          pixels += !hidden;
        }
      if (pixels == 0 || DeclaredFor(under, over, frame)) continue;
      char line[192];
      std::snprintf(line, sizeof line, "\" at (%d, %d) in %d px share %d px of their letters", over.x, over.y,
                    over.size, pixels);
      char first[64];
      std::snprintf(first, sizeof first, "\" at (%d, %d) in %d px and \"", under.x, under.y, under.size);
      std::string problem = "\"";
      problem.append(Readable(under.text)).append(first).append(Readable(over.text)).append(line);
      out.push_back(std::move(problem));
    }
  }
  return out;
}

}  // namespace e2e
