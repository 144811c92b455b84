#include "ChartProgram.h"

#include "ChartExport.h"
#include "ChartWindow.h"
#include "gui/platform/RunWithFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace vapra::chart {

TChartCommand ParseChartCommand(const QStringList& Arguments) {
  TChartCommand c;
  QStringList rest;
  for (qsizetype i = 0; i < Arguments.size(); ++i) {
    if (Arguments[i] == "--export") {
      if (i + 1 >= Arguments.size()) return {{}, {}, "--export needs an output file"};
      c.ExportPath = Arguments[++i];
    } else if (Arguments[i].startsWith("--")) {
      return {{}, {}, "unknown option " + Arguments[i]};
    } else {
      rest << Arguments[i];
    }
  }
  // An unquoted path with blanks arrives as several words: they are one file name.
  c.FileName = rest.join(' ');
  if (!c.ExportPath.isEmpty() && c.FileName.isEmpty()) c.Error = "--export needs a process file";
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
  // Headless export needs no display.
  if (!c.ExportPath.isEmpty() && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Vantrel");
  QApplication::setApplicationName("Moistra");
  if (!c.Error.isEmpty()) {
    std::fprintf(
        stderr,
        "moistra: %s\nusage: moistra [FILE.psy] | moistra --export OUT.png|OUT.svg|OUT.pdf FILE.psy\n",
        qPrintable(c.Error));
    return 2;
  }
  if (!c.ExportPath.isEmpty()) return Export(c);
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
