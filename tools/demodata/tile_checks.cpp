#include "tile_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "canvas.h"
#include "csv_text.h"
#include "floors.h"

namespace demo {

namespace {

constexpr int Cell = 64;

// Looks this far apart or more are told apart at a glance, closer ones read as one look.
// A floor's bricks measure 62 to 66 from its flagstones and lava 65 from a red carpet; a
// wall with a torch on it measures 16 to 32 from the plain wall.
constexpr double TellApart = 45;

// A brightness step a player sees as an edge.
constexpr double SharpStep = 24;

// The colour a player knows a hazard by before she ever steps on it: a hazard's tile must
// look more like its own than like any other hazard's or the floor's plain ground, or a
// tile that is merely unlike the ground (the ground a shade lighter) passes for lava.
struct HazardColour {
  double r, g, b;
};

struct HazardKind {
  int id;
  const char* name;
  std::array<int, 4> floors;  // where the game gives it its effect; -1 pads
  HazardColour colour;
  const char* colourName;
};
constexpr std::array<HazardKind, 4> Hazards{{
    {collision::Lava, "lava", {3, 4, 10, 11}, {220, 70, 15}, "molten red"},
    {collision::Ice, "ice", {8, 9, -1, -1}, {190, 225, 250}, "pale blue"},
    {collision::Swamp, "swamp", {3, 4, 10, 11}, {70, 40, 80}, "murky violet"},
    {collision::Pit, "pit", {11, -1, -1, -1}, {10, 10, 10}, "black"},
}};

const HazardKind* HazardOf(int id) {
  for (const HazardKind& h : Hazards)
    if (h.id == id) return &h;
  return nullptr;
}

// The tile types as BlockAnime.csv gives them: each frame's picture and offsets, and the
// layer of frame 0, which the floors' tiles are drawn in.
struct TileFrame {
  int offsetX = 0, offsetY = 0;
  std::string path;
  std::optional<Canvas> picture;
};
struct TileType {
  int layer = 0;
  std::vector<TileFrame> frames;
};

using Stack = std::vector<int>;  // the types laid on a cell, in drawing order

double Brightness(Rgba p) { return (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) * p.a / 255.0; }

TileLook LookOf(const Canvas& c) {
  TileLook look;
  double sum = 0, squares = 0;
  int sharp = 0, pairs = 0;
  for (int y = 0; y < Cell; ++y)
    for (int x = 0; x < Cell; ++x) {
      const Rgba p = c.Get(x, y);
      look.r += p.r, look.g += p.g, look.b += p.b;
      const double v = Brightness(p);
      sum += v, squares += v * v;
      if (x + 1 < Cell) ++pairs, sharp += std::fabs(v - Brightness(c.Get(x + 1, y))) >= SharpStep;
      if (y + 1 < Cell) ++pairs, sharp += std::fabs(v - Brightness(c.Get(x, y + 1))) >= SharpStep;
    }
  constexpr double N = Cell * Cell;
  look.r /= N, look.g /= N, look.b /= N;
  const double mean = sum / N;
  look.spread = std::sqrt(std::max(0.0, squares / N - mean * mean));
  look.edges = static_cast<double>(sharp) / pairs;
  return look;
}

}  // namespace

bool HazardActsOn(int id, int floor) {
  const HazardKind* h = HazardOf(id);
  return h && std::find(h->floors.begin(), h->floors.end(), floor) != h->floors.end();
}

namespace {

double ColourDistance(const TileLook& a, double r, double g, double b) {
  return std::sqrt((a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b));
}

}  // namespace

double LookDistance(const TileLook& a, const TileLook& b) {
  const double colour =
      std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
  return colour + 0.5 * std::fabs(a.spread - b.spread) + 500 * std::fabs(a.edges - b.edges);
}

namespace {

class Tiles {
 public:
  explicit Tiles(const DataSet& set) : set_(set) {
    const auto found = set.files.find("img/block/BlockAnime.csv");
    if (found == set.files.end()) return;  // the data checks report it missing
    std::vector<std::string> ignored;
    const std::vector<std::string> cells = ReadCells(
        "BlockAnime.csv", std::string(found->second.begin(), found->second.end()), 2, ignored, true);
    for (const CsvRecord& r : SplitRecords(cells, 5)) {
      TileType& t = types_[r.section];
      if (r.index == 0) t.layer = static_cast<int>(r.cells[4]);
      t.frames.push_back({static_cast<int>(r.cells[2]), static_cast<int>(r.cells[3]),
                          Format("img/block/Block%02d_%02d.png", r.section, r.index), std::nullopt});
    }
  }

