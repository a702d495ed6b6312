// The floors' layouts: arrival halls joined by three-cell corridors through rooms that
// hold the chests, fairies and encounters, with side branches for stones, barriers and
// pits, and the hand-laid hub and arenas.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "data_set.h"
#include "floors.h"
#include "tiles.h"
#include "world/drop_shadow.h"

namespace demo {

namespace {

constexpr int Cell = 64;
constexpr int GridWidth = 256, GridHeight = 128;  // the map picture covers 16384 x 8192
// Cells the 1280 x 720 view reaches from a player standing anywhere in a cell.
constexpr int ViewCellsX = 10, ViewCellsY = 6;

struct CellRect {
  int x0, y0, x1, y1;  // inclusive
};

struct Hazard {
  Point cell;
  int id;
};

// A floor before it is written: cells, then what stands on them.
struct Plan {
  int floor = 0;
  std::vector<CellRect> carved;
  std::vector<Hazard> hazards;
  std::vector<Point> fadingLava;  // floor 4: lava that goes with its boss
  std::vector<Point> chests;      // in chest order
  std::vector<Point> pillars;
  std::vector<Point> carpet;
  std::vector<ObjectRecord> objects;  // in file order
};

Point CellOf(Point px) { return {px.x / Cell, (px.y + 25) / Cell}; }

// Rooms keep one cell from the grid's edge, so a wall always closes them.
void CarveRoom(Plan& p, Point c, int hx, int hy) {
  p.carved.push_back({std::max(1, c.x - hx), std::max(1, c.y - hy), c.x + hx, c.y + hy});
}

// Three cells wide: along a's row to b's column, then along that column to b.
void CarveCorridor(Plan& p, Point a, Point b) {
  p.carved.push_back({std::min(a.x, b.x), a.y - 1, std::max(a.x, b.x), a.y + 1});
  p.carved.push_back({b.x - 1, std::min(a.y, b.y), b.x + 1, std::max(a.y, b.y)});
}

Point CorridorMiddle(Point a, Point b) {
  const int h = std::abs(b.x - a.x), v = std::abs(b.y - a.y);
  if (h >= v) return {(a.x + b.x) / 2, a.y};
  return {b.x, (a.y + b.y) / 2};
}

// Object coordinates: symbols, fairies and exits are placed by their centre; the save
// point's centre is 30 pixels right of its x; stones and barriers sit in their cell.
ObjectRecord CentredAt(Point cell, int type) { return {cell.x * Cell + 32, cell.y * Cell + 32, type}; }
ObjectRecord InCell(Point cell, int type) { return {cell.x * Cell, cell.y * Cell, type}; }
ObjectRecord SavePointBelow(Point arrivalPx) {
  return {arrivalPx.x - 30, arrivalPx.y + 2 * Cell, object::SavePoint};
}
// The exits stand in niches a cell deep and two rows tall in a hall's side wall: walking
// in, she is stopped by the wall past it with the exit's trigger at her feet, from any
// place across the niche's mouth (its two rows hold no more than her box and the
// trigger's reach). A niche keeps off the rows of the arrival point, so that an arrow still
// held from the floor she came from does not carry her straight back, and off the rows a
// corridor leaves by; the side away from the way on is tried first.
bool Carved(const Plan& p, Point c) {
  return std::any_of(p.carved.begin(), p.carved.end(), [&](const CellRect& r) {
    return r.x0 <= c.x && c.x <= r.x1 && r.y0 <= c.y && c.y <= r.y1;
  });
}

// A niche of two rows from `top` in column x, entered from the side its mouth is carved
// on; returns the exit on the line between its rows, 26 pixels in from the mouth, where
// her box meets its trigger from anywhere in the niche.
ObjectRecord CarveSideNiche(Plan& p, int x, int top, int type) {
  const bool mouthLeft = Carved(p, {x - 1, top});
  p.carved.push_back({x, top, x, top + 1});
  return {x * Cell + (mouthLeft ? 26 : Cell - 26), (top + 1) * Cell, type};
}

ObjectRecord ExitInNiche(Plan& p, Point arrivalPx, Point hall, int hx, int hy, int side, int type,
                         const std::vector<Point>& taken) {
  const int feetTop = arrivalPx.y / Cell, feetBottom = (arrivalPx.y + 50) / Cell;
  auto free = [&](int s, int top) {
    const int x = hall.x + s * (hx + 1);
    if (top <= feetBottom && top + 1 >= feetTop) return false;
    if (top < 1 || top + 2 >= GridHeight) return false;
    for (int y = top; y <= top + 1; ++y) {
      const Point mouth{x - s, y};
      if (!Carved(p, mouth) || Carved(p, {x, y}) || Carved(p, {x + s, y})) return false;
      if (std::any_of(taken.begin(), taken.end(), [&](Point c) { return c.x == mouth.x && c.y == mouth.y; }))
        return false;
    }
    return !Carved(p, {x, top - 1}) && !Carved(p, {x, top + 2});
  };
  for (int s : {side, -side})
    for (int top = hall.y - hy; top + 1 <= hall.y + hy; ++top)
      if (hall.x + s * (hx + 1) >= 1 && hall.x + s * (hx + 1) < GridWidth - 1 && free(s, top))
        return CarveSideNiche(p, hall.x + s * (hx + 1), top, type);
  // Else a niche of one cell in the top or bottom wall, near a corner: she lines up with
  // it before she walks in, as the trigger reaches little across a walk up or down.
  for (int across = hx; across >= 2; --across)
    for (int s : {side, -side})
      for (int dy : {-1, 1}) {
        const Point mouth{hall.x + s * across, hall.y + dy * hy}, niche{mouth.x, mouth.y + dy};
        const bool taken_ = std::any_of(taken.begin(), taken.end(),
                                        [&](Point c) { return c.x == mouth.x && c.y == mouth.y; });
        if (taken_ || niche.y < 1 || niche.y >= GridHeight - 1 || !Carved(p, mouth) || Carved(p, niche) ||
            Carved(p, {niche.x - 1, niche.y}) || Carved(p, {niche.x + 1, niche.y}) ||
            Carved(p, {niche.x, niche.y + dy}))
          continue;
        p.carved.push_back({niche.x, niche.y, niche.x, niche.y});
        return {niche.x * Cell + 32, niche.y * Cell + 32 - dy * 6, type};
      }
  return CarveSideNiche(p, hall.x + side * (hx + 1), hall.y - hy, type);  // the rules report it
}

struct Branch {
  int room;     // index into the rooms between the arrival halls
  int length;   // cells of one-wide passage
  int blocker;  // object type standing in the passage, or -1
  int hazard;   // collision id filling the pocket at its end, or 0
};

struct PathDesign {
  int floor;
  std::vector<Point> rooms;  // cells, in path order between the arrival halls
  bool bossOnLastLeg = false;
  bool greyBoss = false;
  std::vector<Branch> branches;
  int iceRoom = -1;         // every cell of this room is ice
  int poolRoom = -1;        // a lava and a swamp strip in this room
  int fadingLavaRoom = -1;  // floor 4
};

// How a room between the halls is laid: its half sizes, the corners it lacks and the
// pillars standing in it (cells from its centre). Every style keeps four columns either
// side of the centre whole in its top two and bottom two rows, where the chests and the
// talkers stand and the talkers' shadows lie, and no pillar in the rows and columns the
// corridors come in by.
struct RoomStyle {
  int hx, hy;
  int cut;  // cells cut from each corner, across and down
  std::vector<Point> pillars;
};

const RoomStyle& StyleOfRoom(int floor, int room) {
  static const std::array<RoomStyle, 7> Styles = {{
      {5, 3, 0, {}},
      {6, 3, 1, {{-2, -2}, {2, -2}, {-5, 2}, {5, 2}}},
      {6, 4, 2, {}},
      {7, 3, 0, {{-5, -2}, {5, -2}, {-5, 2}, {5, 2}}},
      {5, 4, 1, {{-4, -2}, {4, -2}}},
      {6, 4, 0, {{-4, -2}, {4, 2}}},
      {5, 3, 1, {{-2, -2}, {2, -2}}},
  }};
  return Styles[static_cast<std::size_t>(floor * 3 + room) % Styles.size()];
}

void CarveStyledRoom(Plan& p, Point c, const RoomStyle& s, bool plain) {
  const int cut = plain ? 0 : s.cut;
  p.carved.push_back({c.x - s.hx + cut, c.y - s.hy, c.x + s.hx - cut, c.y + s.hy});
  p.carved.push_back({c.x - s.hx, c.y - s.hy + cut, c.x + s.hx, c.y + s.hy - cut});
  if (!plain)
    for (const Point& d : s.pillars) p.pillars.push_back({c.x + d.x, c.y + d.y});
}

// Along a room's top or bottom row, three cells apart at least, so that two figures never
// stand side by side; a third in a room takes the middle.
void PlaceBySlots(const std::vector<Point>& rooms, const std::vector<int>& rows, int count,
                  std::vector<Point>& out) {
  static constexpr int SlotDx[] = {-3, 3, 0};
  for (int dx : SlotDx)
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      if (static_cast<int>(out.size()) >= count) return;
      out.push_back({rooms[i].x + dx, rooms[i].y + rows[i]});
    }
}

// The boss waits in a corridor that leads on from the far hall to a niche at its end
// holding the way on: a party sent back to the far hall by a lost battle meets him again before it goes
// on. The corridor leaves the hall on the side away from the way in (or down, or up, where
// the grid ends first), below the arrival point's row, so that an arrow held from the
// floor above does not walk her along it. Returns the boss's cell.
Point CarveBossCorridor(Plan& p, Point hall, Point before, int hy) {
  const int sx = before.x < hall.x ? 1 : -1;
  constexpr int Length = 12;
  const int endX = hall.x + sx * (Length + 1);
  if (endX >= 2 && endX < GridWidth - 2) {
    const int row = hall.y + 2;
    p.carved.push_back(
        {std::min(hall.x, hall.x + sx * Length), row - 1, std::max(hall.x, hall.x + sx * Length), row + 1});
    p.objects.push_back(CarveSideNiche(p, endX, row - 1, object::ExitForward));
    return {hall.x + sx * (hy + 5), row};
  }
  const int sy = hall.y + Length + 3 < GridHeight ? 1 : -1;
  const int column = hall.x + 2, endY = hall.y + sy * Length;
  p.carved.push_back({column - 1, std::min(hall.y, endY), column + 1, std::max(hall.y, endY)});
  // beside the corridor's last two rows
  p.objects.push_back(CarveSideNiche(p, column + 2, sy > 0 ? endY - 1 : endY, object::ExitForward));
  return {column, hall.y + sy * (hy + 5)};
}
bool NoEncounters(int floor) { return floor == 0 || floor == 1 || floor == 7 || floor == 13 || floor == 24; }

Plan BuildPathFloor(const PathDesign& d) {
  Plan p;
  p.floor = d.floor;
  const Point p0px = ArrivalPoint(d.floor, 0), p1px = ArrivalPoint(d.floor, 1);
  const bool sameArrival = p0px.x == p1px.x && p0px.y == p1px.y;
  const Point p0 = CellOf(p0px);
  std::vector<Point> nodes{p0};
  nodes.insert(nodes.end(), d.rooms.begin(), d.rooms.end());
  if (!sameArrival) nodes.push_back(CellOf(p1px));
  const bool boss = d.bossOnLastLeg || d.greyBoss;
  // The halls keep one size; the rooms between them take the floor's styles in turn, plain
  // where a hazard covers them.
  constexpr RoomStyle Hall{4, 3, 0, {}};
  std::vector<RoomStyle> styles;
  // A style too wide for its place would run into a neighbour: two walls' width at least
  // stays between rooms, or they read as one. The next style that fits is taken.
  auto fits = [&](std::size_t i, const RoomStyle& s) {
    for (std::size_t j = 0; j < nodes.size(); ++j) {
      if (j == i) continue;
      const RoomStyle& o = j < styles.size() ? styles[j] : Hall;
      if (std::abs(nodes[j].x - nodes[i].x) <= s.hx + o.hx + 2 &&
          std::abs(nodes[j].y - nodes[i].y) <= s.hy + o.hy + 2)
        return false;
    }
    return true;
  };
  std::vector<const RoomStyle*> usedStyles;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const bool hall = i == 0 || (!sameArrival && i + 1 == nodes.size());
    const int room = static_cast<int>(i) - 1;
    const bool plain = room == d.iceRoom || room == d.poolRoom || room == d.fadingLavaRoom;
    RoomStyle style = Hall;
    if (!hall) {
      // a style no room of the floor has yet, else any that fits, else the first
      std::vector<const RoomStyle*> order;
      for (int k = 0; k < 7; ++k) order.push_back(&StyleOfRoom(d.floor, room + k));
      const RoomStyle* chosen = order.front();
      bool found = false;
      for (int pass = 0; pass < 2 && !found; ++pass)
        for (const RoomStyle* c : order) {
          const bool used = std::find(usedStyles.begin(), usedStyles.end(), c) != usedStyles.end();
          if ((pass == 0 && used) || !fits(i, *c)) continue;
          chosen = c;
          found = true;
          break;
        }
      usedStyles.push_back(chosen);
      style = *chosen;
    }
    styles.push_back(style);
    if (hall)
      CarveRoom(p, nodes[i], Hall.hx, Hall.hy);
    else
      CarveStyledRoom(p, nodes[i], styles.back(), plain);
  }
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) CarveCorridor(p, nodes[i], nodes[i + 1]);

  // Rooms that hold things: the middle ones first, the arrival halls last.
  std::vector<Point> holders(d.rooms.begin(), d.rooms.end());
  std::vector<int> topRows, lastRows;
  for (std::size_t i = 1; i <= d.rooms.size(); ++i) {
    topRows.push_back(-styles[i].hy);
    lastRows.push_back(styles[i].hy);
  }
  if (sameArrival) {  // the far room keeps its exit clear
    holders.pop_back();
    topRows.pop_back();
    lastRows.pop_back();
  }
  holders.push_back(p0);
  if (!sameArrival) holders.push_back(nodes.back());
  while (topRows.size() < holders.size()) {
    topRows.push_back(-Hall.hy);
    lastRows.push_back(Hall.hy);
  }
  PlaceBySlots(holders, topRows, ChestCountOfFloor(d.floor), p.chests);
  std::vector<Point> fairies;
  // Fairies two rows above the room's last one: her feet, where the game draws her shadow,
  // are a row below her centre, and the last row below them is where she is talked to
  // from.
  std::vector<int> fairyRows;
  for (int r : lastRows) fairyRows.push_back(r - 2);
  PlaceBySlots(holders, fairyRows,
               std::max(0, FairyCountOfFloor(d.floor) == -1 ? 1 : FairyCountOfFloor(d.floor)), fairies);

  Point bossCell{};
  if (boss) bossCell = CarveBossCorridor(p, nodes.back(), nodes[nodes.size() - 2], Hall.hy);
  // The real grey boss must be the first record of the file.
  if (d.greyBoss) p.objects.insert(p.objects.begin(), CentredAt(bossCell, object::GreyBoss));
  for (const Point& f : fairies) p.objects.push_back(CentredAt(f, object::Fairy));

  auto sideAway = [](Point from, Point toward) { return toward.x >= from.x ? -1 : 1; };
  std::vector<Point> taken(p.chests);
  taken.insert(taken.end(), fairies.begin(), fairies.end());
  taken.insert(taken.end(), p.pillars.begin(), p.pillars.end());
  if (d.floor != 0 && d.floor != 20)
    p.objects.push_back(
        ExitInNiche(p, p0px, p0, Hall.hx, Hall.hy, sideAway(p0, nodes[1]), object::ExitBack, taken));
  if (sameArrival) {
    const Point far = nodes.back(), before = nodes[nodes.size() - 2];
    p.objects.push_back(ExitInNiche(p, {far.x * Cell + 32, far.y * Cell + 7}, far, styles.back().hx,
                                    styles.back().hy, sideAway(far, before), object::ExitForward, taken));
    p.objects.push_back(SavePointBelow(p0px));
  } else {
    const Point p1 = nodes.back();
    if (!boss)
      p.objects.push_back(ExitInNiche(p, p1px, p1, Hall.hx, Hall.hy, sideAway(p1, nodes[nodes.size() - 2]),
                                      object::ExitForward, taken));
    p.objects.push_back(SavePointBelow(p1px));
  }

  if (!NoEncounters(d.floor)) {
    // one symbol on every leg between rooms; the legs from and to the halls stay calm
    for (std::size_t i = 1; i + 2 < nodes.size(); ++i)
      p.objects.push_back(CentredAt(CorridorMiddle(nodes[i], nodes[i + 1]), object::Symbol));
    if (sameArrival)
      p.objects.push_back(CentredAt(CorridorMiddle(nodes[nodes.size() - 2], nodes.back()), object::Symbol));
  }
  if (d.bossOnLastLeg) p.objects.push_back(CentredAt(bossCell, object::Boss));
  if (d.greyBoss) {
    // two copies guard the earlier legs
    p.objects.push_back(CentredAt(CorridorMiddle(nodes[0], nodes[1]), object::GreyBoss));
    p.objects.push_back(CentredAt(d.rooms[1], object::GreyBoss));
  }

  for (const Branch& b : d.branches) {
    const std::size_t index = static_cast<std::size_t>(b.room) + 1;
    const Point r = nodes[index];
    const int hy = styles[index].hy;
    // Leave the room on a side no corridor uses.
    const Point prev = nodes[index - 1], next = nodes[index + 1];
    const bool usedDown = prev.y > r.y || (next.x == r.x && next.y > r.y);
    const int dir = usedDown ? -1 : 1;
    const Point start{r.x, r.y + dir * (hy + 1)};
    const Point end{r.x, r.y + dir * (hy + b.length)};
    p.carved.push_back({r.x, std::min(start.y, end.y), r.x, std::max(start.y, end.y)});
    const Point pocket{r.x, end.y + dir * 2};
    CarveRoom(p, pocket, 1, 1);
    // A stone that leaves remains would close the one-wide passage for good once broken:
    // it stands in the pocket's far corner, where its remains shut nothing off.
    if (b.blocker == object::StoneWithRemains)
      p.objects.push_back(InCell({pocket.x + 1, pocket.y + dir}, b.blocker));
    else if (b.blocker >= 0)
      p.objects.push_back(InCell({r.x, r.y + dir * (hy + 2)}, b.blocker));
    if (b.hazard != 0)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) p.hazards.push_back({{pocket.x + dx, pocket.y + dy}, b.hazard});
    else
      p.carpet.push_back(pocket);
  }
  auto roomCells = [&](int room, auto&& each) {
    const std::size_t i = static_cast<std::size_t>(room) + 1;
    const Point r = nodes[i];
    for (int y = r.y - styles[i].hy; y <= r.y + styles[i].hy; ++y)
      for (int x = r.x - styles[i].hx; x <= r.x + styles[i].hx; ++x) each(Point{x, y});
  };
  if (d.iceRoom >= 0) roomCells(d.iceRoom, [&](Point c) { p.hazards.push_back({c, collision::Ice}); });
  if (d.poolRoom >= 0) {
    const std::size_t i = static_cast<std::size_t>(d.poolRoom) + 1;
    const Point r = nodes[i];
    const int hx = styles[i].hx, row = r.y + styles[i].hy - 1;
    for (int dx = -hx; dx <= -hx + 2; ++dx) p.hazards.push_back({{r.x + dx, row}, collision::Lava});
    for (int dx = hx - 2; dx <= hx; ++dx) p.hazards.push_back({{r.x + dx, row}, collision::Swamp});
  }
  if (d.fadingLavaRoom >= 0) {
    const std::size_t i = static_cast<std::size_t>(d.fadingLavaRoom) + 1;
    const Point r = nodes[i];
    for (int dx = -styles[i].hx; dx <= styles[i].hx; ++dx)
      p.fadingLava.push_back({r.x + dx, r.y + styles[i].hy - 1});
  }
  return p;
}

