// The floor files and their map pictures.
#include <algorithm>

#include "canvas.h"
#include "data_set.h"
#include "floors.h"
#include "tiles.h"

namespace demo {

// Every tile as a square of its kind's colour, where the minimap's dot for a player
// standing on it falls.
Canvas MapPicture(const FloorFiles& f, bool withFadingLava, int cellPixels) {
  // The grid's extent comes from the furthest tile. A tile's cell is its pixel position divided by
  // 64, truncated, so a tile at x = 200 lies in cell 3.
  int maxX = 0, maxY = 0;
  for (const TileRecord& t : f.tiles) {
    maxX = std::max(maxX, static_cast<int>(t.x) / 64);
    maxY = std::max(maxY, static_cast<int>(t.y) / 64);
  }
  // The canvas is two cells larger than the highest cell index on each axis: one because indices
  // count from 0, and one spare. With maxX = 3, it is five cells wide.
  Canvas c((maxX + 2) * cellPixels, (maxY + 2) * cellPixels);
  // Each floor theme gets its own ground hue, 41 apart, at the same saturation and brightness.
  const Rgba ground = Hue(ThemeOfFloor(f.floor) * 41 + 20, 0.3f, 0.75f);
  for (const TileRecord& t : f.tiles) {
    Rgba colour = ground;
    switch (t.type) {
      case tile::Lava: colour = {230, 80, 30, 255}; break;
      case tile::FadingLava:
        // When fading lava is left out, nothing is painted for that tile.
        if (!withFadingLava) continue;
        colour = {230, 80, 30, 255};
        break;
      case tile::Ice: colour = {190, 230, 255, 255}; break;
      case tile::Swamp: colour = {130, 80, 150, 255}; break;
      case tile::Pit: colour = {20, 20, 20, 255}; break;
      case tile::Chest: colour = {250, 210, 60, 255}; break;
      default:
        // Theme walls and torches each span ThemeCount consecutive types. Any other unnamed type
        // keeps the ground colour.
        if ((t.type >= tile::ThemeWall && t.type < tile::ThemeWall + ThemeCount) ||
            (t.type >= tile::ThemeTorch && t.type < tile::ThemeTorch + ThemeCount))
          colour = {50, 45, 60, 255};
        else if (t.type == tile::PillarA || t.type == tile::PillarB || t.type == tile::PillarC ||
                 t.type == tile::PillarD)
          colour = {90, 90, 100, 255};
        break;
    }
    // Tiles paint in record order, so a later tile in the same cell covers an earlier one.
    c.FillRect(static_cast<int>(t.x) / 64 * cellPixels, static_cast<int>(t.y) / 64 * cellPixels, cellPixels,
               cellPixels, colour);
  }
  return c;
}

void AddFloors(DataSet& set) {
  for (int floor : FloorNumbers) {
    const FloorFiles f = BuildFloor(floor);
    // Floor numbers are zero-padded to two digits, so floor 4 writes Block04Pos.csv.
    set.AddText(Format("img/script/Block%02dPos.csv", floor), PosCsv(f));
    set.AddText(Format("img/script/Block%02dCol.csv", floor), ColCsv(f));
    set.AddText(Format("img/script/Block%02dEne.csv", floor), EneCsv(f));
    set.AddPng(Format("img/map/%02d.png", floor), MapPicture(f, false));
    // Only floor 4 gets a second picture, the one that shows its fading lava.
    if (floor == 4) set.AddPng("img/map/04a.png", MapPicture(f, true));
  }
}

}  // namespace demo
