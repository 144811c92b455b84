// Number formatting and parsing costs: these run for every grid cell and report line.
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<double> Values = {0.0, 1.5, -273.15, 12345.678, 0.000123, 1e6, 3.14159265358979, 99.995};

void BM_FormatFixed3(benchmark::State& state) {
  size_t k = 0;
  for (auto _ : state) {
    std::string s = vapra::Format("%0.3f", Values[k++ % Values.size()]);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatFixed3);

void BM_FormatGeneral6(benchmark::State& state) {
  size_t k = 0;
  for (auto _ : state) {
    std::string s = vapra::Format("%0.6g", Values[k++ % Values.size()]);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatGeneral6);

void BM_FormatLine(benchmark::State& state) {
  size_t k = 0;
  for (auto _ : state) {
    std::string s = vapra::Format("%s = %0.3f %s (%d rows)", "Duty", Values[k++ % Values.size()], "kW", 4);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatLine);

void BM_TryStrToFloat(benchmark::State& state) {
  const std::vector<std::string> texts = {"1.5", " -273.15 ", "12345.678",       "1.23e-4",
                                          "abc", "1e6",       "3.14159265358979"};
  size_t k = 0;
  for (auto _ : state) {
    double v = 0;
    bool ok = vapra::TryStrToFloat(texts[k++ % texts.size()], v);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_TryStrToFloat);

} // namespace
