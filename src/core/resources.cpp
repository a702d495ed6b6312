#include "core/resources.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/csv_reader.h"
#include "core/csv_records.h"
#include "core/game_hooks.h"
#include "core/input.h"
#include "core/loading_steps.h"
#include "core/logo.h"
#include "core/table_clear.h"
#include "platform/platform.h"

AnimTableType AnimTable;
std::array<std::array<BlockAnimFrame, BlockFrames>, BlockTypes> BlockAnimTable;

std::array<std::array<std::int32_t, 16>, 8> NumberFontImages;
std::array<std::int32_t, 64> UiImages;
std::array<std::int32_t, 64> TitleImages;
std::array<std::int32_t, 64> TitleCharaImages;
std::array<std::int32_t, 64> TitleTextImages;
std::array<std::int32_t, 64> TitleTextHighlightImages;
std::array<std::int32_t, 16> FaceImages;
std::array<std::int32_t, 16> FaceDotImages;
std::array<std::int32_t, 16> SortTextImages;
std::array<std::int32_t, 32> BattleBackgroundImages;
std::array<std::int32_t, 16> ClearImages;
std::array<std::int32_t, 32> MapImages;
std::array<std::int32_t, 16> ManualImages;

std::array<std::int32_t, 10> FontHandles;
std::array<std::int32_t, 10> OutlinedFontHandles;

unsigned ColourWhite, ColourBlack, ColourRed, ColourGreen, ColourBlue, ColourOrange, ColourYellow;

std::array<float, 360> SinTable;
std::array<float, 360> CosTable;
std::array<std::array<std::int32_t, 2>, 6> CollisionSizeTable;

// ---------------------------------------------------------------------------------------
// Lookups

const AnimMotion* FindAnimMotion(int kind, int number, int motion) {
  return FindAnimMotionForWrite(kind, number, motion);
}

AnimMotion* FindAnimMotionForWrite(int kind, int number, int motion) {
  if (kind < 0 || kind >= AnimKinds || number < 0 || number >= AnimNumbers || motion < 0 ||
      motion >= AnimMotions)
    return nullptr;
  return &AnimTable[kind][number][motion];
}

int AnimFrameCount(int kind, int number, int motion) {
  const AnimMotion* m = FindAnimMotion(kind, number, motion);
  if (!m) return 0;
  const int n = (*m)[0].frameCount;
  if (n < 0) return 0;
  return n > AnimFrames ? AnimFrames : n;
}

// ---------------------------------------------------------------------------------------
// Fonts and colours

namespace {

struct OutlinedFontSpec {
  int size, thickness, outline;
};
constexpr std::array<OutlinedFontSpec, 10> OutlinedFontSpecs{{
    {16, 1, 2},
    {20, 2, 2},
    {24, 8, 2},
    {28, 8, 2},
    {32, 15, 2},
    {36, 15, 2},
    {40, 15, 3},
    {44, 7, 3},
    {48, 8, 4},
    {52, 9, 4},
}};

}  // namespace

void CreateFonts() {
  // Called again when the window mode changes: the old handles go first.
  for (std::int32_t& h : FontHandles) ReleaseHandle(h);
  for (std::int32_t& h : OutlinedFontHandles) ReleaseHandle(h);
  for (int i = 0; i < 10; ++i) {
    FontHandles[i] = CreateFontToHandle(nullptr, FontSize(i), i + 1, FontAntialiased, 0);
  }
  for (int i = 0; i < 10; ++i) {
    const OutlinedFontSpec& s = OutlinedFontSpecs[i];
    OutlinedFontHandles[i] = CreateFontToHandle(nullptr, s.size, s.thickness, FontAntialiasedEdge, s.outline);
  }
}

int OutlinedFontHandle(int index) {
  if (index < 0 || index >= static_cast<int>(OutlinedFontHandles.size())) return -1;
  return OutlinedFontHandles[index];
}

void InitColours() {
  ColourWhite = MakeColor(255, 255, 255);
  ColourBlack = MakeColor(0, 0, 0);
  ColourRed = MakeColor(255, 5, 5);
  ColourGreen = MakeColor(5, 255, 5);
  ColourBlue = MakeColor(5, 5, 255);
  ColourOrange = MakeColor(200, 128, 5);
  ColourYellow = MakeColor(255, 255, 5);
}

void InitSinCosTables() {
  for (int i = 0; i < 360; ++i) {
    const double r = i * 0.017453293005625408;
    SinTable[i] = static_cast<float>(std::sin(r));
    CosTable[i] = static_cast<float>(std::cos(r));
  }
}

