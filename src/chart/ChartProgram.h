#pragma once
// The chart program's command line: a process file to show, or "--export OUT FILE" to render one
// without a window. A file given while another instance runs is handed to that instance.
#include <QString>
#include <QStringList>

namespace vapra::gui {
class TFileHandOverServer;
}

namespace vapra::chart {

struct TChartCommand {
  bool Export = false; // --export OUT FILE: render without a window
  QString ExportPath;
  QString FileName; // may be empty for the window
  QString Error;    // a bad command line
  bool Help = false, Version = false;
};

// What --help prints.
QString ChartUsage();

TChartCommand ParseChartCommand(const QStringList& Arguments);

// The socket name this program listens on: derived from the name it was started by, so that the
// main window's hand-over (which names the program by its path) reaches it.
QString ChartServerName(const QString& Argv0);

class TChartWindow;
// Files handed over to the receiver open in Window (and only those: the receiver reads nothing else).
void ConnectHandOver(TChartWindow& Window, gui::TFileHandOverServer& Receiver);

// Runs the program; returns the exit code (2 for a bad command line or file in --export).
int RunChartProgram(int argc, char** argv);

} // namespace vapra::chart
