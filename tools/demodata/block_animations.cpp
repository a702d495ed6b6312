// The map tiles: BlockAnime.csv and a picture per frame, 64 px wide, 64 px high or more.
#include <cmath>
#include <string>

#include "canvas.h"
#include "data_set.h"
#include "tiles.h"

namespace demo {

namespace {

// The ending draws no map: it lays the back wall's first frame across the top with its top
// edge at y -64, and the lawn's first frame in rows 128 px apart from y 128 down. The wall
// has to reach down to the lawn, and a lawn picture has to fill its row.
constexpr int EndingWallTop = -64;
constexpr int EndingLawnTop = 128;
constexpr int EndingLawnRow = 128;
constexpr int EndingWallHeight = EndingLawnTop - EndingWallTop;

struct TileLook {
  int frames = 1;
  int ticks = 8;
  int offsetY = 0;
  int layer = -20;
  int height = 64;
};

TileLook LookOf(int type) {
  using namespace tile;
  switch (type) {
    case Ground:
    case Carpet:
    case Flowers:
    case Ice:
    case Pit: return {1, 8, 0, -21, 64};
    case EndingGround: return {1, 8, 0, -21, EndingLawnRow};
    case Water:
    case Lava:
    case Swamp:
    case FadingLava: return {2, 20, 0, -21, 64};
    case Torch: return {2, 10, 0, -20, 64};
    case TallWall: return {1, 8, 64 - EndingWallHeight, -1, EndingWallHeight};
    case PillarA:
    case PillarB:
    case PillarC:
    case PillarD: return {1, 8, -64, -1, 128};
    case Chest:
    case OpenChest: return {1, 8, 0, -19, 64};
    default: break;
  }
  if (type >= ThemeGround && type < ThemeGround + ThemeCount) return {1, 8, 0, -21, 64};
  if (type >= ThemeTorch && type < ThemeTorch + ThemeCount) return {2, 10, 0, -20, 64};
  return {};
}

Rgba ThemeColour(int theme) { return Hue(theme * 41 + 20, 0.35f, 0.55f); }

void DrawGround(Canvas& c, Rgba base, std::uint32_t seed) {
  c.FillRect(0, 0, 64, c.Height(), base);
  c.Noise(seed, 10);
  c.FrameRect(0, 0, 64, 64, Shade(base, 0.85f));
}

// The ending's lawn: grass with tufts and a few flowers, kept off the edges so that the
// pictures join without a seam.
void DrawLawn(Canvas& c, std::uint32_t seed) {
  const Rgba grass{90, 150, 80, 255};
  c.FillRect(0, 0, 64, c.Height(), grass);
  c.Noise(seed, 10);
  std::uint32_t s = seed * 2654435761u + 7u;
  auto next = [&s](int range) {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 16) % static_cast<std::uint32_t>(range));
  };
  for (int k = 0; k < c.Height() / 10; ++k) {
    const float x = 8 + next(48), y = 10 + next(c.Height() - 16);
    const Rgba blade = k % 2 ? Shade(grass, 0.7f) : Shade(grass, 1.2f);
    c.Line(x, y, x - 3, y - 6, 1.2f, blade);
    c.Line(x, y, x, y - 7, 1.2f, blade);
    c.Line(x, y, x + 3, y - 6, 1.2f, blade);
  }
  for (int k = 0; k < c.Height() / 64; ++k) {
    const float x = 10 + next(44), y = 10 + next(44) + 64.0f * static_cast<float>(k);
    c.Disc(x, y, 2.5f, k % 2 ? Rgba{250, 240, 120, 255} : Rgba{250, 250, 250, 255});
    c.Disc(x, y, 1, Rgba{230, 150, 40, 255});
  }
}

void DrawWall(Canvas& c, Rgba base, std::uint32_t seed) {
  c.FillRect(0, 0, 64, c.Height(), Shade(base, 0.6f));
  for (int row = 0; row < c.Height() / 16; ++row) {
    const int shift = (row % 2) * 16;
    for (int x = -shift; x < 64; x += 32)
      c.FillRect(x + 1, row * 16 + 1, 30, 14, Shade(base, 0.9f + 0.05f * ((row + x) % 3)));
  }
  // No lighter lip along the top: walls are built of these tiles stacked, and a lip would
  // stripe every wall face once a tile.
  c.Noise(seed, 8);
}

