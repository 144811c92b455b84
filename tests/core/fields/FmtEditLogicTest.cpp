// Formatted edit logic: validation with the range check, keystroke filter and key editing, units and the
// value read and written in the base unit.
#include "core/fields/FmtEditLogic.h"

#include <gtest/gtest.h>

#include <limits>

namespace vapra {
namespace {

TFmtEditLogic Edit(const char* fmt, double lo = 0, double hi = 0) {
  TFmtEditLogic e;
  e.SetFormatStr(fmt);
  e.SetRange(lo, hi);
  return e;
}

struct TValidateCase {
  const char* Typed;
  bool Accepted;
  const char* Shown;
};

void CheckValidate(TFmtEditLogic e, std::initializer_list<TValidateCase> cases) {
  for (const TValidateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << e.FormatStr() << " " << e.RangeLo() << ".." << e.RangeHi()
                                    << " typed '" << c.Typed << "'");
    e.SetText(c.Typed);
    EXPECT_EQ(e.Validate(c.Typed), c.Accepted);
    EXPECT_EQ(e.Text(), c.Shown);
  }
}

TEST(FmtEditValidate, RangeWithHalfPercentTolerance) {
  CheckValidate(Edit("%0.3f", 70, 120), {
                                            {"100", true, "100.000"},
                                            {"60", false, "70.000"},
                                            {"69.7", true, "69.700"},  // 0.43 % below
                                            {"69.6", false, "70.000"}, // 0.57 % below
                                            {"120.5", true, "120.500"},
                                            {"120.59", true, "120.590"},
                                            {"120.61", false, "120.000"},
                                            {"121", false, "120.000"},
                                        });
}

TEST(FmtEditValidate, ZeroAndNegativeLimits) {
  // No tolerance at a zero limit.
  CheckValidate(Edit("%0.1f", 0, 50),
                {{"-1", false, "0.0"}, {"-0.001", false, "0.0"}, {"50.2", true, "50.2"}});
  CheckValidate(Edit("%0.1f", -10, 0), {
                                           {"0.01", false, "0.0"},
                                           {"-10.04", true, "-10.0"},
                                           {"-10.06", false, "-10.0"},
                                           {"-5", true, "-5.0"},
                                       });
  CheckValidate(Edit("%0.1f", -100, -50), {
                                              {"-100.4", true, "-100.4"},
                                              {"-100.6", false, "-100.0"},
                                              {"-49.8", true, "-49.8"},
                                              {"-49.7", false, "-50.0"},
                                          });
}

TEST(FmtEditValidate, EqualLimitsMeanNoRange) {
  CheckValidate(Edit("%0.1f", 5, 5), {{"1000", true, "1000.0"}, {"-1000", true, "-1000.0"}});
  CheckValidate(Edit("%0.1f", 1, 1.000001), {{"1000", true, "1000.0"}});
  CheckValidate(Edit("%0.1f", 0, 0), {{"-3", true, "-3.0"}});
}

TEST(FmtEditValidate, KindsOfFormat) {
  CheckValidate(Edit("%d", 0, 10),
                {{"3.6", true, "4"}, {"2.5", true, "2"}, {"12", false, "10"}, {"10.04", true, "10"}});
  CheckValidate(Edit("%0.3f"), {{"12 3.4.5", true, "123.450"}, {"abc", true, "abc"}, {"", true, "0.000"}});
  CheckValidate(Edit("%s"), {{"abc", true, "abc"}});
  CheckValidate(Edit("[%s]"), {{"abc", true, "[abc]"}});
  CheckValidate(Edit("%0.1f/%0.1f", -10, 45),
                {
                    {"20/15", true, "20.0/15.0"},
                    {"20 / 1 5", true, "20.0/15.0"},
                    {"50/15", false, "45.0/15.0"},
                    {"-20/-30", false, "-10.0/-10.0"},
                    {"20", true, "20.0"}, // one number: first half of the format
                    {"60", false, "45.0"},
                    {"abc", true, "abc"},
                    {"1/x", true, "1/x"},
                });
  TFmtEditLogic autoFmt = Edit("%0.3f");
  autoFmt.SetFormatType(ft_Auto);
  CheckValidate(autoFmt, {{"0.00123", true, "0.00123"}, {"1234.5678", true, "1234.6"}});
}

TEST(FmtEditValidate, AnEntryWithoutANumberIsRefusedAndTheValueStays) {
  // What the user leaves the edit with, after typing over the whole selected value.
  struct TCase {
    const char* Format;
    const char* Typed;
    bool Refused;
    const char* Shown; // the text afterwards
  };
  const TCase cases[] = {
      {"%0.3f", "", true, "12.500"},
      {"%0.3f", "  ", true, "12.500"},
      {"%0.3f", "abc", true, "12.500"},
      {"%0.3f", "3", false, "3.000"},
      {"%d", "", true, "12"},
      {"%0.1f/%0.1f", "", true, "12.5/0.0"},
      {"%0.1f/%0.1f", "ab", true, "12.5/0.0"},
      {"%0.1f/%0.1f", "20/15", false, "20.0/15.0"},
      {"%s", "", false, ""}, // a text edit takes any text
  };
  for (const TCase& k : cases) {
    TFmtEditLogic e = Edit(k.Format);
    e.SetValue(k.Format == std::string("%s") ? TextValue("12.5") : FloatValue(12.5));
    e.Enter();
    e.SetText(k.Typed);
    e.SetModified(true);
    EXPECT_TRUE(e.ValidateEdit()) << k.Format << " '" << k.Typed << "'";
    EXPECT_EQ(e.TakeRefused(), k.Refused) << k.Format << " '" << k.Typed << "'";
    EXPECT_FALSE(e.TakeRefused()) << "said once";
    EXPECT_EQ(e.Text(), k.Shown) << k.Format << " '" << k.Typed << "'";
  }
  // Without an entry, what the program showed last comes back.
  TFmtEditLogic shown = Edit("%0.2f");
  shown.SetValue(FloatValue(7));
  shown.SetText("");
  shown.SetModified(true);
  EXPECT_TRUE(shown.ValidateEdit());
  EXPECT_EQ(shown.Text(), "7.00");
}

TEST(FmtEditValidate, MarksModified) {
  TFmtEditLogic e = Edit("%0.1f");
  e.Enter();
  EXPECT_FALSE(e.Modified());
  EXPECT_TRUE(e.Validate("2"));
  EXPECT_EQ(e.Text(), "2.0");
  EXPECT_TRUE(e.Modified());
}

TEST(FmtEditRangeCheck, InTheDisplayUnit) {
  TFmtEditLogic e = Edit("%0.1f", 0, 100);
  e.SetUnitsType(utTemperature);
  e.SetUnitsValue(1); // 32 .. 212 °F
  struct TCase {
    double X;
    bool Ok;
    double After;
  };
  for (const TCase c : {TCase{220, false, 212}, TCase{213, true, 213}, TCase{31.9, true, 31.9},
                        TCase{31.8, false, 32}, TCase{100, true, 100}}) {
    double x = c.X;
    EXPECT_EQ(e.RangeCheck(x), c.Ok) << c.X;
    EXPECT_DOUBLE_EQ(x, c.After) << c.X;
  }
}

TEST(FmtEditKeys, FilterByFormat) {
  struct TCase {
    const char* Fmt;
    const char32_t* Accepted;
    const char32_t* Rejected;
  };
  const TCase cases[] = {
      {"%0.3f", U"0123456789-.", U"eE/+ a,"},
      {"%0.5g", U"0123456789-.eE", U"/+ a"},
      {"%d", U"0123456789-", U".eE/ a"},
      {"%0.1f/%0.1f", U"0123456789-./", U"eE+ a,"},
      {"%s", U"aZ ./°µ", U""},
  };
  for (const TCase& c : cases) {
    const TFmtEditLogic e = Edit(c.Fmt);
    for (const char32_t* p = c.Accepted; *p; ++p)
      EXPECT_TRUE(e.IsValidChar(*p)) << c.Fmt << " " << unsigned(*p);
    for (const char32_t* p = c.Rejected; *p; ++p)
      EXPECT_FALSE(e.IsValidChar(*p)) << c.Fmt << " " << unsigned(*p);
  }
}

TEST(FmtEditKeys, TypingReplacesTheSelection) {
  TFmtEditLogic e = Edit("%0.1f");
  e.SetText("12.5");
  TEditSelection sel{4, 0};
  EXPECT_TRUE(e.TypeChar(U'0', sel));
  EXPECT_EQ(e.Text(), "12.50");
  EXPECT_EQ(sel.SelStart, 5);
  EXPECT_TRUE(e.Modified());

  e.SetText("12.5");
  sel = {1, 1};
  EXPECT_TRUE(e.TypeChar(U'9', sel));
  EXPECT_EQ(e.Text(), "19.5");
  EXPECT_EQ(sel.SelStart, 2);

  e.SetText("12.5");
  sel = {0, 2};
  EXPECT_TRUE(e.TypeChar(U'7', sel));
  EXPECT_EQ(e.Text(), "7.5");
  EXPECT_EQ(sel.SelStart, 1);
  EXPECT_EQ(sel.SelLength, 0);

  e.SetText("12.5");
  sel = {4, -2}; // selected leftwards
  EXPECT_TRUE(e.TypeChar(U'3', sel));
  EXPECT_EQ(e.Text(), "123");

  // A rejected character still deletes a selection longer than one character.
  e.SetText("12.5");
  sel = {0, 4};
  EXPECT_FALSE(e.TypeChar(U'x', sel));
  EXPECT_EQ(e.Text(), "");
  e.SetText("12.5");
  sel = {1, 1};
  EXPECT_FALSE(e.TypeChar(U'x', sel));
  EXPECT_EQ(e.Text(), "12.5");

  // Positions beyond the text are brought inside it.
  sel = {40, 3};
  EXPECT_TRUE(e.TypeChar(U'1', sel));
  EXPECT_EQ(e.Text(), "12.51");
}

TEST(FmtEditKeys, BackspaceAndUnicode) {
  TFmtEditLogic e = Edit("%0.1f");
  e.SetText("12.5");
  e.Enter();
  TEditSelection sel{2, 0};
  e.Backspace(sel);
  EXPECT_EQ(e.Text(), "1.5");
  EXPECT_EQ(sel.SelStart, 1);
  EXPECT_TRUE(e.Modified());
  sel = {0, 0};
  e.Backspace(sel);
  EXPECT_EQ(e.Text(), "1.5");
  sel = {1, 2}; // the selection is ignored: only the character before the caret goes
  e.Backspace(sel);
  EXPECT_EQ(e.Text(), ".5");
  EXPECT_EQ(sel.SelStart, 0);
  EXPECT_EQ(sel.SelLength, 0);

  TFmtEditLogic text = Edit("%s");
  text.SetText("°C");
  sel = {1, 0};
  text.Backspace(sel);
  EXPECT_EQ(text.Text(), "C");
  EXPECT_TRUE(text.TypeChar(U'µ', sel));
  EXPECT_EQ(text.Text(), "µC");
  sel = {2, 0};
  EXPECT_TRUE(text.TypeChar(U'²', sel));
  EXPECT_EQ(text.Text(), "µC²");
  EXPECT_FALSE(text.TypeChar(char32_t(0xD800), sel)); // not a character
  EXPECT_EQ(text.Text(), "µC²");
}

TEST(FmtEditKeys, EscapeRestoresAndEnterValidates) {
  TFmtEditLogic e = Edit("%0.1f", 0, 10);
  e.SetText("1.0");
  e.Enter();
  EXPECT_FALSE(e.Reset()); // nothing typed
  TEditSelection sel{3, 0};
  e.TypeChar(U'5', sel);
  EXPECT_EQ(e.Text(), "1.05");
  EXPECT_TRUE(e.Reset());
  EXPECT_EQ(e.Text(), "1.0");
  EXPECT_FALSE(e.Modified());

  // Not modified: leaving the edit validates nothing.
  e.SetText("999");
  EXPECT_TRUE(e.ValidateEdit());
  EXPECT_EQ(e.Text(), "999");
  // Modified and out of range: clamped, refused, still modified.
  sel = {3, 0};
  e.TypeChar(U'9', sel);
  EXPECT_FALSE(e.ValidateEdit());
  EXPECT_EQ(e.Text(), "10.0");
  EXPECT_TRUE(e.Modified());
  EXPECT_TRUE(e.ValidateEdit()); // now within range
}

TEST(FmtEditValue, ReadInTheBaseUnit) {
  TFmtEditLogic e = Edit("%0.3f");
  e.SetText("1.5");
  EXPECT_EQ(e.Value(), FloatValue(1.5));
  e.SetText("12 3.4.5");
  EXPECT_DOUBLE_EQ(std::get<double>(e.Value()), 123.45);
  e.SetText("abc");
  EXPECT_EQ(e.Value(), TextValue("abc"));
  TFmtEditLogic i = Edit("%d");
  i.SetText("2.5");
  EXPECT_EQ(i.Value(), IntValue(2));
  TFmtEditLogic s = Edit("[%s]");
  s.SetText("x");
  EXPECT_EQ(s.Value(), TextValue("[x]"));
}

TEST(FmtEditValue, DecimalsStartAtZeroUntilAFormatIsSet) {
  TFmtEditLogic e;
  EXPECT_EQ(e.FormatStr(), "%0.1f");
  EXPECT_EQ(e.Text(), "0.0");
  EXPECT_EQ(e.Decimals(), 0);
  // ft_AutoOverride uses significant digits below 10^(2 - Decimals): 100 until the format is set.
  e.SetFormatType(ft_AutoOverride);
  e.SetValue(FloatValue(50));
  EXPECT_EQ(e.Text(), "50.000");
  e.SetFormatStr("%0.1f");
  EXPECT_EQ(e.Decimals(), 1);
  e.SetValue(FloatValue(50));
  EXPECT_EQ(e.Text(), "50.0");
}

TEST(FmtEditValue, WriteAsTheGridDoes) {
  TFmtEditLogic e = Edit("%0.3f");
  e.SetValue(FloatValue(2));
  EXPECT_EQ(e.Text(), "2.000");
  e.SetValue(FloatValue(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(e.Text(), "");
  e.SetValue(TextValue("abc"));
  EXPECT_EQ(e.Text(), "");
  e.SetFormatType(ft_AutoOverride);
  e.SetValue(FloatValue(0.05));
  EXPECT_EQ(e.Text(), "0.0500");
  TFmtEditLogic i = Edit("%d");
  i.SetValue(FloatValue(2.5));
  EXPECT_EQ(i.Text(), "2");
  TFmtEditLogic s = Edit("%s");
  s.SetValue(IntValue(5));
  EXPECT_EQ(s.Text(), "5");
}

TEST(FmtEditUnits, AltitudeInFeet) {
  TFmtEditLogic e;
  e.SetUnitsType(utAltitude);
  e.SetUnitsValue(1);
  EXPECT_EQ(e.UnitsLabelText(), "ft");
  e.SetValue(FloatValue(100));
  EXPECT_EQ(e.Text(), "328.1");
  e.SetText("3281");
  EXPECT_NEAR(std::get<double>(e.Value()), 1000, 0.1);
  // Changing the unit re-shows the same base value.
  e.SetText("328.1");
  e.SetUnitsValue(0);
  EXPECT_EQ(e.Text(), "100.0");
  EXPECT_EQ(e.UnitsLabelText(), "m");
  e.SetUnitsValue(9); // two-unit type: the last unit
  EXPECT_EQ(e.UnitsValue(), 1);
  e.SetUnitsValue(-3);
  EXPECT_EQ(e.UnitsValue(), 0);
}

// A unit change converts the value the program showed, not its rounded text: a 544 mm fin height shown
// in inch ("21.42") reads 544 mm again, not 544.1; a value the user typed converts as typed.
TEST(FmtEditUnits, AUnitChangeConvertsTheShownValueNotItsRoundedText) {
  TFmtEditLogic e = Edit("%0.1f");
  e.SetUnitsType(utLengthPrim); // base m; mm is unit 2, inch unit 3
  e.SetUnitsValue(2);
  ASSERT_EQ(e.UnitsLabelText(), "mm");
  e.SetValue(FloatValue(0.544));
  EXPECT_EQ(e.Text(), "544.0");
  e.SetUnitsValue(3);
  EXPECT_EQ(e.Text(), "21.42"); // 544 / 25.4 = 21.417...
  e.SetUnitsValue(2);
  EXPECT_EQ(e.Text(), "544.0") << "21.42 inch would be 544.1 mm";
  e.SetUnitsValue(3);
  e.SetText("21.00"); // typed: converts as typed, 21 x 25.4 mm
  e.SetUnitsValue(2);
  EXPECT_EQ(e.Text(), "533.4");
}

TEST(FmtEditUnits, PairInFahrenheit) {
  TFmtEditLogic e = Edit("%0.1f/%0.1f", -10, 45);
  e.SetUnitsType(utTemperature);
  EXPECT_EQ(e.FormatStr(), "%0.1f/%0.1f");
  e.SetUnitsValue(1);
  EXPECT_EQ(e.Text(), "32.0/32.0");
  e.SetValue(TextValue("20/15"));
  EXPECT_EQ(e.Text(), "68.0/59.0");
  EXPECT_EQ(e.Value(), TextValue("20.0/15.0"));
  e.SetText("68");
  EXPECT_EQ(e.Value(), TextValue("20"));
  // The range is checked in °F: 45 °C is 113 °F.
  EXPECT_FALSE(e.Validate("120/50"));
  EXPECT_EQ(e.Text(), "113.0/50.0");
}

TEST(FmtEditUnits, SetUpRules) {
  // utNone with an integer format is not re-shown; a float format is.
  TFmtEditLogic i = Edit("%d");
  i.SetText("7");
  i.SetUnitsType(utNone);
  EXPECT_EQ(i.Text(), "7");
  TFmtEditLogic f = Edit("%0.2f");
  f.SetText("7");
  f.SetUnitsType(utNone);
  EXPECT_EQ(f.Text(), "7.00");

  // Setting a unit type resets the caller's conversion.
  f.SetConversion(2, 5);
  f.SetUnitsType(utNone);
  EXPECT_EQ(f.Factor(), 1);
  EXPECT_EQ(f.Offset(), 0);

  // Unreadable text stays; the unit is attached anyway.
  TFmtEditLogic t = Edit("%0.1f");
  t.SetText("abc");
  t.SetUnitsType(utTemperature);
  t.SetUnitsValue(1);
  EXPECT_EQ(t.Text(), "abc");
  EXPECT_EQ(t.Factor(), 1.8);

  // ft_Manual keeps its format.
  TFmtEditLogic m = Edit("%0.3f");
  m.SetFormatType(ft_Manual);
  m.SetUnitsType(utTemperature);
  m.SetUnitsValue(1);
  EXPECT_EQ(m.FormatStr(), "%0.3f");
  EXPECT_EQ(m.Text(), "32.000");

  // A string format while the text is "0.0" empties it; a units label makes the format numeric.
  TFmtEditLogic s;
  s.SetFormatStr("%S");
  EXPECT_EQ(s.Text(), "");
  s.SetText("abc");
  s.SetFormatStr("%s");
  EXPECT_EQ(s.Text(), "abc");
  s.UnitsLabelAttached();
  EXPECT_EQ(s.FormatStr(), "%0.1f");
  EXPECT_EQ(s.Decimals(), 1);
}

TEST(FmtEditLogic, AssignCopiesSetUpButNotRange) {
  TFmtEditLogic a = Edit("%0.2f", 1, 2);
  a.SetUnitsType(utAltitude);
  a.SetUnitsValue(1);
  a.SetSigDigs(7);
  a.SetFormatType(ft_AutoOverride);
  a.SetText("12.00");
  TFmtEditLogic b;
  b.Assign(a);
  EXPECT_EQ(b.FormatStr(), "%0.1f");
  EXPECT_EQ(b.UnitsType(), utAltitude);
  EXPECT_EQ(b.UnitsValue(), 1);
  EXPECT_EQ(b.Factor(), a.Factor());
  EXPECT_EQ(b.SigDigs(), 7);
  EXPECT_EQ(b.FormatType(), ft_AutoOverride);
  EXPECT_EQ(b.Text(), "12.00");
  EXPECT_EQ(b.RangeLo(), 0);
  EXPECT_EQ(b.RangeHi(), 0);
}

} // namespace
} // namespace vapra
