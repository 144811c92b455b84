// Steam property update and pipe friction: both run once per pass of the steam coil's solution loop.
#include "core/steam/Fluid.h"
#include "core/steam/FrictionFactor.h"
#include "core/steam/SteamProps.h"

#include <benchmark/benchmark.h>

namespace {

void BM_UpdateProps(benchmark::State& state) {
  vapra::TCondensingSteam steam("Steam", 20.0);
  steam.SetT(151.8);
  for (auto _ : state) {
    steam.UpdateProps();
    benchmark::DoNotOptimize(steam.Pr);
  }
}
BENCHMARK(BM_UpdateProps);

void BM_SetPf(benchmark::State& state) {
  vapra::TCondensingSteam steam("Steam", 20.0);
  double p = 2.0;
  for (auto _ : state) {
    steam.SetPf(p);
    benchmark::DoNotOptimize(steam.t);
    p = p < 10.0 ? p + 0.5 : 2.0;
  }
}
BENCHMARK(BM_SetPf);

// Re comes from the benchmark argument so the compiler cannot fold the call.
void BM_Colebrook(benchmark::State& state) {
  const double Re = static_cast<double>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vapra::Colebrook(Re, 1e-4, 0.015));
}
BENCHMARK(BM_Colebrook)->Arg(100000);

// The steam coil's call: condensate in a 12.7 mm tube, roughness 1.5 µm, start 0.015.
void BM_FrictionFactorCoilTube(benchmark::State& state) {
  const double Re = static_cast<double>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vapra::FrictionFactor(Re, 0.0127, 0.0000015, 0.015, false));
}
BENCHMARK(BM_FrictionFactorCoilTube)->Arg(20000);

} // namespace