  int LayerOf(int type) const {
    const auto t = types_.find(type);
    return t == types_.end() ? 0 : t->second.layer;
  }

  // The cell as the game draws it over the black screen, once per frame of its longest
  // animation: each tile's picture from the cell's corner moved by its offsets, cut to the
  // cell. A type with no table row or picture adds nothing; the frame checks report it.
  const std::vector<TileLook>& LooksOf(const Stack& stack) {
    const auto cached = looks_.find(stack);
    if (cached != looks_.end()) return cached->second;
    std::size_t frames = 1;
    for (int type : stack)
      if (TileType* t = Find(type)) frames = std::max(frames, t->frames.size());
    std::vector<TileLook> looks;
    for (std::size_t k = 0; k < frames; ++k) {
      Canvas c(Cell, Cell, Black);
      for (int type : stack) {
        TileType* t = Find(type);
        if (!t || t->frames.empty()) continue;
        TileFrame& f = t->frames[k % t->frames.size()];
        if (!Load(f)) continue;
        for (int y = std::max(0, f.offsetY); y < std::min(Cell, f.offsetY + f.picture->Height()); ++y)
          for (int x = std::max(0, f.offsetX); x < std::min(Cell, f.offsetX + f.picture->Width()); ++x)
            c.Blend(x, y, f.picture->Get(x - f.offsetX, y - f.offsetY));
      }
      looks.push_back(LookOf(c));
    }
    return looks_.emplace(stack, std::move(looks)).first->second;
  }

  // The pictures a cell shows, for the reports.
  std::string Pictures(const Stack& stack) const {
    std::string s;
    for (int type : stack) s += (s.empty() ? "" : " under ") + Format("Block%02d_00.png", type);
    return s;
  }

 private:
  TileType* Find(int type) {
    const auto t = types_.find(type);
    return t == types_.end() ? nullptr : &t->second;
  }
  bool Load(TileFrame& f) {
    if (!f.picture) {
      const auto found = set_.files.find(f.path);
      if (found != set_.files.end()) f.picture = Canvas::DecodePng(found->second);
    }
    return f.picture.has_value();
  }

  const DataSet& set_;
  std::map<int, TileType> types_;
  std::map<Stack, std::vector<TileLook>> looks_;
};

// Whether two cells are told apart in every frame each shows, or look alike in every one.
double Nearest(const std::vector<TileLook>& a, const std::vector<TileLook>& b) {
  double d = 1e9;
  for (const TileLook& x : a)
    for (const TileLook& y : b) d = std::min(d, LookDistance(x, y));
  return d;
}
double Farthest(const std::vector<TileLook>& a, const std::vector<TileLook>& b) {
  double d = 0;
  for (const TileLook& x : a)
    for (const TileLook& y : b) d = std::max(d, LookDistance(x, y));
  return d;
}

int CellOfPixel(float v) { return static_cast<int>(std::floor(v / Cell)); }

using CellKey = std::int64_t;
CellKey KeyOf(int x, int y) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y); }
int XOf(CellKey k) { return static_cast<int>(k >> 32); }
int YOf(CellKey k) { return static_cast<int>(static_cast<std::uint32_t>(k & 0xFFFFFFFF)); }

// A floor as cells: what is laid on each, in drawing order, and the rectangles on it.
struct FloorCells {
  std::unordered_map<CellKey, Stack> stacks;
  std::unordered_map<CellKey, std::vector<int>> rects;
  bool Has(CellKey k, int id) const {
    const auto r = rects.find(k);
    return r != rects.end() && std::find(r->second.begin(), r->second.end(), id) != r->second.end();
  }
  bool Stops(CellKey k) const {  // a wall or a chest
    return Has(k, collision::Solid) || Has(k, collision::Chest);
  }
};

FloorCells CellsOf(const FloorFiles& f, const Tiles& tiles) {
  FloorCells c;
  std::unordered_map<CellKey, std::vector<std::size_t>> laid;
  for (std::size_t i = 0; i < f.tiles.size(); ++i)
    laid[KeyOf(CellOfPixel(f.tiles[i].x), CellOfPixel(f.tiles[i].y))].push_back(i);
  for (auto& [key, indices] : laid) {
    // The field draws its tiles layer by layer, each layer in file order.
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
      return tiles.LayerOf(f.tiles[a].type) < tiles.LayerOf(f.tiles[b].type);
    });
    Stack& s = c.stacks[key];
    for (std::size_t i : indices) s.push_back(f.tiles[i].type);
  }
  for (const RectRecord& r : f.rects) c.rects[KeyOf(CellOfPixel(r.x), CellOfPixel(r.y))].push_back(r.id);
  return c;
}

