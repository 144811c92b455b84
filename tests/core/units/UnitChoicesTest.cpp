// Per-type unit choices and their store.
#include "core/units/UnitChoices.h"

#include "core/files/IniSettingsStore.h"
#include "core/platform/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vapra {
namespace {

TUnitsType Type(int i) {
  return static_cast<TUnitsType>(i);
}

TEST(UnitChoices, WithNoStoredValuesEveryChoiceIsTheMetricDefault) {
  TUnitChoices c;
  c.SetUnitsFor(utTemperature, 2);
  TMemSettingsStore empty;
  c.Load(empty);
  for (int i = 0; i < kUnitsTypeCount; ++i) EXPECT_EQ(c.UnitsFor(Type(i)), MetricUnitsValue(Type(i), 0)) << i;
  EXPECT_EQ(c.UnitsFor(utAirFlowSec), 3);
  EXPECT_EQ(c.UnitsFor(utPressureSteam), 3);
}

TEST(UnitChoices, ImperialAndMetricLeaveProportionAlone) {
  TUnitChoices c;
  c.SetUnitsFor(utProportion, 1);
  c.SetImperialUnits();
  EXPECT_EQ(c.UnitsFor(utTemperature), 1);
  EXPECT_EQ(c.UnitsFor(utFinDensity), 0);
  EXPECT_EQ(c.UnitsFor(utPressureBar), 4);
  EXPECT_EQ(c.UnitsFor(utProportion), 1);
  for (int i = 0; i < kUnitsTypeCount; ++i) {
    if (Type(i) != utProportion) {
      EXPECT_EQ(c.UnitsFor(Type(i)), ImperialUnitsValue(Type(i), 0)) << i;
    }
  }
  c.SetMetricUnits();
  EXPECT_EQ(c.UnitsFor(utTemperature), 0);
  EXPECT_EQ(c.UnitsFor(utFinDensity), 2);
  EXPECT_EQ(c.UnitsFor(utProportion), 1);
}

TEST(UnitChoices, SetUnitsForClampsToTheTable) {
  TUnitChoices c;
  c.SetUnitsFor(utAltitude, 9);
  EXPECT_EQ(c.UnitsFor(utAltitude), 1);
  c.SetUnitsFor(utAltitude, -2);
  EXPECT_EQ(c.UnitsFor(utAltitude), 0);
}

TEST(UnitChoices, StoredUnderDisplayNamesWithTheColumnWidths) {
  test::TTempDir dir;
  const std::string path = dir.File("Common.ini");
  TUnitChoices c;
  c.SetImperialUnits();
  c.SetUnitsFor(utProportion, 2);
  c.SetColWidth(0, 180);
  c.SetColWidth(1, 75);
  TMemSettingsStore mem;
  c.Save(mem);
  {
    TIniSettingsStore ini(path);
    c.Save(ini);
  }
  TIniSettingsStore ini(path);
  for (const TSettingsStore* s :
       {static_cast<const TSettingsStore*>(&mem), static_cast<const TSettingsStore*>(&ini)}) {
    const auto names = s->ReadSection("SetUnitsForm");
    ASSERT_EQ(names.size(), 59u);
    for (int i = 0; i < kUnitsTypeCount; ++i) EXPECT_EQ(names[i], UnitsTypeNames[i]);
    EXPECT_EQ(names[57], "ColWidth 0");
    EXPECT_EQ(names[58], "ColWidth 1");
    EXPECT_EQ(s->ReadInteger("SetUnitsForm", "Air Flow - Primary", -1), 4);
    TUnitChoices back;
    back.Load(*s);
    for (int i = 0; i < kUnitsTypeCount; ++i) EXPECT_EQ(back.UnitsFor(Type(i)), c.UnitsFor(Type(i))) << i;
    EXPECT_EQ(back.ColWidth(0), 180);
    EXPECT_EQ(back.ColWidth(1), 75);
  }
}

TEST(UnitChoices, StoredChoicesOutsideTheTableAreClamped) {
  TMemSettingsStore s;
  s.WriteInteger("SetUnitsForm", "Temperature", 17);
  s.WriteInteger("SetUnitsForm", "Velocity", -1);
  s.WriteString("SetUnitsForm", "Area", "lots");
  s.WriteInteger("SetUnitsForm", "Air Flow - Secondary", 4);
  TUnitChoices c;
  c.Load(s);
  EXPECT_EQ(c.UnitsFor(utTemperature), 2);
  EXPECT_EQ(c.UnitsFor(utVelocity), 0);
  EXPECT_EQ(c.UnitsFor(utArea), 0); // unreadable: the metric default
  EXPECT_EQ(c.UnitsFor(utAirFlowSec), 4);
}

TEST(UnitChoices, TheProgramStoreBehindTheShorthands) {
  const TUnitChoices saved = UnitChoices();
  SetImperialUnits();
  EXPECT_EQ(UnitsFor(utTemperature), 1);
  SetMetricUnits();
  EXPECT_EQ(UnitsFor(utTemperature), 0);
  UnitChoices() = saved;
}

} // namespace
} // namespace vapra
