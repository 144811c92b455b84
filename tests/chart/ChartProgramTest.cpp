// The chart program as a user and the coil form meet it: the headless export, the window's read-out
// and tooltips, a bad file keeping the chart, and a second start handing its file to the first.
#include "ChartProgram.h"
#include "ChartExport.h"
#include "ChartWindow.h"
#include "gui/platform/ChartProgramPath.h"
#include "gui/platform/RunWithFile.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::chart;

namespace {

const char* const Sample =
    "'Moistra 1.0 data file'\r\n'Office'\r\n'P-1'\r\n0\r\n'Ann'\r\n'Vantrel'\r\n'25 12 2026'\r\n"
    "101.325\r\n5.00, 35.00, 0.00100, 0.02000\r\n'Node1', 'On', 10.000, 6.000, ''\r\n"
    "'Node2', 'Off', 30.000, 15.500, ''\r\n'Process1', 'Coil', 'Node1', 'Node2', 2.4123, ''\r\n";

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

struct TRun {
  int ExitCode = -1;
  QByteArray Err;
  QByteArray Out;
};

TRun RunMoistra(const QStringList& args, int timeoutMs = 20000) {
  QProcess p;
  p.start(VAPRA_MOISTRA_PATH, args);
  if (!p.waitForFinished(timeoutMs)) {
    ADD_FAILURE() << "moistra did not end: " << args.join(' ').toStdString();
    p.kill();
    p.waitForFinished();
  }
  return {p.exitCode(), p.readAllStandardError(), p.readAllStandardOutput()};
}

} // namespace

TEST(ChartProgram, CommandLine) {
  EXPECT_EQ(ParseChartCommand({"a", "b.psy"}).FileName, "a b.psy") << "unquoted words are one path";
  const auto e = ParseChartCommand({"--export", "o.svg", "f.psy"});
  EXPECT_EQ(e.ExportPath, "o.svg");
  EXPECT_EQ(e.FileName, "f.psy");
  EXPECT_FALSE(ParseChartCommand({"--export"}).Error.isEmpty());
  EXPECT_FALSE(ParseChartCommand({"--export", "o.png"}).Error.isEmpty());
  EXPECT_FALSE(ParseChartCommand({"--bogus", "f.psy"}).Error.isEmpty());
  EXPECT_FALSE(ParseChartCommand({"--export", "", "f.psy"}).Error.isEmpty()) << "an empty output name";
  EXPECT_TRUE(ParseChartCommand({"--help"}).Help);
  EXPECT_TRUE(ParseChartCommand({"--version"}).Version);
  EXPECT_EQ(ChartServerName("/opt/Vantrel/Moistra/Moistra"), gui::HandOverServerName("Moistra"));
}

TEST(ChartProgram, HeadlessExportWritesEachKind) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.File("p.psy"), Sample);
  const struct {
    const char* Name;
    QByteArray Magic;
  } kinds[] = {{"c.png", "\x89PNG"}, {"c.svg", "<?xml"}, {"c.pdf", "%PDF"}, {"C.SVG", "<?xml"}};
  for (const auto& k : kinds) {
    const TRun r = RunMoistra({"--export", Q(dir.File(k.Name)), Q(dir.File("p.psy"))});
    EXPECT_EQ(r.ExitCode, 0) << k.Name << r.Err.constData();
    const std::string bytes = test::ReadFileBytes(dir.File(k.Name));
    EXPECT_EQ(QByteArray::fromStdString(bytes.substr(0, static_cast<std::size_t>(k.Magic.size()))), k.Magic)
        << k.Name;
  }
  // The SVG holds the labels as text, so it stays sharp and searchable.
  const std::string svg = test::ReadFileBytes(dir.File("c.svg"));
  EXPECT_NE(svg.find("50%"), std::string::npos);
  EXPECT_NE(svg.find("Coil"), std::string::npos);
}

TEST(ChartProgram, HeadlessExportOfABadFileIsOneLineAndExitTwo) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.File("bad.psy"), "'Moistra 1.0 data file'\r\n'x'\r\n");
  for (const QStringList& args : {QStringList{"--export", Q(dir.File("o.png")), Q(dir.File("bad.psy"))},
                                  QStringList{"--export", Q(dir.File("o.png")), Q(dir.File("none.psy"))},
                                  QStringList{"--export", Q(dir.File("o.gif")), Q(dir.File("bad.psy"))}}) {
    const TRun r = RunMoistra(args);
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_EQ(r.Err.count('\n'), 1) << r.Err.constData();
    EXPECT_TRUE(r.Err.startsWith("moistra: ")) << r.Err.constData();
  }
  test::WriteFileBytes(dir.File("p.psy"), Sample);
  EXPECT_EQ(RunMoistra({"--export", Q(dir.File("o.gif")), Q(dir.File("p.psy"))}).ExitCode, 2)
      << "unknown kind";
}