// The cells the player walks to from the floor's start: laid, and stopped by no wall or chest.
std::set<CellKey> Reached(const FloorFiles& f, const FloorCells& c) {
  std::set<CellKey> reached;
  const Point start = ArrivalPoint(f.floor, 0);
  std::deque<CellKey> queue{
      KeyOf(CellOfPixel(static_cast<float>(start.x)), CellOfPixel(static_cast<float>(start.y + 25)))};
  while (!queue.empty()) {
    const CellKey k = queue.front();
    queue.pop_front();
    if (!c.stacks.count(k) || c.Stops(k) || !reached.insert(k).second) continue;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
      queue.push_back(KeyOf(XOf(k) + dx, YOf(k) + dy));
  }
  return reached;
}

// The look most of a set of cells share.
std::optional<Stack> Commonest(const FloorCells& c, const std::vector<CellKey>& cells) {
  std::map<Stack, int> counts;
  for (CellKey k : cells) ++counts[c.stacks.at(k)];
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == counts.end()) return std::nullopt;
  return most->first;
}

std::string At(CellKey k) { return Format("(%d, %d)", XOf(k) * Cell, YOf(k) * Cell); }

// What a hazard's cell looks more like than like its own hazard's colour, in any frame it
// shows: the floor's plain ground (in any of its frames) or another hazard; "" when none.
std::string NearerThanItsOwn(const HazardKind& h, const std::vector<TileLook>& cell,
                             const std::vector<TileLook>& ground) {
  for (const TileLook& look : cell) {
    const double own = ColourDistance(look, h.colour.r, h.colour.g, h.colour.b);
    for (const TileLook& g : ground)
      if (ColourDistance(look, g.r, g.g, g.b) <= own) return "the floor's plain ground";
    for (const HazardKind& other : Hazards)
      if (&other != &h && ColourDistance(look, other.colour.r, other.colour.g, other.colour.b) <= own)
        return Format("%s (%s)", other.name, other.colourName);
  }
  return {};
}

// A hazard as laid somewhere: one look of it, and where it was first seen.
struct HazardSeen {
  int floor;
  CellKey cell;
};

}  // namespace

