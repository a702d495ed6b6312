// What every scene costs per frame over a whole play: the autopilot of the e2e tests
// plays the demo data from the title to the ending and through the hidden dungeon,
// headless, and each frame is timed whole and in its drawing. Drawing is the time spent
// inside the platform's drawing calls, which the link wraps for this program (see
// CMakeLists.txt); the update is the rest of the frame. The table sets the median, the
// 99th percentile and the worst frame of each scene against our 2 ms budget and the
// 16.7 ms of a frame at 60 per second (the shares over them count processor time). Run
// it alone:
//   velmora_bench --benchmark_filter=Playthrough
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/trophy.h"
#include "e2e/autopilot.h"
#include "field/field_state.h"
#include "field/floor_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

namespace {

long long NowNs(clockid_t clock = CLOCK_MONOTONIC) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool g_timing = false;
long long g_drawNs = 0;
int g_depth = 0;  // a drawing call made from another is timed once, by the outer one

struct DrawClock {
  long long start = 0;
  DrawClock() {
    if (g_timing && g_depth++ == 0) start = NowNs();
  }
  ~DrawClock() {
    if (g_timing && --g_depth == 0) g_drawNs += NowNs() - start;
  }
};

}  // namespace

// The platform's drawing calls, by their linker names, passed through with a clock.
#define VELMORA_TIMED_DRAW(name, params, args) \
  extern "C" int __real_##name params;         \
  extern "C" int __wrap_##name params {        \
    const DrawClock clock;                     \
    return __real_##name args;                 \
  }
VELMORA_TIMED_DRAW(_Z9DrawImageiiii, (int a, int b, int c, int d), (a, b, c, d))
VELMORA_TIMED_DRAW(_Z13DrawImagePartiiiiiiii, (int a, int b, int c, int d, int e, int f, int g, int h),
                   (a, b, c, d, e, f, g, h))
VELMORA_TIMED_DRAW(_Z16DrawImageRotatediiddiii, (int a, int b, double c, double d, int e, int f, int g),
                   (a, b, c, d, e, f, g))
VELMORA_TIMED_DRAW(_Z21DrawImageRotatedPivotiiiidddiii,
                   (int a, int b, int c, int d, double e, double f, double g, int h, int i, int j),
                   (a, b, c, d, e, f, g, h, i, j))
VELMORA_TIMED_DRAW(_Z8DrawRectiiiiji, (int a, int b, int c, int d, unsigned e, int f), (a, b, c, d, e, f))
VELMORA_TIMED_DRAW(_Z15DrawCircleShapeiiiji, (int a, int b, int c, unsigned d, int e), (a, b, c, d, e))
VELMORA_TIMED_DRAW(_Z11DrawEllipseiiiiji, (int a, int b, int c, int d, unsigned e, int f), (a, b, c, d, e, f))
VELMORA_TIMED_DRAW(_Z16DrawTextWithFontiiPKcjij, (int a, int b, const char* c, unsigned d, int e, unsigned f),
                   (a, b, c, d, e, f))
VELMORA_TIMED_DRAW(_Z15ClearBackBufferv, (), ())
VELMORA_TIMED_DRAW(_Z12PresentFramev, (), ())
#undef VELMORA_TIMED_DRAW

namespace {

namespace fs = std::filesystem;
using namespace autopilot;

constexpr int SceneSlots = 7;
constexpr std::array<const char*, SceneSlots> SceneNames = {"logo",   "title",   "field", "none",
                                                            "battle", "opening", "ending"};

struct Samples {
  std::vector<double> update, draw, whole;  // milliseconds on the wall clock
  std::vector<double> cpu;                  // the whole frame in this thread's processor time
  double worstCpu = 0;
  int worstSceneFrame = 0;  // the worst frame's count within its battle or floor visit
};

// A frame over this on the wall clock is listed after the table.
constexpr double SlowFrameMs = 8.0;

struct SlowFrame {
  int scene, sceneFrame;
  long long frame;
  double update, draw, cpu;
};

struct Profile {
  std::array<Samples, SceneSlots> scenes;
  std::vector<SlowFrame> slow;
  long long frames = 0;
  void Frame(const std::vector<int>& keys, bool& ok) {
    const int scene = CurrentScene >= 0 && CurrentScene < SceneSlots ? CurrentScene : SceneNone;
    plat::SetHeldKeysForTest(keys);
    g_drawNs = 0;
    g_timing = true;
    const long long cpuStart = NowNs(CLOCK_THREAD_CPUTIME_ID);
    const long long start = NowNs();
    ok = RunOneFrame() && ok;
    const long long whole = NowNs() - start;
    const long long cpu = NowNs(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    g_timing = false;
    Samples& s = scenes[static_cast<std::size_t>(scene)];
    s.whole.push_back(static_cast<double>(whole) / 1e6);
    s.draw.push_back(static_cast<double>(g_drawNs) / 1e6);
    s.update.push_back(static_cast<double>(whole - g_drawNs) / 1e6);
    s.cpu.push_back(static_cast<double>(cpu) / 1e6);
    const int sceneFrame = scene == SceneBattle  ? BattleFrame
                           : scene == SceneField ? FieldFrame
                                                 : FrameCounter;
    if (s.cpu.back() > s.worstCpu) {
      s.worstCpu = s.cpu.back();
      s.worstSceneFrame = sceneFrame;
    }
    if (s.whole.back() > SlowFrameMs)
      slow.push_back({scene, sceneFrame, frames, s.update.back(), s.draw.back(), s.cpu.back()});
    ++frames;
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t i =
      std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1)));
  return v[i];
}