// The hub: the hall where the game starts, a corridor down to the gallery where the
// members not in the party wait, and the way back up from the first floor.
Plan BuildHub() {
  Plan p;
  p.floor = 0;
  // Each way down in a niche of its own: the first at the end of the red carpet that leads
  // right from the start, the second in the gallery's right wall, above the feet of a
  // player coming back up, so that an arrow held on from the first floor does not carry
  // her down again.
  p.carved = {{34, 3, 52, 13}, {35, 13, 37, 31}, {14, 29, 37, 31},
              {4, 27, 14, 49}, {53, 8, 53, 8},   {15, 43, 15, 43}};
  for (int x = 38; x <= 53; ++x) p.carpet.push_back({x, 8});  // a red carpet from the start to the way down
  // The top-left chest stands two cells in from the corner, clear of the minimap as the
  // player arrives.
  p.chests = {{37, 3}, {50, 3}, {52, 13}, {13, 27}, {4, 49}, {14, 49}};
  p.pillars = {{34, 13}, {52, 3}};
  const Point start = ArrivalPoint(0, 0);
  p.objects = {
      CarveSideNiche(p, 53, 7, object::ExitForward),
      CarveSideNiche(p, 15, 42, object::ExitForward),
      {start.x - 30, start.y + 208, object::SavePoint},
      CentredAt({47, 4}, object::Fairy),
      CentredAt({50, 11}, object::Fairy),
      CentredAt({36, 11}, object::Fairy),
      CentredAt({5, 28}, object::Fairy),
      CentredAt({9, 47}, object::Fairy),  // two rows above the last: her feet, and floor below them
      CentredAt({25, 30}, object::Symbol),
  };
  return p;
}

