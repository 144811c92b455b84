// The chart program: a process file opened to a painted chart in its window, and a full repaint of
// the chart at 1920x1080.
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

QString SampleFile(QTemporaryDir& dir) {
  const QString path = dir.filePath("coil.psy");
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(Sample);
  return path;
}

// A new window opens the file and paints it, as a start of the program with a file does.
void BM_OpenFileToPaintedChart(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = SampleFile(dir);
  for (auto _ : state) {
    TChartWindow w;
    w.resize(960, 680);
    w.show();
    w.OpenFile(path, true);
    w.Chart()->repaint();
    benchmark::DoNotOptimize(w.Chart()->Painter().PlotRect());
  }
}
BENCHMARK(BM_OpenFileToPaintedChart)->Unit(benchmark::kMillisecond);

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
