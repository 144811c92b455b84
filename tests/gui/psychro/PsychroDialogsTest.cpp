// The air-state dialog, the barometer tool and the location picker, worked through their real widgets
// offscreen: typed values, the chosen pair, validity, files, clipboard texts and stored settings.
#include "core/locations/LocationsBuild.h"
#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/psychro/AirStateFile.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/text/Format.h"
#include "gui/grid/EntryGrid.h"
#include "gui/grid/GridTestSupport.h"
#include "gui/platform/DesktopLook.h"
#include "gui/psychro/AirStateDlg.h"
#include "gui/psychro/AltBaromForm.h"
#include "gui/psychro/SelectLocationForm.h"
#include "support/TempDir.h"
#include "support/gui/DarkPalette.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

using namespace vapra;
using namespace vapra::gui;
using vapra::gui::test::Settle;
using vapra::gui::test::ShowActive;
using vapra::test::TDarkPalette;
using vapra::test::TTempDir;
using vapra::test::WriteFileBytes;

namespace {

class TMessages : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Texts.push_back(text); }
  std::vector<std::string> Texts;
};

// Private settings stores and a recorded message sink for each test.
class PsychroTest : public ::testing::Test {
protected:
  PsychroTest() { SetRegKeys(&App, &Common); }
  ~PsychroTest() override { SetRegKeys(nullptr, nullptr); }

  // Runs work on the modal box of dlg instead of a user, then returns what Execute returned.
  int WorkModalBox(TAirStateDlg& dlg, const std::function<void(TAirStateBox&)>& work) {
    dlg.ShowModal = [&](QDialog& d) {
      auto& box = static_cast<TAirStateBox&>(d);
      ShowActive(box);
      work(box);
      return box.result();
    };
    return dlg.Execute();
  }

  // Opens the value cell of row, types text over it and ends the edit with Return.
  static void TypeInto(TAirStateBox& box, int row, const char* text) {
    box.Grid->setFocus();
    box.Grid->FocusCell(1, row);
    box.Grid->ShowEditor();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }

  static std::string Highlighted(const TAirStateBox& box) {
    std::string letters;
    for (char l : TAirCombin::Letters)
      if (box.Combin.InPair(l)) letters += l;
    return letters;
  }

  // Whether the value cell of row shows text in the highlight colour.
  static bool DrawnHighlighted(TAirStateBox& box, int row) {
    box.Grid->CommitEdit(); // the in-place editor would cover its cell
    const QImage image = box.Grid->viewport()->grab().toImage();
    const QRgb hot = box.palette().color(QPalette::Highlight).rgb();
    const QRect cell = box.Grid->CellRect(1, row);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (std::abs(qRed(image.pixel(x, y)) - qRed(hot)) +
                std::abs(qGreen(image.pixel(x, y)) - qGreen(hot)) +
                std::abs(qBlue(image.pixel(x, y)) - qBlue(hot)) <
            40) // text is smoothed into its background
          return true;
    return false;
  }

  TMemSettingsStore App, Common;
  TMessages Messages;
  TScopedMessageSink Sink{Messages};
};

} // namespace

TEST_F(PsychroTest, TemperatureAndPressureProperties) {
  TAirStateDlg dlg;
  EXPECT_EQ(dlg.Temperature(), "25.0/17.0");
  EXPECT_DOUBLE_EQ(dlg.Pressure(), 101.325);
  EXPECT_EQ(dlg.ItemName(), "Moist Air");
  EXPECT_EQ(dlg.Caption, "Moist Air State");

  const TAirStateRec halfRH = ParseDbWb("30", 101.325, 0.5);
  struct TCase {
    const char* Typed;
    QString Read;
  };
  const TCase cases[] = {{"30", QString::fromStdString(FormatDbWb(halfRH, "%0.1f"))},
                         {"30/35", "30.0/30.0"},
                         {"not a number", "24.0/17.0"}};
  for (const TCase& c : cases) {
    dlg.SetTemperature(c.Typed);
    EXPECT_EQ(dlg.Temperature(), c.Read) << c.Typed;
  }
  dlg.SetTemperature("24/17");
  const double W = dlg.Point().State.W;
  dlg.SetPressure(90);
  EXPECT_EQ(dlg.Temperature(), "24.0/17.0");
  EXPECT_DOUBLE_EQ(dlg.Pressure(), 90);
  EXPECT_GT(dlg.Point().State.W, W); // the same wet bulb holds more moisture at a lower pressure
}