// The last floor and the hidden dungeon's last floor: a pillared walk north to the
// figure waiting in the arena.
Plan BuildArena(int floor) {
  Plan p;
  p.floor = floor;
  p.carved = {{10, 10, 16, 56}, {5, 3, 21, 11}};
  for (int y = 12; y <= 52; y += 4) {
    p.pillars.push_back({10, y});
    p.pillars.push_back({16, y});
  }
  for (int y = 11; y <= 56; ++y) p.carpet.push_back({13, y});
  const Point start = ArrivalPoint(floor, 0);
  p.objects = {
      // behind the arrival point and off her row, in a niche of the walk's right wall: an
      // arrow held down from the floor before must not carry her back
      CarveSideNiche(p, 17, 55, object::ExitBack),
      {start.x + 128 - 30, start.y - 32, object::SavePoint},
  };
  return p;
}

FloorFiles Write(const Plan& p) {
  FloorFiles f;
  f.floor = p.floor;
  const int theme = ThemeOfFloor(p.floor);
  std::vector<std::uint8_t> grid(static_cast<std::size_t>(GridWidth) * GridHeight, 0);
  auto at = [&](int x, int y) -> std::uint8_t& { return grid[static_cast<std::size_t>(y) * GridWidth + x]; };
  auto inside = [](int x, int y) { return x >= 0 && y >= 0 && x < GridWidth && y < GridHeight; };
  for (const CellRect& r : p.carved)
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x)
        if (inside(x, y)) at(x, y) = 1;
  auto hazardAt = [&](int x, int y) {
    for (const Hazard& h : p.hazards)
      if (h.cell.x == x && h.cell.y == y) return h.id;
    return 0;
  };
  auto listed = [](const std::vector<Point>& v, int x, int y) {
    return std::any_of(v.begin(), v.end(), [&](Point c) { return c.x == x && c.y == y; });
  };
  auto px = [](int cell) { return static_cast<float>(cell * Cell); };

  // Chest rectangles come first, in the order of their tiles: the game numbers a chest
  // by its rectangle when opening it and by its tile when drawing it.
  for (const Point& c : p.chests) f.rects.push_back({px(c.x), px(c.y), collision::Chest});

  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x) {
      if (!at(x, y)) continue;
      int type = tile::ThemeGround + theme;
      switch (hazardAt(x, y)) {
        case collision::Lava: type = tile::Lava; break;
        case collision::Ice: type = tile::Ice; break;
        case collision::Swamp: type = tile::Swamp; break;
        case collision::Pit: type = tile::Pit; break;
        default:
          if (listed(p.carpet, x, y)) type = p.floor == 0 ? tile::Carpet : tile::Flowers;
          break;
      }
      f.tiles.push_back({px(x), px(y), type});
    }
  for (const Point& c : p.chests) f.tiles.push_back({px(c.x), px(c.y), tile::Chest});
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x) {
      if (at(x, y)) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (inside(x + dx, y + dy) && at(x + dx, y + dy)) edge = true;
      if (!edge) continue;
      // a torch now and then on a wall that faces the floor below it
      const bool torch = x % 5 == 0 && inside(x, y + 1) && at(x, y + 1);
      f.tiles.push_back({px(x), px(y), torch ? tile::ThemeTorch + theme : tile::ThemeWall + theme});
      f.rects.push_back({px(x), px(y), collision::Solid});
    }
  // Beyond the walls, more wall as far as the view reaches from any floor cell: the
  // camera follows the player without a bound, so a floor must fill the screen around
  // her wherever she stands. No rectangles: nobody gets there.
  const int wx = ViewCellsX, wy = ViewCellsY;
  const int fw = GridWidth + 2 * wx, fh = GridHeight + 2 * wy;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(fw) * fh, 0), near(rows.size(), 0);
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x)
      if (at(x, y))
        for (int dx = -wx; dx <= wx; ++dx) rows[static_cast<std::size_t>(y + wy) * fw + x + wx + dx] = 1;
  for (int y = wy; y < GridHeight + wy; ++y)
    for (int x = 0; x < fw; ++x)
      if (rows[static_cast<std::size_t>(y) * fw + x])
        for (int dy = -wy; dy <= wy; ++dy) near[static_cast<std::size_t>(y + dy) * fw + x] = 1;
  for (int y = -wy; y < GridHeight + wy; ++y)
    for (int x = -wx; x < GridWidth + wx; ++x) {
      if (!near[static_cast<std::size_t>(y + wy) * fw + x + wx]) continue;
      bool wall = !inside(x, y) || !at(x, y);
      for (int dy = -1; dy <= 1 && wall; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (inside(x + dx, y + dy) && at(x + dx, y + dy)) wall = false;  // laid above
      if (wall) f.tiles.push_back({px(x), px(y), tile::ThemeWall + theme});
    }
  static constexpr int PillarTypes[] = {tile::PillarA, tile::PillarB, tile::PillarC, tile::PillarD};
  for (std::size_t i = 0; i < p.pillars.size(); ++i) {
    const Point c = p.pillars[i];
    f.tiles.push_back({px(c.x), px(c.y), PillarTypes[i % 4]});
    f.rects.push_back({px(c.x), px(c.y), collision::Solid});
  }
  for (const Hazard& h : p.hazards) f.rects.push_back({px(h.cell.x), px(h.cell.y), h.id});
  for (const Point& c : p.fadingLava) f.rects.push_back({px(c.x), px(c.y), collision::Lava});
  // Read only while floor 4's boss stands: these must be the file's last records.
  for (const Point& c : p.fadingLava) f.tiles.push_back({px(c.x), px(c.y), tile::FadingLava});
  f.objects = p.objects;
  return f;
}

