// vapra-cli units: the catalogue of quantity types and their unit tables, and conversion of a value
// between two units of one type.
#include "CliCommand.h"
#include "CliJson.h"

#include "math/MathError.h"
#include "text/Format.h"
#include "text/TextUtils.h"
#include "units/Units.h"

#include <cmath>
#include <string>

namespace vapra::cli {

namespace {

constexpr const char* kUsage =
    "usage: vapra-cli units [--json] | vapra-cli units --convert VALUE --type NAME --from LABEL --to LABEL "
    "[--json]";

int BadArgs(std::ostream& err, const std::string& message) {
  err << "vapra-cli units: " << message << "\n";
  return kExitBadArgs;
}

TUnitsType Type(int i) {
  return static_cast<TUnitsType>(i);
}

// One line per type, then one line per unit of its table, tab-separated:
//   type <ordinal> <name> <identifier> <table> <metric> <imperial>
//   unit <index> <label> <factor> <offset> <format>
void WriteCatalogueText(std::ostream& out) {
  for (int i = 0; i < kUnitsTypeCount; ++i) {
    const TUnitsType t = Type(i);
    const bool none = UnitsCount(t) == 0;
    out << "type\t" << i << "\t" << UnitsTypeNames[i] << "\t" << UnitsTypeId(t) << "\t"
        << (none ? "-" : UnitsTableName(t)) << "\t" << (none ? "-" : std::to_string(MetricUnitsValue(t, 0)))
        << "\t" << (none ? "-" : std::to_string(ImperialUnitsValue(t, 0))) << "\n";
    const auto table = UnitsTableOf(t);
    for (std::size_t u = 0; u < table.size(); ++u)
      out << "unit\t" << u << "\t" << table[u].Label << "\t" << JsonNumber(table[u].Factor) << "\t"
          << JsonNumber(table[u].Offset) << "\t" << table[u].Format << "\n";
  }
}

void WriteCatalogueJson(std::ostream& out) {
  out << "{\"types\": [";
  for (int i = 0; i < kUnitsTypeCount; ++i) {
    const TUnitsType t = Type(i);
    const bool none = UnitsCount(t) == 0;
    out << (i ? ",\n" : "\n") << "  {\"ordinal\": " << i << ", \"name\": " << JsonString(UnitsTypeNames[i])
        << ", \"id\": " << JsonString(UnitsTypeId(t))
        << ", \"table\": " << (none ? "null" : JsonString(UnitsTableName(t)))
        << ", \"metric\": " << (none ? "null" : std::to_string(MetricUnitsValue(t, 0)))
        << ", \"imperial\": " << (none ? "null" : std::to_string(ImperialUnitsValue(t, 0)))
        << ", \"units\": [";
    const auto table = UnitsTableOf(t);
    for (std::size_t u = 0; u < table.size(); ++u)
      out << (u ? ", " : "") << "{\"index\": " << u << ", \"label\": " << JsonString(table[u].Label)
          << ", \"factor\": " << JsonNumber(table[u].Factor)
          << ", \"offset\": " << JsonNumber(table[u].Offset)
          << ", \"format\": " << JsonString(table[u].Format) << "}";
    out << "]}";
  }
  out << "\n]}\n";
}

// A unit of t by its label (exact, then ignoring case) or by its index.
int FindUnit(TUnitsType t, const std::string& text) {
  const int u = FindUnitsLabel(t, text);
  if (u >= 0) return u;
  int index = -1;
  if (TryStrToInt(text, index) && index >= 0 && index < UnitsCount(t)) return index;
  return -1;
}

std::string LabelList(TUnitsType t) {
  std::string list;
  for (const TUnitDef& u : UnitsTableOf(t))
    list += (list.empty() ? "\"" : ", \"") + std::string(u.Label) + "\"";
  return list;
}

int RunConvert(const TOptionParser& options, std::ostream& out, std::ostream& err) {
  for (const char* name : {"--type", "--from", "--to"})
    if (!options.Has(name)) return BadArgs(err, std::string("--convert needs ") + name + " (" + kUsage + ")");
  const std::string valueText = *options.Value("--convert");
  double value = 0;
  if (!TryStrToFloat(valueText, value) || !std::isfinite(value))
    return BadArgs(err, "not a number: \"" + valueText + "\"");
  const std::string typeName = *options.Value("--type");
  const auto type = UnitsTypeFromName(typeName);
  if (!type) return BadArgs(err, "unknown quantity type \"" + typeName + "\" (vapra-cli units lists them)");
  if (UnitsCount(*type) == 0) return BadArgs(err, "quantity type \"" + typeName + "\" has no units");
  const std::string fromText = *options.Value("--from"), toText = *options.Value("--to");
  const int from = FindUnit(*type, fromText), to = FindUnit(*type, toText);
  for (const auto& [u, text] : {std::pair{from, fromText}, std::pair{to, toText}})
    if (u < 0)
      return BadArgs(err, "no unit \"" + text + "\" for " + std::string(UnitsTypeNames[*type]) +
                              " (units: " + LabelList(*type) + ")");

  // Through the type's reference unit, as every consumer converts.
  std::string fromLabel, toLabel, fromFmt, toFmt;
  double fromFactor = 1, fromOffset = 0, toFactor = 1, toOffset = 0;
  GetUnits(*type, from, 0, fromLabel, fromFactor, fromOffset, fromFmt);
  GetUnits(*type, to, 0, toLabel, toFactor, toOffset, toFmt);
  double result = 0;
  try {
    result = CheckFinite(UnitsToDisplay(UnitsFromDisplay(value, fromFactor, fromOffset), toFactor, toOffset),
                         "unit conversion");
  } catch (const EMathError&) {
    return BadArgs(err, "value " + valueText + " is out of range in " + toLabel);
  }
  if (options.Has("--json")) {
    out << "{\"type\": " << JsonString(UnitsTypeNames[*type]) << ", \"value\": " << JsonNumber(value)
        << ", \"from\": " << JsonString(fromLabel) << ", \"to\": " << JsonString(toLabel)
        << ", \"result\": " << JsonNumber(result) << ", \"text\": " << JsonString(Format(toFmt, result))
        << "}\n";
  } else {
    out << JsonNumber(result);
    if (!toLabel.empty()) out << " " << toLabel;
    out << "\n";
  }
  return kExitOk;
}

} // namespace

int RunUnits(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  TOptionParser options({"--convert", "--type", "--from", "--to"}, {"--json"});
  if (!options.Parse(args)) return BadArgs(err, options.Error() + " (" + kUsage + ")");
  if (!options.Positional().empty()) return BadArgs(err, "unexpected argument " + options.Positional()[0]);
  if (options.Has("--convert")) return RunConvert(options, out, err);
  for (const char* name : {"--type", "--from", "--to"})
    if (options.Has(name)) return BadArgs(err, std::string(name) + " needs --convert (" + kUsage + ")");
  if (options.Has("--json")) {
    WriteCatalogueJson(out);
  } else {
    WriteCatalogueText(out);
  }
  return kExitOk;
}

} // namespace vapra::cli
