// Map tile types of the demo floors.
#pragma once

namespace demo {

namespace tile {
constexpr int kGround = 0;
constexpr int kWall = 1;
constexpr int kTallWall = 2;   // the ending's back wall
constexpr int kCarpet = 3;
constexpr int kFlowers = 4;
constexpr int kWater = 5;
constexpr int kRug = 6;
constexpr int kTorch = 7;
constexpr int kPillarA = 8;    // tall tiles the player walks in front of and behind
constexpr int kPillarB = 9;
constexpr int kLava = 10;
constexpr int kIce = 11;
constexpr int kSwamp = 12;
constexpr int kPit = 13;
constexpr int kPillarC = 25;
constexpr int kPillarD = 26;
constexpr int kThemeGround = 30;  // + theme
constexpr int kThemeWall = 50;    // + theme
constexpr int kEndingGround = 69;
constexpr int kFadingLava = 104;  // floor 4's lava that goes when its boss falls
constexpr int kChest = 105;
constexpr int kOpenChest = 106;
constexpr int kTypeCount = 107;
}  // namespace tile

constexpr int kThemeCount = 19;
// Floors 0..13 have themes 0..13, the hidden dungeon's 20..24 have 14..18.
constexpr int ThemeOfFloor(int floor) { return floor >= 20 ? floor - 6 : floor; }

}  // namespace demo
