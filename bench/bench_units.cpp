// Value texts with a unit record: the report and detail-form path (refresh, convert, automatic format).
#include "core/units/UnitRecs.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vapra;

void BM_UnitsTextAuto(benchmark::State& state) {
  ResetUnitRecs();
  double x = 12.3456;
  for (auto _ : state) {
    std::string s = UnitsText(urSteamT, true, " ", false, x);
    benchmark::DoNotOptimize(s);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UnitsTextAuto);

// A longer label and an imperial unit with a general format for small values.
void BM_UnitsTextAutoImperialSmall(benchmark::State& state) {
  ResetUnitRecs();
  urHexUValue.UnitsValue = 1;
  double x = 0.0004321;
  for (auto _ : state) {
    std::string s = UnitsText(urHexUValue, true, " ", false, x);
    benchmark::DoNotOptimize(s);
  }
  ResetUnitRecs();
}
BENCHMARK(BM_UnitsTextAutoImperialSmall);

void BM_UnitsTextFixed(benchmark::State& state) {
  ResetUnitRecs();
  double x = 3.25;
  for (auto _ : state) {
    std::string s = UnitsText(urSteamP, true, " ", true, x);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_UnitsTextFixed);

void BM_FormatUnits(benchmark::State& state) {
  ResetUnitRecs();
  double x = 145.2;
  for (auto _ : state) {
    std::string s = FormatUnits("Duty = %s %s", urHexDuty, false, x);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatUnits);

void BM_GetUnits(benchmark::State& state) {
  std::string label, fmt;
  double factor = 1, offset = 0;
  for (auto _ : state) {
    GetUnits(utPressureSteam, 0, 3, label, factor, offset, fmt);
    benchmark::DoNotOptimize(factor);
  }
}
BENCHMARK(BM_GetUnits);

} // namespace
