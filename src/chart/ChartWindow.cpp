#include "ChartWindow.h"

#include "ChartExport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

namespace vapra::chart {

TChartWindow::TChartWindow(QWidget* Parent)
    : QMainWindow(Parent), FChart(new TPsyChartWidget(this)), FReadout(new QLabel(this)) {
  setWindowTitle("Moistra");
  setCentralWidget(FChart);
  auto* bar = addToolBar("Chart");
  bar->setObjectName("ChartToolBar");
  bar->addAction("Open...", QKeySequence::Open, this, &TChartWindow::OpenDialog);
  bar->addAction("Export...", QKeySequence::SaveAs, this, &TChartWindow::ExportDialog);
  bar->addAction("Print...", QKeySequence::Print, this, &TChartWindow::Print);
  bar->addAction("Copy", QKeySequence::Copy, this, &TChartWindow::CopyToClipboard);
  statusBar()->addWidget(FReadout, 1);
  connect(FChart, &TPsyChartWidget::Readout, FReadout, &QLabel::setText);
  FChart->SetFile(TProcessFile{});
  PrintDialog = [](QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  resize(960, 680);
}

QString TChartWindow::OpenFile(const QString& Path, bool Quiet) {
  try {
    const TProcessFile file = ReadProcessFile(Path.toStdString());
    FChart->Painter().SetSourceName(QFileInfo(Path).fileName());
    FChart->SetFile(file);
  } catch (const std::exception& e) {
    const QString reason = QString::fromStdString(e.what());
    if (!Quiet) QMessageBox::warning(this, "Moistra", reason);
    return reason;
  }
  FFileName = Path;
  setWindowTitle("Moistra - " + QFileInfo(Path).fileName());
  return {};
}

void TChartWindow::OpenDialog() {
  const QString path = QFileDialog::getOpenFileName(this, "Open process file", QFileInfo(FFileName).path(),
                                                    "Process files (*.psy);;All files (*)");
  if (!path.isEmpty()) OpenFile(path);
}

void TChartWindow::ExportDialog() {
  const QString start =
      FFileName.isEmpty()
          ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/chart.png"
          : QFileInfo(FFileName).path() + "/" + QFileInfo(FFileName).completeBaseName() + ".png";
  const QString out = QFileDialog::getSaveFileName(
      this, "Export chart", start, "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
  if (out.isEmpty()) return;
  const QString error = ExportChart(FChart->Painter(), out);
  if (!error.isEmpty()) QMessageBox::warning(this, "Moistra", error);
}

void TChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (!PrintDialog || !PrintDialog(this, printer)) return;
  QPainter p(&printer);
  TPsyChartPainter painter = FChart->Painter(); // a copy: the window's plot rectangle stays
  painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(printer.width(), printer.height())));
}

void TChartWindow::CopyToClipboard() {
  const double ratio = windowHandle() ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
  QApplication::clipboard()->setImage(RenderChart(FChart->Painter(), FChart->size(), ratio));
}

} // namespace vapra::chart