TEST_F(PsychroTest, TypingAThirdPropertySwitchesThePairAndAcceptReturnsOne) {
  TAirStateDlg dlg;
  dlg.Modal = true;
  dlg.SetTemperature("24/17");
  const int result = WorkModalBox(dlg, [&](TAirStateBox& box) {
    EXPECT_EQ(Highlighted(box), ""); // nothing typed yet
    // The limits, given in the internal units at full precision, read in the shown units.
    EXPECT_DOUBLE_EQ(box.Grid->GetRangeHi(5), 3867.599);
    EXPECT_DOUBLE_EQ(box.Grid->GetRangeLo(6), 1E-4); // 1E-7 kg/kg in g/kg
    EXPECT_DOUBLE_EQ(box.Grid->GetRangeHi(9), 70.182);
    EXPECT_EQ(box.Grid->GetRangeLo(12), box.Grid->GetRangeHi(12)); // specific heat: no limits
    EXPECT_FALSE(box.RowEnabled(12));
    EXPECT_EQ(box.Grid->Cells(2, 7), "%"); // the stored unit of relative humidity
    TypeInto(box, 7, "60");                // relative humidity 60 %
    EXPECT_EQ(box.StatusText(), "Ready...");
    EXPECT_EQ(Highlighted(box), "tf"); // with the dry bulb
    EXPECT_NEAR(box.Item->State.RH, 0.6, 1e-9);
    EXPECT_TRUE(DrawnHighlighted(box, 3));
    EXPECT_TRUE(DrawnHighlighted(box, 7));
    EXPECT_FALSE(DrawnHighlighted(box, 4));
    TypeInto(box, 8, "12"); // then a dew point: it pairs with the humidity
    EXPECT_EQ(Highlighted(box), "fd");
    EXPECT_EQ(box.Combin.PairCode(), pcRhDp);
    TypeInto(box, 1, "Supply air"); // the name: no calculation, the pair stays
    EXPECT_EQ(box.Item->ItemName, "Supply air");
    EXPECT_EQ(Highlighted(box), "fd");
    EXPECT_NEAR(box.Item->State.RH, 0.6, 1e-6);
    EXPECT_NEAR(box.Item->State.DP, 12.0, 1e-6);
    box.AcceptActionExecute();
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dlg.ItemName(), "Supply air");
  const TAirStateRec& s = dlg.Point().State;
  EXPECT_EQ(dlg.Temperature(), QString::fromStdString(FormatDbWb(s, "%0.1f")));
  EXPECT_GT(s.DB, 19.0); // 12 °C dew point at 60 %: about 19.9 °C
  EXPECT_LT(s.DB, 21.0);
}

TEST_F(PsychroTest, AnInvalidStateShowsItsMessageAndAcceptReturnsTwoWithTheLastGoodState) {
  TAirStateDlg dlg;
  dlg.Modal = true;
  const TAirStateRec before = dlg.Point().State;
  const int result = WorkModalBox(dlg, [&](TAirStateBox& box) {
    TypeInto(box, 3, "120"); // dry bulb 120 °C with the old wet bulb
    EXPECT_NE(box.StatusText(), "Ready...");
    EXPECT_FALSE(box.StatusText().isEmpty());
    box.SaveAction->trigger();
    EXPECT_EQ(box.StatusText(), "Can\"t save invalid data...");
    box.AcceptActionExecute();
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(std::memcmp(&dlg.Point().State, &before, sizeof before), 0);
}

TEST_F(PsychroTest, AModelessBoxRestoresOnDeactivationAndFreesItselfWhenClosed) {
  TAirStateDlg dlg;
  const TAirStateRec before = dlg.Point().State;
  std::vector<std::string> edited;
  dlg.OnEditAirconItem = [&](TAirconItem& item) { edited.push_back(item.ItemName); };
  EXPECT_EQ(dlg.Execute(nullptr, 40, 50), 0);
  QPointer<TAirStateBox> box = dlg.Box();
  ASSERT_TRUE(box);
  ShowActive(*box);
  EXPECT_FALSE(box->ButtonVisible(box->CancelAction));
  EXPECT_FALSE(box->ButtonVisible(box->SolveAction));
  TypeInto(*box, 3, "120");
  ASSERT_NE(box->StatusText(), "Ready...");
  QWidget other;
  ShowActive(other); // the box loses the activation
  EXPECT_EQ(box->StatusText(), "Ready...");
  EXPECT_EQ(std::memcmp(&dlg.Point().State, &before, sizeof before), 0);
  EXPECT_EQ(edited, std::vector<std::string>{"Moist Air"}); // the restoration is an edit too
  box->move(70, 80);
  box->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(box);
  EXPECT_EQ(dlg.Box(), nullptr);
  EXPECT_EQ(dlg.Point().Box, nullptr);
  EXPECT_EQ(dlg.FormLeft(), 70);
  EXPECT_EQ(dlg.FormTop(), 80);
}

TEST_F(PsychroTest, ChangingOnlyThePressureKeepsDryAndWetBulb) {
  TAirStateDlg dlg;
  dlg.Modal = true;
  WorkModalBox(dlg, [&](TAirStateBox& box) {
    TypeInto(box, 2, "90");
    EXPECT_EQ(Highlighted(box), "");
    EXPECT_EQ(box.Combin.PairCode(), pcDbWb);
    box.AcceptActionExecute();
  });
  EXPECT_EQ(dlg.Temperature(), "25.0/17.0");
  EXPECT_DOUBLE_EQ(dlg.Pressure(), 90);
}

TEST_F(PsychroTest, StateFileRoundTripAndAShortFile) {
  TTempDir dir;
  TAirStateDlg dlg;
  dlg.Modal = true;
  dlg.SetTemperature("30/20");
  const TAirStateRec saved = dlg.Point().State;
  WorkModalBox(dlg, [&](TAirStateBox& box) {
    box.Dialogs.SaveFile = [&](QWidget*, const TFileDialogSetup& s) {
      EXPECT_EQ(s.Filter, "Moist Air State (*.psx)|*.psx");
      EXPECT_EQ(s.DefaultExt, "psx");
      return QString::fromStdString(dir.File("a.psx"));
    };
    box.SaveAction->trigger();
    WriteFileBytes(dir.Path() / "short.psx", std::string(50, '\0'));
    QString open = QString::fromStdString(dir.File("short.psx"));
    box.Dialogs.OpenFile = [&](QWidget*, const TFileDialogSetup&) { return open; };
    box.Item->State = ParseDbWb("10/5", 101.325, 0.5);
    box.OpenAction->trigger();
    EXPECT_EQ(Messages.Texts, std::vector<std::string>{"Error reading file " + dir.File("short.psx")});
    EXPECT_DOUBLE_EQ(box.Item->State.DB, 10.0);
    open = QString::fromStdString(dir.File("a.psx"));
    box.OpenAction->trigger();
    EXPECT_EQ(box.Grid->Cells(1, 3), "30.0");
    box.AcceptActionExecute();
  });
  EXPECT_EQ(vapra::test::ReadFileBytes(dir.File("a.psx")).size(), 120u);
  EXPECT_EQ(std::memcmp(&dlg.Point().State, &saved, sizeof saved), 0);
}

TEST_F(PsychroTest, ClipboardTexts) {
  TAirStateDlg dlg;
  dlg.Modal = true;
  dlg.SetItemName("Room");
  WorkModalBox(dlg, [&](TAirStateBox& box) {
    box.CopyAction->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromStdString(FormatDbWb(box.Item->State, "%0.3f")));
    QApplication::clipboard()->setText("30/20");
    TypeInto(box, 7, "60"); // pair f+t, undone by the paste
    box.PasteAction->trigger();
    EXPECT_EQ(Highlighted(box), "tb");
    EXPECT_EQ(box.Grid->Cells(1, 3), "30.0");
    EXPECT_EQ(box.Grid->Cells(1, 4), "20.0");
    QApplication::clipboard()->setText("warm");
    box.PasteAction->trigger();
    EXPECT_EQ(Messages.Texts.size(), 1u); // the conversion error, nothing changed
    EXPECT_EQ(box.Grid->Cells(1, 3), "30.0");

    const QStringList xml = box.AirStateXml().split("\r\n");
    ASSERT_EQ(xml.size(), 18); // 17 lines, each ended by CR LF
    EXPECT_EQ(xml[17], "");
    EXPECT_EQ(xml[0], "<?xml version=\"1.0.0.0\" ?>");
    EXPECT_EQ(xml[1], "<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>");
    EXPECT_EQ(xml[2], "<airstate>");
    EXPECT_EQ(xml[3], "  <properties name=\"Room\">");
    EXPECT_EQ(xml[5], "    <item code=\"db\" caption=\"Dry Bulb\" units=\"°C\">30.0</item>");
    EXPECT_EQ(xml[14], "    <item code=\"cp\" caption=\"Specific Heat\" units=\"kJ/kg·K\">" +
                           box.Grid->Cells(1, 12) + "</item>");
    EXPECT_EQ(xml[15], "  </properties>");
    EXPECT_EQ(xml[16], "</airstate>");

    QUrl help;
    box.OpenUrl = [&](const QUrl& url) {
      help = url;
      return true;
    };
    const QString page = QDir(QString::fromStdString(CommonDataDir())).filePath("airstatedlg.htm");
    QDir().mkpath(QString::fromStdString(CommonDataDir()));
    WriteFileBytes(page.toStdString(), "<html/>");
    box.HelpAction->trigger();
    QFile::remove(page);
    EXPECT_EQ(help.toLocalFile(), page);

    box.ViewAction->trigger();
    const QStringList table = QApplication::clipboard()->text().split("\r\n");
    EXPECT_EQ(table[0], "Property,Value,Units");
    EXPECT_EQ(table[3], "\"Dry Bulb\",30.0,°C");
    box.AcceptActionExecute();
  });
}

TEST_F(PsychroTest, StoredSettingsAreClampedAndWrittenBack) {
  App.WriteInteger("OnCoilDlg", "FormLeft", -50);
  App.WriteInteger("OnCoilDlg", "FormTop", 100000);
  App.WriteInteger("OnCoilDlg", "Row2", 7);
  App.WriteInteger("OnCoilDlg", "Row3", 1);
  {
    TAirStateDlg dlg;
    dlg.setObjectName("OnCoilDlg");
    dlg.SetDummy(true);
    EXPECT_EQ(dlg.FormLeft(), 0);
    EXPECT_LT(dlg.FormTop(), 100000);
    EXPECT_EQ(dlg.RowUnits[2], 0);
    EXPECT_EQ(dlg.RowUnits[3], 1);
    dlg.Modal = true;
    WorkModalBox(dlg, [&](TAirStateBox& box) {
      EXPECT_EQ(box.Grid->Cells(2, 3), "°F");
      box.AcceptActionExecute();
    });
  }
  for (int r = 1; r <= 12; ++r) EXPECT_TRUE(App.ValueExists("OnCoilDlg", "Row" + std::to_string(r))) << r;
  EXPECT_EQ(App.ReadInteger("OnCoilDlg", "Row3", -1), 1);
  EXPECT_EQ(App.ReadInteger("OnCoilDlg", "Row7", -1), 1);
  EXPECT_TRUE(App.ValueExists("OnCoilDlg", "ColWidths2"));
}

TEST_F(PsychroTest, TheCoilFormsOnCoilRow) {
  // What the main window's "On Coil" row does: barometer and "db/wb" in, the modal box, the text out.
  std::unique_ptr<TAirStateDlg> onCoil(NewOnCoilDlg(nullptr));
  EXPECT_EQ(onCoil->objectName(), "OnCoilDlg");
  EXPECT_EQ(onCoil->Temperature(), "24.0/17.0");
  EXPECT_EQ(onCoil->Caption, "On Coil State");
  EXPECT_EQ(onCoil->ItemName(), "OnCoil");
  std::function<void(TAirStateBox&)> work = [&](TAirStateBox& box) {
    EXPECT_EQ(box.windowTitle(), "On Coil Air");
    EXPECT_EQ(box.Grid->Cells(1, 1), "On Coil");
    EXPECT_FALSE(box.RowEnabled(2));
    EXPECT_FALSE(box.RowEnabled(1));
    EXPECT_TRUE(box.ButtonVisible(box.CancelAction));
    EXPECT_EQ(box.Grid->Cells(1, 2), "95.000");
    TypeInto(box, 4, "18");
    box.AcceptActionExecute();
  };
  onCoil->ShowModal = [&](QDialog& d) {
    auto& box = static_cast<TAirStateBox&>(d);
    ShowActive(box);
    work(box);
    return box.result();
  };
  QString dbwb = "24.0/17.0";
  EXPECT_EQ(RunOnCoilDlg(*onCoil, 95.0, dbwb), 1);
  EXPECT_EQ(dbwb, "24.0/18.0");
  EXPECT_DOUBLE_EQ(onCoil->Pressure(), 95.0);

  work = [&](TAirStateBox& box) {
    TypeInto(box, 3, "120"); // refused: the box ends cancelled with the last good state
    box.AcceptActionExecute();
  };
  EXPECT_EQ(RunOnCoilDlg(*onCoil, 95.0, dbwb), 2);
  EXPECT_EQ(dbwb, "24.0/18.0");
}

// --- Barometer and location picker ------------------------------------------------------------------

namespace {

class BarometerTest : public PsychroTest {
protected:
  void SetUp() override {
    const TLocationsBuild built =
        BuildLocations("South Africa,Western Cape,Cape Town,-33.92,18.42,2,46\n"
                       "South Africa,Western Cape,George,-34.01,22.38,2,197\n"
                       "South Africa,Gauteng,Johannesburg,-26.14,28.25,2,1694\n"
                       "Monaco,,Monte Carlo,43.73,7.42,1,50,30.1,22.5,2.0,4.5,35,-2,8\n");
    ASSERT_TRUE(built.Errors.empty());
    for (const auto& [name, bytes] : built.Files) WriteFileBytes(Data.Path() / name, bytes);
  }
  std::unique_ptr<TSelectLocationForm> NewPicker() {
    auto picker = std::make_unique<TSelectLocationForm>();
    picker->DataDir = QString::fromStdString(Data.Path().string());
    picker->FormCreate();
    return picker;
  }
  static QString Detail(const TSelectLocationForm& p, int row) {
    const QTableWidgetItem* item = p.StringGrid1->item(row, 1);
    return item ? item->text() : QString();
  }
  TTempDir Data;
};

} // namespace

TEST_F(BarometerTest, AltitudeAndPressureAreInverse) {
  auto form = CreateForm<TAltBaromForm>();
  EXPECT_EQ(form->windowTitle(), "Barometer");
  EXPECT_EQ(form->edPa->text(), "101.325");
  EXPECT_EQ(form->edAlt->text(), "0.0");
  ShowActive(*form);
  EXPECT_EQ(form->StatusText(), "Ready...");
  struct TCase {
    TBaromEdit* Edit;
    const char* Typed;
    QString Pa, Alt, Status;
  };
  const TCase cases[] = {{form->edAlt, "1000", "89.875", "1000.0", "Altitude modified by user"},
                         {form->edAlt, "0", "101.325", "0.0", "Altitude modified by user"},
                         {form->edPa, "89.875", "89.875", "1000.0", "Pressure modified by user"},
                         {form->edPa, "101.325", "101.325", "0.0", "Pressure modified by user"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    c.Edit->setFocus();
    QTest::keyClick(c.Edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(c.Edit, c.Typed);
    QTest::keyClick(c.Edit, Qt::Key_Return); // moves on: the exit converts
    Settle();
    EXPECT_EQ(form->edPa->text(), c.Pa);
    EXPECT_EQ(form->edAlt->text(), c.Alt);
    EXPECT_EQ(form->StatusText(), c.Status);
  }
}

TEST_F(BarometerTest, CancelKeepsTheTypedPressureAndAcceptConvertsTheFocusedEdit) {
  auto form = CreateForm<TAltBaromForm>();
  form->ShowModal = [&](QDialog& d) {
    ShowActive(d);
    form->edAlt->setFocus();
    QTest::keyClick(form->edAlt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->edAlt, "500");
    QTest::keyClick(form->edAlt, Qt::Key_Down);
    form->ToolButton2->trigger();
    return d.result();
  };
  double row = 101.325;
  EXPECT_EQ(RunBarometerTool(*form, row), 2);
  EXPECT_NEAR(form->Pressure, AtmPressure(500), 1e-9);
  EXPECT_DOUBLE_EQ(row, form->Pressure); // the row takes the pressure even after Cancel

  form->ShowModal = [&](QDialog& d) {
    ShowActive(d);
    form->edPa->setFocus();
    QTest::keyClick(form->edPa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->edPa, "95");
    form->ToolButton1->trigger(); // still in the edit: Accept runs its exit first
    return d.result();
  };
  double barometer = 101.325;
  EXPECT_EQ(RunBarometerTool(*form, barometer), 1); // what the main window's "Barometer" row does
  EXPECT_DOUBLE_EQ(barometer, 95.0);
  EXPECT_DOUBLE_EQ(form->Pressure, 95.0);
  EXPECT_NEAR(form->SiteAltitude, Altitude(95.0), 0.05); // as the edit shows it
  EXPECT_DOUBLE_EQ(Common.ReadFloat("Barometer", "Pressure", 0), 95.0);

  form->resize(200, 100);
  const QSize frame = form->frameGeometry().size();
  form->PlaceAtMouse(QPoint(1000, 700), QSize(1024, 768));
  EXPECT_EQ(form->pos(), QPoint(1024 - frame.width(), 768 - frame.height()));
  form->PlaceAtMouse(QPoint(10, 20), QSize(1024, 768));
  EXPECT_EQ(form->pos(), QPoint(10, 20));
}

// Places whose barometer the main window's Barometer row cannot take are greyed and say why; the rest
// look as ever. La Paz - El Alto at 4071 m has about 61 kPa and Potosi at 3950 m about 62 kPa (outside);
// Sucre at 2810 m about 72 kPa, the Dead Sea shore at -430 m about 107 kPa and Johannesburg at 1694 m
// about 83 kPa (inside).
TEST_F(BarometerTest, PickerMarksThePlacesWhoseBarometerTheRowCannotTake) {
  const TLocationsBuild built =
      BuildLocations("Bolivia,La Paz Department,La Paz - El Alto,-16.51,-68.19,-4,4071\n"
                     "Bolivia,Chuquisaca,Sucre,-19.05,-65.26,-4,2810\n"
                     "Bolivia,Potosi,Potosi,-19.58,-65.75,-4,3950\n"
                     "Israel,,Dead Sea,31.5,35.5,2,-430\n"
                     "South Africa,Gauteng,Johannesburg,-26.14,28.25,2,1694\n");
  ASSERT_TRUE(built.Errors.empty());
  for (const auto& [name, bytes] : built.Files) WriteFileBytes(Data.Path() / name, bytes);
  App.WriteString("SelectLocationForm", "Database", "+All");
  App.WriteString("SelectLocationForm", "Region", "+All");
  auto picker = NewPicker();
  picker->show();
  Settle();
  std::map<std::string, std::string> tips;
  for (int i = 0; i < picker->ListBox1->count(); ++i)
    tips[picker->ListBox1->item(i)->text().toStdString()] =
        picker->ListBox1->item(i)->toolTip().toStdString();
  ASSERT_EQ(tips.count("La Paz - El Alto"), 1u);
  // The row's own range (70 to 120 kPa) and the pressure of the place, as the standard atmosphere gives it.
  EXPECT_EQ(tips["La Paz - El Alto"],
            Format("Barometer %0.6g kPa is out of range (70 to 120 kPa)", AtmPressure(4071)));
  EXPECT_LT(AtmPressure(4071), 70.0);
  EXPECT_EQ(tips["Potosi"], Format("Barometer %0.6g kPa is out of range (70 to 120 kPa)", AtmPressure(3950)));
  EXPECT_EQ(tips["Sucre"], "") << "2810 m, about 72 kPa: inside";
  EXPECT_EQ(tips["Dead Sea"], "");
  EXPECT_EQ(tips["Johannesburg"], "");
  const auto greyed = [&](const char* name) {
    const auto found = picker->ListBox1->findItems(name, Qt::MatchExactly);
    return !found.isEmpty() &&
           found.first()->foreground().color() == picker->palette().color(QPalette::Disabled, QPalette::Text);
  };
  EXPECT_TRUE(greyed("La Paz - El Alto"));
  EXPECT_FALSE(greyed("Johannesburg"));
}

TEST_F(BarometerTest, PickerListsRegionsAndCountriesAndShowsThePlace) {
  App.WriteString("SelectLocationForm", "Database", "+All");
  App.WriteString("SelectLocationForm", "Region", "South Africa");
  App.WriteString("SelectLocationForm", "Place", "Stellenbosch"); // no longer in the database
  auto picker = NewPicker();
  picker->show();
  Settle();
  EXPECT_EQ(picker->ComboBox1->currentText(), "+All");
  QStringList regions;
  for (int i = 0; i < picker->ComboBox2->count(); ++i) regions << picker->ComboBox2->itemText(i);
  EXPECT_EQ(regions, QStringList({"+All", "Monaco", "South Africa"}));
  ASSERT_EQ(picker->ListBox1->count(), 3);
  EXPECT_EQ(picker->ListBox1->currentItem()->text(), "Cape Town"); // the first place
  EXPECT_EQ(Detail(*picker, 0), "33.92S");
  EXPECT_EQ(Detail(*picker, 1), "18.42E");
  EXPECT_EQ(Detail(*picker, 2), "2E");
  EXPECT_EQ(Detail(*picker, 3), "46 m");
  EXPECT_EQ(Detail(*picker, 4), ""); // no climate data
  EXPECT_EQ(picker->SelectedName, "Cape Town, South Africa");
  EXPECT_EQ(picker->StatusPanels[0]->text(), "Record 3 of 4");

  picker->ComboBox1->setCurrentIndex(picker->ComboBox1->findText("South Africa"));
  picker->Database = "South Africa";
  picker->DatabaseChanged();
  picker->ComboBox2->setCurrentIndex(picker->ComboBox2->findText("Western Cape"));
  picker->Region = "Western Cape";
  picker->RegionChanged();
  EXPECT_EQ(picker->ListBox1->count(), 2);
  picker->ListBox1->setCurrentRow(1);
  EXPECT_EQ(picker->SelectedName, "George, Western Cape");
  picker->done(1);
  EXPECT_EQ(App.ReadString("SelectLocationForm", "Place", ""), "George");
  EXPECT_EQ(App.ReadString("SelectLocationForm", "Region", ""), "Western Cape");
  EXPECT_TRUE(Messages.Texts.empty());
}

// The details grid is sky blue where the desktop's text reads on it; a dark desktop keeps its own page
// colour. Disabled, the grid still shows its text in the active text colour.
TEST_F(BarometerTest, DetailGridIsSkyBlueWhereItsTextReads) {
  const QColor skyBlue(0xA6, 0xCA, 0xF0);
  const auto grid = [](const TSelectLocationForm& p) { return p.StringGrid1->palette(); };
  {
    const auto picker = NewPicker();
    EXPECT_EQ(grid(*picker).color(QPalette::Disabled, QPalette::Base), skyBlue);
    EXPECT_EQ(grid(*picker).color(QPalette::Disabled, QPalette::Text),
              QApplication::palette().color(QPalette::Text));
  }
  const TDarkPalette dark;
  const auto picker = NewPicker();
  const QPalette p = grid(*picker);
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), TDarkPalette::Palette().color(QPalette::Base));
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), TDarkPalette::Palette().color(QPalette::Text));
  EXPECT_GE(
      ContrastRatio(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)),
      kMinTextContrast);
}

