// The row-spec language: splitting, padding, classification, limits and the failure fallback.
#include "core/fields/RowSpecs.h"
#include "core/platform/MessageSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vapra {
namespace {

using TItems = std::vector<std::string>;

class TRecordingSink : public TMessageSink {
public:
  std::vector<std::string> Messages;
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
};

TEST(SplitRowSpec, TrimsItemsAndDropsOnlyATrailingDelimiter) {
  EXPECT_EQ(SplitRowSpec("Barometer; %0.3f; kPa; PE; 70; 120"),
            (TItems{"Barometer", "%0.3f", "kPa", "PE", "70", "120"}));
  EXPECT_EQ(SplitRowSpec("a;b;"), (TItems{"a", "b"}));
  EXPECT_EQ(SplitRowSpec("a;;b"), (TItems{"a", "", "b"}));
  EXPECT_EQ(SplitRowSpec("a;;"), (TItems{"a", ""}));
  EXPECT_EQ(SplitRowSpec(";a"), (TItems{"", "a"}));
  EXPECT_EQ(SplitRowSpec("  a  ;  b  "), (TItems{"a", "b"}));
  EXPECT_EQ(SplitRowSpec(""), TItems{});
  EXPECT_EQ(SplitRowSpec("a|%0.1f|u", '|'), (TItems{"a", "%0.1f", "u"}));
  EXPECT_EQ(SplitRowSpec("a;b", '|'), (TItems{"a;b"}));
}

TEST(EditorKindOf, FlagsIgnoreCase) {
  EXPECT_EQ(EditorKindOf("PE"), ekPropEditor);
  EXPECT_EQ(EditorKindOf("pe"), ekPropEditor);
  EXPECT_EQ(EditorKindOf("Spin"), ekSpin);
  EXPECT_EQ(EditorKindOf("SPIN"), ekSpin);
  for (const char* other : {"NPE", "E", "", "P E", "Spinner"})
    EXPECT_EQ(EditorKindOf(other), ekPlain) << other;
}

enum TClass { cText, cNum, cDelim, cEnum, cBool };

TClass ClassOf(const TField& f) {
  if (dynamic_cast<const TDelimNumField*>(&f)) return cDelim;
  if (dynamic_cast<const TNumField*>(&f)) return cNum;
  if (dynamic_cast<const TEnumField*>(&f)) return cEnum;
  if (dynamic_cast<const TBoolField*>(&f)) return cBool;
  return cText;
}

TEST(ParseRowSpec, ClassifiesEveryKind) {
  struct TCase {
    const char* Spec;
    TClass Class;
    TEditorKind Kind;
    const char* Format;
    const char* Initial;
    const char* Units;
  };
  const TCase cases[] = {
      {"Air Volume; %0.3f; m³/s; NPE; 0.1; 20", cNum, ekPlain, "%0.3f", "0.000", "m³/s"},
      {"Barometer; %0.3f; kPa; PE; 70; 120", cNum, ekPropEditor, "%0.3f", "0.000", "kPa"},
      {"Count; %d; ; Spin; 0; 10", cNum, ekSpin, "%d", "0", ""},
      {"Rows; %D; ; Spin; 1; 10", cNum, ekSpin, "%D", "0", ""}, // the capital integer format
      {"Pair; %D/%D; ; ; 0; 9", cDelim, ekPlain, "%D/%D", "0/0", ""},
      {"Digits; %0.5g; ; ; 0; 1", cNum, ekPlain, "%0.5g", "0", ""},
      {"On Coil; %0.1f/%0.1f; °C; PE; -10; 45", cDelim, ekPropEditor, "%0.1f/%0.1f", "0.0/0.0", "°C"},
      {"Pair; %d/%d; ; ; 0; 9", cDelim, ekPlain, "%d/%d", "0/0", ""},
      {"Coil Model; %s; ; PE", cText, ekPropEditor, "%s", "", ""},
      {"Name; Text", cText, ekPlain, "Text", "", ""},
      {"Fin Type; Standard; ; PE", cText, ekPropEditor, "Standard", "", ""}, // "d" without a "%"
      {"Finish; Gold fin", cText, ekPlain, "Gold fin", "", ""},
      {"Model Code; Model Code; ; PE", cText, ekPropEditor, "Model Code", "", ""},
      {"Speed; m/s; ; PE", cText, ekPropEditor, "m/s", "m/s", ""}, // a "/" text shows itself
      {"Calculate; enum; ; Heating Duty; Coil Size", cEnum, ekList, "%S", "Heating Duty", ""},
      {"Calculate; ENUM; ; PE", cEnum, ekList, "%S", "PE", ""}, // item 3 is a choice
      {"Flag; check", cBool, ekCheck, "%S", "", ""},
      {"Flag; Check; ; Spin", cBool, ekCheck, "%S", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Spec);
    const TRowSpec row = ParseRowSpec(c.Spec);
    ASSERT_TRUE(row.Ok);
    ASSERT_NE(row.Field, nullptr);
    EXPECT_EQ(ClassOf(*row.Field), c.Class);
    EXPECT_EQ(row.Field->Kind, c.Kind);
    EXPECT_EQ(row.Field->FormatStr(), c.Format);
    EXPECT_EQ(row.Cells[1], c.Initial);
    EXPECT_EQ(row.Cells[2], c.Units);
    EXPECT_EQ(row.Label(), row.Items[0]);
    EXPECT_TRUE(row.Field->Enabled);
  }
}

TEST(ParseRowSpec, NumericLimitsAndIncrement) {
  struct TCase {
    const char* Spec;
    double Lo, Hi, Inc;
  };
  const TCase cases[] = {
      {"Air Volume; %0.3f; m³/s; NPE; 0.1; 20", 0.1, 20, 1},
      {"Speed; %0.2f; m/s; Spin; 0; 5; 0.25", 0, 5, 0.25},
      {"Speed; %0.2f; m/s; Spin; 0; 5; ", 0, 5, 1},
      {"Speed; %0.2f; m/s; Spin; -1e3; 2.5e3; 5e-1; extra", -1000, 2500, 0.5},
      {"T; %0.1f; ; ; -40; -10; -2", -40, -10, -2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Spec);
    const TRowSpec row = ParseRowSpec(c.Spec);
    ASSERT_TRUE(row.Ok);
    const auto* num = dynamic_cast<const TNumField*>(row.Field.get());
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->RangeLo, c.Lo);
    EXPECT_EQ(num->RangeHi, c.Hi);
    EXPECT_EQ(num->Increment, c.Inc);
    EXPECT_EQ(num->UnitsType, utNone);
    EXPECT_EQ(num->Factor, 1);
    EXPECT_EQ(num->Offset, 0);
    EXPECT_EQ(num->FormatType, ft_Fixed);
    EXPECT_EQ(num->SigDigs, 5);
  }
}

