// Everything loaded once at start: animation tables and their images, map-tile
// animation, the picture tables, fonts, colours and the sine and cosine tables.
#pragma once

#include <array>
#include <cstdint>

// ---- animation tables ----
constexpr int AnimKinds = 5;  // 0 unused, 1 players, 2 enemies, 3 bosses, 4 effect image sets
constexpr int AnimNumbers = 256;
constexpr int AnimMotions = 32;
constexpr int AnimFrames = 16;

struct AnimFrame {
  std::int32_t layer = 0;
  std::int32_t image = 0;  // -1 when the picture is missing
  std::int32_t ticks = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::int32_t frameCount = 0;  // kept in frame 0 of a motion
  std::int32_t imageWidth = 0;
  std::int32_t imageHeight = 0;
  std::int32_t boxWidth = 0;
  std::int32_t boxHeight = 0;
  std::int32_t life = 0;
};
using AnimMotion = std::array<AnimFrame, AnimFrames>;
using AnimTableType = std::array<std::array<std::array<AnimMotion, AnimMotions>, AnimNumbers>, AnimKinds>;
extern AnimTableType AnimTable;

// nullptr when kind, number or motion lies outside the table.
const AnimMotion* FindAnimMotion(int kind, int number, int motion);
AnimMotion* FindAnimMotionForWrite(int kind, int number, int motion);
// The motion's frame count bounded to the table (0 for an unknown motion).
int AnimFrameCount(int kind, int number, int motion);

// ---- map-tile animation ----
constexpr int BlockTypes = 256;
constexpr int BlockFrames = 16;
struct BlockAnimFrame {
  std::int32_t image = 0;
  std::int32_t ticks = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::int32_t frameCount = 0;  // frame 0
  std::int32_t imageWidth = 0;
  std::int32_t imageHeight = 0;
  std::int32_t layer = 0;  // read, not used: a tile's layer comes from the floor file
};
extern std::array<std::array<BlockAnimFrame, BlockFrames>, BlockTypes> BlockAnimTable;
int BlockFrameCount(int type);  // bounded to the table; 0 for an unknown type

// ---- picture tables (image handles; -1 the first missing file, later entries 0) ----
extern std::array<std::array<std::int32_t, 16>, 8> NumberFontImages;
extern std::array<std::int32_t, 64> UiImages;
extern std::array<std::int32_t, 64> TitleImages;
extern std::array<std::int32_t, 64> TitleCharaImages;
extern std::array<std::int32_t, 64> TitleTextImages;
extern std::array<std::int32_t, 64> TitleTextHighlightImages;
extern std::array<std::int32_t, 16> FaceImages;
extern std::array<std::int32_t, 16> FaceDotImages;
extern std::array<std::int32_t, 16> SortTextImages;
extern std::array<std::int32_t, 32> BattleBackgroundImages;
extern std::array<std::int32_t, 16> ClearImages;
extern std::array<std::int32_t, 32> MapImages;
extern std::array<std::int32_t, 16> ManualImages;

// ---- fonts ----
// FontHandles[i] is the plain face at FontSize(i) pixels, thicker as it grows.
constexpr int FontSize(int index) { return 16 + 4 * index; }
extern std::array<std::int32_t, 10> FontHandles;
extern std::array<std::int32_t, 10> OutlinedFontHandles;
void CreateFonts();
int OutlinedFontHandle(int index);

// ---- colours (MakeColor values) ----
extern unsigned ColourWhite, ColourBlack, ColourRed, ColourGreen, ColourBlue, ColourOrange, ColourYellow;
void InitColours();

// ---- tables built in code ----
extern std::array<float, 360> SinTable;  // whole degrees; 90 points down the screen
extern std::array<float, 360> CosTable;
extern std::array<std::array<std::int32_t, 2>, 6> CollisionSizeTable;  // ids 1000..1005
void InitSinCosTables();

// ---- loading ----
void LoadAnimCsv(int kind, int number);
void LoadAllAnimCsv();
void LoadAnimImages();
void LoadBlockAnimCsv();
void LoadBlockImages();
void LoadNumberFonts();
void LoadTitleImages();
void LoadTrophyImages();
void LoadFaceImages();
void LoadUiImages();
void LoadSortTextImages();
void LoadBattleBackgrounds();
void LoadMapImages();
void LoadManualImages();
void LoadAllResources();  // once, inside one frame of the logo scene

void ResetCoreResources();  // every table above back to program start