using B = Branch;

PathDesign DesignOf(int floor) {
  switch (floor) {
    case 1: return {1, {{85, 7}, {65, 7}, {45, 7}, {25, 7}}};
    case 2: return {2, {{30, 36}, {55, 24}, {85, 24}, {110, 12}}, true};
    case 3: return {3, {{130, 8}, {105, 20}, {75, 20}, {45, 10}}, false, false, {}, -1, 1};
    case 4: return {4, {{30, 29}, {50, 45}, {80, 45}, {110, 60}, {128, 70}}, true, false, {}, -1, 2, 1};
    case 5:
      return {5,
              {{30, 66}, {30, 45}, {60, 40}, {90, 25}, {105, 10}},
              false,
              false,
              {B{2, 8, object::Stone, 0}, B{3, 5, object::StoneWithRemains, 0}}};
    case 6: return {6, {{27, 20}, {50, 32}, {40, 52}, {20, 62}}, true, false, {B{1, 6, object::Stone, 0}}};
    case 7: return {7, {{15, 45}, {25, 30}, {15, 15}}};
    case 8: return {8, {{25, 58}, {40, 40}, {65, 40}, {80, 55}}, false, false, {}, 1};
    case 9:
      return {9, {{25, 28}, {45, 15}, {70, 15}, {80, 29}}, true, false, {B{2, 5, object::Barrier, 0}}, 0};
    case 10:
      return {10, {{20, 21}, {35, 10}, {50, 20}, {62, 8}}, false, false, {B{2, 6, object::Barrier, 0}}, -1,
              1};
    case 11:
      return {11, {{55, 6}, {55, 22}, {30, 22}, {18, 10}}, false, true, {B{2, 4, -1, collision::Pit}}, -1, 0};
    case 12: return {12, {{20, 20}, {35, 8}, {55, 8}, {70, 28}, {82, 20}}};
    case 20: return {20, {{22, 7}, {40, 7}, {40, 22}, {60, 22}}};
    case 21: return {21, {{20, 26}, {20, 10}, {45, 10}, {60, 26}}};
    case 22: return {22, {{55, 29}, {55, 12}, {30, 12}, {15, 29}}};
    case 23: return {23, {{90, 60}, {90, 40}, {60, 40}, {40, 55}}};
    default: return {floor, {}};
  }
}

}  // namespace

