// vapra-cli steam: the saturated steam (condensate) state at a temperature or a pressure.
#include "CliCommand.h"
#include "CliJson.h"

#include "math/MathError.h"
#include "steam/Fluid.h"
#include "text/TextUtils.h"

#include <exception>

namespace vapra::cli {

namespace {

constexpr const char* kUsage = "usage: vapra-cli steam --t C | --p BAR [--json]";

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

int BadArgs(std::ostream& err, const std::string& message) {
  err << "vapra-cli steam: " << message << "\n";
  return kExitBadArgs;
}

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

int RunSteam(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  TOptionParser options({"--t", "--p"}, {"--json"});
  if (!options.Parse(args)) return BadArgs(err, options.Error() + " (" + kUsage + ")");
  if (!options.Positional().empty()) return BadArgs(err, "unexpected argument " + options.Positional()[0]);
  const bool byT = options.Has("--t"), byP = options.Has("--p");
  if (byT == byP) return BadArgs(err, std::string("give either --t or --p (") + kUsage + ")");
  const std::string text = *options.Value(byT ? "--t" : "--p");
  double value = 0.0;
  if (!TryStrToFloat(text, value)) return BadArgs(err, "not a number: \"" + text + "\"");

  TCondensingSteam steam("Steam", 20.0);
  try {
    if (byT) {
      steam.SetT(value);
    } else {
      steam.SetPf(value);
    }
  } catch (const EMathError& e) {
    return BadArgs(err, std::string(byT ? "no steam state at t = " : "no steam state at p = ") + text + ": " +
                            e.what());
  }
  if (options.Has("--json")) {
    WriteJson(steam, out);
  } else {
    WriteText(steam, out);
  }
  return kExitOk;
}

} // namespace vapra::cli