double Share(const std::vector<double>& v, double limit) {
  if (v.empty()) return 0;
  return 100.0 * static_cast<double>(std::count_if(v.begin(), v.end(), [&](double x) { return x > limit; })) /
         static_cast<double>(v.size());
}

void PrintTable(const Profile& p) {
  // A loaded machine lengthens the wall-clock figures by the time other programs ran;
  // the processor time of the whole frame is the steadier measure then.
  std::printf("\n%-8s %8s | %-22s | %-22s | %-22s | %-22s | %7s %7s | %s\n", "scene", "frames",
              "update ms med/p99/max", "draw ms med/p99/max", "frame ms med/p99/max", "frame cpu med/p99/max",
              ">2ms %", ">16.7 %", "worst at");
  for (int s = 0; s < SceneSlots; ++s) {
    const Samples& x = p.scenes[static_cast<std::size_t>(s)];
    if (x.whole.empty()) continue;
    auto three = [](const std::vector<double>& v) {
      char text[64];
      std::snprintf(text, sizeof text, "%6.3f %6.3f %7.3f", Percentile(v, 0.5), Percentile(v, 0.99),
                    Percentile(v, 1.0));
      return std::string(text);
    };
    std::printf("%-8s %8zu | %-22s | %-22s | %-22s | %-22s | %7.2f %7.3f | %d\n",
                SceneNames[static_cast<std::size_t>(s)], x.whole.size(), three(x.update).c_str(),
                three(x.draw).c_str(), three(x.whole).c_str(), three(x.cpu).c_str(), Share(x.cpu, 2.0),
                Share(x.cpu, 1000.0 / 60.0), x.worstSceneFrame);
  }
  std::printf("%zu frames over %.0f ms on the wall clock\n", p.slow.size(), SlowFrameMs);
  for (const SlowFrame& f : p.slow)
    std::printf("  %s frame %d (frame %lld of the play): update %.3f ms, draw %.3f ms, processor %.3f ms\n",
                SceneNames[static_cast<std::size_t>(f.scene)], f.sceneFrame, f.frame, f.update, f.draw,
                f.cpu);
}

// The road of the playthrough test, in one go.
bool PlayEverything(Autopilot& pilot) {
  if (!pilot.NewGame() || !pilot.PlayHub()) return false;
  pilot.Buy(8, 1, 6);
  for (int floor = 1; floor <= 13; ++floor)
    if (!pilot.PlayFloor(floor, floor < 13)) return false;
  if (!pilot.PlayToTheEnding() || !pilot.FinishTheEnding() || !pilot.LoadSlot()) return false;
  for (int t : {TrophyItemBook, TrophyMonsterBook, TrophyLevel30, TrophyFinishingMove}) TrophyData[t] = 1;
  if (!pilot.EnterHiddenDungeon()) return false;
  for (int floor = 20; floor <= 23; ++floor)
    if (!pilot.PlayFloor(floor, true)) return false;
  return pilot.PlayToTheEnding() && pilot.FinishTheEnding();
}

void BM_PlaythroughFrames(benchmark::State& state) {
  const fs::path build(VELMORA_BUILD_DIR);
  if (!fs::exists(build / "img.kwb")) {
    state.SkipWithError("no demo archive in the build folder");
    return;
  }
  const fs::path saves = fs::temp_directory_path() / "velmora-bench-playthrough";
  for (auto _ : state) {
    fs::remove_all(saves);
    fs::create_directories(saves);
    Profile profile;
    bool ok = true;
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    if (!StartHeadlessProgram(21)) {
      state.SkipWithError("the platform did not start");
      return;
    }
    Autopilot pilot([&](const std::vector<int>& keys) { profile.Frame(keys, ok); });
    const bool played = PlayEverything(pilot) && ok;
    ShutdownPlatform();
    PrintTable(profile);
    std::printf("%d frames, %d battles, %d defeats%s\n%s\n", pilot.frames(), pilot.battles(), pilot.defeats(),
                played ? "" : " - the play stopped short", pilot.log().c_str());
    for (int s = 0; s < SceneSlots; ++s) {
      const Samples& x = profile.scenes[static_cast<std::size_t>(s)];
      if (x.whole.empty()) continue;
      const std::string name = SceneNames[static_cast<std::size_t>(s)];
      state.counters[name + "_p99_ms"] = Percentile(x.cpu, 0.99);
      state.counters[name + "_max_ms"] = Percentile(x.cpu, 1.0);
    }
    state.counters["frames"] = pilot.frames();
    if (!played) state.SkipWithError("the playthrough stopped short");
  }
  fs::remove_all(saves);
  ::unsetenv("XDG_DATA_HOME");
}
BENCHMARK(BM_PlaythroughFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