// ---------------------------------------------------------------------------------------
// Animation tables

namespace {

constexpr int AnimCellsPerFrame = 18;
constexpr int BlockCellsPerFrame = 5;

const char* AnimCsvPattern(int kind) {
  switch (kind) {
    case 1: return "img/player/Player%02dAnime.csv";
    case 2: return "img/enemy/Enemy%02dAnime.csv";
    case 3: return "img/boss/boss%02dAnime.csv";
    case 4: return "img/effect/Effect%02dAnime.csv";
    default: return nullptr;
  }
}

std::string TooManyRecordsLine(const char* path) { return std::string(path) + ": too many records"; }

// Pictures are at most 16384 pixels a side and the screen 1280 x 720: a picture moved from
// its figure by twice the largest side is off the screen wherever the figure stands on it,
// and a hit box that size already spans many screens. Nothing beyond means more, and held
// there every sum of these with a screen or floor position stays far inside an int.
constexpr long AnimSpanLimit = 32767;

// Offsets and box sizes held within the bound; a table that needed it says so once.
class AnimSpanBound {
 public:
  std::int32_t operator()(long v) {
    if (v > AnimSpanLimit || v < -AnimSpanLimit) {
      held_ = true;
      v = v > 0 ? AnimSpanLimit : -AnimSpanLimit;
    }
    return static_cast<std::int32_t>(v);
  }
  void Report(const char* path) const {
    if (held_) PrintDebugText("%s: offsets or sizes beyond %ld either way held there\n", path, AnimSpanLimit);
  }

 private:
  bool held_ = false;
};

// Loads one picture and measures it into the frame's size words.
template <typename Frame>
void LoadMeasuredImage(const char* path, Frame& frame) {
  frame.image = LoadImageFile(path, 0);
  int w = 0;
  int h = 0;
  GetImageDimensions(frame.image, &w, &h);
  frame.imageWidth = w;
  frame.imageHeight = h;
}

// Pictures asked for between two loading frames, loaded together so that they decode
// side by side; each lands in its frame, measured, exactly as one load after another.
class MeasuredImageBatch {
 public:
  void Add(const char* path, AnimFrame& frame) {
    paths_.emplace_back(path);
    frames_.push_back(&frame);
  }
  void Load() {
    std::vector<int> handles;
    LoadImageFiles(paths_, handles);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      AnimFrame& frame = *frames_[i];
      frame.image = handles[i];
      int w = 0;
      int h = 0;
      GetImageDimensions(frame.image, &w, &h);
      frame.imageWidth = w;
      frame.imageHeight = h;
    }
    paths_.clear();
    frames_.clear();
  }

 private:
  std::vector<std::string> paths_;
  std::vector<AnimFrame*> frames_;
};

// Fills a picture table from a numbered series; the first missing file ends it. The
// series decodes side by side, its handles as one load after another gives them.
void LoadImageSeries(std::span<std::int32_t> table, const char* pattern) {
  char path[260];
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::snprintf(path, sizeof path, pattern, static_cast<int>(i));
    paths.emplace_back(path);
  }
  std::vector<int> handles;
  LoadImageFiles(paths, handles, true);
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = handles[i];
    if (table[i] == -1) return;
  }
}

// `written`: the animation table's pages as they were before any number it is used for
// was loaded; without it, the number's count asks the page map itself.
void LoadAnimCsvOver(int kind, int number, const TouchedPages* written) {
  const char* pattern = AnimCsvPattern(kind);
  if (!pattern || number < 0 || number >= AnimNumbers) return;
  char path[260];
  std::snprintf(path, sizeof path, pattern, number);

  auto& motions = AnimTable[kind][number];
  CsvReader csv;
  if (!csv.Open(path, 2)) {
    // A missing table leaves the number empty. Most numbers have none, and their rows
    // are left unbacked where they never held anything.
    if (written)
      ZeroIfTouched(motions[0][0].frameCount, *written);
    else
      ZeroIfTouched(motions[0][0].frameCount);
    return;
  }
  motions[0][0].frameCount = 0;

  struct Motions {
    decltype(motions) table;
    AnimSpanBound bound;
    void GroupStart(int motion) { table[motion][0].frameCount = 0; }
    void Cell(const CsvReader& csv, CsvPlace at) {
      AnimFrame& f = table[at.group][at.row];
      const long v = csv.Int();
      switch (at.cell) {
        case 0: f.layer = static_cast<std::int32_t>(v); break;
        case 1: f.ticks = static_cast<std::int32_t>(v); break;
        case 2: f.offsetX = bound(v); break;
        case 3: f.offsetY = bound(v); break;
        case 4: f.boxWidth = bound(v); break;
        case 5: f.boxHeight = bound(v); break;
        case 8: f.life = static_cast<std::int32_t>(v); break;
        default: break;  // the other cells carry nothing the game uses
      }
    }
    void RowDone(CsvPlace at) { table[at.group][0].frameCount += 1; }
  };
  Motions visit{motions, {}};
  ReadCsvRecords(csv, {AnimCellsPerFrame, AnimMotions, AnimFrames, CsvSlashLine::NextGroup},
                 TooManyRecordsLine(path).c_str(), visit);
  visit.bound.Report(path);
}

}  // namespace

