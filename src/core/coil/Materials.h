#pragma once
// The materials of a coil construction: fins, tubes and casing.
#include <array>
#include <string>
#include <string_view>

namespace vapra {

struct TMaterialRec {
  const char* Code;    // short code, "Cu"
  const char* Name;    // long name, "Copper"
  double Density;      // kg/m³
  double Conductivity; // kW/(m·K)
  double SpecificHeat; // kJ/(kg·K)
};

inline constexpr int MaterialCount = 8;
extern const std::array<TMaterialRec, MaterialCount> Materials;

// The index whose short code equals Name (ignoring case), else Default.
int MaterialIndex(std::string_view name, int def);
// The material of an index; an index outside the table gives copper (index 0) so that a damaged file
// value cannot read outside the table.
const TMaterialRec& Material(int index);
// The short code of an index ("Cu"); empty outside the table.
std::string MaterialCode(int index);

} // namespace vapra
