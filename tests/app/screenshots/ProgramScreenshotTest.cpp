// Pictures of the program for the documentation, written only when VAPRA_SCREENSHOTS is set: the
// program starts as main() starts it (offscreen), then docs/screenshots/main-window.png (the main window
// after F9, the barometer row's editor button showing), main-report.png (its report window) and
// main-context-menu.png (the window with the grid's context menu open over it).
#include "app/VapraProgram.h"
#include "app/forms/VapraForm.h"

#include "support/TempDir.h"

#include "gui/grid/EntryGrid.h"
#include "gui/reports/ReportForm.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vapra;
using namespace vapra::app;

namespace {

QString PicturePath(const char* name) {
  const QDir dir(QString::fromStdString((test::SourceDir() / "docs" / "screenshots").string()));
  dir.mkpath(".");
  return dir.filePath(name);
}

TEST(ProgramScreenshots, MainWindowReportAndContextMenu) {
  if (!std::getenv("VAPRA_SCREENSHOTS")) GTEST_SKIP() << "set VAPRA_SCREENSHOTS to write the pictures";
  setenv("VAPRA_DATA_DIR", (test::SourceDir() / "data").c_str(), 1);
  test::TTempDir dir;
  TVapraProgram program;
  TStartUpOptions options;
  options.DataListPath = dir.File("Vapra.ini");
  options.CommandLineFile = QString();
  program.StartUp(options);
  program.ShowMainForm();
  TVapraForm& form = program.MainForm();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_F9);
  ASSERT_TRUE(form.IsSolved());
  form.AlignActionExecute();
  // The barometer row selected: its editor button (the pressure calculator) shows.
  form.Grid->setFocus();
  form.Grid->FocusCell(1, vrBarometer);
  QTest::qWait(50);
  const QPixmap window = form.grab();
  ASSERT_TRUE(window.save(PicturePath("main-window.png"), "PNG"));

  form.ViewAction->trigger();
  ASSERT_TRUE(form.ReportForm->isVisible());
  form.ReportForm->resize(420, 640);
  QTest::qWait(50);
  ASSERT_TRUE(form.ReportForm->grab().save(PicturePath("main-report.png"), "PNG"));
  form.ReportForm->hide();

  // The menu opens over the value cell of the steam row, as a right click there opens it.
  const QRect cell = form.Grid->visualRect(form.Grid->model()->index(vrSteamTemp, 1));
  const QPoint at = form.Grid->viewport()->mapToGlobal(cell.center());
  form.PopupMenu1->popup(at);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.PopupMenu1));
  QTest::qWait(50);
  const QPixmap menu = form.PopupMenu1->grab();
  const QPoint offset = form.PopupMenu1->pos() - form.mapToGlobal(QPoint(0, 0));
  QPixmap canvas(std::max(window.width(), offset.x() + menu.width()),
                 std::max(window.height(), offset.y() + menu.height()));
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.drawPixmap(0, 0, window);
  painter.drawPixmap(offset, menu);
  painter.end();
  form.PopupMenu1->hide();
  ASSERT_TRUE(canvas.save(PicturePath("main-context-menu.png"), "PNG"));
  form.SetSaved(true);
  form.close();
  program.Finish();
}

} // namespace
