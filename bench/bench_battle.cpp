// The cost of one whole battle frame, from the clear to the present, headless: a party of
// four against four enemies who cannot fall, with their blows and effects running. The
// frame's budget for this is 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "battle/battle_state.h"
#include "bench_demo_data.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "field/field_state.h"

namespace {

// The party leads with `leader` when it is given, the rest of the usual four after it.
void StartFullBattle(int leader = -1) {
  ResetSaveSlot(0);
  CurrentSlot = 0;
  SaveRecord& rec = SaveSlots[0];
  rec.inUse() = 1;
  int party[4] = {0, 1, 2, 4};
  if (leader >= 0) {
    const int others[4] = {1, 2, 4, 0};
    party[0] = leader;
    for (int p = 1, k = 0; p < 4; ++k)
      if (others[k] != leader) party[p++] = others[k];
  }
  for (int p = 0; p < 4; ++p) {
    rec.PartyList()[p] = party[p];
    MemberRecord m = rec.Member(party[p]);
    m.level() = 20;
    m.maxHp() = m.hp() = 9999;
    m.attack() = 30;
    m.defence() = 200;
    m.speed() = 60;
  }
  // Floor 4 fields up to four; set up again until it does.
  for (int tries = 0; tries < 50; ++tries) {
    CurrentFloor = 4;
    BossBattleCode = 0;
    BattleFrame = 0;
    CurrentScene = SceneBattle;
    RunOneFrame();
    if (EnemyCount == 4) break;
  }
  for (int e = 0; e < EnemyCount; ++e) ActorTable[FirstEnemySlot + e].life = 1 << 28;
}

void BM_BattleFrame(benchmark::State& state) {
  if (!LoadDemoData()) {
    state.SkipWithError("no demo archive in the build folder");
    return;
  }
  StartFullBattle();
  long long frames = 0;
  for (auto _ : state) {
    RunOneFrame();
    ++frames;
    // The members' turns come and go; a battle that has somehow ended starts again.
    if (CurrentScene != SceneBattle || BattleResult != BattleFighting) StartFullBattle();
  }
  state.counters["actors"] = ActorHighWater;
  state.counters["enemies"] = EnemyCount;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// One of the busiest skill scripts played by the leader from the cast until the leader
// stands again, every frame a whole battle frame (update and drawing, clear to present).
// The time is the whole script's; worst_frame_us is its costliest frame, which is what
// must stay within the 2 ms budget.
void BM_BattleSkillScript(benchmark::State& state) {
  if (!LoadDemoData()) {
    state.SkipWithError("no demo archive in the build folder");
    return;
  }
  const int leader = static_cast<int>(state.range(0)), spell = static_cast<int>(state.range(1));
  // CPU time of this thread, so a frame is not charged for the other programs running;
  // <chrono> cannot be compiled under the game's code page, so the C clock serves.
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  double worst = 0, total = 0;
  long long frames = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartFullBattle(leader);
    // Cast as soon as the leader stands ready, as the command menu would.
    for (int i = 0; i < 600 && ActorTable[0].state != StateIdle; ++i) RunOneFrame();
    ChosenSpell[0] = spell;
    MemberActionTarget[0] = FirstEnemySlot;
    MemberQueued[0] = 1;
    SetActorState(0, StateSkill);
    state.ResumeTiming();
    double script = 0;
    for (int i = 0; i < 900 && ActorTable[0].state == StateSkill && CurrentScene == SceneBattle; ++i) {
      const double start = now();
      RunOneFrame();
      const double took = now() - start;
      script += took;
      worst = std::max(worst, took);
      peak = std::max<long long>(peak, ActorHighWater);
      ++frames;
    }
    total += script;
    state.SetIterationTime(script);
  }
  state.counters["worst_frame_us"] = worst * 1e6;
  state.counters["mean_frame_us"] = frames > 0 ? total / static_cast<double>(frames) * 1e6 : 0;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["peak_slots"] = static_cast<double>(peak);
  if (frames < 100 * static_cast<long long>(state.iterations()))
    state.SkipWithError("the script ended early: the leader never cast it");
}
// The light rain, the spear rain and the eight summons.
BENCHMARK(BM_BattleSkillScript)
    ->ArgNames({"member", "spell"})
    ->Args({0, 8})
    ->Args({8, 7})
    ->ArgsProduct({{5}, {9, 10, 11, 12, 13, 14, 15, 16}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
