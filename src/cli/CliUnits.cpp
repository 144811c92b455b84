// vapra-cli units: the catalogue of quantity types and their unit tables, and conversion of a value
// between two units of one type.
#include "CliCommand.h"
#include "CliJson.h"
#include "CliOptions.h"

#include "core/math/MathError.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"
#include "core/units/Units.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

namespace vapra::cli {

namespace {

struct TUnitsArgs {
  std::string Convert, Type, From, To;
  bool Json = false;
};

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

int RunConvert(const TUnitsArgs& a, std::ostream& out) {
  const std::string& valueText = a.Convert;
  const double value = NumberOf(valueText);
  const std::string& typeName = a.Type;
  const auto type = UnitsTypeFromName(typeName);
  if (!type)
    throw EBadArgument("--type: unknown quantity type \"" + typeName + "\" (vapra-cli units lists them)");
  if (UnitsCount(*type) == 0) throw EBadArgument("--type: quantity type \"" + typeName + "\" has no units");
  const std::string &fromText = a.From, &toText = a.To;
  const int from = FindUnit(*type, fromText), to = FindUnit(*type, toText);
  for (const auto& [u, text, name] : {std::tuple{from, fromText, "--from"}, std::tuple{to, toText, "--to"}})
    if (u < 0)
      throw EBadArgument(std::string(name) + ": no unit \"" + text + "\" for " +
                         std::string(UnitsTypeNames[*type]) + " (units: " + LabelList(*type) + ")");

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
    throw EBadArgument("--convert: value " + valueText + " is out of range in " + toLabel);
  }
  if (a.Json) {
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

TCliAction DefineUnits(CLI::App& cmd) {
  auto a = std::make_shared<TUnitsArgs>();
  auto* convert = AddValue(cmd, "--convert", a->Convert, "a value to convert (needs --type, --from, --to)",
                           NumberCheck());
  for (auto [name, text, help] : {std::tuple{"--type", &a->Type, "quantity type by name (\"Temperature\")"},
                                  std::tuple{"--from", &a->From, "unit label or index to convert from"},
                                  std::tuple{"--to", &a->To, "unit label or index to convert to"}}) {
    auto* opt = AddText(cmd, name, *text, help)->needs(convert);
    convert->needs(opt);
  }
  cmd.add_flag("--json", a->Json, "JSON instead of tab-separated lines");
  return [a, convert](std::ostream& out, std::ostream&) {
    if (convert->count() > 0) return RunConvert(*a, out);
    if (a->Json) {
      WriteCatalogueJson(out);
    } else {
      WriteCatalogueText(out);
    }
    return kExitOk;
  };
}

} // namespace vapra::cli