TEST(ParseRowSpec, PadsShortSpecs) {
  // Two items and a trailing delimiter: split into two, padded to four.
  const TRowSpec text = ParseRowSpec("Note; %s;");
  EXPECT_EQ(text.Items, (TItems{"Note", "%s", "", ""}));
  EXPECT_TRUE(text.Ok);
  const TRowSpec num = ParseRowSpec("X; %0.1f; u; Spin; 1; 2");
  EXPECT_EQ(num.Items.size(), 7u);
  EXPECT_EQ(num.Items[6], "");
  // An enum without choices keeps the padding item as its one (blank) choice.
  const TRowSpec list = ParseRowSpec("Mode; enum");
  const auto* e = dynamic_cast<const TEnumField*>(list.Field.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Items, TItems{""});
  const TRowSpec empty = ParseRowSpec("");
  EXPECT_EQ(empty.Items, (TItems{"", "", "", ""}));
  EXPECT_EQ(ClassOf(*empty.Field), cText);
}

TEST(ParseRowSpec, MalformedNumericSpecBecomesTextRow) {
  const char* bad[] = {
      "Barometer; %0.3f; kPa; PE",     // no range
      "Barometer; %0.3f; kPa; PE; 70", // no high limit
      "Lo; %0.2f; ; Spin; abc; 5",     // low limit not a number
      "Hi; %0.2f; ; Spin; 0; 5x",      // trailing garbage
      "Inc; %0.2f; ; Spin; 0; 5; x",   // increment not a number
      "Big; %0.2f; ; ; 0; 1e999",      // beyond a double
      "Nan; %0.2f; ; ; nan; 1",        // not a finite number
      "Pair text; %s/%s; ; PE",        // a "/" format gets two numbers, which "%s" does not take
  };
  for (const char* spec : bad) {
    SCOPED_TRACE(spec);
    const TRowSpec row = ParseRowSpec(spec);
    EXPECT_FALSE(row.Ok);
    ASSERT_NE(row.Field, nullptr);
    EXPECT_EQ(ClassOf(*row.Field), cText);
    EXPECT_EQ(row.Field->FormatStr(), "%S");
    EXPECT_EQ(row.Cells[1], "");
    EXPECT_EQ(row.Label(), SplitRowSpec(spec)[0]);
  }
  // The fallback keeps the editor flag of item 3.
  EXPECT_EQ(ParseRowSpec("Barometer; %0.3f; kPa; PE").Field->Kind, ekPropEditor);
  EXPECT_EQ(ParseRowSpec("Lo; %0.2f; ; Spin; abc; 5").Field->Kind, ekSpin);
}

