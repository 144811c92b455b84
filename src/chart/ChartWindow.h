#pragma once
// The chart program's window: the chart, a toolbar (open, export, print, copy) and the state under
// the mouse in the status bar. Files handed over by a later start of the program open here.
#include "PsyChartWidget.h"

#include <QMainWindow>
#include <functional>

class QLabel;
class QPrinter;

namespace vapra::chart {

class TChartWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit TChartWindow(QWidget* Parent = nullptr);
  // Reads and shows a process file; on failure the current chart stays and the reason is returned
  // (and shown in a message box unless Quiet).
  QString OpenFile(const QString& Path, bool Quiet = false);
  QString FileName() const { return FFileName; }
  TPsyChartWidget* Chart() const { return FChart; }
  // Clipboard: the chart as an image at the screen's resolution.
  void CopyToClipboard();
  // Print... (Ctrl+P): the desktop's print dialog, then the chart on one landscape page.
  void Print();
  // The print dialog; true: go ahead and print. Replace it to answer from a test.
  std::function<bool(QWidget* Parent, QPrinter& Printer)> PrintDialog;

private:
  void OpenDialog();
  void ExportDialog();
  TPsyChartWidget* FChart;
  QLabel* FReadout;
  QString FFileName;
};

} // namespace vapra::chart
