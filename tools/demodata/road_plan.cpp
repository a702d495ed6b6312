// The road across a built floor, as the balance rule walks it.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>

#include "data_set.h"
#include "road_balance.h"

namespace demo {

namespace {

constexpr int Cell = 64;
constexpr int GridWidth = 256, GridHeight = 128;
constexpr int WalkSpeed = 9;        // pixels a frame
constexpr int SavePointDetour = 5;  // cells

struct CellXY {
  int x = 0, y = 0;
};

int CellOf(int px) { return px >= 0 ? px / Cell : -((-px + Cell - 1) / Cell); }
bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < GridWidth && y < GridHeight; }
std::size_t At(int x, int y) { return static_cast<std::size_t>(y) * GridWidth + static_cast<std::size_t>(x); }

bool Blocks(int id) {
  return id != 0 && id != collision::Lava && id != collision::Ice && id != collision::Swamp;
}

bool IsOrdinarySymbol(int type) { return type == object::Symbol; }
bool IsBossSymbol(int type) {
  switch (type) {
    case object::Symbol:
    case object::Fairy:
    case object::Fairy + 1:
    case object::Fairy + 2:
    case object::Stone:
    case object::StoneWithRemains:
    case object::Barrier:
    case object::SavePoint:
    case object::ExitBack:
    case object::ExitForward: return false;
    default: return true;
  }
}

// Where an object's record stands, as a cell: the records hold a figure's feet or a box's
// top-left corner a little above its middle, so the cell of its point half a cell lower.
CellXY CellOfObject(const ObjectRecord& o) { return {CellOf(o.x + 30), CellOf(o.y + Cell / 2)}; }

}  // namespace

RoadFloor PlanTheRoad(const FloorFiles& f) {
  RoadFloor road;
  road.floor = f.floor;
  const std::size_t n = static_cast<std::size_t>(GridWidth) * GridHeight;
  std::vector<std::uint8_t> ground(n, 0), blocked(n, 0);
  auto mark = [](std::vector<std::uint8_t>& grid, int x1, int y1, int x2, int y2) {
    for (int y = CellOf(y1); y <= CellOf(y2 - 1); ++y)
      for (int x = CellOf(x1); x <= CellOf(x2 - 1); ++x)
        if (Inside(x, y)) grid[At(x, y)] = 1;
  };
  for (const TileRecord& t : f.tiles) {
    const int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
    mark(ground, x, y, x + 1, y + 1);
  }
  for (const RectRecord& r : f.rects) {
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    if (Blocks(r.id)) mark(blocked, x, y, x + Cell, y + Cell);
  }
  for (const Rect& b : RuntimeSolids(f)) mark(blocked, b.x1, b.y1, b.x2, b.y2);
  const auto walkable = [&](int x, int y) { return Inside(x, y) && ground[At(x, y)] && !blocked[At(x, y)]; };

  const Point arrival = ArrivalPoint(f.floor, 0);
  const CellXY start{CellOf(arrival.x), CellOf(arrival.y + 25)};
  const ObjectRecord* goal = nullptr;
  for (const ObjectRecord& o : f.objects)
    if (IsBossSymbol(o.type)) goal = &o;
  if (goal == nullptr)
    for (const ObjectRecord& o : f.objects)
      if (o.type == object::ExitForward) goal = &o;
  if (goal == nullptr) {
    road.problems.push_back(
        Format("the road: floor %d has neither a boss nor a way down to walk to", f.floor));
    return road;
  }
  if (!walkable(start.x, start.y)) {
    road.problems.push_back(Format("the road: floor %d's arrival stands on no floor", f.floor));
    return road;
  }

  // Breadth first from the arrival; the goal is reached when she stands next to it (a
  // symbol or an exit stands on cells of its own that may not be walkable).
  const CellXY target = CellOfObject(*goal);
  std::vector<int> from(n, -1);
  std::deque<CellXY> queue{start};
  from[At(start.x, start.y)] = static_cast<int>(At(start.x, start.y));
  int reached = -1;
  while (!queue.empty() && reached < 0) {
    const CellXY c = queue.front();
    queue.pop_front();
    if (std::abs(c.x - target.x) + std::abs(c.y - target.y) <= 1) {
      reached = static_cast<int>(At(c.x, c.y));
      break;
    }
    static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : Steps) {
      const int x = c.x + s[0], y = c.y + s[1];
      if (!walkable(x, y) || from[At(x, y)] >= 0) continue;
      from[At(x, y)] = static_cast<int>(At(c.x, c.y));
      queue.push_back({x, y});
    }
  }
  if (reached < 0) {
    road.problems.push_back(Format("the road: floor %d's %s cannot be walked to from the arrival", f.floor,
                                   IsBossSymbol(goal->type) ? "boss" : "way down"));
    return road;
  }
  std::vector<CellXY> path;
  for (int at = reached;; at = from[static_cast<std::size_t>(at)]) {
    path.push_back({at % GridWidth, at / GridWidth});
    if (at == from[static_cast<std::size_t>(at)]) break;
  }
  std::reverse(path.begin(), path.end());

  // Each stop at the step of the road nearest to it.
  struct Placed {
    std::size_t step;
    RoadStop::Kind kind;
  };
  std::vector<Placed> placed;
  for (const ObjectRecord& o : f.objects) {
    const bool symbol = IsOrdinarySymbol(o.type), rest = o.type == object::SavePoint;
    if (!symbol && !rest) continue;
    const CellXY c = CellOfObject(o);
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < path.size(); ++i) {
      const int d = std::abs(path[i].x - c.x) + std::abs(path[i].y - c.y);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    // A save point works only when she walks over it: one in sight of the road, a few
    // steps aside in the same room, she does.
    if (rest && bestDistance > SavePointDetour) continue;
    placed.push_back({best, symbol ? RoadStop::Battle : RoadStop::Rest});
  }
  if (IsBossSymbol(goal->type)) placed.push_back({path.size() - 1, RoadStop::Boss});
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.step != b.step) return a.step < b.step;
    return a.kind < b.kind;  // a battle met on a save point is fought before she reaches it
  });
  std::size_t last = 0;
  for (const Placed& p : placed) {
    road.stops.push_back({p.kind, static_cast<int>(p.step - last) * Cell / WalkSpeed});
    last = p.step;
  }
  return road;
}

}  // namespace demo
