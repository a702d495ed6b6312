/*
 * Checks a data set's boss pictures for likeness problems and returns one message per problem
 * found. GridOf reduces a picture's visible ink to a 12 by 12 grid of mean colour and coverage,
 * and LikenessDistance compares two such grids. PictureDistance builds on that for pictures shown
 * as opaque cards: it isolates the card's largest patch off its row grounds and matches it against
 * windows taken from the top of a figure. CheckLikenesses runs three passes: pictures of different
 * bosses against each other, each later picture of a boss against her battle figure and the other
 * figures, and servant effects against member figures. Pictures missing from the set are skipped
 * without a message.
 */
#include "likeness_checks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace demo {
namespace {

// A picture's ink box is split into 12 by 12 cells, so every comparison runs over 144 cells.
constexpr int Cells = 12;

struct Cell {
  int r = 0, g = 0, b = 0, a = 0;  // colour weighted by coverage, and coverage, 0..255
};
using Grid = std::array<Cell, Cells * Cells>;

// A picture with no pixel at VisibleAlpha or above yields an all-zero grid. Cell bounds come from
// integer division of the box, so a box 30 wide gives cells 2 or 3 pixels wide. The max keeps each
// cell at least one pixel wide when the box is narrower than 12, and those cells then repeat
// pixels.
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
          // Colour is weighted by alpha so faint pixels count less. For example, a two-pixel cell
          // holding one opaque pure red pixel and one clear pixel gives r = 65025/255/2 = 127 and
          // a = 255/2 = 127.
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

// Returns nullopt when the path is absent, otherwise whatever DecodePng gives for the stored
// bytes.
std::optional<Canvas> PictureOf(const DataSet& set, const std::string& path) {
  const auto found = set.files.find(path);
  if (found == set.files.end()) return std::nullopt;
  return Canvas::DecodePng(found->second);
}

// Each boss with every picture of her: her battle figure first, her figure on the field,
// her servant's figure in the scenes (which her copies share), and the face she speaks
// with. Pictures of one boss may look alike; two bosses may not. The mirror witch's copies
// (enemy 32) are her on purpose.
struct Boss {
  const char* who;
  std::vector<std::string> pictures;
};

// The first picture in each list is her battle figure; CheckLikenesses uses it as the reference
// for the rest.
std::vector<Boss> Bosses() {
  const auto enemy = [](int type) { return Format("img/enemy/enemy%02d_00_00.png", type); };
  const auto effect = [](int set) { return Format("img/effect/effect%03d_00.png", set); };
  const auto face = [](int who) { return Format("img/charaface/%02d.png", who); };
  return {
      {"the boss of floor 2", {enemy(28)}},
      {"the boss of floor 4", {enemy(29), effect(204)}},
      {"the boss of floor 6", {enemy(30), effect(205)}},
      {"the boss of floor 9", {enemy(33), effect(206)}},
      {"the boss of floor 11", {enemy(31), effect(207)}},
      {"the last boss", {enemy(34), effect(203), face(9)}},
      {"the hidden dungeon's boss", {enemy(42), effect(247), face(10)}},
  };
}

// Paths under img/charaface/ are speaker faces; the pass that compares bosses pairwise leaves
// these out.
bool IsCard(const std::string& path) { return path.rfind("img/charaface/", 0) == 0; }

// ---- a figure as a card shows it ----

// A pixel is ink on a card when it stands off the row's ground by more than the ground's
// own shading from row to row.
constexpr int OffGround = 24;
// Alpha is ignored here. For example, ground (100,100,100) against a pixel at (110,110,110) gives
// 30, which is over 24 and so counts as ink.
bool Off(Rgba p, Rgba ground) {
  return std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > OffGround;
}

// Takes each row's most frequent RGB, ignoring alpha, and returns it opaque. On a tie the smallest
// packed colour wins, because the map iterates in key order and max_element keeps the first
// maximum.
std::vector<Rgba> RowGrounds(const Canvas& c) {
  std::vector<Rgba> grounds;
  for (int y = 0; y < c.Height(); ++y) {
    std::map<std::uint32_t, int> count;
    for (int x = 0; x < c.Width(); ++x) {
      const Rgba p = c.Get(x, y);
      ++count[static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b];
    }
    const auto most = std::max_element(count.begin(), count.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    grounds.push_back(Rgba{static_cast<std::uint8_t>(most->first >> 16),
                           static_cast<std::uint8_t>(most->first >> 8),
                           static_cast<std::uint8_t>(most->first), 255});
  }
  return grounds;
}

// The card's figure, alone on clear ground, and the ground of each of its rows.
struct CardFigure {
  Canvas figure;
  std::vector<Rgba> grounds;
};

// Flood-fills 4-connected ink pixels, labelling each patch with its seed's index, and keeps the
// largest patch. Strict > makes the earliest seed win ties. Only that patch's pixels are copied
// into the figure. The grounds kept are those of the rows the box spans, so WindowOf can lay a
// window on them row by row.
std::optional<CardFigure> FigureOnCard(const Canvas& card) {
  const int w = card.Width(), h = card.Height();
  const std::vector<Rgba> grounds = RowGrounds(card);
  std::vector<int> patch(static_cast<std::size_t>(w * h), -1);
  const auto index = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
  const auto ink = [&](int x, int y) { return Off(card.Get(x, y), grounds[static_cast<std::size_t>(y)]); };
  int largest = -1, largestSize = 0;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (patch[index(x0, y0)] >= 0 || !ink(x0, y0)) continue;
      const int id = y0 * w + x0;
      int size = 0;
      // An explicit stack replaces recursion, and marking a pixel when it is pushed keeps each
      // pixel from being pushed twice.
      std::vector<std::pair<int, int>> open{{x0, y0}};
      patch[index(x0, y0)] = id;
      while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        ++size;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || patch[index(nx, ny)] >= 0 || !ink(nx, ny)) continue;
          patch[index(nx, ny)] = id;
          open.emplace_back(nx, ny);
        }
      }
      if (size > largestSize) largest = id, largestSize = size;
    }
  if (largest < 0) return std::nullopt;
  // The box cannot be empty here, since the largest patch holds at least its seed.
  const std::optional<PixelBox> box =
      InkBox(w, h, [&](int x, int y) { return patch[index(x, y)] == largest; });
  CardFigure out{Canvas(box->width, box->height), {}};
  for (int y = 0; y < box->height; ++y) {
    out.grounds.push_back(grounds[static_cast<std::size_t>(box->y + y)]);
    for (int x = 0; x < box->width; ++x)
      if (patch[index(box->x + x, box->y + y)] == largest)
        out.figure.Set(x, y, card.Get(box->x + x, box->y + y));
  }
  return out;
}

