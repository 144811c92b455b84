#pragma once
// The chart program's window: the chart, a toolbar (open, export, print, copy) and the state under
// the mouse in the status bar. Files handed over by a later start of the program open here.
#include "PsyChartWidget.h"

#include <QMainWindow>

class QLabel;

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

private:
  void OpenDialog();
  void ExportDialog();
  void Print();
  TPsyChartWidget* FChart;
  QLabel* FReadout;
  QString FFileName;
};

} // namespace vapra::chart
