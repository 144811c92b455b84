// vapra-cli psychro and altitude: one moist-air state from the barometer and a pair of properties, and
// the standard atmosphere between altitude and pressure.
#include "CliCommand.h"
#include "CliJson.h"
#include "CliOptions.h"

#include "core/psychro/Psychro.h"
#include "core/text/TextUtils.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace vapra::cli {

namespace {

struct TOutField {
  const char* Name;
  const char* Units;
  double Value;
};

template <std::size_t N>
void WriteFields(const TOutField (&fields)[N], std::int32_t status, bool json, std::ostream& out) {
  if (json) {
    out << "{";
    for (const TOutField& f : fields) out << "\"" << f.Name << "\": " << JsonNumber(f.Value) << ", ";
    out << "\"status\": " << status << "}\n";
    return;
  }
  for (const TOutField& f : fields) {
    out << f.Name << "\t" << FloatToStrRoundTrip(f.Value);
    if (*f.Units) out << " " << f.Units;
    out << "\n";
  }
  out << "status\t" << status << "\n";
}

CLI::Validator PairCodeCheck() {
  return CLI::Validator(
      [](std::string& text) {
        int pair = 0;
        return TryStrToInt(text, pair) && IsPsyPairCode(pair) ? std::string()
                                                              : "not a pair code: \"" + text + "\"";
      },
      "CODE", "pair code");
}

} // namespace

TCliAction DefinePsychro(CLI::App& cmd) {
  struct TArgs {
    std::string Pair, P, A, B;
    bool Json = false;
  };
  auto a = std::make_shared<TArgs>();
  cmd.add_option("--pair", a->Pair,
                 "pair code naming the two given properties (0 DB/WB, 2 DB/W, 3 DB/RH ...)")
      ->check(PairCodeCheck())
      ->required();
  AddValue(cmd, "--p", a->P, "barometric pressure, kPa", PositiveCheck())->required();
  AddValue(cmd, "--a", a->A, "first property of the pair", NumberCheck())->required();
  AddValue(cmd, "--b", a->B, "second property of the pair", NumberCheck())->required();
  cmd.add_flag("--json", a->Json, "one JSON object instead of name/value lines");
  return [a](std::ostream& out, std::ostream&) {
    int pair = 0;
    TryStrToInt(a->Pair, pair);
    TAirStateRec s;
    SetState(s, NumberOf(a->P), NumberOf(a->A), NumberOf(a->B), PsyPairOfCode(pair));
    const std::int32_t status = PsyStatus();
    const TOutField fields[] = {
        {"P", "kPa", s.P},      {"DB", "°C", s.DB},      {"WB", "°C", s.WB},        {"H", "kJ/kg", s.H},
        {"W", "kg/kg", s.W},    {"RH", "", s.RH},        {"DP", "°C", s.DP},        {"Pv", "kPa", s.Pv},
        {"Ps", "kPa", s.Ps},    {"rho", "kg/m³", s.rho}, {"cp", "kJ/(kg·K)", s.cp}, {"v", "m³/kg", s.v},
        {"k", "kW/(m·K)", s.k}, {"mu", "Pa·s", s.mu},
    };
    WriteFields(fields, status, a->Json, out);
    return status == psOk ? kExitOk : kExitNotSolved;
  };
}

TCliAction DefineAltitude(CLI::App& cmd) {
  struct TArgs {
    std::string P, Z;
    bool Json = false;
  };
  auto a = std::make_shared<TArgs>();
  auto* byPressure =
      AddValue(cmd, "--p", a->P, "barometric pressure, kPa: gives the altitude", PositiveCheck());
  auto* byAltitude = AddValue(cmd, "--z", a->Z, "altitude, m: gives the pressure", NumberCheck());
  byPressure->excludes(byAltitude);
  cmd.add_flag("--json", a->Json, "one JSON object instead of name/value lines");
  return [a, byPressure](std::ostream& out, std::ostream&) {
    const bool byP = byPressure->count() > 0;
    if (!byP && a->Z.empty()) throw EBadArgument("give either --p or --z");
    const double value = NumberOf(byP ? a->P : a->Z);
    const double z = byP ? Altitude(value) : value;
    const double P = byP ? value : AtmPressure(value);
    const std::int32_t status = PsyStatus();
    const TOutField fields[] = {{"altitude", "m", z}, {"P", "kPa", P}};
    WriteFields(fields, status, a->Json, out);
    return status == psOk ? kExitOk : kExitNotSolved;
  };
}

} // namespace vapra::cli
