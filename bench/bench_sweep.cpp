// Speed of vapra-cli sweep: ratings per second of the default coil through the sweep engine, on one
// thread and on several (the target: 8 threads at least 0.8 x 8 times one thread), output formatting
// included. Each iteration runs a sweep of 100,000 face velocities of the desktop program's first-run coil.
#include "CliSweep.h"
#include "CliSweepSort.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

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

// Sorting the lines of a sweep without --top: 400,000 lines of 250 bytes (100 MB) held in memory
// (budget 0: unlimited), or sorted in runs on temporary files with the default budget (64 MiB, two runs)
// and with a small one (4 MiB, 25 runs); the sorted text goes to a stream that drops it.
void BM_SweepSort(benchmark::State& state) {
  constexpr std::size_t kLines = 400000;
  std::mt19937_64 random(7);
  std::vector<TSweepLine> lines(kLines);
  for (std::size_t i = 0; i < kLines; ++i) {
    lines[i].Index = i;
    lines[i].Key = static_cast<double>(random() % 100000);
    lines[i].Text.assign(249, 'x').push_back('\n');
  }
  const std::size_t budget =
      state.range(0) == 0 ? std::numeric_limits<std::size_t>::max() : std::size_t(state.range(0)) << 20;
  struct TNull : std::streambuf {
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  } null;
  std::ostream out(&null);
  std::size_t runs = 0;
  for (auto _ : state) {
    TSweepSorter sorter(budget);
    for (const TSweepLine& l : lines) sorter.Add(TSweepLine(l));
    sorter.WriteSorted(out);
    runs = sorter.RunsWritten();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_SweepSort)->Arg(0)->Arg(64)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
