// The built floor as the rules see it: cells, solids and the player's straight walk.
#include "floor_cells.h"

#include <deque>

#include "tiles.h"

namespace demo::floorcells {

// The talk spots are three neighbouring types, from Fairy through Fairy + 2.
bool IsTalkSpot(int type) { return type >= object::Fairy && type <= object::Fairy + 2; }

// Only the types listed here are not battle symbols. Every other value counts as one, so a new
// object type is treated as a symbol unless it is added to this list.
bool IsSymbolType(int type) {
  switch (type) {
    case object::Fairy:
    case 11:
    case 12:
    case object::Stone:
    case object::StoneWithRemains:
    case object::Barrier:
    case object::SavePoint:
    case object::ExitBack:
    case object::ExitForward: return false;
    default: return true;  // 0 encounter, 2 grey boss, anything else a boss
  }
}

// Id 0 and the four ground-effect ids (lava, ice, swamp, pit) let the player pass, and every other
// id stops her. CellsOf marks pits as solid on its own.
bool IsSolidId(int id) {
  return id != 0 && id != collision::Lava && id != collision::Ice && id != collision::Swamp &&
         id != collision::Pit;
}

// Edges are compared strictly. A box ending at x2 = 64 and one starting at x1 = 64 only touch, so
// they do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Rounds toward minus infinity, where plain division would round toward zero. For example, -1
// gives -((1 + 63) / 64) = -1, -64 gives -1 and -65 gives -2, while -1 / 64 would give 0.
int CellOfPixel(int v) { return v >= 0 ? v / Cell : -((-v + Cell - 1) / Cell); }

// Every comparison includes equality, so spans that only share an edge still meet.
bool SpansMeet(const Span& a, const Span& b) {
  return a.x2 >= b.x1 && a.x1 <= b.x2 && a.y2 >= b.y1 && a.y1 <= b.y2;
}

Span SpanOf(const Rect& r) {
  return {static_cast<float>(r.x1), static_cast<float>(r.y1), static_cast<float>(r.x2),
          static_cast<float>(r.y2)};
}

// A strip 4 pixels wide and 40 tall, centred on the object's point.
Span ExitTrigger(const ObjectRecord& o) {
  return {static_cast<float>(o.x - 2), static_cast<float>(o.y - 20), static_cast<float>(o.x + 2),
          static_cast<float>(o.y + 20)};
}

bool IsExit(const ObjectRecord& o) { return o.type == object::ExitBack || o.type == object::ExitForward; }

std::vector<Span> PlayerStoppers(const FloorFiles& f) {
  std::vector<Span> out;
  for (const RectRecord& r : f.rects)
    if (IsSolidId(r.id)) out.push_back({r.x, r.y, r.x + 64, r.y + 64});
  for (const Rect& b : RuntimeSolids(f)) out.push_back(SpanOf(b));
  return out;
}

// Probes sit on the leading edge, 1 pixel inside the side edges, and are moved by the velocity.
// When a moved probe lands inside a stopper, the velocity on the moving axis is cut so the edge
// stops at the stopper's edge. Later stoppers test the already cut velocity. Example: walking down
// with y2 = 100 and a stopper at y1 = 105, the probe reaches 109, so vy becomes 5. On the next
// frame vy becomes 0 and the step fails.
bool StepPlayer(const std::vector<Span>& stoppers, Span& player, Heading h) {
  struct Probe {
    float x, y;
  };
  float vx = static_cast<float>(h.dx * WalkSpeed), vy = static_cast<float>(h.dy * WalkSpeed);
  // The two probes the game tests for this direction of travel.
  Probe probes[2];
  if (h.dy < 0) {
    probes[0] = {player.x1 + 1, player.y1 + 1};
    probes[1] = {player.x2 - 1, player.y1 + 1};
  } else if (h.dy > 0) {
    probes[0] = {player.x1 + 1, player.y2};
    probes[1] = {player.x2 - 1, player.y2};
  } else if (h.dx < 0) {
    probes[0] = {player.x1 + 1, player.y1 + 1};
    probes[1] = {player.x1 + 1, player.y2 - 1};
  } else {
    probes[0] = {player.x2 - 1, player.y1 + 1};
    probes[1] = {player.x2 - 1, player.y2 - 1};
  }
  for (const Probe& probe : probes)
    for (const Span& r : stoppers) {
      const float x = probe.x + vx, y = probe.y + vy;
      if (!(r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2)) continue;
      if (vy > 0)
        vy = r.y1 - player.y2;
      else if (vy < 0)
        vy = r.y2 - player.y1;
      else if (vx > 0)
        vx = r.x1 - player.x2;
      else if (vx < 0)
        vx = r.x2 - player.x1;
    }
  // A wall: she stops (or is pushed back out of it, which ends the walk as well).
  if (vx * static_cast<float>(h.dx) <= 0 && vy * static_cast<float>(h.dy) <= 0) return false;
  // Every edge moves by the same amount, so the box keeps its size.
  player = {player.x1 + vx, player.y1 + vy, player.x2 + vx, player.y2 + vy};
  return true;
}

// Out-of-range types are not ground. A floor's own theme wall and theme torch are not ground
// either, besides the fixed wall, pillar and chest types.
bool IsGroundTile(int type, int floor) {
  switch (type) {
    case tile::Wall:
    case tile::TallWall:
    case tile::Torch:
    case tile::PillarA:
    case tile::PillarB:
    case tile::PillarC:
    case tile::PillarD:
    case tile::Chest:
    case tile::OpenChest: return false;
    default:
      return type >= 0 && type < tile::TypeCount && type != tile::ThemeWall + ThemeOfFloor(floor) &&
             type != tile::ThemeTorch + ThemeOfFloor(floor);
  }
}

namespace {

// File coordinates are truncated to whole pixels, and each solid id gives one Cell-sized square
// from its corner.
std::vector<Rect> FileSolids(const FloorFiles& f) {
  std::vector<Rect> solids;
  for (const RectRecord& r : f.rects) {
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    if (IsSolidId(r.id)) solids.push_back({x, y, x + Cell, y + Cell});
  }
  return solids;
}

}  // namespace

std::vector<Rect> SolidsOf(const FloorFiles& f) {
  std::vector<Rect> solids = FileSolids(f);
  const std::vector<Rect> runtime = RuntimeSolids(f);
  solids.insert(solids.end(), runtime.begin(), runtime.end());
  return solids;
}

// Stones are removed from a copy, so RuntimeSolids of the copy keeps barriers and the fixed ones.
// The remains rectangle is the same one the stone itself had.
std::vector<Rect> SolidsWithStonesBroken(const FloorFiles& f) {
  FloorFiles broken = f;
  std::vector<Rect> remains;
  std::erase_if(broken.objects, [&](const ObjectRecord& o) {
    if (o.type == object::StoneWithRemains) {
      // The remains stand at the stone's spawn point with the rectangle the game gives
      // every solid object there.
      const int cx = o.x + 32, cy = o.y + 32;
      remains.push_back({cx - 32, cy - 8, cx + 32, cy + 32});
    }
    return o.type == object::Stone || o.type == object::StoneWithRemains;
  });
  std::vector<Rect> solids = FileSolids(f);
  // The first floor's fixed stone is one of the game's own; it breaks as well.
  for (const Rect& b : RuntimeSolids(broken))
    if (!(f.floor == 1 && b.x1 == 5152 - 32 && b.y1 == 1855 - 8)) solids.push_back(b);
  solids.insert(solids.end(), remains.begin(), remains.end());
  return solids;
}

// The scan starts one cell before b. A cell whose far edge equals b's near edge lies there: for
// b.x1 = 128, cell 1 spans 64..128 and still meets b.
bool Cells::PlayerMeets(const Rect& b) const {
  for (int y = CellOfPixel(b.y1) - 1; y <= CellOfPixel(b.y2); ++y)
    for (int x = CellOfPixel(b.x1) - 1; x <= CellOfPixel(b.x2); ++x)
      if (Is(reached, x, y) && x * Cell <= b.x2 && x * Cell + Cell >= b.x1 && y * Cell <= b.y2 &&
          y * Cell + Cell >= b.y1)
        return true;
  return false;
}

// A four-neighbour breadth-first flood. An empty `closed` closes nothing. If the start is not
// open, the result is all zeros.
std::vector<std::uint8_t> Cells::ReachFrom(Point start, const std::vector<std::uint8_t>& closed) const {
  std::vector<std::uint8_t> out(ground.size(), 0);
  auto open = [&](int x, int y) { return Walkable(x, y) && (closed.empty() || !Is(closed, x, y)); };
  std::deque<Point> queue;
  if (open(start.x, start.y)) {
    out[At(start.x, start.y)] = 1;
    queue.push_back(start);
  }
  while (!queue.empty()) {
    const Point p = queue.front();
    queue.pop_front();
    static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : Steps) {
      const int x = p.x + s[0], y = p.y + s[1];
      if (open(x, y) && !out[At(x, y)]) {
        out[At(x, y)] = 1;
        queue.push_back({x, y});
      }
    }
  }
  return out;
}

