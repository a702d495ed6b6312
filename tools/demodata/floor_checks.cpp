// Reading floors back and checking the rules that keep them playable.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>
#include <set>

#include "canvas.h"
#include "csv_text.h"
#include "data_set.h"
#include "field/field_minimap.h"
#include "floor_cells.h"
#include "floor_rules.h"
#include "floors.h"
#include "tiles.h"
#include "world/drop_shadow.h"

namespace demo {

using namespace floorcells;

namespace {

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

bool IsFloorNumber(int floor) {
  return std::find(FloorNumbers.begin(), FloorNumbers.end(), floor) != FloorNumbers.end();
}

// A floor is entered through an exit at one of its two arrival points: entry 0 from the
// way on of the floor before, entry 1 from the way back of the floor after.
bool EntryReachedByExit(int floor, int entry) { return IsFloorNumber(entry == 0 ? floor - 1 : floor + 1); }

// A key still held from the walk into an exit carries the player on after the arrival,
// and the game spares only an exit she arrives on top of: straight on from an arrival
// point she must meet no exit before a wall stops her. (The bound only ends a walk that
// no wall would, on a floor the other rules already reject.)
constexpr int LongestWalk = GridWidth * Cell;

// Walks the player straight on from the arrival point p the way the game moves her (its
// box and probes, 9 pixels a frame, cut at the first solid rectangle) and returns the
// first exit whose trigger she touches, with the pixels walked, or -1.
int FirstExitWalkedInto(const FloorFiles& f, const std::vector<Span>& stoppers, Point p, Heading h,
                        int& walked) {
  Span player = SpanOf(PlayerBoxAt(p));
  // An exit arms itself only once the player is off it.
  std::vector<std::uint8_t> armed(f.objects.size(), 0);
  walked = 0;
  while (walked < LongestWalk) {
    for (std::size_t k = 0; k < f.objects.size(); ++k)
      if (IsExit(f.objects[k]) && !SpansMeet(player, ExitTrigger(f.objects[k]))) armed[k] = 1;
    const Span before = player;
    if (!StepPlayer(stoppers, player, h)) return -1;
    walked += static_cast<int>(std::fabs(player.x1 - before.x1) + std::fabs(player.y1 - before.y1));
    for (std::size_t k = 0; k < f.objects.size(); ++k)
      if (IsExit(f.objects[k]) && armed[k] && SpansMeet(player, ExitTrigger(f.objects[k])))
        return static_cast<int>(k);
  }
  return -1;
}

// A chest the minimap covers as the player arrives is one she does not see: no part of a
// chest's cell may lie under the minimap's square or its frame, seen from any arrival.
void CheckChestsClearOfMinimap(const FloorFiles& f, const std::vector<const TileRecord*>& chestTiles,
                               std::vector<std::string>& out) {
  for (int entry = 0; entry < 2; ++entry) {
    const Point arrival = ArrivalPoint(f.floor, entry);
    const Rect cover = MinimapCoverAt(arrival);
    for (std::size_t k = 0; k < chestTiles.size(); ++k) {
      const int x = static_cast<int>(chestTiles[k]->x), y = static_cast<int>(chestTiles[k]->y);
      if (Overlaps({x, y, x + Cell, y + Cell}, cover))
        out.push_back(
            Format("floor %d: chest %zu at (%d, %d) lies under the minimap as the player arrives at "
                   "(%d, %d)",
                   f.floor, k, x, y, arrival.x, arrival.y));
    }
  }
}

}  // namespace

Rect MinimapCoverAt(Point arrival) {
  const int cameraX = arrival.x - 640, cameraY = arrival.y - 360;
  return {cameraX + MinimapLeft - 1, cameraY + MinimapLeft - 1, cameraX + MinimapLeft + MinimapSize + 1,
          cameraY + MinimapLeft + MinimapSize + 1};
}

std::optional<Rect> DropShadowRectOf(const DataSet& set, const ObjectRecord& figure) {
  const auto csv = set.files.find(Format("img/effect/Effect%02dAnime.csv", DropShadowImageSet));
  const auto png = set.files.find(Format("img/effect/effect%02d_00.png", DropShadowImageSet));
  int w = 0, h = 0;
  if (csv == set.files.end() || png == set.files.end() || !PngSize(png->second, w, h)) return std::nullopt;
  std::vector<std::string> ignored;
  const std::vector<CsvRecord> frames = SplitRecords(
      ReadCells("shadow", std::string(csv->second.begin(), csv->second.end()), 2, ignored, true), 18);
  if (frames.empty()) return std::nullopt;
  // The frame's offset is mirrored with the facing: either way counts.
  const int ox = std::abs(static_cast<int>(frames[0].cells[2])), oy = static_cast<int>(frames[0].cells[3]);
  const int cx = figure.x, cy = figure.y + DropShadowBelowCentre + oy;
  return Rect{cx - ox - w / 2, cy - h / 2, cx + ox - w / 2 + w, cy - h / 2 + h};
}

int ChestCountOfFloor(int floor) { return ChestRow(floor); }

Rect PlayerBoxAt(Point centre) { return {centre.x - 24, centre.y, centre.x + 24, centre.y + 50}; }

Rect TalkBoxOf(const ObjectRecord& fairy) { return {fairy.x - 32, fairy.y - 32, fairy.x + 32, fairy.y + 32}; }

// The hub's waiting members stand on a 64 x 32 rectangle from their centre down, a stone
// or barrier on 64 x 40 from 8 pixels above its centre.
std::vector<Rect> RuntimeSolids(const FloorFiles& f) {
  std::vector<Rect> boxes;
  auto figure = [&](int cx, int cy) { boxes.push_back({cx - 32, cy, cx + 32, cy + 32}); };
  auto stone = [&](int cx, int cy) { boxes.push_back({cx - 32, cy - 8, cx + 32, cy + 32}); };
  if (f.floor == 0) {
    static constexpr int Figures[][2] = {{448, 1900}, {705, 2000}, {448, 2300}, {705, 2400},
                                         {448, 2500}, {705, 2600}, {448, 2700}, {2438, 490}};
    for (const auto& p : Figures) figure(p[0], p[1]);
  }
  if (f.floor == 1) stone(5152, 1855);
  for (const ObjectRecord& o : f.objects)
    if (o.type == object::Stone || o.type == object::StoneWithRemains || o.type == object::Barrier)
      stone(o.x + 32, o.y + 32);
  return boxes;
}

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

FloorFiles ReadFloorFiles(const DataSet& set, int floor, std::vector<std::string>& problems) {
  const auto text = [&](const std::string& path) {
    const auto found = set.files.find(path);
    return found == set.files.end() ? std::string() : std::string(found->second.begin(), found->second.end());
  };
  return ParseFloorFiles(floor, text(Format("img/script/Block%02dPos.csv", floor)),
                         text(Format("img/script/Block%02dCol.csv", floor)),
                         text(Format("img/script/Block%02dEne.csv", floor)), problems);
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
  const int fairies = count([](const ObjectRecord& o) { return IsTalkSpot(o.type); });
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
  const Cells cells = CellsOf(f);
  // A walkable cell must not open onto the void: the game has no wall where no rectangle is.
  [&] {
    for (int y = 0; y < GridHeight; ++y)
      for (int x = 0; x < GridWidth; ++x) {
        if (!cells.Walkable(x, y)) continue;
        static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : Steps)
          if (!cells.Is(cells.ground, x + s[0], y + s[1]) && !cells.Is(cells.solid, x + s[0], y + s[1])) {
            fail(Format("the cell at (%d, %d) opens onto the void", x * Cell, y * Cell));
            return;
          }
      }
  }();