TEST_F(BarometerTest, AMissingDatabaseIsReported) {
  std::filesystem::remove(Data.Path() / "Monaco.wdb");
  App.WriteString("SelectLocationForm", "Database", "Monaco");
  auto picker = NewPicker();
  picker->show();
  Settle();
  EXPECT_EQ(Messages.Texts,
            std::vector<std::string>{"The Monaco Database has not been installed...\r\nPlease "
                                     "install the Vantrel World Locations Database."});
  Messages.Texts.clear();
  auto empty = std::make_unique<TSelectLocationForm>();
  empty->DataDir = QString::fromStdString((Data.Path() / "none").string());
  empty->FormCreate();
  empty->show();
  Settle();
  EXPECT_EQ(empty->ComboBox1->count(), 0);
  EXPECT_EQ(Messages.Texts, std::vector<std::string>{"The  Database has not been installed...\r\nPlease "
                                                     "install the Vantrel World Locations Database."});
}

// The picker takes the activation while it shows; back on the barometer, the status still names the
// place that was applied.
TEST_F(BarometerTest, ThePickedPlaceStaysInTheStatusWhenTheWindowIsActiveAgain) {
  auto form = CreateForm<TAltBaromForm>();
  auto picker = NewPicker();
  form->SetLocations(picker.get());
  TAltBaromForm::LastLocation = "Johannesburg, Gauteng";
  App.WriteString("SelectLocationForm", "Database", "South Africa");
  picker->FormCreate();
  ShowActive(*form);
  ASSERT_EQ(form->StatusText(), "Ready...");
  form->ShowModal = [&](QDialog& d) {
    ShowActive(d);
    picker->ToolButton1->trigger();
    d.hide();
    return d.result();
  };
  form->PickLocation();
  EXPECT_EQ(form->StatusText(), "Johannesburg");
  ShowActive(*form);
  EXPECT_EQ(form->StatusText(), "Johannesburg");
  // Opened again, the tool starts at "Ready..." once more.
  form->done(2);
  ShowActive(*form);
  EXPECT_EQ(form->StatusText(), "Ready...");
  form->done(2);
}