TEST(ChartWindow, ReadoutTooltipAndABadFileKeepingTheChart) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.File("p.psy"), Sample);
  test::WriteFileBytes(dir.File("bad.psy"), "nothing");
  TChartWindow w;
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.OpenFile(Q(dir.File("p.psy")), true).isEmpty());
  w.Chart()->repaint();
  auto& painter = w.Chart()->Painter();
  const QString readout = w.Chart()->ReadoutAt(painter.ToDevice(25, 0.01));
  EXPECT_TRUE(readout.startsWith("DB 25.0 °C")) << readout.toStdString();
  EXPECT_TRUE(readout.contains("W 10.00 g/kg")) << readout.toStdString();
  EXPECT_TRUE(w.Chart()->ReadoutAt(painter.ToDevice(10, 0.019)).isEmpty()) << "above saturation";
  TAirStateRec off;
  SetState(off, 101.325, 30, 15.5, pcDbWb);
  const QString tip = w.Chart()->NodeTipAt(painter.ToDevice(30, off.W) + QPointF(2, 2));
  EXPECT_TRUE(tip.startsWith("Node2 — Off")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("WB 15.5 °C")) << tip.toStdString();

  const QString reason = w.OpenFile(Q(dir.File("bad.psy")), true);
  EXPECT_TRUE(reason.contains("line 1")) << reason.toStdString();
  EXPECT_EQ(w.FileName(), Q(dir.File("p.psy")));
  EXPECT_EQ(w.Chart()->Painter().File().Nodes.size(), 2u) << "the chart stays";
}

TEST(ChartWindow, ASecondStartHandsItsFileToTheRunningOne) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.File("first.psy"), Sample);
  std::string second = Sample;
  second.replace(second.find("'Office'"), 8, "'Second'");
  test::WriteFileBytes(dir.File("second.psy"), second);
  TChartWindow w;
  gui::TFileHandOverServer receiver;
  ConnectHandOver(w, receiver);
  ASSERT_TRUE(receiver.Listen(ChartServerName(VAPRA_MOISTRA_PATH)));
  ASSERT_TRUE(w.OpenFile(Q(dir.File("first.psy")), true).isEmpty());
  QProcess p;
  p.start(VAPRA_MOISTRA_PATH, {Q(dir.File("second.psy"))});
  QElapsedTimer t;
  t.start();
  while (w.FileName() != Q(dir.File("second.psy")) && t.elapsed() < 20000) QTest::qWait(20);
  EXPECT_EQ(w.FileName(), Q(dir.File("second.psy")));
  EXPECT_EQ(w.Chart()->Painter().File().Header.ProjectName, "Second");
  ASSERT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0) << "the second start ends after the hand-over";
}

TEST(ChartProgramPath, MakerFolderFirstThenBesideTheProgram) {
  test::TTempDir dir;
  const QString maker = Q(dir.File("Vantrel")), app = Q(dir.File("bin"));
  QDir().mkpath(maker + "/Moistra");
  QDir().mkpath(app);
  // Neither exists: the maker's path, so that "not found..." names it.
  EXPECT_EQ(gui::ChartProgramPath(maker, app), maker + "/Moistra/Moistra");
  test::WriteFileBytes((app + "/moistra").toStdString(), "#!/bin/sh\n");
  EXPECT_EQ(gui::ChartProgramPath(maker, app), app + "/moistra");
  test::WriteFileBytes((maker + "/Moistra/Moistra").toStdString(), "#!/bin/sh\n");
  EXPECT_EQ(gui::ChartProgramPath(maker + "/", app + "/"), maker + "/Moistra/Moistra");
}

