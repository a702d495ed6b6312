// The minimap in the corner, the whole-floor map while Select is held, the automap that
// hides what the party has not seen, and the banner that names a newly entered floor.
#pragma once

#include <cstdint>

// The minimap's square on the screen, from (MinimapLeft, MinimapLeft), inside a white
// frame a pixel wide around it. The demo data's floor rules keep chests out from under it.
constexpr int MinimapLeft = 10;
constexpr int MinimapSize = 200;

extern std::int32_t MinimapX;  // the tile under the player, in minimap pixels (6/64 scale)
extern std::int32_t MinimapY;

// The hub, floors 1 and 7 and the arena are always shown whole and record nothing.
constexpr bool FloorShownWhole(int floor) { return floor == 0 || floor == 1 || floor == 7 || floor == 13; }

// Marks the cells of the current floor near a world point (the player's feet) as seen.
void MarkAutomapVisited(float x, float y);
// The floor's picture: floor 4 shows its other picture until its boss is beaten.
int MapImageOfFloor(int floor);
// The banner's strength on a frame (1..240) and the digits it draws for a floor.
int FloorBannerAlpha(int frame);
struct FloorBannerDigits {
  int count;
  int digit[2];
  int x[2];
};
FloorBannerDigits FloorBannerDigitsOf(int floor);

void ResetMinimapState();
