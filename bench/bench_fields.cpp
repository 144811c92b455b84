// Entry-grid fields and the formatted edit: what runs for every typed value and every rewritten row.
#include "core/fields/FmtEditLogic.h"
#include "core/fields/RowSpecs.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vapra;

// Inputs pass through a volatile so the compiler cannot fold them.
volatile double gSmall = 0.00123456;
volatile double gMedium = 68.25;
volatile double gLarge = 123456.789;

TNumField FahrenheitField() {
  TNumField f("%0.1f", ekSpin, -10, 45, 0.5);
  f.UnitsType = utTemperature;
  f.UnitsValue = 1;
  f.ApplyUnits("0");
  return f;
}

// Cell text -> base value -> cell text, as the grid does on every commit and rewrite.
void BM_NumFieldRoundTrip(benchmark::State& state) {
  const TNumField f = FahrenheitField();
  const std::vector<std::string> cells = {"68.0", " 72 .5", "-3.2e1", "101.75"};
  size_t i = 0;
  for (auto _ : state) {
    const TFieldValue v = f.GetValue(cells[i++ % cells.size()]);
    std::string shown = f.SetValue(v);
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_NumFieldRoundTrip);

void BM_NumFieldAutoFormat(benchmark::State& state) {
  TNumField f("%0.3f", ekPlain, 0, 1e6);
  f.FormatType = ft_Auto;
  const double x = gSmall;
  for (auto _ : state) {
    std::string shown = f.SetValue(FloatValue(x));
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_NumFieldAutoFormat);

void BM_DelimFieldRoundTrip(benchmark::State& state) {
  TDelimNumField f("%0.1f/%0.1f", ekPropEditor, -10, 45);
  f.UnitsType = utTemperature;
  f.UnitsValue = 1;
  f.ApplyUnits("0/0");
  const std::string cell = "68.0/59.0";
  for (auto _ : state) {
    const TFieldValue v = f.GetValue(cell);
    std::string shown = f.SetValue(v);
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_DelimFieldRoundTrip);

void BM_SpinUp(benchmark::State& state) {
  const TNumField f = FahrenheitField();
  for (auto _ : state) {
    std::string cell = "68.0";
    const bool changed = f.SpinUp(cell);
    benchmark::DoNotOptimize(changed);
    benchmark::DoNotOptimize(cell);
  }
}
BENCHMARK(BM_SpinUp);

// range(0): 0 small, 1 medium, 2 large value.
void BM_SigDigsFormat(benchmark::State& state) {
  const double inputs[] = {gSmall, gMedium, gLarge};
  const double x = inputs[state.range(0)];
  for (auto _ : state) {
    std::string fmt = SigDigsFormat(5, kSigDigsMaxDecimals, x);
    benchmark::DoNotOptimize(fmt);
  }
}
BENCHMARK(BM_SigDigsFormat)->Arg(0)->Arg(1)->Arg(2);

void BM_CleanNumberText(benchmark::State& state) {
  const std::string typed = " 12 3.4.5e--2";
  for (auto _ : state) {
    std::string clean = CleanNumberText(typed);
    benchmark::DoNotOptimize(clean);
  }
}
BENCHMARK(BM_CleanNumberText);

void BM_EditValidate(benchmark::State& state) {
  TFmtEditLogic e;
  e.SetFormatStr("%0.3f");
  e.SetRange(70, 120);
  const std::string typed = "120.5";
  for (auto _ : state) {
    const bool ok = e.Validate(typed);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_EditValidate);

void BM_ParseRowSpec(benchmark::State& state) {
  const std::string spec = "On Coil; %0.1f/%0.1f; °C; PE; -10; 45";
  for (auto _ : state) {
    TRowSpec row = ParseRowSpec(spec);
    benchmark::DoNotOptimize(row.Field);
  }
}
BENCHMARK(BM_ParseRowSpec);

} // namespace