std::vector<std::string> CheckTileLooks(const DataSet& set) {
  std::vector<std::string> out;
  Tiles tiles(set);
  std::vector<FloorFiles> floors;
  std::vector<FloorCells> cells;
  for (int floor : FloorNumbers) {
    std::vector<std::string> ignored;  // the floor rules report the files' own faults
    floors.push_back(ReadFloorFiles(set, floor, ignored));
    cells.push_back(CellsOf(floors.back(), tiles));
  }

  // Every look of each hazard, over the whole game: a player learns it once.
  std::map<int, std::map<Stack, HazardSeen>> hazardLooks;
  for (std::size_t i = 0; i < floors.size(); ++i)
    for (const auto& [key, ids] : cells[i].rects)
      for (int id : ids)
        if (HazardOf(id) && cells[i].stacks.count(key))
          hazardLooks[id].emplace(cells[i].stacks.at(key), HazardSeen{floors[i].floor, key});

  for (std::size_t i = 0; i < floors.size(); ++i) {
    const FloorFiles& f = floors[i];
    const FloorCells& c = cells[i];
    auto fail = [&](const std::string& what) { out.push_back(Format("floor %d: ", f.floor) + what); };
    const std::set<CellKey> reached = Reached(f, c);
    std::vector<CellKey> bare;  // reached and under no rectangle
    for (CellKey k : reached)
      if (!c.rects.count(k)) bare.push_back(k);
    const std::optional<Stack> ground = Commonest(c, bare);
    if (!ground) continue;  // the floor rules report a floor the player cannot walk
    const std::vector<TileLook>& groundLook = tiles.LooksOf(*ground);

    // Reported once per rule and look on a floor, at its first cell and with a count.
    std::map<std::string, std::pair<CellKey, int>> found;
    auto note = [&](const std::string& what, CellKey k) {
      auto [it, fresh] = found.emplace(what, std::pair{k, 0});
      if (!fresh && k < it->second.first) it->second.first = k;
      ++it->second.second;
    };

    std::vector<CellKey> walls;
    for (const auto& [key, ids] : c.rects) {
      const auto stack = c.stacks.find(key);
      for (int id : ids) {
        const HazardKind* h = HazardOf(id);
        if (h && !HazardActsOn(id, f.floor))
          note(Format("a rectangle of %s where %s does nothing", h->name, h->name), key);
        if (stack == c.stacks.end()) {
          // A hazard where nothing is drawn is one the player cannot see.
          if (h) note(Format("a rectangle of %s on a cell with no tile", h->name), key);
          continue;
        }
        if (h && Nearest(tiles.LooksOf(stack->second), groundLook) < TellApart)
          note(Format("a rectangle of %s on %s, which looks like the floor's plain ground (%s)", h->name,
                      tiles.Pictures(stack->second).c_str(), tiles.Pictures(*ground).c_str()),
               key);
        // Under a chest or a wall the player never steps on the hazard, and what she reads
        // there is the chest.
        if (h && !c.Stops(key))
          if (const std::string nearer = NearerThanItsOwn(*h, tiles.LooksOf(stack->second), groundLook);
              !nearer.empty())
            note(Format("a rectangle of %s on %s, which looks more like %s than like %s (%s)", h->name,
                        tiles.Pictures(stack->second).c_str(), nearer.c_str(), h->name, h->colourName),
                 key);
        if (id == collision::Solid) walls.push_back(key);
      }
    }

    // A tile that looks like a hazard lies on that hazard's rectangle.
    for (const auto& [key, stack] : c.stacks) {
      const auto r = c.rects.find(key);
      if (r != c.rects.end() && std::any_of(r->second.begin(), r->second.end(), HazardOf)) continue;
      for (const auto& [id, looks] : hazardLooks)
        for (const auto& [look, seen] : looks)
          if (Nearest(tiles.LooksOf(stack), tiles.LooksOf(look)) < TellApart)
            note(Format("%s looks like the %s at %s on floor %d (%s) but lies on no %s rectangle",
                        tiles.Pictures(stack).c_str(), HazardOf(id)->name, At(seen.cell).c_str(), seen.floor,
                        tiles.Pictures(look).c_str(), HazardOf(id)->name),
                 key);
    }

    // Walls: a wall course is a run of walls touching at sides or corners. An obstacle laid
    // over the floor's own ground (a pillar) stands alone and needs only to look unlike it.
    std::set<CellKey> course;
    for (CellKey k : walls) {
      const Stack& s = c.stacks.at(k);
      if (Nearest(tiles.LooksOf(s), groundLook) < TellApart)
        note(Format("%s blocks but looks like the floor's plain ground (%s)", tiles.Pictures(s).c_str(),
                    tiles.Pictures(*ground).c_str()),
             k);
      if (std::find_first_of(s.begin(), s.end(), ground->begin(), ground->end()) == s.end()) course.insert(k);
    }
    std::set<CellKey> seen;
    for (CellKey first : course) {
      if (seen.count(first)) continue;
      std::vector<CellKey> run;
      std::deque<CellKey> queue{first};
      seen.insert(first);
      while (!queue.empty()) {
        const CellKey k = queue.front();
        queue.pop_front();
        run.push_back(k);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const CellKey n = KeyOf(XOf(k) + dx, YOf(k) + dy);
            if (course.count(n) && seen.insert(n).second) queue.push_back(n);
          }
      }
      const Stack wall = *Commonest(c, run);
      for (CellKey k : run) {
        const Stack& s = c.stacks.at(k);
        if (Farthest(tiles.LooksOf(s), tiles.LooksOf(wall)) >= TellApart)
          note(Format("%s blocks but does not look like the wall course it stands in (%s)",
                      tiles.Pictures(s).c_str(), tiles.Pictures(wall).c_str()),
               k);
      }
    }
    for (const auto& [what, where] : found)
      fail(what + Format(", at %s", At(where.first).c_str()) +
           (where.second > 1 ? Format(" and %d more cells", where.second - 1) : std::string()));
  }

  // No two hazards look alike: a player must tell where she slides from where she sinks.
  for (auto a = hazardLooks.begin(); a != hazardLooks.end(); ++a)
    for (auto b = std::next(a); b != hazardLooks.end(); ++b)
      for (const auto& [lookA, seenA] : a->second)
        for (const auto& [lookB, seenB] : b->second)
          if (Nearest(tiles.LooksOf(lookA), tiles.LooksOf(lookB)) < TellApart)
            out.push_back(Format("the %s at %s on floor %d (%s) looks like the %s at %s on floor %d (%s)",
                                 HazardOf(a->first)->name, At(seenA.cell).c_str(), seenA.floor,
                                 tiles.Pictures(lookA).c_str(), HazardOf(b->first)->name,
                                 At(seenB.cell).c_str(), seenB.floor, tiles.Pictures(lookB).c_str()));
  return out;
}

}  // namespace demo