Point ArrivalPoint(int floor, int entry) {
  struct Camera {
    int floor, x0, y0, x1, y1;
  };
  static constexpr Camera Cameras[] = {
      {0, 2080, 132, -64, 2608},    {1, 5568, 112, -128, 112},    {2, -64, 1968, 8640, 48},
      {3, 9088, 48, 128, 240},      {4, -128, 1520, 8896, 4144},  {5, 128, 3888, 7040, 304},
      {6, 1088, -80, -384, 4272},   {7, 320, 3440, -128, 48},     {8, -128, 3376, 5760, 3184},
      {9, -192, 1456, 5632, 1520},  {10, -256, 1008, 3904, -16},  {11, 3776, -80, -192, -80},
      {12, -384, 944, 5376, 944},   {13, 192, 2968, 192, 2968},   {20, -306, 102, -306, 102},
      {21, -206, 1306, -206, 1306}, {22, 4061, 1486, 4061, 1486}, {23, 6462, 3457, 6462, 3457},
      {24, 192, 2968, 192, 2968},
  };
  for (const Camera& c : Cameras)
    if (c.floor == floor) return entry == 1 ? Point{c.x1 + 640, c.y1 + 360} : Point{c.x0 + 640, c.y0 + 360};
  return {640, 2260};
}