// A torch on a bracket, its flame flickering over the two frames.
void DrawTorch(Canvas& c, int frame) {
  c.FillRect(29, 30, 6, 24, Rgba{90, 60, 30, 255});
  c.Ellipse(32, 24 - frame * 2, 8, 12 + frame * 2, Rgba{255, 150, 30, 240});
  c.Ellipse(32, 26, 4, 6, Rgba{255, 240, 140, 255});
}

// The ending's back wall: the mansion's bricks, a stone plinth at their foot and a hedge
// along the lawn. The hedge's round tops sit on 16-px steps so the tiles join.
void DrawBackWall(Canvas& c, std::uint32_t seed) {
  const int h = c.Height();
  DrawWall(c, Rgba{110, 90, 80, 255}, seed);
  c.FillRect(0, h - 44, 64, 14, Rgba{150, 140, 125, 255});
  c.FillRect(0, h - 44, 64, 2, Rgba{190, 180, 165, 255});
  c.FillRect(0, h - 32, 64, 2, Rgba{95, 85, 75, 255});
  const Rgba leaves{45, 105, 50, 255};
  c.FillRect(0, h - 22, 64, 22, leaves);
  for (int x = 0; x <= 64; x += 16) c.Disc(static_cast<float>(x), static_cast<float>(h - 20), 9, leaves);
  for (int k = 0; k < 14; ++k)
    c.Disc(3.0f + static_cast<float>((k * 37) % 58), static_cast<float>(h - 24 + (k * 11) % 18), 1.5f,
           Shade(leaves, k % 3 ? 1.25f : 0.75f));
  c.FillRect(0, h - 3, 64, 3, Shade(leaves, 0.7f));
}

