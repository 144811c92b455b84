// The chart program: a process file opened to a painted chart in its window (the fixed chart, and the
// first-run coil's process, which widens it), the file read and painted without a window, a file with a
// degenerate range refused, and a full repaint of the chart at 1920x1080.
#include "ChartWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace vapra;
using namespace vapra::chart;

namespace {

const char* const Sample =
    "'Moistra 1.0 data file'\r\n'Office'\r\n'P-1'\r\n0\r\n'Ann'\r\n'Vantrel'\r\n'25 12 2026'\r\n"
    "101.325\r\n5.00, 35.00, 0.00100, 0.02000\r\n'Node1', 'On', 0.000, -1.000, ''\r\n"
    "'Node2', 'Off', 30.000, 12.500, ''\r\n'Process1', 'Coil', 'Node1', 'Node2', 2.4123, ''\r\n";

// The first-run coil heats 25/17 to 47.1/23.7 °C: off the fixed chart, which widens to hold it.
const char* const FirstRun =
    "'Moistra 1.0 data file'\r\n'Office'\r\n'P-1'\r\n0\r\n'Ann'\r\n'Vantrel'\r\n'25 12 2026'\r\n"
    "101.200\r\n5.00, 35.00, 0.00100, 0.02000\r\n'Node1', 'On', 25.000, 17.000, ''\r\n"
    "'Node2', 'Off', 47.100, 23.700, ''\r\n'Process1', 'Coil', 'Node1', 'Node2', 1.1523, ''\r\n";

// A range a millionth of a degree wide: refused (it once grew to gigabytes of chart points).
const char* const TinyRange =
    "'Moistra 1.0 data file'\r\n'Office'\r\n'P-1'\r\n0\r\n'Ann'\r\n'Vantrel'\r\n'25 12 2026'\r\n"
    "101.325\r\n5.00, 5.000001, 0.00100, 0.02000\r\n'Node1', 'On', 25.000, 17.000, ''\r\n";

QString SampleFile(QTemporaryDir& dir, const char* text = Sample) {
  const QString path = dir.filePath("coil.psy");
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

const char* const Files[] = {Sample, FirstRun};

// A new window opens the file and paints it, as a start of the program with a file does.
void BM_OpenFileToPaintedChart(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = SampleFile(dir, Files[state.range(0)]);
  for (auto _ : state) {
    TChartWindow w;
    w.resize(960, 680);
    w.show();
    w.OpenFile(path, true);
    w.Chart()->repaint();
    benchmark::DoNotOptimize(w.Chart()->Painter().PlotRect());
  }
}
BENCHMARK(BM_OpenFileToPaintedChart)->Arg(0)->Arg(1)->ArgName("firstrun")->Unit(benchmark::kMillisecond);

// Reading the file, computing its chart and laying out its labels on a window-sized image.
void BM_ReadAndPaint(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = SampleFile(dir, Files[state.range(0)]);
  QImage image(960, 640, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    TPsyChartPainter painter;
    painter.SetFile(ReadProcessFile(path.toStdString()));
    QPainter p(&image);
    painter.Paint(p, QRectF(0, 0, 960, 640));
    benchmark::DoNotOptimize(painter.Labels().size());
  }
}
BENCHMARK(BM_ReadAndPaint)->Arg(0)->Arg(1)->ArgName("firstrun")->Unit(benchmark::kMillisecond);

// The degenerate range is refused at once; the window keeps its chart.
void BM_TinyRangeRefused(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = SampleFile(dir, TinyRange);
  TChartWindow w;
  for (auto _ : state) benchmark::DoNotOptimize(w.OpenFile(path, true));
}
BENCHMARK(BM_TinyRangeRefused)->Unit(benchmark::kMicrosecond);

void BM_RepaintFullHd(benchmark::State& state) {
  QTemporaryDir dir;
  TPsyChartPainter painter;
  painter.SetFile(ReadProcessFile(SampleFile(dir).toStdString()));
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    painter.Paint(p, QRectF(0, 0, 1920, 1080));
  }
}
BENCHMARK(BM_RepaintFullHd)->Unit(benchmark::kMillisecond);

} // namespace
