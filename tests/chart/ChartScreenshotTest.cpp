// The picture of the chart program for the documentation, written only when VAPRA_SCREENSHOTS is set:
// docs/screenshots/moistra-chart.png, the window showing the first-run coil's process file as the coil
// form writes it (the fixed chart ranges, which the process leaves, so the chart widens).
#include "ChartWindow.h"
#include "support/TempDir.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vapra;
using namespace vapra::chart;

TEST(ChartScreenshots, FirstRunCoilProcess) {
  if (!std::getenv("VAPRA_SCREENSHOTS")) GTEST_SKIP() << "set VAPRA_SCREENSHOTS to write the pictures";
  test::TTempDir dir;
  test::WriteFileBytes(
      dir.File("Coil.psy"),
      "'Moistra 1.0 data file'\r\n'Office block, west wing'\r\n'P-17'\r\n0\r\n'Ann Engineer'\r\n"
      "'Vantrel'\r\n'25 12 2026'\r\n101.200\r\n5.00, 35.00, 0.00100, 0.02000\r\n"
      "'Node1', 'On', 25.000, 17.000, ''\r\n'Node2', 'Off', 47.100, 23.700, ''\r\n"
      "'Process1', 'Coil', 'Node1', 'Node2', 1.1523, ''\r\n");
  TChartWindow w;
  w.resize(960, 680);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.OpenFile(QString::fromStdString(dir.File("Coil.psy")), true).isEmpty());
  QTest::qWait(50);
  const QDir shots(QString::fromStdString((test::SourceDir() / "docs" / "screenshots").string()));
  ASSERT_TRUE(w.grab().save(shots.filePath("moistra-chart.png"), "PNG"));
}
