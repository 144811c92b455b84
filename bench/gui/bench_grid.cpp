// Entry-grid speed: one committed edit, its OnDoSetData and the form's full rewrite of 10 rows; and
// opening the unit picker.
#include "gui/grid/EntryGrid.h"
#include "gui/units/UnitsForm.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace vapra;
using namespace vapra::gui;

namespace {

constexpr int kRows = 10;

// A form with 10 numeric rows with units, kept in the model's base units, rewritten after every commit.
struct TBenchForm {
  QWidget Window;
  TEntryGrid* Grid;
  std::array<double, kRows + 1> Model{};
  int Commits = 0;
  int Messages = 0;

  TBenchForm() {
    Window.resize(320, 260);
    Grid = new TEntryGrid(&Window);
    Grid->resize(300, 240);
    QStringList lines{"Property; Value; Units"};
    for (int r = 1; r <= kRows; ++r) lines << "Row " + QString::number(r) + "; %0.3f; ; NPE; -1000; 1000";
    Grid->ShowMessageBox = [this](const std::string&) { ++Messages; };
    Grid->SetLines(lines);
    for (int r = 1; r <= kRows; ++r) {
      Grid->SetUnits(r, r % 2 ? utTemperature : utAirFlowPrim, 0, r % 3 ? 1 : 0, ft_Fixed);
      Model[r] = r * 1.5;
    }
    Grid->OnDoSetData = [this](TxCustomGrid*, int, int row) {
      double x = 0;
      if (TryValueToFloat(Grid->GetValue(1, row), x)) Model[row] = x;
      ++Commits;
      UpdateGrid();
    };
    UpdateGrid();
    Window.show();
    (void)QTest::qWaitForWindowExposed(&Window);
    Window.activateWindow();
    QApplication::setActiveWindow(&Window);
    Grid->setFocus();
    QCoreApplication::processEvents();
  }
  void UpdateGrid() {
    for (int r = 1; r <= kRows; ++r) Grid->SetValue(1, r, FloatValue(Model[r]));
  }
};

void BM_CommitEditAndUpdateGrid(benchmark::State& state) {
  TBenchForm f;
  if (f.Messages) state.SkipWithError("the rows could not be built");
  f.Grid->SetRow(3);
  int n = 0;
  for (auto _ : state) {
    f.Grid->ShowEditor();
    auto* editor = f.Grid->InplaceEditor();
    if (!editor || !f.Grid->EditorShowing()) {
      state.SkipWithError("the in-place editor did not open");
      break;
    }
    editor->SetText(std::to_string(20 + (++n % 50)));
    editor->SetModified(true);
    f.Grid->CommitEdit();              // validate, write, OnDoSetData -> UpdateGrid of every row
    QCoreApplication::processEvents(); // and the repaint that follows
  }
  if (f.Commits != n) state.SkipWithError("not one OnDoSetData per commit");
}
BENCHMARK(BM_CommitEditAndUpdateGrid)->Unit(benchmark::kMicrosecond);

void BM_OpenUnitPicker(benchmark::State& state) {
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  (void)QTest::qWaitForWindowExposed(&owner);
  TNumField field("%0.3f", ekPlain, 0, 10);
  field.UnitsType = utPressure;
  field.UnitsValue = 2;
  for (auto _ : state) {
    TUnitsForm picker(&owner);
    picker.SetTarget(field);
    picker.Fill();
    picker.PlaceAt(100, 100);
    picker.show();
    (void)QTest::qWaitForWindowExposed(&picker);
    picker.ClosePicker();
    benchmark::DoNotOptimize(picker.SelectedIndex());
  }
}
BENCHMARK(BM_OpenUnitPicker)->Unit(benchmark::kMillisecond);

} // namespace
