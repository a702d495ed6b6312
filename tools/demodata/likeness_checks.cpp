#include "likeness_checks.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace demo {
namespace {

constexpr int Cells = 12;

struct Cell {
  int r = 0, g = 0, b = 0, a = 0;  // colour weighted by coverage, and coverage, 0..255
};
using Grid = std::array<Cell, Cells * Cells>;

Grid GridOf(const Canvas& c) {
  Grid grid{};
  const std::optional<PixelBox> ink =
      InkBox(c.Width(), c.Height(), [&](int x, int y) { return c.Get(x, y).a >= VisibleAlpha; });
  if (!ink) return grid;
  for (int j = 0; j < Cells; ++j)
    for (int i = 0; i < Cells; ++i) {
      const int x0 = ink->x + i * ink->width / Cells,
                x1 = std::max(x0 + 1, ink->x + (i + 1) * ink->width / Cells);
      const int y0 = ink->y + j * ink->height / Cells,
                y1 = std::max(y0 + 1, ink->y + (j + 1) * ink->height / Cells);
      long long r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const Rgba p = c.Get(x, y);
          r += p.r * p.a;
          g += p.g * p.a;
          b += p.b * p.a;
          a += p.a;
        }
      const long long n = static_cast<long long>(x1 - x0) * (y1 - y0);
      Cell& cell = grid[static_cast<std::size_t>(j * Cells + i)];
      cell = {static_cast<int>(r / 255 / n), static_cast<int>(g / 255 / n), static_cast<int>(b / 255 / n),
              static_cast<int>(a / n)};
    }
  return grid;
}

std::optional<Canvas> PictureOf(const DataSet& set, const std::string& path) {
  const auto found = set.files.find(path);
  if (found == set.files.end()) return std::nullopt;
  return Canvas::DecodePng(found->second);
}

// Each boss with every picture of her: her battle figure, her figure on the field, her
// servant's figure in the scenes (which her copies share). Pictures of one boss may look
// alike; two bosses may not. The mirror witch's copies (enemy 32) are her on purpose.
struct Boss {
  const char* who;
  std::vector<std::string> pictures;
};

std::vector<Boss> Bosses() {
  const auto enemy = [](int type) { return Format("img/enemy/enemy%02d_00_00.png", type); };
  const auto effect = [](int set) { return Format("img/effect/effect%03d_00.png", set); };
  return {
      {"the boss of floor 2", {enemy(28)}},
      {"the boss of floor 4", {enemy(29), effect(204)}},
      {"the boss of floor 6", {enemy(30), effect(205)}},
      {"the boss of floor 9", {enemy(33), effect(206)}},
      {"the boss of floor 11", {enemy(31), effect(207)}},
      {"the last boss", {enemy(34), effect(203)}},
      {"the hidden dungeon's boss", {enemy(42), effect(247)}},
  };
}

}  // namespace

int LikenessDistance(const Canvas& a, const Canvas& b) {
  const Grid ga = GridOf(a), gb = GridOf(b);
  long long sum = 0;
  for (std::size_t k = 0; k < ga.size(); ++k)
    sum += (std::abs(ga[k].r - gb[k].r) + std::abs(ga[k].g - gb[k].g) + std::abs(ga[k].b - gb[k].b)) / 3 +
           std::abs(ga[k].a - gb[k].a);
  return static_cast<int>(sum / static_cast<long long>(ga.size()));
}

std::vector<std::string> CheckLikenesses(const DataSet& set) {
  std::vector<std::string> out;
  const std::vector<Boss> bosses = Bosses();
  const auto compare = [&](const std::string& pa, const char* wa, const std::string& pb, const char* wb) {
    const std::optional<Canvas> a = PictureOf(set, pa), b = PictureOf(set, pb);
    if (!a || !b) return;  // missing pictures are reported elsewhere
    const int d = LikenessDistance(*a, *b);
    if (d < NearIdentical)
      out.push_back(Format("%s (%s) and %s (%s) look near-identical: %d apart, %d at least", pa.c_str(), wa,
                           pb.c_str(), wb, d, NearIdentical));
  };
  for (std::size_t i = 0; i < bosses.size(); ++i)
    for (std::size_t j = i + 1; j < bosses.size(); ++j)
      for (const std::string& pa : bosses[i].pictures)
        for (const std::string& pb : bosses[j].pictures) compare(pa, bosses[i].who, pb, bosses[j].who);
  for (int set204 = 204; set204 <= 207; ++set204)
    for (int member = 0; member < 9; ++member)
      compare(Format("img/effect/effect%03d_00.png", set204), "a boss's servant and copy",
              Format("img/player/player%02d_00_00.png", member), Format("character %d", member).c_str());
  return out;
}

}  // namespace demo
