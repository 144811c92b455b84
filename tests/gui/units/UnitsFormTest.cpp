// The unit picker (filling, size, closing by click, Enter and Escape) and the per-type choice store of
// "Customise Units" with its stored state.
#include "gui/units/UnitsForm.h"
#include "core/platform/SettingsStore.h"
#include "gui/grid/EntryGrid.h"
#include "gui/grid/GridTestSupport.h"
#include "gui/units/SetUnitsForm.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::gui::test;

namespace {

QStringList Labels(const TUnitsForm& p) {
  QStringList out;
  for (int i = 0; i < p.ListBox1->count(); ++i) out << p.ListBox1->item(i)->text();
  return out;
}

TNumField AirVolumeField(int unitsValue) {
  TNumField f("%0.3f", ekPlain, 0.1, 20);
  f.UnitsType = utAirFlowPrim;
  f.UnitsValue = unitsValue;
  return f;
}

} // namespace

TEST(UnitsForm, LooksAndFill) {
  TUnitsForm p;
  EXPECT_EQ(p.windowTitle(), "Units");
  EXPECT_TRUE(p.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(p.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(p.size(), QSize(135, 147));
  EXPECT_TRUE(p.GridMode());
  p.Fill(utNone, 0);
  EXPECT_EQ(p.ListBox1->count(), 0);
  EXPECT_EQ(p.size(), QSize(135, 147)) << "an empty list keeps the size";
  TNumField f = AirVolumeField(3);
  p.SetTarget(f);
  p.Fill();
  EXPECT_EQ(Labels(p), QStringList({"m³/s", "m³/min", "m³/hr", "l/s", "cfm"}));
  EXPECT_EQ(p.SelectedIndex(), 3);
  EXPECT_EQ(p.height(), int(std::nearbyint(13 * 5.5)));
  int widest = 0;
  for (const QString& s : Labels(p))
    widest = std::max(widest, p.ListBox1->fontMetrics().horizontalAdvance(s));
  EXPECT_EQ(p.width(), std::max(widest, 50) + 10);
}

TEST(UnitsForm, EightUnitsAreEightAndAHalfItemsTall) {
  ASSERT_EQ(UnitsCount(utPressure), 8);
  TUnitsForm p;
  p.Fill(utPressure, 1);
  EXPECT_EQ(p.ListBox1->count(), 8);
  EXPECT_NEAR(p.height(), TUnitsForm::kItemHeight * 8.5, 0.5);
  p.Fill(utAltitude, 0);
  EXPECT_EQ(p.height(), int(std::nearbyint(TUnitsForm::kItemHeight * 2.5))) << "short lists are short";
  EXPECT_EQ(p.ListBox1->geometry(), p.rect()) << "the list fills the form";
}

TEST(UnitsForm, PickerNearAScreenEdgeStaysOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TUnitsForm p;
  p.Fill(utPressure, 0); // the longest unit list
  const QPoint corners[] = {{area.right() - 3, area.bottom() - 3},
                            {area.left() + 10, area.bottom() - 3},
                            {area.right() - 3, area.top() + 10}};
  for (const QPoint& at : corners) {
    p.PlaceAt(at.x(), at.y());
    EXPECT_TRUE(area.contains(p.geometry())) << at.x() << "," << at.y();
  }
  p.PlaceAt(area.right() - 3, area.bottom() - 3);
  EXPECT_EQ(p.geometry().bottom(), area.bottom() - 3 - 1) << "opens upwards from the mouse";
  p.PlaceAt(area.left() + 20, area.top() + 30);
  EXPECT_EQ(p.pos(), QPoint(area.left() + 20, area.top() + 30)) << "where there is room, at the mouse";
}

TEST(UnitsForm, ClickPicksAndCloses) {
  TNumField f = AirVolumeField(0);
  TUnitsForm p;
  p.SetTarget(f);
  p.Fill();
  p.PlaceAt(200, 150);
  WhenModal<TUnitsForm>([](TUnitsForm& w) {
    auto* lb = w.ListBox1;
    QTest::mouseClick(lb->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lb->visualItemRect(lb->item(2)).center());
  });
  EXPECT_EQ(p.Execute(), 2);
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(p.pos(), QPoint(200, 150));
  EXPECT_EQ(f.UnitsValue, 2) << "grid mode: the field gets the chosen unit";
  EXPECT_EQ(p.height(), TUnitsForm::kItemHeight) << "shrunk to one item on close";
}

TEST(UnitsForm, EnterAndEscapeKeepTheSelection) {
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    TNumField f = AirVolumeField(1);
    TUnitsForm p;
    p.SetTarget(f);
    p.Fill();
    WhenModal<TUnitsForm>([key](TUnitsForm& w) {
      QTest::keyClick(w.ListBox1, Qt::Key_Down);
      QTest::keyClick(w.ListBox1, Qt::Key_Down);
      QTest::keyClick(w.ListBox1, Qt::Key(key));
    });
    EXPECT_EQ(p.Execute(), 3) << key;
    EXPECT_EQ(f.UnitsValue, 3) << "Escape does not cancel";
  }
}

TEST(UnitsPicker, DoesNothingForRowsWithoutUnits) {
  TEntryGrid g;
  g.SetLines({"Property; Value; Units", "Name; %s; ; NPE", "Ratio; %0.2f; ; NPE; 0; 1"});
  for (int row : {1, 2}) {
    auto field = g.Field(row)->Clone();
    UnitsPicker(g, row, 0, 0, field); // would block in a modal loop if a picker opened
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

namespace {
struct TStoreFixture : ::testing::Test {
  TMemSettingsStore Store;
  TUnitChoices Choices;
};
} // namespace

TEST_F(TStoreFixture, NoStoredValuesGiveTheMetricDefaults) {
  TSetUnitsForm form(Store, Choices);
  EXPECT_EQ(form.windowTitle(), "Customise Units");
  for (int t = 0; t < kUnitsTypeCount; ++t)
    EXPECT_EQ(form.UnitsFor(TUnitsType(t)), MetricUnitsValue(TUnitsType(t), 0)) << UnitsTypeNames[t];
  EXPECT_EQ(form.Grid()->Cells(0, utTemperature), "Temperature");
  EXPECT_EQ(form.Grid()->Cells(1, utTemperature), "°C");
}

TEST_F(TStoreFixture, StoredChoicesAndWidthsAreReadAndWrittenBack) {
  Store.WriteInteger(kUnitChoicesSection, "Temperature", 1);
  Store.WriteInteger(kUnitChoicesSection, "Air Flow - Primary", 4);
  Store.WriteInteger(kUnitChoicesSection, "ColWidth 0", 150);
  Store.WriteInteger(kUnitChoicesSection, "Left", 40);
  Store.WriteInteger(kUnitChoicesSection, "Top", 30);
  Store.WriteInteger(kUnitChoicesSection, "Width", 320);
  Store.WriteInteger(kUnitChoicesSection, "Height", 380);
  {
    TSetUnitsForm form(Store, Choices);
    EXPECT_EQ(form.UnitsFor(utTemperature), 1);
    EXPECT_EQ(form.UnitsFor(utAirFlowPrim), 4);
    EXPECT_EQ(form.Grid()->Cells(1, utAirFlowPrim), "cfm");
    EXPECT_EQ(form.Grid()->ColWidths(0), 150);
    EXPECT_EQ(form.size(), QSize(320, 380));
    EXPECT_EQ(form.pos(), QPoint(40, 30));
    form.Choices().SetUnitsFor(utLengthPrim, 2);
    form.Grid()->SetColWidths(1, 77);
  } // saved at exit
  EXPECT_EQ(Store.ReadInteger(kUnitChoicesSection, "Length - Primary", -1), 2);
  EXPECT_EQ(Store.ReadInteger(kUnitChoicesSection, "ColWidth 1", -1), 77);
  EXPECT_EQ(Store.ReadInteger(kUnitChoicesSection, "Width", -1), 320);
  int choices = 0;
  for (int t = 0; t < kUnitsTypeCount; ++t)
    choices += Store.ValueExists(kUnitChoicesSection, std::string(UnitsTypeNames[t]));
  EXPECT_EQ(choices, kUnitsTypeCount);
  EXPECT_FALSE(Store.ValueExists(kUnitChoicesSection, "Visible")) << "not written under the common key";
}

TEST_F(TStoreFixture, ImperialAndMetric) {
  TSetUnitsForm form(Store, Choices);
  form.Choices().SetUnitsFor(utProportion, 1);
  form.SetImperialUnits();
  EXPECT_EQ(form.UnitsFor(utTemperature), 1);
  EXPECT_EQ(form.UnitsFor(utProportion), 1) << "kept";
  EXPECT_EQ(form.Grid()->Cells(1, utTemperature), "°F");
  form.SetMetricUnits();
  EXPECT_EQ(form.UnitsFor(utTemperature), 0);
  EXPECT_EQ(form.UnitsFor(utProportion), 1);
}

TEST_F(TStoreFixture, ClickingAUnitCellPicksTheChoice) {
  TSetUnitsForm form(Store, Choices);
  ShowActive(form);
  form.Grid()->scrollToTop();
  WhenModal<TUnitsForm>([](TUnitsForm& w) {
    EXPECT_EQ(Labels(w).size(), 5);
    auto* lb = w.ListBox1;
    QTest::mouseClick(lb->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lb->visualItemRect(lb->item(4)).center());
  });
  ClickCell(*form.Grid(), 1, utAirFlowPrim);
  EXPECT_EQ(form.UnitsFor(utAirFlowPrim), 4);
  EXPECT_EQ(form.Grid()->Cells(1, utAirFlowPrim), "cfm");
}

TEST_F(TStoreFixture, ApplyUnitsToGridSetsEveryNumericRow) {
  TEntryGrid g;
  std::vector<std::string> messages;
  g.ShowMessageBox = [&](const std::string& m) { messages.push_back(m); };
  g.SetLines({"Property; Value; Units", "Air Temp; %0.1f; °C; NPE; -10; 45", "Calculate; enum; ; A; B",
              "Air Volume; %0.3f; m³/s; NPE; 0.1; 20"});
  g.SetUnits(1, utTemperature, 0, 0, ft_Fixed);
  g.SetUnits(3, utAirFlowPrim, 0, 0, ft_Fixed);
  g.SetValue(1, 1, FloatValue(20));
  Choices.SetImperialUnits();
  ApplyUnitsToGrid(g, Choices);
  EXPECT_EQ(g.CellText(1, 1), "68.0");
  EXPECT_EQ(g.GetUnitsValue(3), Choices.UnitsFor(utAirFlowPrim));
  EXPECT_EQ(g.CellText(1, 2), "A");
  EXPECT_TRUE(messages.empty()) << "rows that are not numeric are left alone";
}
