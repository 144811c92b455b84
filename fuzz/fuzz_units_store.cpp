// Unit indices read from the shared settings store are outside data too. The bytes are read as lines
// "name=value" into section "Coils" and section "SetUnitsForm"; the steam, coil-form and per-type
// choice readers must leave every index inside its type's table.
#include "core/platform/SettingsStore.h"
#include "core/units/UnitChoices.h"
#include "core/units/UnitRecs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vapra;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TMemSettingsStore store;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    const std::size_t eq = line.find('=');
    if (eq != std::string_view::npos) {
      const std::string name(line.substr(0, eq)), value(line.substr(eq + 1));
      store.Write("Coils", name, value);
      store.Write(kUnitChoicesSection, name, value);
    }
    pos = end + 1;
  }
  ResetUnitRecs();
  ReadCoilFormUnits(store);
  ReadSteamUnits(store);
  for (const UnitRec* rec : UnitRecs())
    if (CheckUnitsValue(rec->UnitsType, rec->UnitsValue) != rec->UnitsValue) std::abort();
  TUnitChoices choices;
  choices.Load(store);
  for (int i = 0; i < kUnitsTypeCount; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    if (CheckUnitsValue(t, choices.UnitsFor(t)) != choices.UnitsFor(t)) std::abort();
  }
  return 0;
}
