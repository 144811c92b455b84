// Psychrometric tools: opening the location picker on the shipped database (index, a region listed, a
// place shown), and one pair change in the air-state box (new pair chosen, state solved, all rows
// rewritten).
#include "core/psychro/AirText.h"
#include "gui/grid/EntryGrid.h"
#include "gui/psychro/AirStateDlg.h"
#include "gui/psychro/SelectLocationForm.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vapra;
using namespace vapra::gui;

namespace {

const QString kDataDir = QString(VAPRA_SOURCE_DIR) + "/data";

// The picker as the barometer tool opens it: created, its stored choices read, shown (which loads the
// index and the database, lists the region and shows the selected place).
void OpenPicker(benchmark::State& state, const QString& database, const QString& region) {
  for (auto _ : state) {
    TSelectLocationForm picker;
    picker.DataDir = kDataDir;
    picker.FormCreate();
    picker.Database = database;
    picker.Region = region;
    picker.Place = "Denver";
    picker.show();
    QCoreApplication::processEvents();
    if (!picker.HasRecord()) state.SkipWithError("no place shown");
    benchmark::DoNotOptimize(picker.SelectedName);
    state.PauseTiming();
    picker.hide();
    state.ResumeTiming();
  }
}

void BM_PickerOpenAllPlaces(benchmark::State& state) {
  OpenPicker(state, "+All", "+All"); // the longest list: every place
}
BENCHMARK(BM_PickerOpenAllPlaces)->Unit(benchmark::kMillisecond);

void BM_PickerOpenOneCountry(benchmark::State& state) {
  OpenPicker(state, "United States", "Colorado");
}
BENCHMARK(BM_PickerOpenOneCountry)->Unit(benchmark::kMillisecond);

// A shown box whose relative humidity and dew point are typed in turn: every step switches the pair.
void BM_PairChangeRefreshesRows(benchmark::State& state) {
  TPsyPoint point(ParseDbWb("24/17", 101.325, 0.5), "Node", 1, "Air");
  TAirStateBox box;
  box.FormCreate();
  box.Item = &point;
  box.SetupBox();
  box.show();
  QCoreApplication::processEvents();
  box.ShowValues();
  bool humidity = true;
  for (auto _ : state) {
    const int row = humidity ? 7 : 8;
    box.SetGridValue(row, FloatValue(humidity ? 0.55 : 12.0));
    box.RowChanged(row);
    box.Grid->viewport()->repaint(); // the 13 rows drawn again
    humidity = !humidity;
  }
  if (box.StatusText() != kReadyText) state.SkipWithError(box.StatusText().toStdString().c_str());
}
BENCHMARK(BM_PairChangeRefreshesRows)->Unit(benchmark::kMicrosecond);

} // namespace
