// Pictures of the framework for the documentation, written only when VAPRA_SCREENSHOTS is set:
// docs/screenshots/forms-calc.png (a calculation form with rows), forms-report.png (its report window),
// forms-report-large-font.png (the same report in a larger font: the columns stay aligned) and
// forms-diagnostics.png (the viewer with the coil's diagnostics).
#include "TestCoilForm.h"

#include "gui/forms/ViewForm.h"
#include "gui/reports/ReportForm.h"

#include <QAction>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

void SavePicture(QWidget& w, const char* name) {
  const QDir dir(QString::fromStdString((SourceDir() / "docs" / "screenshots").string()));
  ASSERT_TRUE(dir.mkpath("."));
  const QPixmap picture = w.grab();
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(picture.save(dir.filePath(name), "PNG")) << name;
}

} // namespace

TEST(Screenshots, CalculationFormReportAndDiagnostics) {
  if (!std::getenv("VAPRA_SCREENSHOTS")) GTEST_SKIP() << "set VAPRA_SCREENSHOTS to write the pictures";
  TFormEnvironment env;
  auto form = CreateForm<TTestCoilForm>();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->SetFileName("/home/user/Documents/Vantrel/Vapra/AHU-1 heating.sqx");
  form->SolveAction->trigger();
  form->AlignActionExecute();
  QTest::qWait(50);
  SavePicture(*form, "forms-calc.png");

  form->ViewAction->trigger();
  ASSERT_TRUE(form->ReportForm->isVisible());
  form->ReportForm->resize(380, 520);
  QTest::qWait(50);
  SavePicture(*form->ReportForm, "forms-report.png");

  QFont large = form->ReportForm->RichEdit1->font();
  large.setPointSize(11);
  form->ReportForm->Dialogs.ChooseFont = [&](QWidget*, const QFont&) -> std::optional<QFont> {
    return large;
  };
  form->ReportForm->FontClick();
  form->ReportForm->resize(460, 640);
  QTest::qWait(50);
  SavePicture(*form->ReportForm, "forms-report-large-font.png");

  TViewForm* viewer = nullptr;
  form->Dialogs.ShowModal = [&](QDialog& d) {
    viewer = qobject_cast<TViewForm*>(&d);
    return 0;
  };
  form->Diagnostics1->trigger();
  ASSERT_NE(viewer, nullptr);
  viewer->resize(360, 560);
  viewer->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  QTest::qWait(50);
  SavePicture(*viewer, "forms-diagnostics.png");
  viewer->hide();
}
