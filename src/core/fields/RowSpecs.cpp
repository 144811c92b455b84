#include "core/fields/RowSpecs.h"

#include "core/platform/MessageSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

namespace vapra {

namespace {

constexpr size_t kMinItems = 4;     // label, format, units, editor flag
constexpr size_t kNumericItems = 7; // ... low limit, high limit, increment

// A numeric row needs a number conversion: a text without "%" ("Standard", "m/s") is no format at all,
// whatever letters it holds, and shows itself in a text row.
bool IsNumberRowFormat(std::string_view kind) {
  return kind.find('%') != kind.npos && (IsIntFormat(kind) || IsFloatFormat(kind));
}

double RequiredNumber(const std::string& item) {
  double x = 0.0;
  if (!TryStrToFloat(item, x)) throw EConvertError("'" + item + "' is not a valid floating point value");
  return x;
}

std::unique_ptr<TField> BuildField(const std::vector<std::string>& items) {
  const std::string& kind = items[1];
  if (IsNumberRowFormat(kind)) {
    const double lo = RequiredNumber(items[4]);
    const double hi = RequiredNumber(items[5]);
    const double increment = items[6].empty() ? 1.0 : RequiredNumber(items[6]);
    if (IsDelimFormat(kind))
      return std::make_unique<TDelimNumField>(kind, EditorKindOf(items[3]), lo, hi, increment);
    return std::make_unique<TNumField>(kind, EditorKindOf(items[3]), lo, hi, increment);
  }
  if (SameText(kind, "enum"))
    return std::make_unique<TEnumField>(std::vector<std::string>(items.begin() + 3, items.end()));
  if (SameText(kind, "check")) return std::make_unique<TBoolField>();
  return std::make_unique<TField>(kind, EditorKindOf(items[3]));
}

} // namespace

std::vector<std::string> SplitRowSpec(std::string_view line, char delim) {
  std::vector<std::string> items;
  for (size_t p = line.find(delim); p != line.npos; p = line.find(delim)) {
    items.push_back(Trim(line.substr(0, p)));
    line.remove_prefix(p + 1);
  }
  if (std::string last = Trim(line); !last.empty()) items.push_back(std::move(last));
  return items;
}

TEditorKind EditorKindOf(std::string_view flag) {
  if (SameText(flag, "PE")) return ekPropEditor;
  if (SameText(flag, "Spin")) return ekSpin;
  return ekPlain;
}

std::string InitialValueText(std::string_view formatOrKind, const std::vector<std::string>& enumItems) {
  if (IsDelimFormat(formatOrKind)) {
    try {
      return FormatNumberPair(formatOrKind, 0.0, 0.0);
    } catch (const EFormatError&) {
      // A text with a "/" but no conversion ("m/s") shows itself; one that wants other
      // arguments still fails the row.
      return Format(formatOrKind);
    }
  }
  if (!IsNumberRowFormat(formatOrKind))
    return SameText(formatOrKind, "enum") && !enumItems.empty() ? enumItems.front() : std::string();
  if (IsIntFormat(formatOrKind)) return Format(formatOrKind, 0);
  if (IsFloatFormat(formatOrKind)) return Format(formatOrKind, 0.0);
  if (SameText(formatOrKind, "enum") && !enumItems.empty()) return enumItems.front();
  return {};
}

TRowSpec ParseRowSpec(std::string_view line, char delim) {
  TRowSpec row;
  row.Items = SplitRowSpec(line, delim);
  if (row.Items.size() < kMinItems) row.Items.resize(kMinItems);
  const std::string kind = row.Items[1];
  if (IsNumberRowFormat(kind) && row.Items.size() < kNumericItems) row.Items.resize(kNumericItems);
  row.Cells[0] = row.Items[0];
  row.Cells[2] = row.Items[2];
  try {
    row.Field = BuildField(row.Items);
    const auto* list = dynamic_cast<const TEnumField*>(row.Field.get());
    row.Cells[1] = InitialValueText(kind, list ? list->Items : std::vector<std::string>{});
  } catch (const std::exception&) {
    row.Ok = false;
    row.Field = std::make_unique<TField>("%S", EditorKindOf(row.Items[3]));
    row.Cells[1].clear();
  }
  return row;
}

std::vector<TFieldRow> BuildFieldRows(std::span<const std::string> lines, char delim) {
  std::vector<TFieldRow> rows;
  if (lines.empty()) return rows;
  rows.reserve(lines.size());
  rows.push_back({SplitRowSpec(lines[0], delim), std::make_unique<TField>("%S")});
  for (size_t i = 1; i < lines.size(); ++i) {
    TRowSpec spec = ParseRowSpec(lines[i], delim);
    if (!spec.Ok) ShowMessage(std::string(kRowSpecErrorText) + spec.Label());
    rows.push_back({{spec.Cells[0], spec.Cells[1], spec.Cells[2]}, std::move(spec.Field)});
  }
  return rows;
}

std::optional<std::string> LabelWithUnits(std::string_view label, std::string_view unitsLabel) {
  const size_t comma = label.find(',');
  if (comma == label.npos) return std::nullopt;
  return std::string(label.substr(0, comma + 1)) + std::string(unitsLabel);
}

} // namespace vapra
