// The unit preferences file "Coils/units.ini" is outside data: any bytes may come in. Loading never
// fails, and afterwards every record's display unit lies inside its type's table, so that the record's
// conversion and text read only table entries.
#include "core/units/UnitRecs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vapra;
  ResetUnitRecs();
  LoadUnitRecsFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (UnitRec* rec : UnitRecs()) {
    if (CheckUnitsValue(rec->UnitsType, rec->UnitsValue) != rec->UnitsValue) std::abort();
    (void)UnitsText(*rec, true, " ", false, 1.5);
  }
  return 0;
}