// The top of a figure on clear ground, `height` rows of its ink from its top and as wide
// as `shape` is for that height, centred on its ink; laid on `grounds` (one per row of
// `shape`) and cut to what stands off them, when given.
Canvas WindowOf(const Canvas& figure, const PixelBox& ink, int height, const Canvas& shape,
                const std::vector<Rgba>* grounds) {
  // Width follows the aspect of shape; a 40×60 shape and height 30 give width 20. left centres the
  // window on the ink's middle column.
  const int width = std::max(1, height * shape.Width() / shape.Height());
  const int left = ink.x + ink.width / 2 - width / 2;
  Canvas out(width, height);
  for (int y = 0; y < height; ++y) {
    // Window rows map to card rows at the same fraction, so height 30 over a shape 60 tall uses
    // ground row 2y.
    const Rgba* ground =
        grounds ? &(*grounds)[static_cast<std::size_t>(y * shape.Height() / height)] : nullptr;
    for (int x = 0; x < width; ++x) {
      const Rgba p = figure.Get(left + x, ink.y + y);
      if (!ground) {
        out.Set(x, y, p);
        continue;
      }
      // The pixel is blended onto the card's ground by its alpha. Results that do not stand off
      // that ground stay unset, just as FigureOnCard dropped such pixels from the card.
      const Rgba laid = Mix(*ground, Rgba{p.r, p.g, p.b, 255}, static_cast<float>(p.a) / 255);
      if (Off(laid, *ground)) out.Set(x, y, laid);
    }
  }
  return out;
}

// Any alpha above 0 counts as ink here, unlike GridOf's VisibleAlpha threshold. A fully clear
// picture comes back unchanged.
Canvas CutToInk(const Canvas& c) {
  const std::optional<PixelBox> ink =
      InkBox(c.Width(), c.Height(), [&](int x, int y) { return c.Get(x, y).a > 0; });
  if (!ink) return c;
  Canvas out(ink->width, ink->height);
  for (int y = 0; y < ink->height; ++y)
    for (int x = 0; x < ink->width; ++x) out.Set(x, y, c.Get(ink->x + x, ink->y + y));
  return out;
}

}  // namespace

