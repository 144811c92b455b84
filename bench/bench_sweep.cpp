// Speed of vapra-cli sweep: ratings per second of the default coil through the sweep engine, on one
// thread and on several (the target: 8 threads at least 0.8 x 8 times one thread), output formatting
// included. Each iteration runs a sweep of 100,000 face velocities of the desktop program's first-run coil.
#include "CliSweep.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace vapra::cli;

constexpr int kCombinations = 100000;

TSweepSpec DefaultCoilSweep() {
  TSweepSpec spec;
  for (int i = 0; i < kCombinations; ++i) spec.Velocity.push_back(2.0 + 1.5 * i / kCombinations);
  return spec;
}

void UseInstalledCatalogue() {
  setenv("VAPRA_DATA_DIR", VAPRA_SOURCE_DIR "/data", 1);
  UseCatalogue("");
}

// One rating of the default coil, as a sweep worker does it (fresh state, rate, row), without threads.
void BM_SweepRating(benchmark::State& state) {
  UseInstalledCatalogue();
  const TSweepSpec spec = DefaultCoilSweep();
  TSweepRater rater(spec);
  std::uint64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rater.Rate(i++ % kCombinations));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SweepRating);

// The whole sweep on N threads: ratings, filtering, CSV lines and their ordered hand-over.
void BM_Sweep(benchmark::State& state) {
  UseInstalledCatalogue();
  const TSweepSpec spec = DefaultCoilSweep();
  TSweepRun run;
  run.Jobs = static_cast<unsigned>(state.range(0));
  run.Keep = [](const TRatingRow&) { return true; };
  run.Format = [](std::uint64_t index, const TRatingRow& row) {
    TSweepLine line;
    line.Index = index;
    AppendCsv(row, line.Text);
    return line;
  };
  std::size_t bytes = 0;
  run.Emit = [&bytes](TSweepLine&& line) { bytes += line.Text.size(); };
  for (auto _ : state) benchmark::DoNotOptimize(RunSweep(spec, run));
  state.SetItemsProcessed(state.iterations() * kCombinations);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Sweep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
