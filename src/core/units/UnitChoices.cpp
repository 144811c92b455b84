#include "units/UnitChoices.h"

#include "platform/SettingsStore.h"

#include <string>

namespace vapra {

namespace {
const char* const kColWidthNames[2] = {"ColWidth 0", "ColWidth 1"};
}

void TUnitChoices::SetUnitsFor(TUnitsType t, int u) {
  FUnits.at(t) = CheckUnitsValue(t, u);
}

void TUnitChoices::SetMetricUnits() {
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    if (t != utProportion) FUnits[i] = MetricUnitsValue(t, 0);
  }
}

void TUnitChoices::SetImperialUnits() {
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    if (t != utProportion) FUnits[i] = ImperialUnitsValue(t, 0);
  }
}

void TUnitChoices::Load(const TSettingsStore& settings) {
  SetMetricUnits();
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    const std::string name(UnitsTypeNames[i]);
    FUnits[i] = CheckUnitsValue(t, settings.ReadInteger(kUnitChoicesSection, name, FUnits[i]));
  }
  for (int c = 0; c < 2; ++c)
    FColWidth[c] = settings.ReadInteger(kUnitChoicesSection, kColWidthNames[c], FColWidth[c]);
}

void TUnitChoices::Save(TSettingsStore& settings) const {
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i)
    settings.WriteInteger(kUnitChoicesSection, std::string(UnitsTypeNames[i]), FUnits[i]);
  for (int c = 0; c < 2; ++c) settings.WriteInteger(kUnitChoicesSection, kColWidthNames[c], FColWidth[c]);
}

TUnitChoices& UnitChoices() {
  static TUnitChoices choices;
  return choices;
}

} // namespace vapra
