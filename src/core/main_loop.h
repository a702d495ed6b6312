// Start-up, the main loop, the scene switch and the frame pacer.
#pragma once

#include <array>
#include <cstdint>

enum SceneNumber : int {
  SceneLogo = 0,
  SceneTitle = 1,
  SceneField = 2,
  SceneNone = 3,
  SceneBattle = 4,
  SceneOpening = 5,
  SceneEnding = 6,
};

extern std::int32_t CurrentScene;
extern std::int32_t QuitRequest;
extern std::int32_t FrameCounter;
extern double WindowScale;
extern char LocalAppDataPath[260];
extern std::int32_t BgmEnabled;
extern std::int32_t SoundEffectsEnabled;

struct FramePacerState {
  std::int32_t FrameInSecond = 0;
  std::int64_t SecondStartTime = 0;
  std::int64_t LastFrameTime = 0;
  std::array<std::int64_t, 60> FrameDurations{};
  double AverageFrameTime = 0.0;
  char FpsReadout[32] = {};
};
extern FramePacerState FramePacer;

// The window's title, which names the version.
extern const char GameVersionTitle[];

// The program: start-up, then frames until the player quits or the window closes. 0 after
// a normal end, -1 when the platform cannot start, NoGameDataResult when there is no data
// to play (said on the overlay, stderr, Log.txt and in a message box).
int WinMain();
constexpr int NoGameDataResult = -2;
// What the start reads before anything can be shown or played: the tables of the
// characters, the monsters and the floors' tiles, and the title's picture. Without any
// of them the game would show only its grey screen; a data folder without them is no
// game data.
inline constexpr std::array<const char*, 4> FilesTheStartNeeds = {
    "img/script/PlayerData.csv",
    "img/script/EnemyData.csv",
    "img/block/BlockAnime.csv",
    "img/title/00.png",
};
// One pass of the loop body; false when the loop ends. Tests drive frames with it.
bool RunOneFrame();
void RunSceneFunction(int scene);
void WaitFrameAndDrawFps();
// Milliseconds from one reading of GetMilliseconds to a later one, across its wrap.
std::int64_t MillisecondsBetween(std::int64_t from, std::int64_t to);
// The waits the pacer makes; the pacer itself needs only the clock (for tests).
std::int64_t PacerWaitBeforeFrame(const FramePacerState& pacer, std::int64_t now);

void ResetMainLoopState();
