// Speed of the moist-air state for every pair code, and of the wet bulb from dry bulb and RH.
// Each benchmark cycles through a few typical states (cold, mild, hot, dry and humid).
#include "core/psychro/Psychro.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

using vapra::TAirStateRec;
using R = TAirStateRec;

constexpr std::pair<double, double> kStates[] = {{-20, 0.6}, {0, 0.9},   {12, 0.5},  {25, 0.5},
                                                 {32, 0.3},  {45, 0.15}, {70, 0.05}, {120, 0.02}};

double R::*FieldOf(int pair, bool first) {
  struct TPairFields {
    int Code;
    double R::*A;
    double R::*B;
  };
  static const TPairFields table[] = {
      {0, &R::DB, &R::WB},  {1, &R::DB, &R::H},    {2, &R::DB, &R::W},   {3, &R::DB, &R::RH},
      {4, &R::DB, &R::DP},  {5, &R::DB, &R::Pv},   {7, &R::DB, &R::rho}, {8, &R::WB, &R::H},
      {9, &R::WB, &R::W},   {10, &R::WB, &R::RH},  {11, &R::WB, &R::DP}, {12, &R::WB, &R::Pv},
      {13, &R::WB, &R::Ps}, {14, &R::WB, &R::rho}, {15, &R::H, &R::W},   {16, &R::H, &R::RH},
      {17, &R::H, &R::DP},  {18, &R::H, &R::Pv},   {19, &R::H, &R::Ps},  {25, &R::W, &R::RH},
      {26, &R::W, &R::Ps},  {28, &R::RH, &R::DP},  {29, &R::RH, &R::Pv}, {30, &R::RH, &R::Ps},
      {31, &R::DP, &R::Ps}, {32, &R::Pv, &R::Ps}};
  for (const auto& t : table)
    if (t.Code == pair) return first ? t.A : t.B;
  return nullptr;
}

void BM_SetState(benchmark::State& state) {
  const int pair = static_cast<int>(state.range(0));
  std::vector<std::pair<double, double>> inputs;
  for (auto [db, rh] : kStates) {
    TAirStateRec s;
    vapra::SetState(s, 101.325, db, rh, vapra::pcDbRh);
    inputs.emplace_back(s.*FieldOf(pair, true), s.*FieldOf(pair, false));
  }
  TAirStateRec out;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& in = inputs[i++ % inputs.size()];
    vapra::SetState(out, 101.325, in.first, in.second, vapra::PsyPairOfCode(pair));
    benchmark::DoNotOptimize(out);
  }
  if (vapra::PsyStatus() != vapra::psOk) state.SkipWithError("state did not solve");
}

void AllPairs(benchmark::internal::Benchmark* b) {
  for (vapra::TPsyPair code : vapra::kPsyPairCodes) b->Arg(vapra::PsyPairCode(code));
}
BENCHMARK(BM_SetState)->Apply(AllPairs);

void BM_WetBulbFromRh(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& in = kStates[i++ % std::size(kStates)];
    benchmark::DoNotOptimize(vapra::WetBulb(101.325, in.first, in.second, vapra::pcDbRh));
  }
  if (vapra::PsyStatus() != vapra::psOk) state.SkipWithError("wet bulb did not solve");
}
BENCHMARK(BM_WetBulbFromRh);

void BM_AltitudeRoundTrip(benchmark::State& state) {
  double z = 250;
  for (auto _ : state) {
    z = vapra::Altitude(vapra::AtmPressure(z));
    benchmark::DoNotOptimize(z);
  }
}
BENCHMARK(BM_AltitudeRoundTrip);

// ---- Single properties: each cycles through the same states as above ----

struct TDbWbW {
  double DB, WB, W, RH;
};

std::vector<TDbWbW> SingleInputs() {
  std::vector<TDbWbW> inputs;
  for (auto [db, rh] : kStates) {
    TAirStateRec s;
    vapra::SetState(s, 101.325, db, rh, vapra::pcDbRh);
    inputs.push_back({s.DB, s.WB, s.W, s.RH});
  }
  return inputs;
}

template <class F> void RunSingle(benchmark::State& state, F&& call) {
  const std::vector<TDbWbW> inputs = SingleInputs();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(call(inputs[i++ % inputs.size()]));
  if (vapra::PsyStatus() != vapra::psOk) state.SkipWithError("property did not solve");
}

void BM_HumRatioFromWetBulb(benchmark::State& state) {
  RunSingle(state, [](const TDbWbW& s) { return vapra::HumRatioFromWetBulb(101.325, s.DB, s.WB); });
}
BENCHMARK(BM_HumRatioFromWetBulb);

void BM_DewPointFromHumRatio(benchmark::State& state) {
  RunSingle(state, [](const TDbWbW& s) { return vapra::DewPointFromHumRatio(101.325, s.W); });
}
BENCHMARK(BM_DewPointFromHumRatio);

void BM_WetBulbFromRelHum(benchmark::State& state) {
  RunSingle(state, [](const TDbWbW& s) { return vapra::WetBulbFromRelHum(101.325, s.DB, s.RH); });
}
BENCHMARK(BM_WetBulbFromRelHum);

void BM_WetBulbFromHumRatio(benchmark::State& state) {
  RunSingle(state, [](const TDbWbW& s) { return vapra::WetBulbFromHumRatio(101.325, s.DB, s.W); });
}
BENCHMARK(BM_WetBulbFromHumRatio);

void BM_EnthalpyFromHumRatio(benchmark::State& state) {
  RunSingle(state, [](const TDbWbW& s) { return vapra::EnthalpyFromHumRatio(101.325, s.DB, s.W); });
}
BENCHMARK(BM_EnthalpyFromHumRatio);

void BM_VolumeFromHumRatio(benchmark::State& state) {
  RunSingle(state, [](const TDbWbW& s) { return vapra::VolumeFromHumRatio(101.325, s.DB, s.W); });
}
BENCHMARK(BM_VolumeFromHumRatio);

} // namespace
