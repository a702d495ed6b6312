#include "core/main_loop.h"

#include <cstdio>
#include <cstring>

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

std::int64_t PacerWaitBeforeFrame(const FramePacerState& p, std::int64_t now) {
  if (p.FrameInSecond != 0) return p.SecondStartTime + 16 * p.FrameInSecond - now;
  if (p.LastFrameTime != 0) return p.SecondStartTime + 1000 - now;
  return 0;
}

void WaitFrameAndDrawFps() {
  FramePacerState& p = FramePacer;
  std::int64_t wait = PacerWaitBeforeFrame(p, GetMilliseconds());
  if (wait > 0) SleepMilliseconds(static_cast<int>(wait));
  std::int64_t now = GetMilliseconds();
  if (p.FrameInSecond == 0) p.SecondStartTime = now;
  p.FrameDurations[p.FrameInSecond] = now - p.LastFrameTime;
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

int WinMain() {
  WindowScale = MessageBoxYesNo(WindowSizeQuestion, WindowSizeCaption) ? 1.0 : 0.625;
  std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", GetLocalAppDataFolder().c_str());
  ConfigureDataArchive();
  SetRunWhenInactive(1);
  ChangeWindowMode(1);
  SetWindowScale(WindowScale, -1.0);
  ConfigureScreen(1280, 720, 32, 60);
  SetWindowTitle("VelmoraJRPG Ver1.14");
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
  if (ProcessWindowMessages() == 0) {
    while (RunOneFrame()) {
    }
  }
  WriteRunReport();
  ShutdownPlatform();
  return 0;
}
