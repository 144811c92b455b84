// vapra-cli psychro and altitude: one moist-air state from the barometer and a pair of properties, and
// the standard atmosphere between altitude and pressure.
#include "CliCommand.h"
#include "CliJson.h"

#include "psychro/Psychro.h"
#include "text/TextUtils.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace vapra::cli {

namespace {

constexpr const char* kPsychroUsage = "usage: vapra-cli psychro --pair CODE --p KPA --a X --b Y [--json]";
constexpr const char* kAltitudeUsage = "usage: vapra-cli altitude --p KPA | --z M [--json]";

struct TOutField {
  const char* Name;
  const char* Units;
  double Value;
};

int BadArgs(std::ostream& err, const char* command, const std::string& message) {
  err << "vapra-cli " << command << ": " << message << "\n";
  return kExitBadArgs;
}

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

bool ReadNumber(const TOptionParser& options, const char* name, double& value) {
  const auto text = options.Value(name);
  return text && TryStrToFloat(*text, value);
}

} // namespace

int RunPsychro(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  const char* cmd = "psychro";
  TOptionParser options({"--pair", "--p", "--a", "--b"}, {"--json"});
  if (!options.Parse(args)) return BadArgs(err, cmd, options.Error() + " (" + kPsychroUsage + ")");
  if (!options.Positional().empty())
    return BadArgs(err, cmd, "unexpected argument " + options.Positional()[0]);
  for (const char* name : {"--pair", "--p", "--a", "--b"})
    if (!options.Has(name))
      return BadArgs(err, cmd, std::string("missing ") + name + " (" + kPsychroUsage + ")");
  int pair = 0;
  if (!TryStrToInt(*options.Value("--pair"), pair) || !IsPsyPairCode(pair))
    return BadArgs(err, cmd, "not a pair code: \"" + *options.Value("--pair") + "\"");
  double P = 0, a = 0, b = 0;
  for (auto [name, value] : {std::pair{"--p", &P}, std::pair{"--a", &a}, std::pair{"--b", &b}})
    if (!ReadNumber(options, name, *value))
      return BadArgs(err, cmd,
                     std::string("not a number for ") + name + ": \"" + *options.Value(name) + "\"");
  if (!(P > 0)) return BadArgs(err, cmd, "--p must be a positive pressure in kPa");

  TAirStateRec s;
  SetState(s, P, a, b, PsyPairOfCode(pair));
  const std::int32_t status = PsyStatus();
  const TOutField fields[] = {
      {"P", "kPa", s.P},      {"DB", "°C", s.DB},      {"WB", "°C", s.WB},        {"H", "kJ/kg", s.H},
      {"W", "kg/kg", s.W},    {"RH", "", s.RH},        {"DP", "°C", s.DP},        {"Pv", "kPa", s.Pv},
      {"Ps", "kPa", s.Ps},    {"rho", "kg/m³", s.rho}, {"cp", "kJ/(kg·K)", s.cp}, {"v", "m³/kg", s.v},
      {"k", "kW/(m·K)", s.k}, {"mu", "Pa·s", s.mu},
  };
  WriteFields(fields, status, options.Has("--json"), out);
  return status == psOk ? kExitOk : kExitNotSolved;
}

int RunAltitude(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  const char* cmd = "altitude";
  TOptionParser options({"--p", "--z"}, {"--json"});
  if (!options.Parse(args)) return BadArgs(err, cmd, options.Error() + " (" + kAltitudeUsage + ")");
  if (!options.Positional().empty())
    return BadArgs(err, cmd, "unexpected argument " + options.Positional()[0]);
  const bool byP = options.Has("--p"), byZ = options.Has("--z");
  if (byP == byZ) return BadArgs(err, cmd, std::string("give either --p or --z (") + kAltitudeUsage + ")");
  const char* name = byP ? "--p" : "--z";
  double value = 0;
  if (!ReadNumber(options, name, value))
    return BadArgs(err, cmd, std::string("not a number for ") + name + ": \"" + *options.Value(name) + "\"");
  if (byP && !(value > 0)) return BadArgs(err, cmd, "--p must be a positive pressure in kPa");

  const double z = byP ? Altitude(value) : value;
  const double P = byP ? value : AtmPressure(value);
  const std::int32_t status = PsyStatus();
  const TOutField fields[] = {{"altitude", "m", z}, {"P", "kPa", P}};
  WriteFields(fields, status, options.Has("--json"), out);
  return status == psOk ? kExitOk : kExitNotSolved;
}

} // namespace vapra::cli
