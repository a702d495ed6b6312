// Reading floors back and checking the rules that keep them playable.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

#include "csv_text.h"
#include "data_set.h"
#include "floors.h"
#include "tiles.h"

namespace demo {

namespace {

constexpr int Cell = 64;
constexpr int GridWidth = 256, GridHeight = 128;

// The chest rows built into the game, by floor (counts only).
int ChestRow(int floor) {
  switch (floor) {
    case 0: return 6;
    case 1: return 3;
    case 2: return 4;
    case 3: return 3;
    case 4: return 5;
    case 5: return 5;
    case 6: return 3;
    case 7: return 1;
    case 8: return 4;
    case 9: return 3;
    case 10: return 4;
    case 11: return 4;
    case 12: return 3;
    case 20: return 4;
    case 21: return 8;
    case 22: return 7;
    case 23: return 7;
    default: return 0;
  }
}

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

bool IsSolidId(int id) {
  return id != 0 && id != collision::Lava && id != collision::Ice && id != collision::Swamp &&
         id != collision::Pit;
}

struct Box {
  int x1, y1, x2, y2;  // half-open
};

bool Overlaps(const Box& a, const Box& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

// Solid rectangles the game adds while loading: the hub's waiting members, floor 1's
// stone, and the stones and barriers of the object file.
std::vector<Box> RuntimeSolids(const FloorFiles& f) {
  std::vector<Box> boxes;
  if (f.floor == 0) {
    static constexpr int Figures[][2] = {{448, 1900}, {705, 2000}, {448, 2300}, {705, 2400},
                                         {448, 2500}, {705, 2600}, {448, 2700}, {2438, 490}};
    for (const auto& p : Figures) boxes.push_back({p[0] - 32, p[1], p[0] + 32, p[1] + 32});
  }
  if (f.floor == 1) boxes.push_back({5152 - 32, 1855 - 8, 5152 + 32, 1855 + 32});
  for (const ObjectRecord& o : f.objects)
    if (o.type == object::Stone || o.type == object::StoneWithRemains || o.type == object::Barrier) {
      const int cx = o.x + 32, cy = o.y + 32;
      boxes.push_back({cx - 32, cy - 8, cx + 32, cy + 32});
    }
  return boxes;
}

bool IsFloorNumber(int floor) {
  return std::find(FloorNumbers.begin(), FloorNumbers.end(), floor) != FloorNumbers.end();
}

// A rectangle as the game compares it: both edges inclusive.
struct Span {
  float x1, y1, x2, y2;
};

struct Point2 {
  float x, y;
};

bool SpansMeet(const Span& a, const Span& b) {
  return a.x2 >= b.x1 && a.x1 <= b.x2 && a.y2 >= b.y1 && a.y1 <= b.y2;
}

// Every rectangle that stops the field player, as the game holds them after a load.
std::vector<Span> PlayerStoppers(const FloorFiles& f) {
  std::vector<Span> out;
  for (const RectRecord& r : f.rects)
    if (IsSolidId(r.id)) out.push_back({r.x, r.y, r.x + 64, r.y + 64});
  for (const Box& b : RuntimeSolids(f))
    out.push_back({static_cast<float>(b.x1), static_cast<float>(b.y1), static_cast<float>(b.x2),
                   static_cast<float>(b.y2)});
  return out;
}

// A floor is entered through an exit at one of its two arrival points: entry 0 from the
// way on of the floor before, entry 1 from the way back of the floor after.
bool EntryReachedByExit(int floor, int entry) { return IsFloorNumber(entry == 0 ? floor - 1 : floor + 1); }

constexpr int WalkSpeed = 9;  // pixels a frame
// A key still held from the walk into an exit carries the player on after the arrival,
// and the game spares only an exit she arrives on top of: straight on from an arrival
// point she must meet no exit before a wall stops her. (The bound only ends a walk that
// no wall would, on a floor the other rules already reject.)
constexpr int LongestWalk = GridWidth * Cell;

struct Heading {
  int dx, dy;
  const char* name;
};
constexpr std::array<Heading, 4> Headings{{{1, 0, "right"}, {-1, 0, "left"}, {0, 1, "down"}, {0, -1, "up"}}};

// Walks the player straight on from the arrival point p the way the game moves her (its
// box and probes, 9 pixels a frame, cut at the first solid rectangle) and returns the
// first exit whose trigger she touches, with the pixels walked, or -1.
int FirstExitWalkedInto(const FloorFiles& f, const std::vector<Span>& stoppers, Point p, Heading h,
                        int& walked) {
  Span player{static_cast<float>(p.x - 24), static_cast<float>(p.y), static_cast<float>(p.x + 24),
              static_cast<float>(p.y + 50)};
  auto trigger = [&](const ObjectRecord& o) {
    return Span{static_cast<float>(o.x - 2), static_cast<float>(o.y - 20), static_cast<float>(o.x + 2),
                static_cast<float>(o.y + 20)};
  };
  auto isExit = [](const ObjectRecord& o) {
    return o.type == object::ExitBack || o.type == object::ExitForward;
  };
  // An exit arms itself only once the player is off it.
  std::vector<std::uint8_t> armed(f.objects.size(), 0);
  walked = 0;
  while (walked < LongestWalk) {
    for (std::size_t k = 0; k < f.objects.size(); ++k)
      if (isExit(f.objects[k]) && !SpansMeet(player, trigger(f.objects[k]))) armed[k] = 1;
    float vx = static_cast<float>(h.dx * WalkSpeed), vy = static_cast<float>(h.dy * WalkSpeed);
    // The two probes the game tests for this direction of travel.
    Point2 probes[2];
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
    for (const Point2& probe : probes)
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
    if (vx * static_cast<float>(h.dx) <= 0 && vy * static_cast<float>(h.dy) <= 0) return -1;
    player = {player.x1 + vx, player.y1 + vy, player.x2 + vx, player.y2 + vy};
    walked += static_cast<int>(std::fabs(vx) + std::fabs(vy));
    for (std::size_t k = 0; k < f.objects.size(); ++k)
      if (isExit(f.objects[k]) && armed[k] && SpansMeet(player, trigger(f.objects[k])))
        return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

int ChestCountOfFloor(int floor) { return ChestRow(floor); }

int FairyCountOfFloor(int floor) {
  switch (floor) {
    case 0: return 5;
    case 1: return 14;
    case 2: return 2;
    case 3: return 1;
    case 4: return 1;
    case 5: return 2;
    case 6: return 2;
    case 7: return 9;
    case 10: return 2;
    case 11: return 1;
    case 12: return 2;
    case 20: return 2;
    case 23: return -1;
    default: return 0;
  }
}

FloorFiles ParseFloorFiles(int floor, const std::string& pos, const std::string& col, const std::string& ene,
                           std::vector<std::string>& problems) {
  FloorFiles f;
  f.floor = floor;
  const std::string name = Format("Block%02d", floor);
  auto records = [&](const std::string& suffix, const std::string& text) {
    std::vector<std::string> cells = ReadCells(name + suffix, text, 3, problems);
    if (cells.size() % 3 != 0) problems.push_back(name + suffix + ": the cells do not make whole records");
    return cells;
  };
  const auto p = records("Pos.csv", pos);
  for (std::size_t i = 0; i + 2 < p.size(); i += 3)
    f.tiles.push_back({static_cast<float>(std::atof(p[i].c_str())),
                       static_cast<float>(std::atof(p[i + 1].c_str())),
                       static_cast<int>(std::strtol(p[i + 2].c_str(), nullptr, 10))});
  const auto c = records("Col.csv", col);
  for (std::size_t i = 0; i + 2 < c.size(); i += 3)
    f.rects.push_back({static_cast<float>(std::atof(c[i].c_str())),
                       static_cast<float>(std::atof(c[i + 1].c_str())),
                       static_cast<int>(std::atof(c[i + 2].c_str()))});
  const auto e = records("Ene.csv", ene);
  for (std::size_t i = 0; i + 2 < e.size(); i += 3)
    f.objects.push_back({static_cast<int>(std::strtol(e[i].c_str(), nullptr, 10)),
                         static_cast<int>(std::strtol(e[i + 1].c_str(), nullptr, 10)),
                         static_cast<int>(std::strtol(e[i + 2].c_str(), nullptr, 10))});
  return f;
}

std::vector<std::string> CheckFloor(const FloorFiles& f) {
  std::vector<std::string> out;
  const int fl = f.floor;
  auto fail = [&](const std::string& what) { out.push_back(Format("floor %d: ", fl) + what); };
  auto count = [&](auto pred) {
    return static_cast<int>(std::count_if(f.objects.begin(), f.objects.end(), pred));
  };

  // Sizes and ranges the tables can hold.
  if (f.tiles.size() > 16384) fail("more tiles than the tile table holds");
  if (f.rects.size() + 64 > 4096) fail("too many rectangles to leave room for the ones added at run time");
  if (f.objects.size() > 256) fail("more objects than the object table holds");
  for (const TileRecord& t : f.tiles) {
    if (t.type < 0 || t.type >= tile::TypeCount) fail(Format("tile type %d has no animation", t.type));
    if (t.type == tile::OpenChest) fail("an open chest tile in the file: chests are opened by their flags");
    // Wall beyond the map picture only fills the view at the floor's edge.
    const bool outside = t.x < 0 || t.y < 0 || t.x >= 16384 || t.y >= 8192;
    if (outside && t.type != tile::ThemeWall + ThemeOfFloor(fl)) fail("a tile lies outside the map picture");
  }
  for (const RectRecord& r : f.rects)
    if (r.id < 1000 || r.id > 1005) fail(Format("collision id %d is not one of 1000..1005", r.id));

  // Exits: nothing below floor 0 or 20, nothing past the last floors.
  const int back = count([](const ObjectRecord& o) { return o.type == object::ExitBack; });
  const int fwd = count([](const ObjectRecord& o) { return o.type == object::ExitForward; });
  if ((fl == 0 || fl == 20) && back > 0) fail("a way back from a first floor");
  if ((fl == 13 || fl == 24) && fwd > 0) fail("a way on from a last floor");
  if (fl != 0 && fl != 20 && back == 0) fail("no way back");
  if (fl != 13 && fl != 24 && fwd == 0) fail("no way on");
  if (count([](const ObjectRecord& o) { return o.type == object::SavePoint; }) == 0) fail("no save point");

  // Encounters only where the floor has an enemy pool.
  const int symbols = count([](const ObjectRecord& o) { return IsSymbolType(o.type); });
  if ((fl == 1 || fl == 7 || fl == 13 || fl == 24) && symbols > 0)
    fail("an encounter on a floor without enemies");
  const bool needsBoss = fl == 2 || fl == 4 || fl == 6 || fl == 9;
  if (needsBoss &&
      count([](const ObjectRecord& o) { return IsSymbolType(o.type) && o.type != 0 && o.type != 2; }) == 0)
    fail("the floor's boss is missing");
  if (fl == 11 && (f.objects.empty() || f.objects[0].type != object::GreyBoss))
    fail("the real grey boss must be the first object record");

  // Talk spots: their numbers are counted over the file, and shops hang on those numbers.
  const int fairies = count([](const ObjectRecord& o) { return o.type >= 10 && o.type <= 12; });
  const int wanted = FairyCountOfFloor(fl);
  if (wanted >= 0 && fairies != wanted) fail(Format("%d talk spots where %d belong", fairies, wanted));
  if (wanted < 0 && fairies < 1) fail("no talk spot");
  if (fairies >= 16) fail("sixteen or more talk spots");

  const int stones = count(
      [](const ObjectRecord& o) { return o.type == object::Stone || o.type == object::StoneWithRemains; });
  if (stones > 0 && fl != 5 && fl != 6) fail("breakable stones off the floors that number them");
  // Floor 5 numbers its stones from 1 and floor 6 from 130: more would share flags.
  if (fl == 5 && stones > 129) fail("more stones than floor 5's numbers leave room for");

  // Chests: the k-th chest tile and the k-th rectangle are the same chest.
  std::vector<const TileRecord*> chestTiles;
  int first104 = -1;
  for (std::size_t i = 0; i < f.tiles.size(); ++i) {
    if (f.tiles[i].type == tile::Chest) {
      chestTiles.push_back(&f.tiles[i]);
      if (first104 >= 0) fail("a chest tile after the vanishing lava is lost once the boss falls");
    }
    if (f.tiles[i].type == tile::FadingLava) {
      if (fl != 4) fail("vanishing lava off floor 4");
      if (first104 < 0) first104 = static_cast<int>(i);
    } else if (first104 >= 0) {
      fail("a tile after the vanishing lava is lost once the boss falls");
      first104 = static_cast<int>(f.tiles.size());  // report once
    }
  }
  const int chests = ChestRow(fl);
  if (static_cast<int>(chestTiles.size()) != chests)
    fail(Format("%zu chest tiles where the chest table has %d", chestTiles.size(), chests));
  if (chests > 10) fail("more than ten chests");
  for (std::size_t k = 0; k < f.rects.size(); ++k) {
    const bool isChest = f.rects[k].id == collision::Chest;
    if (k < chestTiles.size()) {
      if (!isChest)
        fail(Format("rectangle %zu is not chest %zu", k, k));
      else if (f.rects[k].x != chestTiles[k]->x || f.rects[k].y != chestTiles[k]->y)
        fail(Format("chest %zu: its rectangle and its tile are in different places", k));
    } else if (isChest) {
      fail(Format("chest rectangle %zu has no tile of its own", k));
    }
  }
  for (const RectRecord& r : f.rects)
    if (r.id == collision::Pit && fl != 11) fail("a pit off floor 11");

  // Walking: a grid of 64-pixel cells, from the arrival point.
  std::vector<std::uint8_t> floorCell(GridWidth * GridHeight, 0), solid(GridWidth * GridHeight, 0);
  auto idx = [](int x, int y) {
    return static_cast<std::size_t>(y) * GridWidth + static_cast<std::size_t>(x);
  };
  auto inside = [](int x, int y) { return x >= 0 && y >= 0 && x < GridWidth && y < GridHeight; };
  for (const TileRecord& t : f.tiles) {
    const int x = static_cast<int>(t.x) / Cell, y = static_cast<int>(t.y) / Cell;
    // Wall beyond the edge has no rectangle and is no floor.
    if (inside(x, y) && t.type != tile::ThemeWall + ThemeOfFloor(fl)) floorCell[idx(x, y)] = 1;
  }
  std::vector<Box> solids;
  for (const RectRecord& r : f.rects) {
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    if (IsSolidId(r.id)) solids.push_back({x, y, x + 64, y + 64});
    if (r.id == collision::Pit && inside(x / Cell, y / Cell)) solid[idx(x / Cell, y / Cell)] = 1;
  }
  const std::vector<Box> runtime = RuntimeSolids(f);
  solids.insert(solids.end(), runtime.begin(), runtime.end());
  for (const Box& b : solids)
    for (int y = b.y1 / Cell; y <= (b.y2 - 1) / Cell; ++y)
      for (int x = b.x1 / Cell; x <= (b.x2 - 1) / Cell; ++x)
        if (inside(x, y)) solid[idx(x, y)] = 1;
  auto walkable = [&](int x, int y) { return inside(x, y) && floorCell[idx(x, y)] && !solid[idx(x, y)]; };
  // A walkable cell must not open onto the void: the game has no wall where no rectangle is.
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x) {
      if (!walkable(x, y)) continue;
      static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : Steps)
        if (!inside(x + s[0], y + s[1]) ||
            (!floorCell[idx(x + s[0], y + s[1])] && !solid[idx(x + s[0], y + s[1])])) {
          fail(Format("the cell at (%d, %d) opens onto the void", x * Cell, y * Cell));
          y = GridHeight;
          break;
        }
      if (y == GridHeight) break;
    }

  const Point starts[2] = {ArrivalPoint(fl, 0), ArrivalPoint(fl, 1)};
  for (const Point& p : starts) {
    const Box feet{p.x - 24, p.y, p.x + 24, p.y + 50};
    for (const Box& b : solids)
      if (Overlaps(feet, b)) {
        fail(Format("the arrival point (%d, %d) stands in a wall", p.x, p.y));
        break;
      }
  }
  std::vector<std::uint8_t> reached(GridWidth * GridHeight, 0);
  std::deque<Point> queue;
  const Point s0{starts[0].x / Cell, (starts[0].y + 25) / Cell};
  if (walkable(s0.x, s0.y)) {
    reached[idx(s0.x, s0.y)] = 1;
    queue.push_back(s0);
  }
  while (!queue.empty()) {
    const Point c = queue.front();
    queue.pop_front();
    static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : Steps) {
      const int x = c.x + s[0], y = c.y + s[1];
      if (walkable(x, y) && !reached[idx(x, y)]) {
        reached[idx(x, y)] = 1;
        queue.push_back({x, y});
      }
    }
  }
  auto reachedAt = [&](int px, int py) {
    const int x = px / Cell, y = py / Cell;
    return inside(x, y) && reached[idx(x, y)];
  };
  auto reachedNear = [&](int px, int py) {
    const int x = px / Cell, y = py / Cell;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx == 0 || dy == 0) && inside(x + dx, y + dy) && reached[idx(x + dx, y + dy)]) return true;
    return false;
  };
  if (!reachedAt(starts[1].x, starts[1].y + 25)) fail("the far arrival point cannot be walked to");
  for (std::size_t k = 0; k < chestTiles.size(); ++k)
    if (!reachedNear(static_cast<int>(chestTiles[k]->x) + 32, static_cast<int>(chestTiles[k]->y) + 32))
      fail(Format("chest %zu cannot be reached", k));
  for (const ObjectRecord& o : f.objects) {
    switch (o.type) {
      case 10:
      case 11:
      case 12:
        if (!reachedNear(o.x, o.y)) fail(Format("the talk spot at (%d, %d) cannot be reached", o.x, o.y));
        break;
      case object::ExitBack:
      case object::ExitForward:
        if (!reachedAt(o.x, o.y)) fail(Format("the exit at (%d, %d) cannot be reached", o.x, o.y));
        break;
      case object::SavePoint:
        if (!reachedAt(o.x + 30, o.y + 30))
          fail(Format("the save point at (%d, %d) cannot be reached", o.x, o.y));
        break;
      default: break;
    }
  }
  // Straight on from each arrival point an exit leads to, whichever arrow is still held.
  const std::vector<Span> stoppers = PlayerStoppers(f);
  for (int entry = 0; entry < 2; ++entry) {
    if (!EntryReachedByExit(fl, entry)) continue;
    const Point p = starts[entry];
    const bool sameAsEntry0 = entry == 1 && p.x == starts[0].x && p.y == starts[0].y;
    if (sameAsEntry0 && EntryReachedByExit(fl, 0)) continue;
    for (const Heading& h : Headings) {
      int walked = 0;
      const int k = FirstExitWalkedInto(f, stoppers, p, h, walked);
      if (k >= 0)
        fail(Format("walking %s from the arrival point (%d, %d) reaches the exit at (%d, %d) after %d pixels",
                    h.name, p.x, p.y, f.objects[static_cast<std::size_t>(k)].x,
                    f.objects[static_cast<std::size_t>(k)].y, walked));
    }
  }
  if (fl == 13 || fl == 24) {
    bool arena = false;
    for (int x = 0; x < GridWidth && !arena; ++x)
      for (int y = 0; y * Cell + 50 < 620; ++y)
        if (reached[idx(x, y)]) arena = true;
    if (!arena) fail("the arena above y 620 cannot be walked to");
  }
  return out;
}

}  // namespace demo
