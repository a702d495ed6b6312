// The pictures against the places the game draws them and against what they hold: text
// and signs whole and clear of their frames, drawings and one another, figures standing on
// the ground each battle picture draws, the title's house clear of the logo and the menu,
// the item tabs' labels inside their tabs, and the mirror witch's copies like her.
#include "image_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"
#include "grounds.h"
#include "picture_layout.h"
#include "stature_checks.h"

namespace demo {

namespace {

struct Size {
  int width = 0, height = 0;
};

// A picture's size; 0 x 0 when the file is missing or is no PNG.
Size PngSize(const DataSet& set, const std::string& path) {
  Size s;
  const auto it = set.files.find(path);
  if (it != set.files.end()) demo::PngSize(it->second, s.width, s.height);
  return s;
}

std::optional<Canvas> Picture(const DataSet& set, const std::string& path) {
  const auto it = set.files.find(path);
  if (it == set.files.end()) return std::nullopt;
  return Canvas::DecodePng(it->second);
}

std::string Where(PixelBox b) { return Format("(%d, %d)-(%d, %d)", b.x, b.y, b.Right(), b.Bottom()); }

PixelBox Moved(PixelBox b, int dx, int dy) { return {b.x + dx, b.y + dy, b.width, b.height}; }

// Pictures that are a sign standing on clear ground, so that their outline goes all round.
bool IsSign(const std::string& path) {
  for (std::string_view folder : {"img/num/", "img/ui/", "img/sorttext/", "img/charaface/dot/",
                                  "img/title/text/", "img/cp/", "img/title/01.png"})
    if (path.compare(0, folder.size(), folder) == 0) return true;
  return false;
}

// The game's own places, as it draws over our pictures.
constexpr int PartyFirstY = 205;  // the first member's centre; the others stand lower
constexpr int EnemyFirstY = 210;  // the highest enemy's centre
constexpr int BossTalkBackRowY = 220;
constexpr int BossTalkCentreY = 360;  // the boss talk's backdrop is centred on the screen
constexpr int LogoX = 640, LogoIntroY = 360, LogoMenuY = 185;
struct MenuEntry {
  int y, word;
};
constexpr std::array<MenuEntry, 6> TitleMenu{{{330, 0}, {395, 1}, {460, 2}, {525, 17}, {590, 3}, {655, 4}}};
constexpr int MenuX = 640;
// The floor banner at (1050, 10), its number's digits from x 1205 (the second at 1230) in
// number font 3, at the same height.
constexpr int BannerX = 1050, BannerY = 10, BannerDigitsX = 1205, BannerLastDigitX = 1230, BannerFont = 3;
// Feet just on the horizon read as standing on it from behind: ground must show under them.
constexpr int FeetBelowHorizon = 24;

struct Figure {
  std::string path;
  int centreY;
};

struct Feet {
  std::string path;
  int y = 0;
};

// The figure whose feet are highest, which most needs ground under it.
std::optional<Feet> HighestFeet(const std::vector<Figure>& figures, const DataSet& set) {
  std::optional<Feet> highest;
  for (const Figure& f : figures) {
    const Size s = PngSize(set, f.path);
    if (s.height == 0) continue;  // missing pictures are reported elsewhere
    const int feet = f.centreY + s.height / 2;
    if (!highest || feet < highest->y) highest = Feet{f.path, feet};
  }
  return highest;
}

// Every ground the figures stand on must show open ground, and its horizon must lie above
// the highest feet; pictureTop is where the game puts the picture's top on the screen.
void CheckGround(const std::string& ground, int pictureTop, const std::optional<Feet>& feet,
                 const DataSet& set, std::vector<std::string>& out) {
  const std::optional<Canvas> picture = Picture(set, ground);
  if (!picture) return;  // missing pictures are reported elsewhere
  const std::optional<int> top = OpenGroundTop(*picture);
  if (!top) {
    out.push_back(ground + ": no open ground is drawn on it for the figures to stand on");
    return;
  }
  const int horizon = pictureTop + *top;
  if (feet && feet->y < horizon + FeetBelowHorizon)
    out.push_back(
        Format("%s: its ground begins at y %d on the screen, but %s stands with its feet at y %d, "
               "too near that horizon or above it",
               ground.c_str(), horizon, feet->path.c_str(), feet->y));
}

void CheckStanding(const DataSet& set, std::vector<std::string>& out) {
  std::vector<Figure> battle, bossTalk;
  for (int who = 0; who < 9; ++who)
    battle.push_back({Format("img/player/player%02d_00_00.png", who), PartyFirstY});
  for (int type = 0; type < 46; ++type)
    battle.push_back({Format("img/enemy/enemy%02d_00_00.png", type), EnemyFirstY});
  for (int figure = 204; figure <= 207; ++figure)
    bossTalk.push_back({Format("img/effect/effect%03d_00.png", figure), BossTalkBackRowY});
  const std::optional<Feet> battleFeet = HighestFeet(battle, set), bossFeet = HighestFeet(bossTalk, set);
  for (const auto& [path, bytes] : set.files)
    if (path.rfind("img/battlebg/", 0) == 0) CheckGround(path, 0, battleFeet, set, out);
  const Size talk = PngSize(set, "img/ui/14.png");
  CheckGround("img/ui/14.png", BossTalkCentreY - talk.height / 2, bossFeet, set, out);
}

// The house is what the title picture holds beyond its landscape; it must show whole and
// stay clear of the logo, wherever the title draws it, and of the menu's words.
void CheckTitleHouse(const DataSet& set, std::vector<std::string>& out) {
  const std::optional<Canvas> title = Picture(set, "img/title/00.png");
  if (!title) return;  // missing pictures are reported elsewhere
  const Canvas land = TitleLandscape();
  // The house is what the title draws over the bare landscape.
  const std::optional<PixelBox> drawnOver = InkBox(title->Width(), title->Height(), [&](int x, int y) {
    const Rgba p = title->Get(x, y), q = land.Get(x, y);
    return p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
  });
  if (!drawnOver) return;
  const PixelBox house = *drawnOver;
  if (house.x == 0 || house.y == 0 || house.Right() == title->Width() || house.Bottom() == title->Height())
    out.push_back("img/title/00.png: the house at " + Where(house) +
                  " reaches the picture's edge, where it is cut");

  struct Over {
    std::string path, what;
    int x, y;
  };
  std::vector<Over> over = {{"img/title/01.png", "the logo in the intro", LogoX, LogoIntroY},
                            {"img/title/01.png", "the logo over the menu", LogoX, LogoMenuY}};
  for (const MenuEntry& e : TitleMenu)
    for (const char* kind : {"", "a"})
      over.push_back({Format("img/title/text/%02d%s.png", e.word, kind), "a menu word", MenuX, e.y});
  for (const Over& o : over) {
    const std::optional<Canvas> picture = Picture(set, o.path);
    if (!picture) continue;
    const std::optional<PixelBox> ink = InkBox(*picture);
    if (!ink) continue;
    const PixelBox drawn = Moved(*ink, o.x - picture->Width() / 2, o.y - picture->Height() / 2);
    if (Overlap(house, drawn))
      out.push_back(Format("img/title/00.png: the house at %s lies under %s (%s, drawn centred on (%d, %d))",
                           Where(house).c_str(), o.what.c_str(), o.path.c_str(), o.x, o.y));
  }
}

// The inside of a framed picture: from its centre out to the first sharp change of colour
// on each side, which is where its frame begins.
PixelBox InsideOfFrame(const Canvas& c) {
  const auto sharp = [&c](int x0, int y0, int x1, int y1) {
    const Rgba p = c.Get(x0, y0), q = c.Get(x1, y1);
    const auto far = [](int a, int b) { return a - b > 40 || b - a > 40; };
    return far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b) || far(p.a, q.a);
  };
  const int cx = c.Width() / 2, cy = c.Height() / 2;
  int left = cx, right = cx, top = cy, bottom = cy;
  while (left > 0 && !sharp(left, cy, left - 1, cy)) --left;
  while (right < c.Width() - 1 && !sharp(right, cy, right + 1, cy)) ++right;
  while (top > 0 && !sharp(cx, top, cx, top - 1)) --top;
  while (bottom < c.Height() - 1 && !sharp(cx, bottom, cx, bottom + 1)) ++bottom;
  return {left, top, right - left + 1, bottom - top + 1};
}

// The floor banner's own words must leave its number's place to the digits the game draws.
void CheckFloorBanner(const DataSet& set, std::vector<std::string>& out) {
  const auto lines = set.textLines.find("img/ui/13.png");
  if (lines == set.textLines.end()) return;
  // Without its digits' pictures, the number is taken to stand the banner's height.
  const Size digit = PngSize(set, Format("img/num/%02d/00.png", BannerFont));
  const int digitHeight = digit.height > 0 ? digit.height : PngSize(set, "img/ui/13.png").height;
  const PixelBox number{BannerDigitsX - BannerX, 0,
                        BannerLastDigitX + std::max(digit.width, DigitPitch) - BannerDigitsX, digitHeight};
  for (const PixelBox& line : lines->second)
    if (Overlap(line, number)) {
      out.push_back(Format(
          "img/ui/13.png: its text at %s lies under the floor's number, which the game draws "
          "from (%d, %d) to (%d, %d)",
          Where(line).c_str(), BannerDigitsX, BannerY, BannerX + number.Right(), BannerY + number.Bottom()));
      return;
    }
}

// A picture's visible ink as the game draws it at a scale, centred on a point: which screen
// pixels it covers.
struct DrawnInk {
  PixelBox box;             // on the screen
  std::vector<bool> inked;  // row by row over the box
  bool At(int x, int y) const {
    if (x < box.x || y < box.y || x >= box.Right() || y >= box.Bottom()) return false;
    return inked[static_cast<std::size_t>((y - box.y) * box.width + (x - box.x))];
  }
};

DrawnInk InkDrawnAt(const Canvas& c, int cx, int cy, int percent) {
  const int w = c.Width() * percent / 100, h = c.Height() * percent / 100;
  DrawnInk d{{cx - w / 2, cy - h / 2, w, h}, std::vector<bool>(static_cast<std::size_t>(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      d.inked[static_cast<std::size_t>(y * w + x)] =
          c.Get(x * 100 / percent, y * 100 / percent).a >= StatureInkAlpha;
  return d;
}

// How near two drawn inks come, up to `limit` (in pixels across or down; 0 where they
// overlap).
int InkGap(const DrawnInk& a, const DrawnInk& b, int limit) {
  int nearest = limit;
  for (int y = std::max(a.box.y, b.box.y - limit); y < std::min(a.box.Bottom(), b.box.Bottom() + limit); ++y)
    for (int x = std::max(a.box.x, b.box.x - limit); x < std::min(a.box.Right(), b.box.Right() + limit);
         ++x) {
      if (!a.At(x, y)) continue;
      for (int dy = 1 - limit; dy < limit; ++dy)
        for (int dx = 1 - limit; dx < limit; ++dx)
          if (b.At(x + dx, y + dy)) nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
    }
  return nearest;
}

// The witch and her two copies must look alike to the last pixel, and stand clear of one
// another wherever the game puts the three, in every frame, struck or not: their pictures
// may overlap where neither shows anything, so that she can stand nearly as tall as a boss.
void CheckMirrorTrio(const DataSet& set, std::vector<std::string>& out) {
  constexpr int Gap = 2;  // nearer, two figures touch
  bool apart = true;
  for (int motion = 0; motion < 2; ++motion)
    for (int frame = 0; frame < 2; ++frame) {
      const std::string witch = Format("img/enemy/enemy31_%02d_%02d.png", motion, frame);
      const std::string copy = Format("img/enemy/enemy32_%02d_%02d.png", motion, frame);
      const auto w = set.files.find(witch), c = set.files.find(copy);
      if (w == set.files.end() || c == set.files.end()) continue;  // missing pictures are reported elsewhere
      if (w->second != c->second)
        out.push_back(copy + ": the mirror witch's copy looks unlike her (" + witch +
                      "), which gives her away");
      const std::optional<Canvas> picture = Picture(set, copy);
      if (!picture || !apart) continue;
      for (const auto& places : MirrorTrioPlaces)
        for (std::size_t a = 0; a < places.size() && apart; ++a)
          for (std::size_t b = a + 1; b < places.size() && apart; ++b) {
            const DrawnInk first = InkDrawnAt(*picture, places[a].x, places[a].y, EnemyDrawPercent);
            const DrawnInk second = InkDrawnAt(*picture, places[b].x, places[b].y, EnemyDrawPercent);
            const int gap = InkGap(first, second, Gap);
            if (gap >= Gap) continue;
            out.push_back(Format("%s: drawn at %d%%, the mirror witch's three at (%d, %d) and (%d, %d) %s",
                                 copy.c_str(), EnemyDrawPercent, places[a].x, places[a].y, places[b].x,
                                 places[b].y,
                                 gap == 0 ? "overlap" : "touch: their ink must stand 2 px apart or more"));
            apart = false;
          }
    }
}

}  // namespace

namespace {

// The colour most of a row shows, and on how many pixels.
std::pair<Rgba, int> CommonestColour(const Canvas& c, int y) {
  std::vector<std::uint32_t> row;
  row.reserve(static_cast<std::size_t>(c.Width()));
  for (int x = 0; x < c.Width(); ++x) {
    const Rgba p = c.Get(x, y);
    row.push_back(std::uint32_t{p.r} << 24 | std::uint32_t{p.g} << 16 | std::uint32_t{p.b} << 8 | p.a);
  }
  std::sort(row.begin(), row.end());
  std::uint32_t best = row.front();
  int most = 0;
  for (std::size_t k = 0; k < row.size();) {
    std::size_t next = k;
    while (next < row.size() && row[next] == row[k]) ++next;
    if (static_cast<int>(next - k) > most) {
      most = static_cast<int>(next - k);
      best = row[k];
    }
    k = next;
  }
  const auto byte = [best](int shift) { return static_cast<std::uint8_t>(best >> shift & 0xFF); };
  return {Rgba{byte(24), byte(16), byte(8), byte(0)}, most};
}

}  // namespace

std::optional<int> OpenGroundTop(const Canvas& picture) {
  // A plain shades from row to row by a few steps at most; the sky or a hill above the
  // horizon stands apart from it by many.
  constexpr int Shading = 10;
  const auto near = [](Rgba a, Rgba b) {
    const auto close = [](int u, int v) { return u - v <= Shading && v - u <= Shading; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
  };
  std::optional<Rgba> below;
  int top = picture.Height();
  for (int y = picture.Height() - 1; y >= 0; --y) {
    const auto [colour, count] = CommonestColour(picture, y);
    if (count * 2 < picture.Width() || (below && !near(colour, *below))) break;
    below = colour;
    top = y;
  }
  if (top == picture.Height() || top == 0) return std::nullopt;
  return top;
}

std::vector<std::string> CheckTabLabels(const DataSet& set) {
  std::vector<std::string> out;
  for (const char* tabPath : {"img/ui/00.png", "img/ui/01.png"}) {
    const std::optional<Canvas> tab = Picture(set, tabPath);
    if (!tab) continue;
    const PixelBox inside = InsideOfFrame(*tab);
    for (const auto& [path, bytes] : set.files) {
      if (path.rfind("img/sorttext/", 0) != 0) continue;
      const std::optional<Canvas> label = Canvas::DecodePng(bytes);
      if (!label) continue;
      const std::optional<PixelBox> ink = InkBox(*label);
      if (!ink) continue;
      const PixelBox onTab =
          Moved(*ink, tab->Width() / 2 - label->Width() / 2, tab->Height() / 2 - label->Height() / 2);
      if (!Inside(onTab, inside)) {
        out.push_back(
            Format("%s: drawn centred on the item tab %s, its ink at %s runs past the tab's inside %s",
                   path.c_str(), tabPath, Where(onTab).c_str(), Where(inside).c_str()));
        continue;
      }
      // The letters are the light ink inside the label's dark rim.
      const std::optional<PixelBox> letters = InkBox(label->Width(), label->Height(), [&](int x, int y) {
        const Rgba p = label->Get(x, y);
        return p.a >= 128 && (299 * p.r + 587 * p.g + 114 * p.b) / 1000 >= 160;
      });
      const int tall = letters ? letters->height : 0;
      if (tall * 2 < inside.height)
        out.push_back(
            Format("%s: its letters are %d px tall on the item tab %s, %d px high inside: they do "
                   "not read",
                   path.c_str(), tall, tabPath, inside.height));
    }
  }
  return out;
}

std::vector<std::string> CheckImages(const DataSet& set) {
  std::vector<std::string> out;
  for (const std::string& path : set.textCut)
    out.push_back(path + ": its text, or the outline around it, runs past the picture's edge");
  for (const std::string& path : set.rimCut)
    if (IsSign(path) && !set.textCut.count(path))
      out.push_back(path + ": its ink reaches the picture's edge, where its outline is cut");
  for (const auto& [path, why] : set.textCrowded) out.push_back(path + ": " + why);
  for (const auto& [path, lines] : set.glyphless)
    for (const std::string& line : lines)
      out.push_back(path + ": \"" + line + "\" has a character its font has no glyph for");

  CheckStanding(set, out);
  CheckTitleHouse(set, out);
  for (std::string& problem : CheckTabLabels(set)) out.push_back(std::move(problem));
  CheckFloorBanner(set, out);
  CheckMirrorTrio(set, out);
  return out;
}

}  // namespace demo