  const Point starts[2] = {ArrivalPoint(fl, 0), ArrivalPoint(fl, 1)};
  const std::vector<Rect> solids = SolidsOf(f);
  for (const Point& p : starts)
    if (std::any_of(solids.begin(), solids.end(), [&](const Rect& b) { return Overlaps(PlayerBoxAt(p), b); }))
      fail(Format("the arrival point (%d, %d) stands in a wall", p.x, p.y));
  if (!cells.ReachedAt(starts[1].x, starts[1].y + 25)) fail("the far arrival point cannot be walked to");

  // A chest stands on ground of its own, not in the wall course around it, and is opened
  // from a cell beside it.
  for (std::size_t k = 0; k < chestTiles.size(); ++k) {
    const int x = CellOfPixel(static_cast<int>(chestTiles[k]->x)),
              y = CellOfPixel(static_cast<int>(chestTiles[k]->y));
    if (!cells.Is(cells.ground, x, y) || cells.Is(cells.wall, x, y))
      fail(Format("chest %zu at (%d, %d) stands in the wall, not on a floor cell", k, x * Cell, y * Cell));
    bool besideReached = false;
    for (const auto& s : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
      besideReached = besideReached || cells.Is(cells.reached, x + s.x, y + s.y);
    if (!besideReached) fail(Format("chest %zu cannot be reached", k));
  }

  CheckChestsClearOfMinimap(f, chestTiles, out);

  std::vector<const ObjectRecord*> talkSpots;
  for (const ObjectRecord& o : f.objects) {
    if (IsTalkSpot(o.type)) {
      talkSpots.push_back(&o);
      if (!cells.PlayerMeets(TalkBoxOf(o)))
        fail(Format("the talk spot at (%d, %d) cannot be reached: no place the player walks to meets her box",
                    o.x, o.y));
      continue;
    }
    switch (o.type) {
      case object::ExitBack:
      case object::ExitForward:
        if (!cells.ReachedAt(o.x, o.y)) fail(Format("the exit at (%d, %d) cannot be reached", o.x, o.y));
        break;
      case object::SavePoint:
        if (!cells.ReachedAt(o.x + 30, o.y + 30))
          fail(Format("the save point at (%d, %d) cannot be reached", o.x, o.y));
        break;
      default:
        if (IsSymbolType(o.type) && !cells.ReachedAt(o.x, o.y))
          fail(Format("the symbol (type %d) at (%d, %d) stands where the player cannot walk", o.type, o.x,
                      o.y));
        break;
    }
  }
  // Two fairies so close that the player cannot step between them read as one, and she
  // can hardly choose which one she talks to.
  const Rect player = PlayerBoxAt({0, 0});
  for (std::size_t i = 0; i < talkSpots.size(); ++i)
    for (std::size_t j = i + 1; j < talkSpots.size(); ++j) {
      const Rect a = TalkBoxOf(*talkSpots[i]), b = TalkBoxOf(*talkSpots[j]);
      const int gapX = std::max(a.x1, b.x1) - std::min(a.x2, b.x2);
      const int gapY = std::max(a.y1, b.y1) - std::min(a.y2, b.y2);
      if (gapX < player.x2 - player.x1 && gapY < player.y2 - player.y1)
        fail(Format(
            "the talk spots at (%d, %d) and (%d, %d) stand too close for the player to step between them",
            talkSpots[i]->x, talkSpots[i]->y, talkSpots[j]->x, talkSpots[j]->y));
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
  CheckTalkFromBelow(f, cells, out);
  CheckExitsStopHer(f, cells, out);
  CheckBossBeforeTheWayOn(f, cells, out);
  CheckStonesOpenTheWay(f, cells, out);
  CheckRoomsDiffer(f, cells, out);
  if (fl == 13 || fl == 24) {
    bool arena = false;
    for (int x = 0; x < GridWidth && !arena; ++x)
      for (int y = 0; y * Cell + 50 < 620; ++y)
        if (cells.Is(cells.reached, x, y)) arena = true;
    if (!arena) fail("the arena above y 620 cannot be walked to");
  }
  return out;
}

namespace {

// The automap shows the floor at the game's scale: where the minimap puts a cell (its
// square of MapCellPixels from the picture's origin), every cell the player can walk is
// drawn, and in no colour that a wall's square has.
void CheckMapPicture(const FloorFiles& f, const Cells& cells, const std::string& path, const DataSet& set,
                     std::vector<std::string>& out) {
  const auto found = set.files.find(path);
  const std::optional<Canvas> map =
      found == set.files.end() ? std::nullopt : Canvas::DecodePng(found->second);
  if (!map) {
    out.push_back(path + ": no picture to read");
    return;
  }
  auto colourAt = [&](int x, int y) -> std::uint32_t {  // 0 off the picture or where nothing is drawn
    const int px = x * MapCellPixels + MapCellPixels / 2, py = y * MapCellPixels + MapCellPixels / 2;
    if (px >= map->Width() || py >= map->Height()) return 0;
    const Rgba p = map->Get(px, py);
    if (p.a == 0) return 0;
    return std::uint32_t{p.r} << 24 | std::uint32_t{p.g} << 16 | std::uint32_t{p.b} << 8 | p.a;
  };
  std::set<std::uint32_t> wallColours;
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x)
      if (cells.Is(cells.wall, x, y)) wallColours.insert(colourAt(x, y));
  int missing = 0, walled = 0;
  Point first{-1, -1};
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x) {
      if (!cells.Walkable(x, y)) continue;
      const std::uint32_t c = colourAt(x, y);
      const bool wrong = c == 0 || wallColours.count(c) != 0;
      missing += c == 0;
      walled += c != 0 && wrong;
      if (wrong && first.x < 0) first = {x * Cell, y * Cell};
    }
  if (missing + walled > 0)
    out.push_back(
        Format("%s: at the minimap's %d pixels a cell, %d cells of floor %d the player walks are not drawn "
               "and %d show a wall's colour, the first at (%d, %d)",
               path.c_str(), MapCellPixels, missing, f.floor, walled, first.x, first.y));
}

// A tile is drawn from its cell's corner moved by its frame's offsets. Its picture may
// rise above the cell (a pillar, a tall wall) but not hang over the cell below nor into
// the next column: one taller than the cell is lifted until its foot is the cell's lower
// edge, so that it stands on its own cell and not on the one below.
void CheckTileFeet(const DataSet& set, const std::set<int>& laid, std::vector<std::string>& out) {
  const auto found = set.files.find("img/block/BlockAnime.csv");
  if (found == set.files.end()) return;  // the data checks report it missing
  std::vector<std::string> ignored;
  const std::vector<std::string> csv =
      ReadCells("BlockAnime.csv", std::string(found->second.begin(), found->second.end()), 2, ignored, true);
  for (const CsvRecord& r : SplitRecords(csv, 5)) {
    const int type = r.section, offsetX = static_cast<int>(r.cells[2]),
              offsetY = static_cast<int>(r.cells[3]);
    const std::string path = Format("img/block/Block%02d_%02d.png", type, r.index);
    const auto png = set.files.find(path);
    int w = 0, h = 0;
    if (!laid.count(type) || png == set.files.end() || !PngSize(png->second, w, h)) continue;
    const int foot = offsetY + h;
    if (offsetX < 0 || offsetX + w > Cell)
      out.push_back(Format("%s: the tile reaches from x %d to %d of its 64-pixel column", path.c_str(),
                           offsetX, offsetX + w));
    if (h > Cell ? foot != Cell : (offsetY < 0 || foot > Cell))
      out.push_back(
          Format("%s: a tile %d pixels tall drawn from %d stands with its foot at %d, not on its cell's "
                 "lower edge at 64",
                 path.c_str(), h, offsetY, foot));
  }
}

// A fairy's shadow lies where the game draws it, under her: on the floor she stands on,
// never on the wall course below a room's last row. A shadow the floor draws of its own
// has a fairy's over it, or it is a dark oval no one can tell the meaning of.
void CheckFairyShadows(const DataSet& set, const FloorFiles& f, const Cells& cells,
                       std::vector<std::string>& out) {
  std::vector<Point> bare = FloorOwnShadows(f.floor);
  for (const ObjectRecord& o : f.objects) {
    if (!IsTalkSpot(o.type)) continue;
    const std::optional<Rect> shadow = DropShadowRectOf(set, o);
    if (!shadow) {
      out.push_back("the shadow's picture or animation is missing: no fairy's shadow can be placed");
      return;
    }
    std::erase_if(bare, [&](Point p) {
      return shadow->x1 <= p.x && p.x < shadow->x2 && shadow->y1 <= p.y && p.y < shadow->y2;
    });
    const std::optional<Point> off = [&]() -> std::optional<Point> {
      for (int y = CellOfPixel(shadow->y1); y <= CellOfPixel(shadow->y2 - 1); ++y)
        for (int x = CellOfPixel(shadow->x1); x <= CellOfPixel(shadow->x2 - 1); ++x)
          if (!cells.Is(cells.ground, x, y) || cells.Is(cells.wall, x, y)) return Point{x * Cell, y * Cell};
      return std::nullopt;
    }();
    if (off)
      out.push_back(
          Format("floor %d: the shadow of the fairy at (%d, %d), drawn from (%d, %d) to (%d, %d), lies "
                 "off the floor on the cell at (%d, %d)",
                 f.floor, o.x, o.y, shadow->x1, shadow->y1, shadow->x2, shadow->y2, off->x, off->y));
  }
  for (const Point p : bare)
    out.push_back(Format("floor %d: the shadow the game draws of its own at (%d, %d) has no fairy over it",
                         f.floor, p.x, p.y));
}

}  // namespace

std::vector<std::string> CheckFloorPictures(const DataSet& set) {
  std::vector<std::string> out;
  std::set<int> laid;
  for (int floor : FloorNumbers) {
    std::vector<std::string> ignored;  // the floor rules report the files' own faults
    const FloorFiles f = ReadFloorFiles(set, floor, ignored);
    for (const TileRecord& t : f.tiles) laid.insert(t.type);
    const Cells cells = CellsOf(f);
    CheckMapPicture(f, cells, Format("img/map/%02d.png", floor), set, out);
    CheckFairyShadows(set, f, cells, out);
    if (floor == 4) CheckMapPicture(f, cells, "img/map/04a.png", set, out);
  }
  CheckTileFeet(set, laid, out);
  return out;
}

}  // namespace demo
