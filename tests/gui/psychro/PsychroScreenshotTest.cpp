// Pictures of the psychrometric tools for the documentation, written only when VAPRA_SCREENSHOTS is
// set: docs/screenshots/psychro-airstate.png, psychro-barometer.png and psychro-locations.png (the
// shipped database).
#include "core/platform/AppFolders.h"
#include "gui/grid/EntryGrid.h"
#include "gui/psychro/AirStateDlg.h"
#include "gui/psychro/AltBaromForm.h"
#include "gui/psychro/SelectLocationForm.h"
#include "support/TempDir.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vapra;
using namespace vapra::gui;

namespace {

void SavePicture(QWidget& w, const char* name) {
  const QDir dir(QString::fromStdString((vapra::test::SourceDir() / "docs" / "screenshots").string()));
  ASSERT_TRUE(dir.mkpath("."));
  const QPixmap picture = w.grab();
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(picture.save(dir.filePath(name), "PNG")) << name;
}

void ShowActive(QWidget& w) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

TEST(Screenshots, PsychrometricTools) {
  if (!std::getenv("VAPRA_SCREENSHOTS")) GTEST_SKIP() << "set VAPRA_SCREENSHOTS to write the pictures";
  TMemSettingsStore app, common;
  SetRegKeys(&app, &common);

  TAirStateDlg dlg;
  dlg.Modal = true;
  dlg.ShowModal = [](QDialog& d) {
    auto& box = static_cast<TAirStateBox&>(d);
    ShowActive(box);
    box.Combin.Select(5); // relative humidity with the dry bulb, as after typing it
    box.Grid->viewport()->update();
    QTest::qWait(50);
    SavePicture(box, "psychro-airstate.png");
    return 1;
  };
  dlg.Execute();

  app.WriteString("SelectLocationForm", "Database", "+All");
  app.WriteString("SelectLocationForm", "Region", "South Africa");
  app.WriteString("SelectLocationForm", "Place", "Cape Town");
  TSelectLocationForm picker;
  picker.DataDir = QString::fromStdString((vapra::test::SourceDir() / "data").string());
  picker.FormCreate();
  ShowActive(picker);
  QTest::qWait(50);
  SavePicture(picker, "psychro-locations.png");

  picker.hide();

  auto barometer = CreateForm<TAltBaromForm>();
  barometer->SetLocations(&picker);
  barometer->SetAltitude(46);
  ShowActive(*barometer);
  QTest::qWait(50);
  SavePicture(*barometer, "psychro-barometer.png");
  barometer->hide();
  SetRegKeys(nullptr, nullptr);
}
