#include "core/main_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "archive/file_layer.h"
#include "core/game_hooks.h"
#include "core/input.h"
#include "platform/platform.h"

std::int32_t CurrentScene = 0;
std::int32_t QuitRequest = 0;
std::int32_t FrameCounter = 0;
double WindowScale = 1.0;
char LocalAppDataPath[260] = {};
std::int32_t BgmEnabled = 0;
std::int32_t SoundEffectsEnabled = 0;
FramePacerState FramePacer;

void ResetMainLoopState() {
  CurrentScene = 0;
  QuitRequest = 0;
  FrameCounter = 0;
  WindowScale = 1.0;
  std::memset(LocalAppDataPath, 0, sizeof LocalAppDataPath);
  BgmEnabled = 0;
  SoundEffectsEnabled = 0;
  FramePacer = FramePacerState{};
}

const char GameVersionTitle[] = "VelmoraJRPG Ver1.14";

void RunSceneFunction(int scene) {
  switch (scene) {
    case SceneLogo: RunLogoScene(); break;
    case SceneTitle: RunTitleScene(); break;
    case SceneField: RunFieldScene(); break;
    case SceneBattle: RunBattleScene(); break;
    case SceneOpening: RunOpeningScene(); break;
    case SceneEnding: RunEndingScene(); break;
    default: break;  // 3 and anything unknown: no scene, the fixed steps still run
  }
}

std::int64_t MillisecondsBetween(std::int64_t from, std::int64_t to) {
  const std::int64_t d = (to - from) % MillisecondClockWrap;
  return d < 0 ? d + MillisecondClockWrap : d;
}

std::int64_t PacerWaitBeforeFrame(const FramePacerState& p, std::int64_t now) {
  std::int64_t target = 0;
  if (p.FrameInSecond != 0) {
    target = 16 * static_cast<std::int64_t>(p.FrameInSecond);
  } else if (p.LastFrameTime != 0) {
    target = 1000;
  } else {
    return 0;
  }
  // Measured across the clock's wrap, a wait would come out as weeks; a frame never
  // waits longer than a second whatever the clock says.
  return std::min<std::int64_t>(target - MillisecondsBetween(p.SecondStartTime, now), 1000);
}

void WaitFrameAndDrawFps() {
  FramePacerState& p = FramePacer;
  std::int64_t wait = PacerWaitBeforeFrame(p, GetMilliseconds());
  if (wait > 0) SleepMilliseconds(static_cast<int>(wait));
  std::int64_t now = GetMilliseconds();
  if (p.FrameInSecond == 0) p.SecondStartTime = now;
  p.FrameDurations[p.FrameInSecond] = MillisecondsBetween(p.LastFrameTime, now);
  p.LastFrameTime = now;
  if (p.FrameInSecond == 59) {
    std::int64_t sum = 0;
    for (std::int64_t d : p.FrameDurations) sum += d;
    p.AverageFrameTime = static_cast<double>(sum) / 60.0;
  }
  p.FrameInSecond = (p.FrameInSecond + 1) % 60;
  if (p.AverageFrameTime == 0.0) return;
  double rate = 1000.0 / p.AverageFrameTime;
  std::snprintf(p.FpsReadout, sizeof p.FpsReadout, "%.1f", rate);
  unsigned colour = rate < 50.0 ? MakeColor(255, 64, 64) : MakeColor(16, 16, 16);
  DrawTextWithFont(1228, 700, p.FpsReadout, colour, OutlinedFontHandle(0), MakeColor(255, 255, 255));
}

bool RunOneFrame() {
  if (ClearBackBuffer() != 0) return false;
  if (QuitRequest != 0) return false;
  ReadKeyboardCounters();
  DrawRect(0, 0, 1280, 720, MakeColor(234, 234, 234), 1);
  RunSceneFunction(CurrentScene);
  MapInputToButtons();
  UpdateScreenFade();
  FrameCounter += 1;
  if (CurrentScene > 1 && CurrentScene != 6) CountPlayTimeFrame();
  DrawTrophyBanner();
  WaitFrameAndDrawFps();
  PresentFrame();
  return ProcessWindowMessages() == 0;
}

// The start-up question, verbatim.
static const char WindowSizeQuestion[] =
    "1280x720で起動しますか？（「いいえ」を選択すると800x450で起動します※非推奨）";
static const char WindowSizeCaption[] = "ウインドウサイズ選択";
static const char NoDataCaption[] = "VelmoraJRPG: no game data";

int WinMain() {
  WindowScale = MessageBoxYesNo(WindowSizeQuestion, WindowSizeCaption) ? 1.0 : 0.625;
  // A path cut to the buffer would name another folder: one that does not fit is left
  // out here and fetched whole when the save folder is built.
  const std::string appData = GetLocalAppDataFolder();
  if (appData.size() < sizeof LocalAppDataPath)
    std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", appData.c_str());
  ConfigureDataArchive();
  SetRunWhenInactive(1);
  ChangeWindowMode(1);
  SetWindowScale(WindowScale, -1.0);
  ConfigureScreen(1280, 720, 32, 60);
  SetWindowTitle(GameVersionTitle);
  SetWindowIconResource(101);
  BgmEnabled = 1;
  SoundEffectsEnabled = 1;
  SetRunWhenInactive(0);
  if (InitPlatform() == -1) return -1;
  if (SelectDrawTarget(-2) != 0) {
    ShutdownPlatform();
    return -1;
  }
  CreateFonts();
  // Without data, or without the files the start reads, the loop would only ever show the
  // empty grey screen: the player is told why, and the program ends as having failed.
  std::string reason;
  if (!DataFolderPlayable("img", FilesTheStartNeeds, reason)) {
    PrintFatalLine("%s", reason.c_str());
    ClearBackBuffer();
    PresentFrame();  // the window shows the line behind the box
    MessageBoxNotice(reason.c_str(), NoDataCaption);
    WriteRunReport();
    ShutdownPlatform();
    return NoGameDataResult;
  }
  if (ProcessWindowMessages() == 0) {
    while (RunOneFrame()) {
    }
  }
  WriteRunReport();
  ShutdownPlatform();
  return 0;
}