void LoadAnimCsv(int kind, int number) { LoadAnimCsvOver(kind, number, nullptr); }

void LoadAllAnimCsv() {
  // One look at the page map for every number: each number writes only its own rows.
  const TouchedPages written(&AnimTable, sizeof AnimTable);
  for (int n = 0; n <= 255; ++n) LoadAnimCsvOver(ActorKind::Effect, n, &written);
  for (int n = 0; n <= 8; ++n) LoadAnimCsvOver(ActorKind::Player, n, &written);
  for (int n = 0; n <= 7; ++n) LoadAnimCsvOver(ActorKind::Boss, n, &written);
  for (int n = 0; n <= 63; ++n) LoadAnimCsvOver(ActorKind::Enemy, n, &written);
  DrawLoadingScreen();
}

void LoadAnimImages() {
  struct KindImages {
    int kind, numbers, motions;
  };
  constexpr std::array<KindImages, 4> Kinds{{
      {ActorKind::Effect, 256, 16},
      {ActorKind::Player, 9, 32},
      {ActorKind::Boss, 8, 16},
      {ActorKind::Enemy, 64, 16},
  }};
  char path[260];
  MeasuredImageBatch batch;
  // A motion on a page of the table that nothing ever wrote has no frames: its count is
  // not read, so the rows of the many numbers without a table stay unbacked.
  const TouchedPages written(&AnimTable, sizeof AnimTable);
  for (const KindImages& k : Kinds) {
    for (int n = 0; n < k.numbers; ++n) {
      if (n % 12 == 0) {
        batch.Load();
        DrawLoadingScreen();
      }
      for (int m = 0; m < k.motions; ++m) {
        if (!written.MayHoldWrites(&AnimTable[k.kind][n][m][0].frameCount)) continue;
        const int count = AnimFrameCount(k.kind, n, m);
        for (int j = 0; j < count; ++j) {
          switch (k.kind) {
            case ActorKind::Effect:
              // One series of pictures serves every motion of an image set.
              std::snprintf(path, sizeof path, "img/effect/effect%02d_%02d.png", n, j);
              break;
            case ActorKind::Player:
              std::snprintf(path, sizeof path, "img/player/player%02d_%02d_%02d.png", n, m, j);
              break;
            case ActorKind::Boss:
              std::snprintf(path, sizeof path, "img/boss/boss%02d_%02d_%02d.png", n, m, j);
              break;
            default: std::snprintf(path, sizeof path, "img/enemy/enemy%02d_%02d_%02d.png", n, m, j); break;
          }
          batch.Add(path, AnimTable[k.kind][n][m][j]);
        }
      }
    }
  }
  batch.Load();
}

void LoadBlockAnimCsv() {
  const char* path = "img/block/BlockAnime.csv";
  CsvReader csv;
  if (!csv.Open(path, 2)) {
    PrintDebugText("Block Anime read error\n");
    return;
  }
  BlockAnimTable[0][0].frameCount = 0;
  struct BlockTypesTable {
    AnimSpanBound bound;
    void GroupStart(int type) { BlockAnimTable[type][0].frameCount = 0; }
    void Cell(const CsvReader& csv, CsvPlace at) {
      BlockAnimFrame& f = BlockAnimTable[at.group][at.row];
      const long v = csv.Int();
      switch (at.cell) {
        case 1: f.ticks = static_cast<std::int32_t>(v); break;
        case 2: f.offsetX = bound(v); break;
        case 3: f.offsetY = bound(v); break;
        case 4: f.layer = static_cast<std::int32_t>(v); break;
        default: break;
      }
    }
    void RowDone(CsvPlace at) { BlockAnimTable[at.group][0].frameCount += 1; }
  };
  BlockTypesTable visit;
  ReadCsvRecords(csv, {BlockCellsPerFrame, BlockTypes, BlockFrames, CsvSlashLine::NextGroup},
                 TooManyRecordsLine(path).c_str(), visit);
  visit.bound.Report(path);
  DrawLoadingScreen();
}