Cells CellsOf(const FloorFiles& f) { return CellsOf(f, SolidsOf(f)); }

Cells CellsOf(const FloorFiles& f, const std::vector<Rect>& solids) {
  Cells c;
  const std::size_t n = static_cast<std::size_t>(GridWidth) * GridHeight;
  c.ground.assign(n, 0);
  c.wall.assign(n, 0);
  c.solid.assign(n, 0);
  // Marks the cells holding pixels x1..x2-1. A 64-wide rectangle at x 128 therefore marks only
  // cell 2, not cell 3.
  auto mark = [](std::vector<std::uint8_t>& grid, const Rect& b) {
    for (int y = CellOfPixel(b.y1); y <= CellOfPixel(b.y2 - 1); ++y)
      for (int x = CellOfPixel(b.x1); x <= CellOfPixel(b.x2 - 1); ++x)
        if (Cells::Inside(x, y)) grid[Cells::At(x, y)] = 1;
  };
  // A tile marks only the cell holding its top-left pixel.
  for (const TileRecord& t : f.tiles)
    if (IsGroundTile(t.type, f.floor)) {
      const int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
      mark(c.ground, {x, y, x + 1, y + 1});
    }
  for (const RectRecord& r : f.rects) {
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    if (r.id == collision::Solid) mark(c.wall, {x, y, x + Cell, y + Cell});
    // Pits are not solid by id, so only the cell at the pit's corner is marked solid here.
    if (r.id == collision::Pit) mark(c.solid, {x, y, x + 1, y + 1});
  }
  for (const Rect& b : solids) mark(c.solid, b);

  const Point start = ArrivalPoint(f.floor, 0);
  // The walk starts from entry 0's arrival point. The +25 places the start in the middle of the
  // 50-pixel-tall player box that hangs below the point.
  c.reached = c.ReachFrom({CellOfPixel(start.x), CellOfPixel(start.y + 25)}, {});
  return c;
}

}  // namespace demo::floorcells
