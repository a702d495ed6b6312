#include "e2e/text_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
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

// The game also dims a row to half strength to say it cannot be chosen now (an item out of
// place, a spell for battles only), and a dimmed row is meant to read fainter than its
// neighbours: on the windows a player colours other than the first, where the scheme's own
// ink was never chosen for it, a dimmed word sinks a little further (black at half on the
// rose window reads 2.47) and is held to nothing more. It is held on the first scheme's
// windows and on the pictures, and whole wherever it is not dimmed.
constexpr int Dimmed = 128;

bool GivenSo(const plat::TextInk& ink, const InkContrast& c) {
  const auto in = [](unsigned colour, const auto& list) {
    return std::find(std::begin(list), std::end(list), colour) != std::end(list);
  };
  if (ink.text == "MAX" && c.letterColour == 0xFFFFFF && c.groundColour == Gold) return true;
  if (ink.blendMode == 1 && ink.strength == Dimmed && in(c.groundColour, ChosenWindows)) return true;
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

namespace {

bool Translucent(const plat::TextInk& ink) { return ink.blendMode != 0 && ink.strength < 255; }

void AddProblem(const plat::TextInk& ink, std::vector<std::string>& problems) {
  const InkContrast c = MeasureInkContrast(ink);
  if (!c.measured || c.ratio >= ContrastFloor || GivenSo(ink, c)) return;
  char strength[32] = "";
  if (Translucent(ink)) std::snprintf(strength, sizeof strength, ", at strength %d", ink.strength);
  char line[192];
  std::snprintf(line, sizeof line, "\" (font %d%s): letters #%06X on #%06X, contrast %.2f below %.1f",
                ink.font, strength, c.letterColour, c.groundColour, c.ratio, ContrastFloor);
  problems.push_back("\"" + ink.text + line);
}

}  // namespace

ContrastOverFrames::Strengths ContrastOverFrames::StrengthsOf(const std::vector<plat::TextInk>& frame) {
  Strengths out;
  for (const plat::TextInk& ink : frame)
    out[{ink.text, ink.font, ink.x1, ink.y1}] = Translucent(ink) ? ink.strength : 255;
  return out;
}

std::vector<std::string> ContrastOverFrames::Held(const Strengths& next) const {
  std::vector<std::string> problems;
  for (const plat::TextInk& ink : current_) {
    if (Translucent(ink)) {
      const Which which{ink.text, ink.font, ink.x1, ink.y1};
      const auto after = next.find(which), before = before_.find(which);
      // Still rising to where it settles, or falling from where it stood, it is read there.
      if (after != next.end() && after->second != ink.strength) continue;
      if (before != before_.end() && before->second > ink.strength) continue;
    }
    AddProblem(ink, problems);
  }
  return problems;
}

std::vector<std::string> ContrastOverFrames::Add(std::vector<plat::TextInk> frame) {
  const Strengths next = StrengthsOf(frame);
  std::vector<std::string> problems = started_ ? Held(next) : std::vector<std::string>{};
  before_ = started_ ? StrengthsOf(current_) : Strengths{};
  current_ = std::move(frame);
  started_ = true;
  return problems;
}

std::vector<std::string> ContrastOverFrames::Finish() {
  std::vector<std::string> problems = started_ ? Held({}) : std::vector<std::string>{};
  *this = {};
  return problems;
}

std::vector<std::string> ContrastProblems(const std::vector<plat::TextInk>& inks) {
  ContrastOverFrames one;
  one.Add(inks);
  return one.Finish();
}

}  // namespace e2e
