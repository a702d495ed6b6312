// The rooms of a built floor, and the rule that no two of them look alike.
#include <algorithm>
#include <deque>
#include <functional>

#include "data_set.h"
#include "floor_rules.h"
#include "tiles.h"

namespace demo::floorcells {

namespace {

// What a player sees standing on a cell, as one letter: the tile laid over the ground
// first, then a figure or object whose place is in the cell.
char TileCode(int type, int floor) {
  switch (type) {
    case tile::Chest:
    case tile::OpenChest: return 'C';
    case tile::PillarA:
    case tile::PillarB:
    case tile::PillarC:
    case tile::PillarD: return 'P';
    case tile::Lava:
    case tile::FadingLava: return 'L';
    case tile::Ice: return 'I';
    case tile::Swamp: return 'W';
    case tile::Pit: return 'O';
    case tile::Carpet:
    case tile::Flowers: return 'F';
    default: return type == tile::ThemeGround + ThemeOfFloor(floor) ? '.' : '?';
  }
}

char ObjectCode(int type) {
  switch (type) {
    case object::Fairy:
    case 11:
    case 12: return 't';
    case object::Stone:
    case object::StoneWithRemains: return 's';
    case object::Barrier: return 'b';
    case object::SavePoint: return 'v';
    case object::ExitBack:
    case object::ExitForward: return 'e';
    case object::Symbol: return 'm';
    default: return 'x';  // a boss
  }
}

// Where an object stands, by the place the game spawns it at.
Point PlaceOf(const ObjectRecord& o) {
  switch (o.type) {
    case object::Stone:
    case object::StoneWithRemains:
    case object::Barrier: return {o.x + 32, o.y + 32};
    case object::SavePoint: return {o.x + 30, o.y + 30};
    default: return {o.x, o.y};
  }
}

// The room's look seen turned or mirrored (one of eight ways), as width, height, cells.
std::string Seen(const Room& r, int way) {
  const bool swap = way & 4;
  const int w = swap ? r.height : r.width, h = swap ? r.width : r.height;
  std::string s = std::to_string(w) + "x" + std::to_string(h) + ":";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = swap ? y : x, sy = swap ? x : y;
      if (way & 1) sx = r.width - 1 - sx;
      if (way & 2) sy = r.height - 1 - sy;
      s += r.look[static_cast<std::size_t>(sy * r.width + sx)];
    }
  return s;
}

}  // namespace

std::vector<Room> RoomsOf(const FloorFiles& f, const Cells& cells) {
  // Room floor: every cell of a four-by-four square of laid floor. Corridors and the
  // pockets off them are narrower.
  std::vector<std::uint8_t> room(cells.ground.size(), 0);
  for (int y = 0; y + 4 <= GridHeight; ++y)
    for (int x = 0; x + 4 <= GridWidth; ++x) {
      bool full = true;
      for (int dy = 0; dy < 4 && full; ++dy)
        for (int dx = 0; dx < 4 && full; ++dx) full = cells.Is(cells.ground, x + dx, y + dy);
      if (!full) continue;
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) room[Cells::At(x + dx, y + dy)] = 1;
    }
  // One letter a cell: of all that stands there, the one latest in the alphabet (objects,
  // in small letters, before tiles); '.' for plain floor.
  std::vector<char> codes(cells.ground.size(), '.');
  const auto mark = [&codes](int x, int y, char c) {
    if (!Cells::Inside(x, y)) return;
    char& at = codes[Cells::At(x, y)];
    if (at == '.' || c > at) at = c;
  };
  for (const TileRecord& t : f.tiles) {
    const char c = TileCode(t.type, f.floor);
    if (c != '.' && c != '?') mark(CellOfPixel(static_cast<int>(t.x)), CellOfPixel(static_cast<int>(t.y)), c);
  }
  for (const ObjectRecord& o : f.objects) {
    const Point p = PlaceOf(o);
    mark(CellOfPixel(p.x), CellOfPixel(p.y), ObjectCode(o.type));
  }
  std::vector<Room> rooms;
  std::vector<std::uint8_t> seen(room.size(), 0);
  for (int y0 = 0; y0 < GridHeight; ++y0)
    for (int x0 = 0; x0 < GridWidth; ++x0) {
      if (!room[Cells::At(x0, y0)] || seen[Cells::At(x0, y0)]) continue;
      std::vector<Point> members;
      std::deque<Point> queue{{x0, y0}};
      seen[Cells::At(x0, y0)] = 1;
      while (!queue.empty()) {
        const Point p = queue.front();
        queue.pop_front();
        members.push_back(p);
        for (const Point s : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
          const int x = p.x + s.x, y = p.y + s.y;
          if (Cells::Inside(x, y) && room[Cells::At(x, y)] && !seen[Cells::At(x, y)]) {
            seen[Cells::At(x, y)] = 1;
            queue.push_back({x, y});
          }
        }
      }
      int minX = GridWidth, minY = GridHeight, maxX = 0, maxY = 0;
      for (const Point& p : members) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
      }
      Room r{{minX, minY}, maxX - minX + 1, maxY - minY + 1, {}};
      r.look.assign(static_cast<std::size_t>(r.width * r.height), ' ');
      for (const Point& p : members)
        r.look[static_cast<std::size_t>((p.y - minY) * r.width + p.x - minX)] = codes[Cells::At(p.x, p.y)];
      rooms.push_back(std::move(r));
    }
  return rooms;
}

void CheckRoomsDiffer(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out) {
  const std::vector<Room> rooms = RoomsOf(f, cells);
  std::vector<std::string> looks;
  for (const Room& r : rooms) {
    std::string least = Seen(r, 0);
    for (int way = 1; way < 8; ++way) least = std::min(least, Seen(r, way));
    looks.push_back(least);
  }
  for (std::size_t i = 0; i < rooms.size(); ++i)
    for (std::size_t j = i + 1; j < rooms.size(); ++j)
      if (looks[i] == looks[j])
        out.push_back(
            Format("floor %d: the rooms at (%d, %d) and (%d, %d) look alike: %d x %d cells of the same "
                   "shape with the same things in the same places, mirrored or not",
                   f.floor, rooms[i].corner.x * Cell, rooms[i].corner.y * Cell, rooms[j].corner.x * Cell,
                   rooms[j].corner.y * Cell, rooms[i].width, rooms[i].height));
}

}  // namespace demo::floorcells