TEST(ParseRowSpec, OtherDelimiter) {
  const TRowSpec row = ParseRowSpec("Air|%0.2f|m/s|Spin|0|10|0.5", '|');
  ASSERT_TRUE(row.Ok);
  const auto* num = dynamic_cast<const TNumField*>(row.Field.get());
  ASSERT_NE(num, nullptr);
  EXPECT_EQ(num->Kind, ekSpin);
  EXPECT_EQ(num->Increment, 0.5);
  EXPECT_EQ(row.Cells[0], "Air");
  EXPECT_EQ(row.Cells[1], "0.00");
}

TEST(BuildFieldRows, HeaderRowThenSpecsWithAMessagePerBadRow) {
  TRecordingSink sink;
  TScopedMessageSink guard(sink);
  const std::vector<std::string> lines = {
      "Property; Value; Units", "Barometer; %0.3f; kPa; PE; 70; 120",
      "Broken; %0.3f; kPa; PE", "Calculate; enum; ; Heating Duty; Coil Size",
      "Also broken; %d; ; ; 1",
  };
  const std::vector<TFieldRow> rows = BuildFieldRows(lines);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].Cells, (TItems{"Property", "Value", "Units"}));
  ASSERT_NE(rows[0].Field, nullptr);
  EXPECT_EQ(ClassOf(*rows[0].Field), cText);
  EXPECT_EQ(rows[0].Field->FormatStr(), "%S");
  EXPECT_EQ(rows[1].Cells, (TItems{"Barometer", "0.000", "kPa"}));
  EXPECT_EQ(ClassOf(*rows[1].Field), cNum);
  EXPECT_EQ(rows[2].Cells, (TItems{"Broken", "", "kPa"}));
  EXPECT_EQ(ClassOf(*rows[2].Field), cText);
  EXPECT_EQ(rows[3].Cells, (TItems{"Calculate", "Heating Duty", ""}));
  EXPECT_EQ(sink.Messages, (TItems{"Error initialising Broken", "Error initialising Also broken"}));
}

TEST(BuildFieldRows, NoLinesNoRowsAndWideHeader) {
  EXPECT_TRUE(BuildFieldRows({}).empty());
  const std::vector<std::string> lines = {"A; B; C; D"};
  const auto rows = BuildFieldRows(lines);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Cells, (TItems{"A", "B", "C", "D"}));
}

TEST(LabelWithUnits, ReplacesWhatFollowsTheFirstComma) {
  EXPECT_EQ(LabelWithUnits("Air Volume, m³/s", "cfm"), "Air Volume,cfm");
  EXPECT_EQ(LabelWithUnits("a,b,c", "kPa"), "a,kPa");
  EXPECT_EQ(LabelWithUnits("Speed,", "fpm"), "Speed,fpm");
  EXPECT_EQ(LabelWithUnits("No comma", "kPa"), std::nullopt);
}

} // namespace
} // namespace vapra