int PictureDistance(const Canvas& picture, const Canvas& figure) {
  // A picture is a card only when every pixel is fully opaque; one translucent pixel makes it a
  // figure that is simply cut to its ink.
  bool card = true;
  for (int y = 0; y < picture.Height() && card; ++y)
    for (int x = 0; x < picture.Width() && card; ++x) card = picture.Get(x, y).a == 255;
  const std::optional<CardFigure> onCard = card ? FigureOnCard(picture) : std::nullopt;
  const Canvas shown = onCard ? onCard->figure : CutToInk(picture);
  const std::optional<PixelBox> ink =
      InkBox(figure.Width(), figure.Height(), [&](int x, int y) { return figure.Get(x, y).a > 0; });
  // A figure with no ink is reported as 255.
  if (!ink) return 255;
  int nearest = 255;
  // Tries 15 windows, from the full ink height down to 30% in steps of 5%, and keeps the least
  // distance, so a card showing only the top of a figure can still match. When the picture is not
  // a card, no grounds are passed and each window is taken as is.
  for (int percent = 100; percent >= 30; percent -= 5)
    nearest = std::min(
        nearest, LikenessDistance(shown, WindowOf(figure, *ink, std::max(1, ink->height * percent / 100),
                                                  shown, onCard ? &onCard->grounds : nullptr)));
  return nearest;
}

// Per cell, the channel differences are averaged and the coverage difference is added; the sum is
// then averaged over the 144 cells. An opaque black cell against an empty one adds 0 + 255.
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
  // Only pairs closer than NearIdentical produce a line.
  const auto compare = [&](const std::string& pa, const char* wa, const std::string& pb, const char* wb) {
    const std::optional<Canvas> a = PictureOf(set, pa), b = PictureOf(set, pb);
    if (!a || !b) return;  // missing pictures are reported elsewhere
    const int d = LikenessDistance(*a, *b);
    if (d < NearIdentical)
      out.push_back(Format("%s (%s) and %s (%s) look near-identical: %d apart, %d at least", pa.c_str(), wa,
                           pb.c_str(), wb, d, NearIdentical));
  };
  // Each unordered pair of bosses is taken once, with j > i, so pictures of the same boss are
  // never set against each other.
  for (std::size_t i = 0; i < bosses.size(); ++i)
    for (std::size_t j = i + 1; j < bosses.size(); ++j)
      for (const std::string& pa : bosses[i].pictures)
        for (const std::string& pb : bosses[j].pictures)
          if (!IsCard(pa) && !IsCard(pb)) compare(pa, bosses[i].who, pb, bosses[j].who);

  // Each picture of a boss against the figures a player could take it for: her battle
  // figure, the other bosses' and the members'.
  struct Figure {
    std::string path, who;
    Canvas picture;
  };
  // The reference figures are each boss's battle figure that decodes, plus member figures 0 to 8.
  std::vector<Figure> figures;
  for (const Boss& boss : bosses)
    if (std::optional<Canvas> c = PictureOf(set, boss.pictures.front()))
      figures.push_back({boss.pictures.front(), boss.who, std::move(*c)});
  for (int member = 0; member < 9; ++member) {
    const std::string path = Format("img/player/player%02d_00_00.png", member);
    if (std::optional<Canvas> c = PictureOf(set, path))
      figures.push_back({path, Format("character %d", member), std::move(*c)});
  }
  for (const Boss& boss : bosses)
    for (std::size_t k = 1; k < boss.pictures.size(); ++k) {
      const std::string& path = boss.pictures[k];
      const std::optional<Canvas> picture = PictureOf(set, path);
      const auto her = std::find_if(figures.begin(), figures.end(),
                                    [&](const Figure& f) { return f.path == boss.pictures.front(); });
      // The picture is skipped when it, or her battle figure, did not load.
      if (!picture || her == figures.end()) continue;
      const int own = PictureDistance(*picture, her->picture);
      if (own > LikeHer)
        out.push_back(Format("%s (%s) does not look like her battle figure %s: %d apart, %d at most",
                             path.c_str(), boss.who, her->path.c_str(), own, LikeHer));
      const Figure* nearest = nullptr;
      // Starting at own and using <= means a figure tied with her own battle figure is also
      // reported.
      int nearestDistance = own;
      for (const Figure& other : figures) {
        // Her own battle figure is skipped by address, not by path.
        if (&other == &*her) continue;
        const int d = PictureDistance(*picture, other.picture);
        if (d <= nearestDistance) nearest = &other, nearestDistance = d;
      }
      if (nearest)
        out.push_back(Format(
            "%s (%s) looks more like %s (%s), %d apart, than like her battle figure, %d apart", path.c_str(),
            boss.who, nearest->path.c_str(), nearest->who.c_str(), nearestDistance, own));
    }
  // Compares the four servant effects 204 to 207 with each of the nine member figures, under the
  // same near-identical rule.
  for (int set204 = 204; set204 <= 207; ++set204)
    for (int member = 0; member < 9; ++member)
      compare(Format("img/effect/effect%03d_00.png", set204), "a boss's servant and copy",
              Format("img/player/player%02d_00_00.png", member), Format("character %d", member).c_str());
  return out;
}

}  // namespace demo
