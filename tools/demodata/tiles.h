// Map tile types of the demo floors.
#pragma once

namespace demo {

namespace tile {
constexpr int Ground = 0;
constexpr int Wall = 1;
constexpr int TallWall = 2;  // the ending's back wall
constexpr int Carpet = 3;
constexpr int Flowers = 4;
constexpr int Water = 5;
constexpr int Rug = 6;
constexpr int Torch = 7;
constexpr int PillarA = 8;  // tall tiles the player walks in front of and behind
constexpr int PillarB = 9;
constexpr int Lava = 10;
constexpr int Ice = 11;
constexpr int Swamp = 12;
constexpr int Pit = 13;
constexpr int PillarC = 25;
constexpr int PillarD = 26;
constexpr int ThemeGround = 30;  // + theme
constexpr int ThemeWall = 50;    // + theme
constexpr int ThemeTorch = 70;   // + theme: a torch on the theme's wall
constexpr int EndingGround = 69;
constexpr int FadingLava = 104;  // floor 4's lava that goes when its boss falls
constexpr int Chest = 105;
constexpr int OpenChest = 106;
constexpr int TypeCount = 107;
}  // namespace tile

constexpr int ThemeCount = 19;
// Floors 0..13 have themes 0..13, the hidden dungeon's 20..24 have 14..18.
constexpr int ThemeOfFloor(int floor) { return floor >= 20 ? floor - 6 : floor; }

}  // namespace demo
