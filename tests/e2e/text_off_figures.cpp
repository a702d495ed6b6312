#include "e2e/text_off_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/main_loop.h"
#include "core/resources.h"
#include "data_set.h"
#include "e2e/drawn_alone.h"
#include "figures.h"
#include "platform/platform.h"

namespace e2e {
namespace {

// Every pixel a draw can reach, however it is turned or scaled.
Box ReachOf(const plat::DrawnImage& d) {
  int w = 0, h = 0;
  GetImageDimensions(d.image, &w, &h);
  const double scale = std::max({1.0, std::fabs(d.scaleX), std::fabs(d.scaleY)});
  const int reach =
      static_cast<int>(std::ceil((std::hypot(w, h) + std::abs(d.pivotX) + std::abs(d.pivotY)) * scale)) + 2;
  return Intersect({d.x - reach, d.y - reach, d.x + reach + 1, d.y + reach + 1}, Screen);
}

std::string Readable(const std::string& cp932) {
  const std::string utf8 = demo::ToUtf8(cp932);
  return utf8.empty() && !cp932.empty() ? cp932 : utf8;
}

// The frame rate stands in the screen's corner over whatever passes under it.
bool FrameRate(const plat::DrawnText& t) {
  return t.font == OutlinedFontHandle(0) && t.text == FramePacer.FpsReadout;
}

}  // namespace

TextOffFigures::TextOffFigures(const roomcheck::LoadedPictures& known) {
  for (const auto& [image, path] : known.frames) {
    int set = -1, frame = 0;
    const bool figure = path.rfind("img/player/", 0) == 0 || path.rfind("img/enemy/", 0) == 0 ||
                        path.rfind("img/boss/", 0) == 0 ||
                        (std::sscanf(path.c_str(), "img/effect/effect%d_%d.png", &set, &frame) == 2 &&
                         demo::EffectSetShowsFigure(set));
    if (!figure) continue;
    const auto whose = known.characterOf.find(image);
    figures_[image] =
        whose == known.characterOf.end() ? path : "character " + std::to_string(whose->second) + "'s " + path;
  }
}

// What the draw inked: the picture drawn again alone, as it was put, over black and over
// white, without the clip or the tint the frame drew it with.
const TextOffFigures::Ink& TextOffFigures::InkOf(const plat::DrawnImage& d) {
  const std::array<long long, 9> key{d.image,
                                     d.x,
                                     d.y,
                                     d.pivotX,
                                     d.pivotY,
                                     std::llround(d.scaleX * 1000),
                                     std::llround(d.scaleY * 1000),
                                     std::llround(d.angle * 1000),
                                     d.mirrored ? 1 : 0};
  const auto found = inkOf_.find(key);
  if (found != inkOf_.end()) return found->second;
  const Alone alone = DrawnAlone(d);
  Ink ink{alone.x1, alone.y1, alone.x2 - alone.x1, alone.y2 - alone.y1, {}};
  ink.inked.reserve(static_cast<std::size_t>(ink.width) * ink.height);
  for (int y = alone.y1; y < alone.y2; ++y)
    for (int x = alone.x1; x < alone.x2; ++x) ink.inked.push_back(alone.Ink(x, y));
  return inkOf_.emplace(key, std::move(ink)).first->second;
}

std::vector<std::string> TextOffFigures::Problems(const DrawnFrame& frame) {
  std::vector<std::string> out;
  for (const plat::DrawnText& t : frame.texts) {
    if (!t.shown || FrameRate(t)) continue;
    const Box text = Intersect(
        Intersect({t.inkLeft, t.inkTop, t.inkRight, t.inkBottom}, {t.clipX1, t.clipY1, t.clipX2, t.clipY2}),
        Screen);
    if (text.Empty()) continue;
    for (const plat::DrawnImage& d : frame.images) {
      const auto figure = figures_.find(d.image);
      // Blended at no strength, a figure leaves no mark (a plain draw ignores the strength).
      const bool unseen = d.blendMode != 0 && d.strength <= 0;
      if (figure == figures_.end() || unseen || Intersect(text, ReachOf(d)).Empty()) continue;
      const Ink& ink = InkOf(d);
      const Box on = Intersect(text, {ink.left, ink.top, ink.left + ink.width, ink.top + ink.height});
      int covered = 0;
      for (int y = on.y1; y < on.y2; ++y)
        for (int x = on.x1; x < on.x2; ++x) {
          if (!ink.inked[static_cast<std::size_t>((y - ink.top) * ink.width + (x - ink.left))]) continue;
          // What is painted over the figure after her, wholly, hides her there (a window's
          // fill, a frame's side), and the words on it stand on it, not on her. A band that
          // paints nothing, the inside of a frame or a translucent fill hides nothing.
          const bool hidden =
              std::any_of(frame.fills.begin(), frame.fills.end(), [&](const plat::DrawnFill& f) {
                return f.order > d.order && f.Covers() && x >= f.x1 && x < f.x2 && y >= f.y1 && y < f.y2;
              });
          covered += !hidden;
        }
      if (covered == 0) continue;
      char line[256];
      std::snprintf(line, sizeof line, "\" at (%d, %d) in %d px: its ink (%d, %d)-(%d, %d) covers %d px of ",
                    t.x, t.y, t.size, text.x1, text.y1, text.x2, text.y2, covered);
      char at[96];
      std::snprintf(at, sizeof at, " drawn at (%d, %d)%s", d.x, d.y, d.mirrored ? " turned round" : "");
      std::string problem = "\"";
      problem += Readable(t.text);
      problem += line;
      problem += figure->second;
      problem += at;
      out.push_back(std::move(problem));
    }
  }
  return out;
}

}  // namespace e2e
