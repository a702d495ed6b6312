// The cost of one whole battle frame, from the clear to the present, headless: a party of
// four against four enemies who cannot fall, with their blows and effects running. The
// frame's budget for this is 2 ms.
#include <benchmark/benchmark.h>

#include "battle/battle_state.h"
#include "bench_demo_data.h"
#include "core/actor.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "field/field_state.h"

namespace {

void StartFullBattle() {
  ResetSaveSlot(0);
  CurrentSlot = 0;
  SaveRecord& rec = SaveSlots[0];
  rec.inUse() = 1;
  const int party[4] = {0, 1, 2, 4};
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

}  // namespace
