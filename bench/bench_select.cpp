// Speed of vapra-cli select: a default selection (every tube model of the maker, every whole number of
// rows and fins, every whole number of tubes high and every 50 mm of length the fin-and-tube editor
// allows) at 2.7778 m³/s of -10/-10.65 °C air on 3.013 bar steam for 130 kW, the ten lightest coils. The
// target: at most 0.5 s on 8 threads.
#include "CliSelect.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vapra::cli;

TSelectSpec DefaultSelection(unsigned jobs) {
  TSelectSpec spec;
  spec.Base.Volume = "2.7778";
  spec.Base.Air = "-10/-10.65";
  spec.Base.SteamPressure = "3.013";
  spec.Duty = 130;
  spec.Jobs = jobs;
  return spec;
}

void BM_DefaultSelection(benchmark::State& state) {
  setenv("VAPRA_DATA_DIR", VAPRA_SOURCE_DIR "/data", 1);
  UseCatalogue("");
  const TSelectSpec spec = DefaultSelection(static_cast<unsigned>(state.range(0)));
  std::uint64_t rated = 0;
  for (auto _ : state) {
    const TSelectResult r = RunSelect(spec);
    rated = r.Rated;
    benchmark::DoNotOptimize(r.Best.data());
  }
  state.counters["ratings"] = static_cast<double>(rated);
}
BENCHMARK(BM_DefaultSelection)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
