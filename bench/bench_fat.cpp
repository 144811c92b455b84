// Speed of the construction's hot paths: the geometry that every setter recomputes (the sizing
// searches call it thousands of times) and the model-text parse of every typed model.
#include "core/coil/FinAndTube.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vapra;

TModelRec BenchRec() {
  TModelRec r;
  r.fHeight = 0.544;
  r.fLength = 0.72;
  r.Rows = 4;
  r.fpi = 12;
  r.Circ = 14;
  return r;
}

void BM_UpdateGeometry(benchmark::State& state) {
  TFinAndTube fat;
  fat.Rec = BenchRec();
  for (auto _ : state) {
    fat.UpdateGeometry();
    benchmark::DoNotOptimize(fat.SurfEff);
  }
}
BENCHMARK(BM_UpdateGeometry);

// What a sizing trial does: change one size, recompute.
void BM_SetHeight(benchmark::State& state) {
  TFinAndTube fat;
  fat.SetModelRec(BenchRec());
  double h = 0.5;
  for (auto _ : state) {
    fat.SetHeight(h);
    h = h < 1.5 ? h + 0.0381 : 0.5;
    benchmark::DoNotOptimize(fat.OuterArea);
  }
}
BENCHMARK(BM_SetHeight);

void BM_ParseModelText(benchmark::State& state) {
  TModelTextValues v;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseModelText("544 x 720 4r 12f  (14c)", v));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ParseModelText);

void BM_SetModelText(benchmark::State& state) {
  TFinAndTube fat;
  for (auto _ : state) {
    fat.SetModelText("544 x 720 4r 12f  (14c)");
    benchmark::DoNotOptimize(fat.ModelText);
  }
}
BENCHMARK(BM_SetModelText);

void BM_FormatModelText(benchmark::State& state) {
  const TModelTextValues v{0.544, 0.72, 4, 12, 14};
  for (auto _ : state) benchmark::DoNotOptimize(FormatModelText(v));
}
BENCHMARK(BM_FormatModelText);

} // namespace
