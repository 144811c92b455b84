#include "core/coil/Materials.h"

#include "core/text/TextUtils.h"

namespace vapra {

// Room-temperature values of the makers' material tables, kept as released (steel, galvanised iron and
// stainless steel share one conductivity and specific heat there).
const std::array<TMaterialRec, MaterialCount> Materials = {{
    {"Cu", "Copper", 8900, 0.384, 0.394},
    {"Al", "Aluminium", 2700, 0.209, 0.904},
    {"St", "Steel", 7850, 0.054, 0.49},
    {"GI", "Galvanised Iron", 7800, 0.054, 0.49},
    {"SS", "Stainless Steel", 7800, 0.054, 0.49},
    {"Ale", "Epoxy Coated Aluminium", 2700, 0.19, 0.904},
    {"TI", "Titanium", 4510, 0.0156, 0.544},
    {"Br", "Brass", 8522, 0.111, 0.385},
}};

int MaterialIndex(std::string_view name, int def) {
  for (int i = 0; i < MaterialCount; ++i)
    if (SameText(name, Materials[static_cast<size_t>(i)].Code)) return i;
  return def;
}

const TMaterialRec& Material(int index) {
  if (index < 0 || index >= MaterialCount) return Materials[0];
  return Materials[static_cast<size_t>(index)];
}

std::string MaterialCode(int index) {
  if (index < 0 || index >= MaterialCount) return {};
  return Materials[static_cast<size_t>(index)].Code;
}

} // namespace vapra
