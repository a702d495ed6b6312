/*
 * Draws the corner minimap each frame, records which automap cells of the current floor the player
 * has seen, and fades in the banner naming a newly entered floor. DrawMinimap finds the tile under
 * the player's feet, stores its position at 6/64 scale in MinimapX and MinimapY, marks the nearby
 * cells seen, then draws the floor's picture shifted so that tile sits at the minimap's centre,
 * with black fog over unseen cells. The scales agree: a 256-pixel world cell is 24 pixels on the
 * picture, and 24/256 is 6/64. While Select is held the whole picture is drawn over the screen
 * with the same fog and a marker. DrawFloorBanner advances FloorBannerFrame once per call from 1
 * until it passes 240.
 */
#include "field/field_minimap.h"

#include <algorithm>
#include <cmath>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"

std::int32_t MinimapX = 0;
std::int32_t MinimapY = 0;

namespace {

constexpr int CellPixels = 256;  // world pixels of an automap cell
constexpr int CellOnMap = 24;    // its size on the map pictures
constexpr int TilePixels = 64;
// The middle of the square that runs from 10 to 210.
constexpr int MinimapCentre = 110;  // the tile under the player sits here
constexpr int BannerLastFrame = 240;
constexpr int BannerNumberStyle = 3;

// The point that stands for the player: its feet rather than its centre.
float PlayerMapX() { return ActorTable[0].centerX; }
float PlayerMapY() { return ActorTable[0].centerY + 16.0f; }

void DrawFogCells(int floor, int originX, int originY, int clipX1, int clipY1, int clipX2, int clipY2) {
  SaveRecord& record = CurrentRecord();
  for (int i = 0; i < AutomapColumns; ++i) {
    int x = originX + CellOnMap * i;
    if (x >= clipX2 || x + CellOnMap <= clipX1) continue;  // wholly clipped away
    for (int j = 0; j < AutomapRows; ++j) {
      int y = originY + CellOnMap * j;
      if (y >= clipY2 || y + CellOnMap <= clipY1) continue;
      // A cell stays black until its automap flag is set.
      if (record.AutomapFlag(floor, i, j) == 0) DrawRect(x, y, x + CellOnMap, y + CellOnMap, ColourBlack, 1);
    }
  }
}

// The hidden floors' label and number are reddened wherever they are shown.
void DrawBannerContents(int floor) {
  if (floor >= 20) SetDrawTint(255, 128, 128);
  DrawImage(1050, 10, UiImages[13], 1);
  FloorBannerDigits digits = FloorBannerDigitsOf(floor);
  for (int k = 0; k < digits.count; ++k)
    DrawImage(digits.x[k], 10, NumberFontImages[BannerNumberStyle][digits.digit[k]], 1);
  SetDrawTint(255, 255, 255);
}

// Select held: the whole picture at its own size, with the same fog.
void DrawFullMap(int floor, int picture) {
  SelectBlendMode(1, 128);
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  SelectBlendMode(0, 0);
  int width = 0;
  int height = 0;
  GetImageDimensions(picture, &width, &height);
  DrawRect(1, 1, 1 + width, 1 + height, ColourBlack, 1);
  DrawImage(1, 1, picture, 1);
  // The marker's radius pulses between 2 and 7 as the angle steps 10 degrees a frame, repeating
  // every 18 frames since the absolute sine repeats every 180 degrees; a negative frame count is
  // wrapped into 0..359.
  int angle = static_cast<int>((10LL * FrameCounter) % 360);
  if (angle < 0) angle += 360;
  int radius = static_cast<int>(std::fabs(SinTable[angle] * 5.0f)) + 2;
  DrawCircleShape(MinimapX + 2, MinimapY + 2, radius, ColourYellow, 1);
  // Floors shown whole get no fog.
  if (!FloorShownWhole(floor)) {
    SetClipRect(1, 1, 1 + width, 1 + height);
    DrawFogCells(floor, 1, 1, 1, 1, 1 + width, 1 + height);
    ResetClipRect();
  }
  DrawRect(0, 0, width + 2, height + 2, ColourWhite, 0);
  if (IsKnownFloor(floor)) DrawBannerContents(floor);
}

}  // namespace

void ResetMinimapState() {
  MinimapX = 0;
  MinimapY = 0;
}

void MarkAutomapVisited(float x, float y) {
  const int floor = CurrentFloor;
  if (floor < 0 || floor >= AutomapFloors || FloorShownWhole(floor)) return;
  SaveRecord& record = CurrentRecord();
  for (int i = 0; i < AutomapColumns; ++i) {
    // Cell i's window reaches 64 pixels left of the cell and 64 past the next one, so windows
    // overlap; e.g. x = 300 lies in both [-64, 320] and [192, 576].
    float left = static_cast<float>(CellPixels * i - 64);
    float right = static_cast<float>(CellPixels * i + 320);
    if (x < left || x > right) continue;
    for (int j = 0; j < AutomapRows; ++j) {
      // The vertical window is 640 pixels tall on a 256-pixel step, so a point can fall in up to
      // three rows' windows.
      float top = static_cast<float>(CellPixels * j - 64);
      float bottom = static_cast<float>(CellPixels * j + 576);
      if (y < top || y > bottom) continue;
      // The left and upper neighbours wait for a window two cells in; the right and lower
      // ones stop at the grid's edge, where they would spill into another floor's cells.
      int firstColumn = i >= 2 ? i - 1 : i;
      int firstRow = j >= 2 ? j - 1 : j;
      int lastColumn = std::min(i + 1, AutomapColumns - 1);
      int lastRow = std::min(j + 1, AutomapRows - 1);
      for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r) record.AutomapFlag(floor, c, r) = 1;
    }
  }
}

