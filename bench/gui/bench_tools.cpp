// Coil tool windows: a spin step in the fin-and-tube editor (coil solved, diagnostics rebuilt and the
// HTML panel repainted), a repaint of the data chart with 4 series of 100 points (and its export image
// at twice the resolution), and the INI editor opening and colouring the coil-maker catalogue.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "gui/chart/ChartPanel.h"
#include "gui/chart/DataChart.h"
#include "gui/editor/IniPadForm.h"
#include "gui/tools/FatForm.h"
#include "gui/tools/ToolControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace vapra;
using namespace vapra::gui;

namespace {

// A private copy of the installed catalogue: a look-up it cannot answer writes to the file.
const QString& CatalogueCopy() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString file = dir.filePath(CatalogueFileName);
    QFile::copy(QString(VAPRA_SOURCE_DIR) + "/data/" + CatalogueFileName, file);
    SetCatalogueDir(dir.path().toStdString());
    return file;
  }();
  return path;
}

void BM_FatFormRowsSpin(benchmark::State& state) {
  CatalogueCopy();
  TSteamCoilSetup setup = MakeDefaultSteamCoil();
  TFatForm form;
  form.SetCoil(setup.Coil.get());
  form.DesignDutyEd->SetNumber(20.0);
  form.show();
  (void)QTest::qWaitForWindowExposed(&form);
  bool up = true;
  for (auto _ : state) {
    form.SpinRows(up);
    form.HTMLViewer1->viewport()->repaint();
    up = !up;
  }
  state.counters["rows"] = setup.Coil->GetRows();
}
BENCHMARK(BM_FatFormRowsSpin)->Unit(benchmark::kMillisecond);

struct TChartBench {
  TChartPanel Panel;
  TChartBench() {
    Panel.resize(600, 400);
    Panel.ShowXScale = false;
    Panel.Title = "Temperature Profile";
    Panel.ScaleYLabel = "Temperature";
    const QColor colors[] = {Qt::red, QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 128, 0)};
    for (int s = 0; s < 4; ++s) {
      TChartLine& line = Panel.AddLine(colors[s]);
      line.SetLinePen(Qt::SolidLine, 2);
      for (int j = 0; j < 100; ++j) line.AddPoint(j, 20 + 30 * s + 10 * std::sin(j / 10.0));
    }
    Panel.SetRange(115, 5, 100, 0);
  }
};

void BM_ChartRepaint(benchmark::State& state) {
  TChartBench b;
  b.Panel.show();
  (void)QTest::qWaitForWindowExposed(&b.Panel);
  for (auto _ : state) b.Panel.repaint();
}
BENCHMARK(BM_ChartRepaint)->Unit(benchmark::kMillisecond);

void BM_ChartImageHighDpi(benchmark::State& state) {
  TChartBench b;
  for (auto _ : state) benchmark::DoNotOptimize(b.Panel.Image(2));
}
BENCHMARK(BM_ChartImageHighDpi)->Unit(benchmark::kMillisecond);

void BM_IniPadOpenCatalogue(benchmark::State& state) {
  const QString file = CatalogueCopy();
  TIniPadForm pad;
  pad.resize(640, 480);
  pad.show();
  (void)QTest::qWaitForWindowExposed(&pad);
  for (auto _ : state) {
    pad.FileName = file;
    pad.LoadFile();
    pad.Editor->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    pad.Editor->viewport()->repaint();
  }
  state.counters["lines"] = pad.LineCount();
}
BENCHMARK(BM_IniPadOpenCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
