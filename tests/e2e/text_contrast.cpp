#include "e2e/text_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

namespace e2e {
namespace {

// A channel's light, linear, for each of its 256 values.
const std::array<double, 256>& LinearTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (std::size_t v = 0; v < t.size(); ++v) {
      const double c = static_cast<double>(v) / 255.0;
      t[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table;
}

double Luminance(unsigned rgb) {
  const std::array<double, 256>& linear = LinearTable();
  return 0.2126 * linear[(rgb >> 16) & 0xFF] + 0.7152 * linear[(rgb >> 8) & 0xFF] +
         0.0722 * linear[rgb & 0xFF];
}

// The pixel of median luminance among `pixels` (not empty), each with its luminance.
std::pair<double, unsigned> Median(std::vector<std::pair<double, unsigned>>& pixels) {
  const auto mid = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
  std::nth_element(pixels.begin(), mid, pixels.end());
  return *mid;
}

// The game gives some words colours of their own that mean something (white, red for a
// cost beyond the member's SP, orange for the member whose turn it is), and the windows the
// colour a player chose; some of those colours sink into some of the choices. These are the
// screens' design, not a slip: a word in one of those colours on a window in a colour a
// player may choose other than the first, and the gold of a mastered magic under its white
// "MAX", are held to nothing more. Any other colour on them, and every colour on the first
// scheme's windows and on the pictures, still has to stand out.
constexpr unsigned OwnColours[] = {0xFFFFFF, 0xFF0505, 0xC88005};
constexpr unsigned ChosenWindows[] = {0xBEBEBE, 0x2850A0, 0x005028, 0x996966};
constexpr unsigned Gold = 0xDCC000;

bool GivenSo(const std::string& text, const InkContrast& c) {
  const auto in = [](unsigned colour, const auto& list) {
    return std::find(std::begin(list), std::end(list), colour) != std::end(list);
  };
  if (text == "MAX" && c.letterColour == 0xFFFFFF && c.groundColour == Gold) return true;
  return in(c.letterColour, OwnColours) && in(c.groundColour, ChosenWindows);
}

constexpr int WhollyInked = 224;  // a letter pixel that anti-aliasing left (nearly) whole
constexpr int Beside = 2;         // how far from a letter pixel its ground is read

}  // namespace

InkContrast MeasureInkContrast(const plat::TextInk& ink) {
  InkContrast out;
  const int w = ink.x2 - ink.x1, h = ink.y2 - ink.y1;
  if (w <= 0 || h <= 0) return out;
  const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  std::vector<std::pair<double, unsigned>> letters, ground;
  std::vector<bool> near(static_cast<std::size_t>(w) * h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (ink.letters[at(x, y)] < WhollyInked) continue;
      letters.emplace_back(Luminance(ink.frame[at(x, y)]), ink.frame[at(x, y)]);
      for (int ny = std::max(0, y - Beside); ny <= std::min(h - 1, y + Beside); ++ny)
        for (int nx = std::max(0, x - Beside); nx <= std::min(w - 1, x + Beside); ++nx)
          near[at(nx, ny)] = true;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (near[at(x, y)] && ink.letters[at(x, y)] == 0)
        ground.emplace_back(Luminance(ink.frame[at(x, y)]), ink.frame[at(x, y)]);
  if (letters.empty() || ground.empty()) return out;
  out.measured = true;
  std::tie(out.letters, out.letterColour) = Median(letters);
  std::tie(out.ground, out.groundColour) = Median(ground);
  out.ratio = (std::max(out.letters, out.ground) + 0.05) / (std::min(out.letters, out.ground) + 0.05);
  return out;
}

std::vector<std::string> ContrastProblems(const std::vector<plat::TextInk>& inks) {
  std::vector<std::string> problems;
  for (const plat::TextInk& ink : inks) {
    if (ink.blendMode != 0 && ink.strength < 255) continue;
    const InkContrast c = MeasureInkContrast(ink);
    if (!c.measured || c.ratio >= ContrastFloor || GivenSo(ink.text, c)) continue;
    char line[160];
    std::snprintf(line, sizeof line, "\" (font %d): letters #%06X on #%06X, contrast %.2f below %.1f",
                  ink.font, c.letterColour, c.groundColour, c.ratio, ContrastFloor);
    problems.push_back("\"" + ink.text + line);
  }
  return problems;
}

}  // namespace e2e