std::vector<Point> FloorOwnShadows(int floor) {
  switch (floor) {
    case 1: return {{927, 390}};
    case 7: return {{735, 450}};
    default: return {};
  }
}

namespace {

// Floors 1 and 7 have a shadow of their own that the game draws on the floor by the far
// arrival point, a dark-blue oval with nothing above it. A fairy of the floor stands over
// it, so that it reads as her shadow (her own is drawn on the same spot); the floor rules
// see that one does.
void StandAFairyOverTheFloorsShadow(Plan& p, Point fairyCell, Point shadowCentre) {
  for (ObjectRecord& o : p.objects)
    if (o.type == object::Fairy && o.x == fairyCell.x * Cell + 32 && o.y == fairyCell.y * Cell + 32) {
      o.x = shadowCentre.x;
      o.y = shadowCentre.y - DropShadowBelowCentre;
    }
}

}  // namespace

FloorFiles BuildFloor(int floor) {
  if (floor == 0) return Write(BuildHub());
  if (floor == 13 || floor == 24) return Write(BuildArena(floor));
  PathDesign d = DesignOf(floor);
  Plan p = BuildPathFloor(d);
  if (floor == 1) {
    // the pocket where the first floor's fixed stone stands
    p.carved.push_back({80, 9, 80, 30});
    p.carved.push_back({78, 30, 82, 32});
    p.carpet.push_back({80, 31});
    // a save point a few steps below the arrival from the hub, besides the one at the far end
    p.objects.push_back(SavePointBelow(ArrivalPoint(1, 0)));
    // The first room is entered from the east, from the hub's way down. Its chest stands
    // two cells in from the top-left corner: there the minimap, in the screen's top-left
    // corner, covers it neither from the arrival nor as the player comes into the room.
    p.chests[0].x += 2;
    // Above the corridor's first cells past the far hall, the shadow lies under the wall's
    // foot: a three-cell alcove there holds the fairy who stands over it.
    p.carved.push_back({13, 4, 15, 5});
    StandAFairyOverTheFloorsShadow(p, {11, 8}, FloorOwnShadows(1).front());
  }
  if (floor == 2) {
    // The first floor of monsters is met by newcomers: a save point in every room the road
    // turns in, after each symbol's leg, heals and cures before the next (and before the
    // boss), so that no poison walks with her into a second battle. Each lies across the
    // corridor's middle line where the road turns, so that the road passes over it.
    for (std::size_t r = 1; r < d.rooms.size(); ++r)
      p.objects.push_back({d.rooms[r].x * Cell + 32 - 30, d.rooms[r].y * Cell + 32 - 40, object::SavePoint});
  }
  if (floor == 7) StandAFairyOverTheFloorsShadow(p, {5, 7}, FloorOwnShadows(7).front());
  return Write(p);
}

std::string PosCsv(const FloorFiles& f) {
  std::string s = "x,y,type\ndemo floor\n\n";
  for (const TileRecord& t : f.tiles)
    s += Format("%d,%d,%d\n", static_cast<int>(t.x), static_cast<int>(t.y), t.type);
  return s;
}

std::string ColCsv(const FloorFiles& f) {
  std::string s = "x,y,id\ndemo floor\n\n";
  for (const RectRecord& r : f.rects)
    s += Format("%d,%d,%d\n", static_cast<int>(r.x), static_cast<int>(r.y), r.id);
  return s;
}

std::string EneCsv(const FloorFiles& f) {
  std::string s = "x,y,type\ndemo floor\n\n";
  for (const ObjectRecord& o : f.objects) s += Format("%d,%d,%d\n", o.x, o.y, o.type);
  return s;
}

}  // namespace demo
