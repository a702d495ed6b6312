// Cost of the reset every test and every in-process run starts from, once the game's
// tables have been cleared before: what a suite of thousands of tests pays each time.
#include <benchmark/benchmark.h>

#include "core/game_reset.h"

namespace {

void BM_ResetGameState(benchmark::State& state) {
  ResetGameState();
  for (auto _ : state) {
    ResetGameState();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ResetGameState)->Unit(benchmark::kMicrosecond);

}  // namespace
