// The road across a built floor, as the balance rule walks it.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>

#include "data_set.h"
#include "floor_cells.h"
#include "road_balance.h"

namespace demo {

namespace {

using floorcells::Cell;
using floorcells::CellOfPixel;
using floorcells::Cells;

constexpr int SavePointDetour = 5;  // cells

struct CellXY {
  int x = 0, y = 0;
};

bool IsBossSymbol(int type) { return floorcells::IsSymbolType(type) && type != object::Symbol; }

// Where an object's record stands, as a cell: the records hold a figure's feet or a box's
// top-left corner a little above its middle, so the cell of its point half a cell lower.
CellXY CellOfObject(const ObjectRecord& o) { return {CellOfPixel(o.x + 30), CellOfPixel(o.y + Cell / 2)}; }

}  // namespace

RoadFloor PlanTheRoad(const FloorFiles& f) {
  RoadFloor road;
  road.floor = f.floor;
  const Cells cells = floorcells::CellsOf(f);
  const auto walkable = [&cells](int x, int y) { return cells.Walkable(x, y); };
  const std::size_t n = cells.ground.size();

  const Point arrival = ArrivalPoint(f.floor, 0);
  const CellXY start{CellOfPixel(arrival.x), CellOfPixel(arrival.y + 25)};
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
  from[Cells::At(start.x, start.y)] = static_cast<int>(Cells::At(start.x, start.y));
  int reached = -1;
  while (!queue.empty() && reached < 0) {
    const CellXY c = queue.front();
    queue.pop_front();
    if (std::abs(c.x - target.x) + std::abs(c.y - target.y) <= 1) {
      reached = static_cast<int>(Cells::At(c.x, c.y));
      break;
    }
    static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : Steps) {
      const int x = c.x + s[0], y = c.y + s[1];
      if (!walkable(x, y) || from[Cells::At(x, y)] >= 0) continue;
      from[Cells::At(x, y)] = static_cast<int>(Cells::At(c.x, c.y));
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
    path.push_back({at % floorcells::GridWidth, at / floorcells::GridWidth});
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
    const bool symbol = o.type == object::Symbol, rest = o.type == object::SavePoint;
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
    road.stops.push_back({p.kind, static_cast<int>(p.step - last) * Cell / floorcells::WalkSpeed});
    last = p.step;
  }
  return road;
}

}  // namespace demo