int BlockFrameCount(int type) {
  if (type < 0 || type >= BlockTypes) return 0;
  const int n = BlockAnimTable[type][0].frameCount;
  if (n < 0) return 0;
  return n > BlockFrames ? BlockFrames : n;
}

void LoadBlockImages() {
  char path[260];
  for (int type = 0; type < BlockTypes; ++type) {
    const int count = BlockFrameCount(type);
    for (int j = 0; j < count; ++j) {
      if (type % 10 == 0) DrawLoadingScreen();
      std::snprintf(path, sizeof path, "img/block/Block%02d_%02d.png", type, j);
      LoadMeasuredImage(path, BlockAnimTable[type][j]);
      if (BlockAnimTable[type][0].image == -1) break;  // no first picture: the type is given up
    }
  }
}

// ---------------------------------------------------------------------------------------
// Picture tables

void LoadNumberFonts() {
  char pattern[64];
  for (int set = 0; set < static_cast<int>(NumberFontImages.size()); ++set) {
    std::snprintf(pattern, sizeof pattern, "img/num/%02d/%%02d.png", set);
    LoadImageSeries(NumberFontImages[set], pattern);
  }
}

void LoadTitleImages() {
  LoadImageSeries(TitleImages, "img/title/%02d.png");
  LoadImageSeries(TitleCharaImages, "img/title/chara/%02d.png");
  LoadImageSeries(TitleTextImages, "img/title/text/%02d.png");
  LoadImageSeries(TitleTextHighlightImages, "img/title/text/%02da.png");
}

void LoadTrophyImages() {
  LoadImageSeries(ClearImages, "img/clear/%02d.png");
  DrawLoadingScreen();
}

void LoadFaceImages() {
  LoadImageSeries(FaceImages, "img/charaface/%02d.png");
  DrawLoadingScreen();
  LoadImageSeries(FaceDotImages, "img/charaface/dot/%02d.png");
  DrawLoadingScreen();
}

void LoadUiImages() {
  LoadImageSeries(UiImages, "img/ui/%02d.png");
  DrawLoadingScreen();
}

void LoadSortTextImages() {
  LoadImageSeries(SortTextImages, "img/sorttext/%02d.png");
  DrawLoadingScreen();
}

void LoadBattleBackgrounds() {
  LoadImageSeries(BattleBackgroundImages, "img/battlebg/%02d.png");
  DrawLoadingScreen();
}

void LoadMapImages() {
  // Every map is tried, gaps or not.
  char path[64];
  std::vector<std::string> paths;
  for (int i = 0; i < static_cast<int>(MapImages.size()); ++i) {
    std::snprintf(path, sizeof path, "img/map/%02d.png", i);
    paths.emplace_back(path);
  }
  std::vector<int> handles;
  LoadImageFiles(paths, handles);
  for (int i = 0; i < static_cast<int>(MapImages.size()); ++i) MapImages[i] = handles[i];
  DrawLoadingScreen();
  MapImages[15] = LoadImageFile("img/map/04a.png", 0);
}

void LoadManualImages() {
  LoadImageSeries(ManualImages, "img/manual/%02d.png");
  DrawLoadingScreen();
}

void ResetCoreResources() {
  ClearTable(AnimTable);
  ClearTable(BlockAnimTable);
  for (auto& set : NumberFontImages) set.fill(0);
  UiImages.fill(0);
  TitleImages.fill(0);
  TitleCharaImages.fill(0);
  TitleTextImages.fill(0);
  TitleTextHighlightImages.fill(0);
  FaceImages.fill(0);
  FaceDotImages.fill(0);
  SortTextImages.fill(0);
  BattleBackgroundImages.fill(0);
  ClearImages.fill(0);
  MapImages.fill(0);
  ManualImages.fill(0);
  FontHandles.fill(0);
  OutlinedFontHandles.fill(0);
  ColourWhite = ColourBlack = ColourRed = ColourGreen = ColourBlue = ColourOrange = ColourYellow = 0;
  SinTable.fill(0);
  CosTable.fill(0);
  for (auto& size : CollisionSizeTable) size = {0, 0};
}
