// Scene 0: the save files and the screen mode in the first frame, the logo letter by
// letter, then every resource loaded inside one frame behind loading frames of its own.
#include "core/logo.h"

#include <algorithm>
#include <cstdio>

#include "core/game_hooks.h"
#include "core/loading_steps.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/sound.h"
#include "platform/platform.h"

// Filled by LoadLogoLetters; LogoLetterX holds each letter's left edge.
std::array<std::int32_t, LogoLetters> LogoLetterImages{};
std::array<std::int32_t, LogoLetters> LogoLetterX{};
std::int32_t LogoClickSound = 0;
std::int32_t LogoLastSound = 0;
std::int32_t LogoLetterCount = 0;
// FrameCounter at the last letter step, so letters advance every LogoLetterStep frames.
std::int32_t LogoLastLetterFrame = 0;
bool LogoFirstFrameDone = false;
std::int32_t LoadingFrameCount = 0;
// Chosen on the first loading frame and kept until ResetLogoState.
std::int32_t LoadingQuoteCharacter = -1;

namespace {

constexpr int LetterY = 320;
constexpr int LastLetterShiftX = 290;
constexpr int LastLetterY = 400;
constexpr int LastLetterHeight = 100;
constexpr int LastLetterWipePerFrame = 60;
constexpr int LoadingCaptionFont = 2;
constexpr int LoadingQuoteFont = 5;
constexpr int PlayerAnimKind = 1;
constexpr int LoadingMotion = 8;

constexpr std::array<const char*, 8> LoadingQuotes = {
    "さあ、今日もぶった斬るわよ",           "お茶でも飲んで待ちましょう♪",
    "時を待つのは今だけよ。我慢しなさい。", "早くしてくれよ！うずうずしてるんだ！",
    "なるほど。この間に集中力を高めると…",  "むきゅ…準備が出来たら呼んで…",
    "眠くなっちゃうよ…早くしてー",          "すいません！少しの間だけお待ちください！",
};

void FillBlack() {
  DrawRect(0, 0, 1280, 720, MakeColor(0, 0, 0), 1);
  SelectBlendMode(0, 0);
}

// Letters 1..12 whole; letter 13 (drawn once counted) shows its left wipeWidth pixels and
// its top 100 rows while it wipes in, or the whole image once the logo stands complete.
void DrawLetters(int wholeLetters, int wipeWidth, bool lastLetterWhole) {
  // At most 12 letters are drawn whole here; the thirteenth only through the wipe below.
  for (int k = 0; k < std::min(wholeLetters, LogoLetters - 1); ++k)
    DrawImage(LogoLetterX[k], LetterY, LogoLetterImages[k], 1);
  if (wipeWidth <= 0) return;
  const int last = LogoLetterImages[LogoLetters - 1];
  int width = 0;
  int height = 0;
  // Without its size the last letter is not drawn at all.
  if (GetImageDimensions(last, &width, &height) != 0) return;
  DrawImagePart(LogoLetterX[LogoLetters - 1] - LastLetterShiftX, LastLetterY, 0, 0,
                std::min(wipeWidth, width), lastLetterWhole ? height : std::min(LastLetterHeight, height),
                last, 1);
}

void RunFirstLogoFrame() {
  BuildSaveFolderPath();
  LoadButtonConfig();
  LoadCommonData();
  LoadTrophies();
  if (CommonData.fullScreen == 1) {
    ChangeWindowMode(0);
    CreateFonts();
  }
  LoadLogoLetters();
  LogoClickSound = LoadSoundFile("img/cp/Sound.mp3", 3, -1);
  LogoLastSound = LoadSoundFile("img/cp/sound2.mp3", 3, -1);
  const int volume = VolumeFromSetting(CommonData.soundVolume);
  SetSoundHandleVolume(volume, LogoClickSound);
  SetSoundHandleVolume(volume, LogoLastSound);
  LogoFirstFrameDone = true;
}

}  // namespace