int MapImageOfFloor(int floor) {
  // Floor 4 shows picture 15 until event flag 1 is set; a floor outside the picture list gives 0.
  if (floor == 4 && CurrentRecord().EventFlags()[1] == 0) return MapImages[15];
  if (floor < 0 || floor >= static_cast<int>(MapImages.size())) return 0;
  return MapImages[floor];
}

int FloorBannerAlpha(int frame) {
  // Rises by 8 a frame for 32 frames, holds 255 up to frame 95, then falls by 5 a frame: frame 96
  // gives 256 clamped to 255, frame 147 gives 1 and frame 148 on gives 0.
  if (frame < 32) return 8 * frame;
  if (frame < 96) return 255;
  return std::clamp(736 - 5 * frame, 0, 255);
}

FloorBannerDigits FloorBannerDigitsOf(int floor) {
  // Floors 20 and up count from 1 again; floors 9 and up show two digits, e.g. floor 12 as 1 and
  // 3; lower floors show floor + 1.
  if (floor >= 20) return {1, {std::clamp(floor - 19, 0, 9), 0}, {1215, 0}};
  if (floor >= 9) return {2, {1, (floor + 1) % 10}, {1205, 1230}};
  return {1, {std::clamp(floor + 1, 0, 9), 0}, {1215, 0}};
}

void DrawMinimap() {
  const int floor = CurrentFloor;
  const float px = PlayerMapX();
  const float py = PlayerMapY();
  // The first tile holding the feet point wins; standing on no tile leaves MinimapX and MinimapY
  // as they were.
  for (int t = 0; t < BlockTileCount && t < BlockTileCapacity; ++t) {
    const BlockTile& tile = BlockTileTable[t];
    if (px >= tile.x && px < tile.x + TilePixels && py >= tile.y && py < tile.y + TilePixels) {
      MinimapX = static_cast<std::int32_t>(tile.x * 6.0f / 64.0f);
      MinimapY = static_cast<std::int32_t>(tile.y * 6.0f / 64.0f);
      break;
    }
  }
  MarkAutomapVisited(px, py);

  const int display = CurrentRecord().mapDisplay();
  // mapDisplay 0 draws with blend mode 0 at 255, 1 with mode 1 at 160, 2 or more with mode 1 at 0
  // and no player dot.
  const int mapMode = display == 1 ? 1 : (display >= 2 ? 1 : 0);
  const int mapStrength = display == 1 ? 160 : (display >= 2 ? 0 : 255);
  const int picture = MapImageOfFloor(floor);
  SelectBlendMode(mapMode, mapStrength);
  DrawRect(MinimapLeft, MinimapLeft, MinimapLeft + MinimapSize, MinimapLeft + MinimapSize, ColourBlack, 1);
  SetClipRect(MinimapLeft, MinimapLeft, MinimapLeft + MinimapSize, MinimapLeft + MinimapSize);
  DrawImage(MinimapCentre - MinimapX, MinimapCentre - MinimapY, picture, 1);
  if (display < 2) {
    // The dot blinks, its strength switching between 0 and 255 every 20 frames.
    SelectBlendMode(1, 255 * ((FrameCounter / 20) % 2));
    DrawCircleShape(112, 112, 2, ColourYellow, 1);
    SelectBlendMode(mapMode, mapStrength);
  }
  if (floor >= 0 && floor < AutomapFloors && !FloorShownWhole(floor))
    DrawFogCells(floor, MinimapCentre - MinimapX, MinimapCentre - MinimapY, MinimapLeft, MinimapLeft,
                 MinimapLeft + MinimapSize, MinimapLeft + MinimapSize);
  ResetClipRect();
  DrawRect(MinimapLeft - 1, MinimapLeft - 1, MinimapLeft + MinimapSize + 1, MinimapLeft + MinimapSize + 1,
           ColourWhite, 0);
  SelectBlendMode(0, 0);

  // The full map is drawn only while Select is held and only for floors inside the automap range.
  if (FullMapHeld == 1 && floor >= 0 && floor < AutomapFloors) DrawFullMap(floor, picture);
}

void DrawFloorBanner() {
  if (FloorBannerFrame <= 0) return;
  const int floor = CurrentFloor;
  SelectBlendMode(1, FloorBannerAlpha(FloorBannerFrame));
  if (IsKnownFloor(floor)) DrawBannerContents(floor);
  FloorBannerFrame += 1;
  // Frame 240 is the last one drawn; after it the frame is 0 and later calls return at once.
  if (FloorBannerFrame > BannerLastFrame) FloorBannerFrame = 0;
  SelectBlendMode(0, 0);
}
