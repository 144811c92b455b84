#include "ChartProgram.h"

#include "ChartExport.h"
#include "ChartWindow.h"
#include "gui/platform/RunWithFile.h"

#include "VapraVersion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace vapra::chart {

QString ChartUsage() {
  return "usage: moistra [FILE.psy]\n"
         "       moistra --export OUT.png|OUT.svg|OUT.pdf FILE.psy\n"
         "Shows a chart process file (.psy) on a psychrometric chart, or writes the chart to OUT without a\n"
         "window (the kind by OUT's extension). A file given while moistra runs opens in its window.\n"
         "  --export OUT  write the chart to OUT and end (exit 2 with one line on standard error when the\n"
         "                file cannot be read or OUT cannot be written)\n"
         "  --help        this text\n"
         "  --version     the program's version\n";
}

TChartCommand ParseChartCommand(const QStringList& Arguments) {
  TChartCommand c;
  QStringList rest;
  auto bad = [](const QString& error) {
    TChartCommand e;
    e.Error = error;
    return e;
  };
  for (qsizetype i = 0; i < Arguments.size(); ++i) {
    if (Arguments[i] == "--export") {
      if (i + 1 >= Arguments.size()) return bad("--export needs an output file");
      c.Export = true;
      c.ExportPath = Arguments[++i];
      if (c.ExportPath.isEmpty()) return bad("--export needs an output file (the name given is empty)");
    } else if (Arguments[i] == "--help" || Arguments[i] == "-h") {
      c.Help = true;
    } else if (Arguments[i] == "--version") {
      c.Version = true;
    } else if (Arguments[i].startsWith("--")) {
      return bad("unknown option " + Arguments[i]);
    } else {
      rest << Arguments[i];
    }
  }
  // An unquoted path with blanks arrives as several words: they are one file name.
  c.FileName = rest.join(' ');
  if (c.Export && c.FileName.isEmpty()) c.Error = "--export needs a process file";
  return c;
}

QString ChartServerName(const QString& Argv0) {
  return gui::HandOverServerName(QFileInfo(Argv0).completeBaseName());
}

namespace {

int Export(const TChartCommand& c) {
  try {
    TPsyChartPainter painter;
    painter.SetFile(ReadProcessFile(c.FileName.toStdString()));
    painter.SetSourceName(QFileInfo(c.FileName).fileName());
    const QString error = ExportChart(painter, c.ExportPath);
    if (error.isEmpty()) return 0;
    std::fprintf(stderr, "moistra: %s\n", qPrintable(error));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "moistra: %s\n", e.what());
  }
  return 2;
}

} // namespace

void ConnectHandOver(TChartWindow& Window, gui::TFileHandOverServer& Receiver) {
  QObject::connect(&Receiver, &gui::TFileHandOverServer::FileReceived, &Window, [&Window](const QString& f) {
    Window.OpenFile(f);
    Window.raise();
    Window.activateWindow();
  });
}

int RunChartProgram(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const TChartCommand c = ParseChartCommand(args);
  // A bad command line, help and version need no display and open no window.
  if (!c.Error.isEmpty()) {
    std::fprintf(stderr, "moistra: %s (moistra --help)\n", qPrintable(c.Error));
    return 2;
  }
  if (c.Help) {
    std::fputs(qPrintable(ChartUsage()), stdout);
    return 0;
  }
  if (c.Version) {
    std::printf("moistra (%s) %s\n", VAPRA_PRODUCT_NAME, VAPRA_VERSION);
    return 0;
  }
  // Headless export needs no display.
  if (c.Export && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Vantrel");
  QApplication::setApplicationName("Moistra");
  if (c.Export) return Export(c);
  const QString file = c.FileName.isEmpty() ? QString() : QFileInfo(c.FileName).absoluteFilePath();
  const QString server = ChartServerName(QString::fromLocal8Bit(argv[0]));
  if (!file.isEmpty() && gui::HandOverFile(server, file)) return 0;
  TChartWindow window;
  gui::TFileHandOverServer receiver;
  ConnectHandOver(window, receiver);
  receiver.Listen(server);
  window.show();
  if (!file.isEmpty()) window.OpenFile(file);
  return QApplication::exec();
}

} // namespace vapra::chart
