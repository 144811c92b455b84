// vapra-cli steam: the saturated steam (condensate) state at a temperature or a pressure.
#include "CliCommand.h"
#include "CliJson.h"
#include "CliOptions.h"

#include "core/math/MathError.h"
#include "core/steam/Fluid.h"
#include "core/text/TextUtils.h"

#include <exception>
#include <memory>

namespace vapra::cli {

namespace {

struct TSteamField {
  const char* Name;
  const char* Units;
  double (*Value)(const TCondensingSteam&);
};

// The state in the order it is printed.
constexpr TSteamField kFields[] = {
    {"t", "°C", [](const TCondensingSteam& s) { return s.t; }},
    {"Pf", "bar", [](const TCondensingSteam& s) { return s.GetPf(); }},
    {"ro", "kg/m³", [](const TCondensingSteam& s) { return s.ro; }},
    {"Cp", "kJ/(kg·K)", [](const TCondensingSteam& s) { return s.Cp; }},
    {"mu", "Pa·s", [](const TCondensingSteam& s) { return s.mu; }},
    {"Ko", "kW/(m·K)", [](const TCondensingSteam& s) { return s.Ko; }},
    {"Pr", "", [](const TCondensingSteam& s) { return s.Pr; }},
    {"hfg", "kJ/kg", [](const TCondensingSteam& s) { return s.hfg; }},
    {"vv", "m³/kg", [](const TCondensingSteam& s) { return s.vv; }},
};

void WriteText(const TCondensingSteam& s, std::ostream& out) {
  for (const auto& f : kFields) {
    out << f.Name << "\t" << FloatToStrRoundTrip(f.Value(s));
    if (*f.Units) out << " " << f.Units;
    out << "\n";
  }
  out << "RangeStatus\t" << s.RangeStatus << "\n";
}

void WriteJson(const TCondensingSteam& s, std::ostream& out) {
  out << "{";
  for (const auto& f : kFields) out << "\"" << f.Name << "\": " << JsonNumber(f.Value(s)) << ", ";
  out << "\"RangeStatus\": " << s.RangeStatus << "}\n";
}

} // namespace

TCliAction DefineSteam(CLI::App& cmd) {
  struct TArgs {
    std::string T, P;
    bool Json = false;
  };
  auto a = std::make_shared<TArgs>();
  auto* t = AddValue(cmd, "--t", a->T, "saturation temperature, °C", NumberCheck());
  auto* p = AddValue(cmd, "--p", a->P, "absolute pressure, bar", NumberCheck());
  t->excludes(p);
  cmd.add_flag("--json", a->Json, "one JSON object instead of name/value lines");
  return [a, t](std::ostream& out, std::ostream&) {
    const bool byT = t->count() > 0;
    if (!byT && a->P.empty()) throw EBadArgument("give either --t or --p");
    const std::string& text = byT ? a->T : a->P;
    TCondensingSteam steam("Steam", 20.0);
    try {
      if (byT) {
        steam.SetT(NumberOf(text));
      } else {
        steam.SetPf(NumberOf(text));
      }
    } catch (const EMathError& e) {
      throw EBadArgument(std::string(byT ? "--t: no steam state at t = " : "--p: no steam state at p = ") +
                         text + ": " + e.what());
    }
    if (a->Json) {
      WriteJson(steam, out);
    } else {
      WriteText(steam, out);
    }
    return kExitOk;
  };
}

} // namespace vapra::cli