TEST_F(BarometerTest, PickingALocationSetsTheAltitudeAndIsPreselectedNextTime) {
  auto form = CreateForm<TAltBaromForm>();
  auto picker = NewPicker();
  form->SetLocations(picker.get());
  TAltBaromForm::LastLocation = "Johannesburg, Gauteng";
  App.WriteString("SelectLocationForm", "Database", "South Africa");
  picker->FormCreate();
  form->ShowModal = [&](QDialog& d) {
    d.show();
    Settle();
    EXPECT_EQ(picker->ComboBox2->currentText(), "Gauteng");
    EXPECT_EQ(picker->ListBox1->currentItem()->text(), "Johannesburg");
    picker->ToolButton1->trigger();
    return d.result();
  };
  form->PickLocation();
  EXPECT_NEAR(form->SiteAltitude, 1694, 1e-3);
  EXPECT_EQ(form->edAlt->text(), "1694.0");
  EXPECT_NEAR(form->Pressure, AtmPressure(1694), 1e-6);
  EXPECT_EQ(form->StatusText(), "Johannesburg"); // no cooling design data: the place alone
  EXPECT_EQ(TAltBaromForm::LastLocation, "Johannesburg, Gauteng");

  form->ShowModal = [&](QDialog& d) {
    d.show();
    Settle();
    picker->ComboBox1->setCurrentIndex(picker->ComboBox1->findText("Monaco"));
    picker->Database = "Monaco";
    picker->DatabaseChanged();
    picker->ToolButton1->trigger();
    return d.result();
  };
  form->PickLocation();
  EXPECT_EQ(form->StatusText(), "Monte Carlo: 30.1/22.5 °C");
  form->done(1);
  EXPECT_EQ(Common.ReadString("Barometer", "LastLocation", ""), "Monte Carlo, Monaco");
}
