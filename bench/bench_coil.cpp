// Speed of the steam coil's solution and sizing on the desktop program's first-run coil.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/coil/SteamCoilInput.h"
#include "core/steam/Fluid.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vapra;

TSteamCoilSetup FreshCoil() {
  SetCatalogueDir(std::string(VAPRA_SOURCE_DIR) + "/data");
  return MakeDefaultSteamCoil();
}

// The first solution of a newly built coil (building it is not timed).
void BM_SolveFreshCoil(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TSteamCoilSetup setup = FreshCoil();
    state.ResumeTiming();
    benchmark::DoNotOptimize(setup.Coil->Solve());
  }
}
BENCHMARK(BM_SolveFreshCoil);

// The same first solution without the pause: the coil is put back to its fresh results (no previous
// duty, the steam's starting heat flux) before each solution.
void BM_SolveFromFreshResults(benchmark::State& state) {
  TSteamCoilSetup setup = FreshCoil();
  for (auto _ : state) {
    setup.Coil->Qt = 0;
    setup.Steam->Flux = 10.0;
    benchmark::DoNotOptimize(setup.Coil->Solve());
  }
}
BENCHMARK(BM_SolveFromFreshResults);

// A repeated solution of unchanged data.
void BM_SolveRepeated(benchmark::State& state) {
  TSteamCoilSetup setup = FreshCoil();
  setup.Coil->Solve();
  for (auto _ : state) benchmark::DoNotOptimize(setup.Coil->Solve());
}
BENCHMARK(BM_SolveRepeated);

// The first solution of the same coil as a value: a copy of its input rated on a coil of its own
// (building that coil from the input is part of the time).
void BM_RateSteamCoilInput(benchmark::State& state) {
  const TSteamCoilSetup setup = FreshCoil();
  const TSteamCoilInput input = setup.Coil->Input();
  for (auto _ : state) benchmark::DoNotOptimize(RateSteamCoil(input).Qt);
}
BENCHMARK(BM_RateSteamCoilInput);

// Taking a coil's input and putting it back: what a snapshot of the automation costs.
void BM_InputRoundTrip(benchmark::State& state) {
  TSteamCoilSetup setup = FreshCoil();
  for (auto _ : state) {
    const TSteamCoilInput before = setup.Coil->Input();
    setup.Coil->SetInput(before);
  }
}
BENCHMARK(BM_InputRoundTrip);

void BM_SizeForDuty(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TSteamCoilSetup setup = FreshCoil();
    state.ResumeTiming();
    benchmark::DoNotOptimize(setup.Coil->SizeForDuty(0, 50.0));
  }
}
BENCHMARK(BM_SizeForDuty)->Unit(benchmark::kMicrosecond);

void BM_SizeRowsFins(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TSteamCoilSetup setup = FreshCoil();
    state.ResumeTiming();
    benchmark::DoNotOptimize(setup.Coil->SizeRowsFins(0, 100.0));
  }
}
BENCHMARK(BM_SizeRowsFins)->Unit(benchmark::kMicrosecond);

} // namespace