void LoadLogoLetters() {
  // Letters sit edge to edge: with widths of 40 the edges are 310, 350, 390 and so on.
  int x = 310;
  for (int k = 0; k < LogoLetters; ++k) {
    char path[64];
    std::snprintf(path, sizeof path, "img/cp/ZezozivLogo_%02d.png", k + 1);
    LogoLetterImages[k] = LoadImageFile(path, 0);
    LogoLetterX[k] = x;
    int width = 0;
    int height = 0;
    GetImageDimensions(LogoLetterImages[k], &width, &height);
    x += width;
  }
}

void RunLogoScene() {
  FillBlack();
  // A flag, not a zero sound handle, marks the first frame: a missing sound must not
  // make every frame a first frame.
  if (!LogoFirstFrameDone) RunFirstLogoFrame();

  const int sinceLast = FrameCounter - LogoLastLetterFrame;
  // Only once all 13 are counted does the last letter wipe in, 60 pixels per frame: 3 frames later
  // it shows 180 pixels.
  DrawLetters(LogoLetterCount, LogoLetterCount == LogoLetters ? sinceLast * LastLetterWipePerFrame : 0,
              false);

  // After the thirteenth letter, 6 more frames of wipe pass before loading starts.
  if (sinceLast < LogoLetterStep) return;
  LogoLastLetterFrame = FrameCounter;
  if (LogoLetterCount == LogoLetters) {
    // Every resource loads inside this one frame, which presents its own loading frames through
    // DrawLoadingScreen.
    LoadAllResources();
    CurrentScene = SceneTitle;
    LogoLetterCount = 0;
    return;
  }
  LogoLetterCount += 1;
  if (SoundEffectsEnabled == 1)
    StartSound(LogoLetterCount == LogoLetters ? LogoLastSound : LogoClickSound, PlayOnce, 1);
}

void DrawLoadingScreen() {
  if (LoadingQuoteCharacter == -1) LoadingQuoteCharacter = RandomUpTo(7);
  ClearBackBuffer();
  FillBlack();
  // A width of 1 << 20 is cut to the image's width, so the last letter shows whole.
  DrawLetters(LogoLetters, 1 << 20, true);

  // LoadAllResources sets this back to 0 when loading ends.
  LoadingFrameCount += 1;
  char caption[64];
  // The number is the count of frames presented; %% prints a literal percent sign.
  std::snprintf(caption, sizeof caption, "ロード中 %d %%", LoadingFrameCount);
  DrawTextWithFont(1020, 680, caption, ColourWhite, FontHandles[LoadingCaptionFont], 0);

  // The character and its quote appear from the fourth loading frame on.
  if (LoadingFrameCount > 3) {
    const int c = LoadingQuoteCharacter;
    // Characters 4 and 7 hold frame 0; the others step through frames 0..3 every two loading
    // frames, so count 10 gives frame 1.
    const int frame = (c == 4 || c == 7) ? 0 : (LoadingFrameCount / 2) % 4;
    if (const AnimMotion* motion = FindAnimMotion(PlayerAnimKind, c, LoadingMotion))
      DrawImage(0, 580, (*motion)[frame].image, 1);
    if (c >= 0 && c < static_cast<int>(LoadingQuotes.size()))
      DrawTextWithFont(150, 600, LoadingQuotes[c], ColourWhite, FontHandles[LoadingQuoteFont], 0);
  }
  PresentFrame();
}

// Restores every starting value, so the next logo run loads its first frame again.
void ResetLogoState() {
  LogoLetterImages.fill(0);
  LogoLetterX.fill(0);
  LogoClickSound = 0;
  LogoLastSound = 0;
  LogoLetterCount = 0;
  LogoLastLetterFrame = 0;
  LogoFirstFrameDone = false;
  LoadingFrameCount = 0;
  LoadingQuoteCharacter = -1;
}