// Help and version print and end; an empty output name is an error and opens no window (a headless run
// once hung there). No display is needed for any of them.
TEST(ChartProgram, HelpVersionAndAnEmptyExportName) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.File("p.psy"), Sample);
  const TRun help = RunMoistra({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_TRUE(help.Out.startsWith("usage: moistra")) << help.Out.constData();
  EXPECT_TRUE(help.Out.contains("--export OUT")) << help.Out.constData();
  const TRun version = RunMoistra({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_TRUE(version.Out.startsWith("moistra (")) << version.Out.constData();
  EXPECT_EQ(version.Out.count('\n'), 1);
  const TRun empty = RunMoistra({"--export", "", Q(dir.File("p.psy"))}, 10000);
  EXPECT_EQ(empty.ExitCode, 2);
  EXPECT_EQ(empty.Err.count('\n'), 1) << empty.Err.constData();
  EXPECT_TRUE(empty.Err.contains("--export needs an output file")) << empty.Err.constData();
}

// Files that once exported silently or ran the machine out of memory: a node no air can be (it and its
// process vanished, exit 0) and a chart range a millionth of a degree wide (gigabytes, then a hang).
TEST(ChartProgram, ImpossibleNodesAndDegenerateRangesAreErrors) {
  test::TTempDir dir;
  const struct {
    const char* File;
    std::string From, To;
    const char* Reason;
  } cases[] = {
      {"wb.psy", "'Node2', 'Off', 30.000, 15.500", "'Node2', 'Off', 15.500, 30.000",
       ", line 11: node 'Node2': the wet bulb 30.000 °C lies above the dry bulb 15.500 °C"},
      {"tiny.psy", "5.00, 35.00, 0.00100", "5.00, 5.000001, 0.00100",
       ", line 9: the chart ranges are too narrow"},
  };
  for (const auto& c : cases) {
    std::string text = Sample;
    text.replace(text.find(c.From), c.From.size(), c.To);
    test::WriteFileBytes(dir.File(c.File), text);
    const TRun r = RunMoistra({"--export", Q(dir.File("o.png")), Q(dir.File(c.File))}, 10000);
    EXPECT_EQ(r.ExitCode, 2) << c.File;
    EXPECT_EQ(r.Err.count('\n'), 1) << r.Err.constData();
    EXPECT_TRUE(r.Err.contains(QByteArray(c.File) + c.Reason)) << r.Err.constData();
    // The window refuses it the same way and keeps what it showed.
    TChartWindow w;
    const QString reason = w.OpenFile(Q(dir.File(c.File)), true);
    EXPECT_TRUE(reason.contains(c.Reason)) << reason.toStdString();
  }
}

// Ctrl+P goes through the print dialog and prints the chart with its title block; a cancelled dialog
// prints nothing.
TEST(ChartWindow, CtrlPPrintsThroughThePrintDialog) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.File("p.psy"), Sample);
  TChartWindow w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.OpenFile(Q(dir.File("p.psy")), true).isEmpty());
  int asked = 0;
  bool accept = false;
  const QString pdf = Q(dir.File("printed.pdf"));
  w.PrintDialog = [&](QWidget*, QPrinter& printer) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return accept;
  };
  QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(QFileInfo::exists(pdf)) << "cancelled";
  accept = true;
  QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(asked, 2);
  const std::string bytes = test::ReadFileBytes(dir.File("printed.pdf"));
  EXPECT_EQ(bytes.substr(0, 4), "%PDF");
  EXPECT_GT(bytes.size(), 10000u) << "a page with the chart on it";
}

// Under a 1 GB address-space limit the export of the widest chart a file may ask for ends and writes it,
// and the range a millionth of a degree wide (which once grew to gigabytes) ends with its error.
TEST(ChartProgram, ExportStaysWithinAGigabyte) {
  if (test::kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory does not fit the limit";
  test::TTempDir dir;
  const struct {
    const char* File;
    std::string From, To;
    int Exit;
  } cases[] = {{"wide.psy", "5.00, 35.00, 0.00100, 0.02000", "-60.00, 150.00, 0.00000, 1.00000", 0},
               {"tiny.psy", "5.00, 35.00", "5.00, 5.000001", 2}};
  for (const auto& c : cases) {
    std::string text = Sample;
    text.replace(text.find(c.From), c.From.size(), c.To);
    test::WriteFileBytes(dir.File(c.File), text);
    QProcess p;
    p.start("/bin/sh", {"-c", "ulimit -v 1048576 && exec \"$0\" --export \"$1\" \"$2\"", VAPRA_MOISTRA_PATH,
                        Q(dir.File("o.png")), Q(dir.File(c.File))});
    ASSERT_TRUE(p.waitForFinished(20000)) << c.File;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.File;
    EXPECT_EQ(p.exitCode(), c.Exit) << c.File << p.readAllStandardError().constData();
  }
}