void DrawTile(Canvas& c, int type, int frame) {
  using namespace tile;
  const auto seed = static_cast<std::uint32_t>(type * 31 + frame);
  switch (type) {
    case Ground: DrawGround(c, Rgba{120, 110, 95, 255}, seed); return;
    case Wall: DrawWall(c, Rgba{120, 110, 130, 255}, seed); return;
    case TallWall: DrawBackWall(c, seed); return;
    case Carpet:
      c.FillRect(0, 0, 64, 64, Rgba{150, 30, 40, 255});
      c.FrameRect(4, 4, 56, 56, Rgba{220, 180, 60, 255}, 2);
      return;
    case Flowers:
      DrawGround(c, Rgba{70, 140, 60, 255}, seed);
      for (int k = 0; k < 6; ++k) c.Disc(8.0f + (k * 23) % 50, 10.0f + (k * 17) % 46, 4, Hue(k * 60));
      return;
    case Water:
      c.FillRect(0, 0, 64, 64, Rgba{40, 90, 170, 255});
      for (int k = 0; k < 3; ++k)
        c.Line(6, 12.0f + k * 20 + frame * 4, 58, 12.0f + k * 20 + frame * 4, 2, Rgba{140, 190, 250, 200});
      return;
    case Rug:
      c.FillRect(0, 0, 64, 64, Rgba{60, 70, 140, 255});
      c.Star(32, 32, 24, 10, 8, Rgba{230, 200, 90, 255});
      return;
    case Torch:
      DrawWall(c, Rgba{100, 90, 90, 255}, seed);
      DrawTorch(c, frame);
      return;
    case PillarA:
    case PillarB:
    case PillarC:
    case PillarD: {
      const Rgba stone = Hue(type * 50, 0.15f, 0.75f);
      c.Ellipse(32, 120, 26, 7, Rgba{0, 0, 0, 90});
      c.FillRect(14, 16, 36, 104, stone);
      c.FillRect(10, 6, 44, 12, Shade(stone, 1.2f));
      c.FillRect(10, 112, 44, 10, Shade(stone, 0.8f));
      c.FillRect(20, 18, 6, 100, Shade(stone, 1.25f));
      c.Outline(Rgba{30, 30, 40, 255});
      return;
    }
    case Lava:
    case FadingLava:
      c.FillRect(0, 0, 64, 64, Rgba{200, 50, 10, 255});
      for (int k = 0; k < 5; ++k)
        c.Disc(6.0f + (k * 29 + frame * 11) % 56, 8.0f + (k * 19 + frame * 7) % 50, 5,
               Rgba{255, 200, 40, 255});
      if (type == FadingLava) c.FrameRect(0, 0, 64, 64, Rgba{255, 255, 120, 255}, 2);
      return;
    case Ice:
      c.FillRect(0, 0, 64, 64, Rgba{180, 225, 250, 255});
      c.Line(8, 50, 40, 10, 2, White);
      c.Line(30, 60, 58, 28, 1.5f, Rgba{230, 250, 255, 255});
      return;
    case Swamp:
      c.FillRect(0, 0, 64, 64, Rgba{70, 30, 90, 255});  // darker than any floor's own purple
      for (int k = 0; k < 4; ++k)
        c.Ring(10.0f + (k * 17) % 44, 12.0f + (k * 23 + frame * 9) % 44, 6, 2, Rgba{170, 240, 90, 220});
      return;
    case Pit:
      c.FillRect(0, 0, 64, 64, Rgba{10, 8, 12, 255});
      c.FrameRect(0, 0, 64, 64, Rgba{70, 60, 50, 255}, 4);
      return;
    case EndingGround: DrawLawn(c, seed); return;
    case Chest:
    case OpenChest: {
      const bool open = type == OpenChest;
      c.FillRect(10, open ? 28 : 22, 44, open ? 30 : 36, Rgba{140, 80, 30, 255});
      c.FillRect(10, open ? 14 : 22, 44, open ? 14 : 12, Rgba{170, 100, 40, 255});
      if (open) c.FillRect(14, 30, 36, 8, Rgba{30, 20, 10, 255});
      c.FrameRect(10, open ? 14 : 22, 44, open ? 44 : 36, Rgba{230, 190, 70, 255}, 2);
      if (!open) c.FillRect(28, 32, 8, 10, Rgba{250, 220, 90, 255});
      c.Outline(Rgba{40, 20, 10, 255});
      return;
    }
    default: break;
  }
  if (type >= ThemeGround && type < ThemeGround + ThemeCount) {
    DrawGround(c, ThemeColour(type - ThemeGround), seed);
    return;
  }
  if (type >= ThemeWall && type < ThemeWall + ThemeCount) {
    DrawWall(c, ThemeColour(type - ThemeWall), seed);
    return;
  }
  // A torch is a brick of the wall course it stands in: the same bricks, so that it reads
  // as part of the wall and not as a door.
  if (type >= ThemeTorch && type < ThemeTorch + ThemeCount) {
    DrawWall(c, ThemeColour(type - ThemeTorch),
             static_cast<std::uint32_t>((ThemeWall + type - ThemeTorch) * 31));
    DrawTorch(c, frame);
    return;
  }
  // Unused types still get a picture so every type number lines up with its row.
  c.FillRect(0, 0, 64, 64, Rgba{90, 90, 90, 255});
  c.TextCentred(32, 32, std::to_string(type), 2, White);
}

}  // namespace

void AddBlockAnimations(DataSet& set) {
  std::string csv = "unused,ticks,offsetX,offsetY,layer\ndemo tiles\n";
  for (int type = 0; type < tile::TypeCount; ++type) {
    if (type > 0) csv += "/\n";
    const TileLook look = LookOf(type);
    for (int f = 0; f < look.frames; ++f) {
      csv += Format("%d,%d,0,%d,%d\n", type, look.ticks, look.offsetY, look.layer);
      Canvas c(64, look.height);
      DrawTile(c, type, f);
      set.AddPng(Format("img/block/Block%02d_%02d.png", type, f), c);
    }
  }
  set.AddText("img/block/BlockAnime.csv", csv);
}

}  // namespace demo
