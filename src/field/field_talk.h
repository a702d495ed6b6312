// Talk spots: which text a fairy shows, its window, and what the end of its text opens.
#pragma once

#include <array>

constexpr int HubLeaveOfferSpot = 10;  // the hub fairy's text while the party has companions
constexpr int SpecialPowersSpot = 5;   // the hub fairy that stands once the game is cleared

// The spot whose text a fairy shows on a floor: some fairies say something else once the
// story has moved on (a boss beaten, a chest opened).
int TalkSpotAfterStory(int floor, int spot);
// The shops the talk spots open, each at the end of its spot's text: every shop a player
// meets, or the first of a mixed shop's three (see MixedShopFirst).
struct TalkSpotShop {
  int floor;
  int spot;  // -1: every spot of the floor
  int shop;
};
inline constexpr std::array<TalkSpotShop, 11> TalkSpotShops = {{
    {1, 3, 0},
    {1, 5, 1},
    {1, 7, 2},
    {1, 8, 3},
    {5, 1, 4},
    {7, 4, 8},
    {7, 5, 9},
    {7, 6, 10},
    {7, 7, 11},
    {10, 0, 12},
    {23, -1, 19},
}};
// The shop that the end of a spot's text opens, or -1.
int ShopOfTalkSpot(int floor, int spot);

// Input handler and overlay of an open spot (declared for the field frame in field_windows.h).
void AdvanceTalkSpotDialogue();
void DrawTalkSpotWindow();
