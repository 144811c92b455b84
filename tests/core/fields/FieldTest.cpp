// Field classes: value conversion per kind with units, attaching units, spin, list and check stepping.
#include "core/fields/Field.h"
#include "core/text/TextUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vapra {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Num(const TFieldValue& v) {
  double x = kNaN;
  EXPECT_TRUE(TryValueToFloat(v, x)) << ValueText(v);
  return x;
}

// A numeric row with units attached, as the grid does it for a new row.
TNumField WithUnits(TNumField f, TUnitsType t, int value, int base, std::string cell = "0") {
  f.UnitsType = t;
  f.UnitsValue = value;
  f.UnitsBase = base;
  f.ApplyUnits(cell);
  return f;
}

// --- Field values -----------------------------------------------------------------------------------

TEST(FieldValue, TextOfEveryKind) {
  EXPECT_EQ(ValueText(TextValue("abc")), "abc");
  EXPECT_EQ(ValueText(IntValue(-3)), "-3");
  EXPECT_EQ(ValueText(FloatValue(0.1)), "0.1");
  EXPECT_EQ(ValueText(BoolValue(true)), "True");
  EXPECT_EQ(ValueText(BoolValue(false)), "False");
  EXPECT_TRUE(IsText(TextValue("3")));
  EXPECT_TRUE(IsInteger(IntValue(3)));
  EXPECT_TRUE(IsNumber(FloatValue(3)));
  EXPECT_FALSE(IsNumber(BoolValue(true)));
}

TEST(FieldValue, Conversions) {
  double x = -1;
  EXPECT_TRUE(TryValueToFloat(TextValue(" 2.5 "), x));
  EXPECT_EQ(x, 2.5);
  EXPECT_TRUE(TryValueToFloat(BoolValue(true), x));
  EXPECT_EQ(x, 1);
  x = -1;
  EXPECT_FALSE(TryValueToFloat(TextValue("x"), x));
  EXPECT_FALSE(TryValueToFloat(FloatValue(kNaN), x));
  EXPECT_FALSE(TryValueToFloat(FloatValue(std::numeric_limits<double>::infinity()), x));
  EXPECT_EQ(x, -1);

  std::int64_t i = -1;
  EXPECT_TRUE(TryValueToInt(TextValue("7"), i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(TryValueToInt(TextValue("2.5"), i));
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(TryValueToInt(FloatValue(3.5), i));
  EXPECT_EQ(i, 4);
  EXPECT_FALSE(TryValueToInt(FloatValue(1e20), i));
  EXPECT_FALSE(TryValueToInt(TextValue("seven"), i));

  bool b = false;
  EXPECT_TRUE(TryValueToBool(TextValue("true"), b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(TryValueToBool(TextValue("FALSE"), b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(TryValueToBool(TextValue("2"), b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(TryValueToBool(IntValue(0), b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(TryValueToBool(TextValue("abc"), b));
}

// --- Plain text rows --------------------------------------------------------------------------------

TEST(TextField, ValueIsTheTextAndFormatShowsIt) {
  TField f("%s", ekPropEditor);
  EXPECT_EQ(f.GetValue("544 720 1r"), TextValue("544 720 1r"));
  EXPECT_EQ(f.SetValue(TextValue("abc")), "abc");
  EXPECT_EQ(f.SetValue(IntValue(3)), "3");
  EXPECT_EQ(f.SetValue(FloatValue(1.5)), "1.5");
  EXPECT_EQ(TField("[%s]").SetValue(TextValue("x")), "[x]");
  EXPECT_EQ(TField("%x").SetValue(IntValue(255)), "ff");
  EXPECT_EQ(TField("%0.2e").SetValue(FloatValue(1500)), "1.50e+03");
  EXPECT_EQ(TField("Text").SetValue(TextValue("x")), "Text"); // no directive: shows itself
  EXPECT_EQ(TField("%x").SetValue(TextValue("abc")), "");     // cannot be written
  EXPECT_EQ(TField("%0.2e").SetValue(FloatValue(kNaN)), "");
}

// --- Numeric rows -----------------------------------------------------------------------------------

TEST(NumField, GetValueCleansTextAndReturnsFloat) {
  const TNumField f("%0.3f", ekPlain, 0.1, 20);
  EXPECT_DOUBLE_EQ(std::get<double>(f.GetValue("12 3.4.5")), 123.45);
  EXPECT_EQ(f.GetValue(""), FloatValue(0));
  EXPECT_EQ(f.GetValue("-2e-1"), FloatValue(-0.2));
  EXPECT_EQ(f.GetValue("abc"), TextValue("abc"));
  EXPECT_EQ(f.GetValue("1/2"), TextValue("1/2"));
  EXPECT_EQ(f.Decimals(), 3);
}

TEST(NumField, IntegerFormatRoundsHalfToEven) {
  const TNumField f("%d", ekSpin, 0, 10);
  EXPECT_EQ(f.GetValue("7"), IntValue(7));
  EXPECT_EQ(f.GetValue("2.5"), IntValue(2));
  EXPECT_EQ(f.GetValue("3.5"), IntValue(4));
  EXPECT_EQ(f.GetValue("-2.5"), IntValue(-2));
  EXPECT_EQ(f.GetValue("1e30"), TextValue("1e30")); // beyond 64 bits
  EXPECT_EQ(f.SetValue(FloatValue(2.5)), "2");
  EXPECT_EQ(f.SetValue(FloatValue(3.5)), "4");
  EXPECT_EQ(f.SetValue(IntValue(-12)), "-12");
  EXPECT_EQ(f.SetValue(FloatValue(1e30)), "");
}

TEST(NumField, SetValueNeverShowsNonFiniteOrUnreadableValues) {
  TNumField f("%0.3f", ekPlain, 0, 1);
  EXPECT_EQ(f.SetValue(FloatValue(kNaN)), "");
  EXPECT_EQ(f.SetValue(FloatValue(std::numeric_limits<double>::infinity())), "");
  EXPECT_EQ(f.SetValue(TextValue("abc")), "");
  EXPECT_EQ(f.SetValue(TextValue("2.5")), "2.500");
  EXPECT_EQ(f.SetValue(BoolValue(true)), "1.000");
  f.Factor = 10; // a caller's own conversion that overflows
  EXPECT_EQ(f.SetValue(FloatValue(1e308)), "");
  std::string cell = "kept";
  EXPECT_FALSE(f.TrySetValue(FloatValue(kNaN), cell));
  EXPECT_EQ(cell, "kept");
}

TEST(NumField, BaseValueOverflowOrZeroFactorLeavesText) {
  TNumField f("%0.3f", ekPlain, 0, 1);
  f.Factor = 1e-10;
  EXPECT_EQ(f.GetValue("1e300"), TextValue("1e300"));
  f.Factor = 0;
  EXPECT_EQ(f.GetValue("5"), TextValue("5"));
}

TEST(NumField, TemperatureInFahrenheitUsesOffset) {
  const TNumField f = WithUnits(TNumField("%0.1f", ekPlain, -10, 45), utTemperature, 1, 0);
  EXPECT_EQ(f.UnitsLabel, "°F");
  EXPECT_EQ(f.Factor, 1.8);
  EXPECT_EQ(f.Offset, 32);
  EXPECT_EQ(f.SetValue(FloatValue(20)), "68.0");
  EXPECT_NEAR(Num(f.GetValue("68.0")), 20, 1e-12);
  EXPECT_NEAR(Num(f.GetValue("32")), 0, 1e-12);
  EXPECT_NEAR(Num(f.GetValue("-40")), -40, 1e-12);
  EXPECT_DOUBLE_EQ(f.DisplayRangeLo(), 14);
  EXPECT_DOUBLE_EQ(f.DisplayRangeHi(), 113);

  const TNumField k = WithUnits(TNumField("%0.1f", ekPlain, -10, 45), utTemperature, 2, 0);
  EXPECT_EQ(k.SetValue(FloatValue(20)), "293.15");
  EXPECT_EQ(k.Decimals(), 2);

  // A temperature difference converts by factor alone.
  const TNumField dt = WithUnits(TNumField("%0.1f", ekPlain, 0, 50), utTemperatureChange, 1, 0);
  EXPECT_EQ(dt.SetValue(FloatValue(10)), "18.0");
  EXPECT_NEAR(Num(dt.GetValue("18")), 10, 1e-12);
}

TEST(NumField, PressureKpaAndInchesOfMercury) {
  const TNumField f = WithUnits(TNumField("%0.3f", ekPropEditor, 70, 120), utPressureBar, 4, 0);
  EXPECT_EQ(f.UnitsLabel, "InchHg");
  EXPECT_EQ(f.FormatStr(), "%0.4f");
  EXPECT_NEAR(f.Factor, 0.295, 0.001); // inches of mercury per kPa
  // A standard atmosphere in four decimals of the unit's factor, and back.
  const std::string shown = f.SetValue(FloatValue(101.325));
  EXPECT_EQ(shown.size(), 7u) << shown;
  EXPECT_NEAR(Num(FloatValue(StrToFloat(shown))), 101.325 * f.Factor, 5e-5);
  EXPECT_NEAR(Num(f.GetValue("29.92")), 29.92 / f.Factor, 1e-12);
  EXPECT_NEAR(Num(f.GetValue(shown)), 101.325, 2e-4);
  EXPECT_DOUBLE_EQ(f.DisplayRangeLo(), 70 * f.Factor);
}

TEST(NumField, ApplyUnitsKeepsTheBaseValue) {
  // Steam pressure kept in bar (unit 3): 3 bar shows as 3.00000, then as 300.000 kPa.
  TNumField f = WithUnits(TNumField("%0.3f", ekPlain, 0, 20), utPressureSteam, 3, 3);
  EXPECT_EQ(f.FormatStr(), "%0.5f");
  const std::string bar = f.SetValue(FloatValue(3));
  EXPECT_EQ(bar, "3.00000");
  f.UnitsValue = 0;
  EXPECT_EQ(f.ApplyUnits(bar), "300.000");
  EXPECT_EQ(f.UnitsLabel, "kPa");
  EXPECT_DOUBLE_EQ(f.Factor, 100);
  EXPECT_EQ(f.Decimals(), 3);
  EXPECT_NEAR(Num(f.GetValue("300.000")), 3, 1e-12);

  // Celsius -> Fahrenheit -> Kelvin.
  TNumField t("%0.1f", ekPlain, -10, 45);
  t.UnitsType = utTemperature;
  t.UnitsValue = 1;
  EXPECT_EQ(t.ApplyUnits("20.0"), "68.0");
  t.UnitsValue = 2;
  EXPECT_EQ(t.ApplyUnits("68.0"), "293.15");
  EXPECT_EQ(t.FormatStr(), "%0.2f");
}

TEST(NumField, ApplyUnitsFormatRules) {
  // ft_Manual keeps its own format.
  TNumField manual("%0.3f", ekPlain, -10, 45);
  manual.FormatType = ft_Manual;
  manual = WithUnits(manual, utTemperature, 1, 0);
  EXPECT_EQ(manual.FormatStr(), "%0.3f");
  EXPECT_EQ(manual.SetValue(FloatValue(20)), "68.000");

  // utNone keeps the caller's factor, offset and format.
  TNumField none("%0.2f", ekPlain, 0, 100);
  none.Factor = 2;
  none.Offset = 1;
  EXPECT_EQ(none.SetValue(FloatValue(3)), "7.00");
  EXPECT_EQ(none.ApplyUnits("7.00"), "7.00");
  EXPECT_EQ(none.Factor, 2);
  EXPECT_EQ(none.Offset, 1);
  EXPECT_EQ(none.FormatStr(), "%0.2f");
  EXPECT_EQ(none.UnitsLabel, "");

  // A blank cell reads as 0; unreadable text stays as typed but the units are attached.
  TNumField t("%0.1f", ekPlain, -10, 45);
  t.UnitsType = utTemperature;
  t.UnitsValue = 1;
  EXPECT_EQ(t.ApplyUnits(""), "32.0");
  t.Factor = 1;
  t.Offset = 0;
  EXPECT_EQ(t.ApplyUnits("abc"), "abc");
  EXPECT_EQ(t.Factor, 1.8);

  // Unit indices outside the table are made valid.
  TNumField alt("%0.1f", ekPlain, 0, 1000);
  alt = WithUnits(alt, utAltitude, 9, -2);
  EXPECT_EQ(alt.UnitsValue, 1);
  EXPECT_EQ(alt.UnitsBase, 0);
  EXPECT_EQ(alt.UnitsLabel, "ft");
}

TEST(NumField, GridUnitSetters) {
  TNumField f("%0.3f", ekPlain, 0, 20);
  // Steam pressure kept in bar, shown in bar, then in kPa.
  std::string cell = f.SetUnits("3", utPressureSteam, 3, 3, ft_Fixed);
  EXPECT_EQ(cell, "3.00000");
  EXPECT_EQ(f.SetUnitsValue(cell, 0), "300.000");
  EXPECT_EQ(f.UnitsValue, 0);
  // The caller's own conversion is taken only for utNone.
  TNumField g("%0.2f", ekPlain, 0, 20);
  // The cell is read with the new conversion, so the shown number stays; new values use it.
  EXPECT_EQ(g.SetUnits("2", utNone, 0, 0, ft_Fixed, 10, 1), "2.00");
  EXPECT_EQ(g.Factor, 10);
  EXPECT_EQ(g.SetValue(FloatValue(2)), "21.00");
  TNumField h("%0.2f", ekPlain, 0, 20);
  EXPECT_EQ(h.SetUnits("20", utTemperature, 0, 1, ft_Manual, 10, 1), "68.00");
  EXPECT_EQ(h.Factor, 1.8);
  EXPECT_EQ(h.FormatType, ft_Manual);
}

TEST(NumField, FormatTypes) {
  TNumField f("%0.3f", ekPlain, 0, 100);
  f.FormatType = ft_AutoOverride;
  EXPECT_EQ(f.SetValue(FloatValue(0.05)), "0.0500");
  EXPECT_EQ(f.SetValue(FloatValue(0.5)), "0.500");
  f.FormatType = ft_Auto;
  EXPECT_EQ(f.SetValue(FloatValue(0.00123)), "0.00123");
  f.SigDigs = 3;
  EXPECT_EQ(f.SetValue(FloatValue(1234.56)), "1235");
  f.SigDigs = 7;
  EXPECT_EQ(f.SetValue(FloatValue(1234.56)), "1234.560");
  f.SetFormatStr("%0.1f");
  EXPECT_EQ(f.Decimals(), 1);
}

// --- Pair rows --------------------------------------------------------------------------------------

TEST(DelimNumField, PairConvertsBothNumbers) {
  TDelimNumField f("%0.1f/%0.1f", ekPropEditor, -10, 45);
  f.UnitsType = utTemperature;
  f.UnitsValue = 1;
  EXPECT_EQ(f.ApplyUnits("20.0/15.0"), "68.0/59.0");
  EXPECT_EQ(f.FormatStr(), "%0.1f/%0.1f"); // the unit's "%0.1f" doubled
  EXPECT_EQ(f.GetValue("68.0/59.0"), TextValue("20.0/15.0"));
  EXPECT_EQ(f.GetValue("68"), TextValue("20")); // one number: "%0.04g"
  EXPECT_EQ(f.GetValue("212"), TextValue("100"));
  EXPECT_EQ(f.GetValue(""), TextValue("-17.8/-17.8")); // blank counts as 0/0 shown
  EXPECT_EQ(f.GetValue("x/1"), TextValue("x/1"));
  EXPECT_EQ(f.GetValue("1/2/3"), TextValue("1/2/3"));
  EXPECT_EQ(f.SetValue(TextValue("20/15")), "68.0/59.0");
  EXPECT_EQ(f.SetValue(TextValue("20")), "68.0/32.0"); // the missing second number is 0
  EXPECT_EQ(f.SetValue(IntValue(20)), "68.0/32.0");
  EXPECT_EQ(f.SetValue(TextValue("abc")), "");
}

TEST(DelimNumField, FormatRulesOnApplyUnits) {
  TDelimNumField manual("%0.2f/%0.2f", ekPlain, -10, 45);
  manual.FormatType = ft_Manual;
  manual.UnitsType = utTemperature;
  manual.UnitsValue = 1;
  EXPECT_EQ(manual.ApplyUnits("0/0"), "32.00/32.00");
  EXPECT_EQ(manual.FormatStr(), "%0.2f/%0.2f");

  TDelimNumField single("%0.2f", ekPlain, 0, 10);   // a format without "/" gets doubled
  EXPECT_EQ(single.SetValue(TextValue("1/2")), ""); // one conversion cannot show a pair
  single.ApplyUnits("");
  EXPECT_EQ(single.FormatStr(), "%0.2f/%0.2f");
  EXPECT_EQ(single.SetValue(TextValue("1/2")), "1.00/2.00");

  const TDelimNumField ints("%d/%d", ekPlain, 0, 10);
  EXPECT_EQ(ints.SetValue(TextValue("2.5/3.5")), "2/4");
}

// --- List and check rows ----------------------------------------------------------------------------

TEST(EnumField, IndexValueAndWrappingSteps) {
  TEnumField f({"Heating Duty", "Coil Size"});
  EXPECT_EQ(f.Kind, ekList);
  EXPECT_EQ(f.GetValue("coil size"), IntValue(1));
  EXPECT_EQ(f.GetValue("Heating Duty"), IntValue(0));
  EXPECT_EQ(f.GetValue("other"), IntValue(-1));
  EXPECT_EQ(f.SetValue(IntValue(1)), "Coil Size");
  EXPECT_EQ(f.SetValue(FloatValue(0.6)), "Coil Size");
  EXPECT_EQ(f.SetValue(TextValue("0")), "Heating Duty");
  EXPECT_EQ(f.SetValue(IntValue(2)), "");
  EXPECT_EQ(f.SetValue(IntValue(-1)), "");

  std::string cell = "Coil Size";
  EXPECT_TRUE(f.StepNext(cell)); // last -> first
  EXPECT_EQ(cell, "Heating Duty");
  EXPECT_TRUE(f.StepPrev(cell)); // first -> last
  EXPECT_EQ(cell, "Coil Size");
  EXPECT_TRUE(f.StepPrev(cell));
  EXPECT_EQ(cell, "Heating Duty");
  cell = "unknown";
  EXPECT_TRUE(f.StepNext(cell));
  EXPECT_EQ(cell, "Heating Duty");

  const TEnumField three({"a", "b", "c"});
  EXPECT_EQ(three.NextIndex(0), 1);
  EXPECT_EQ(three.NextIndex(1), 2);
  EXPECT_EQ(three.NextIndex(2), 0);
  EXPECT_EQ(three.PrevIndex(2), 1);
  EXPECT_EQ(three.PrevIndex(0), 2);
  EXPECT_EQ(three.NextIndex(-1), 0);
  EXPECT_EQ(three.PrevIndex(-1), 2);
  EXPECT_EQ(three.PrevIndex(7), 2);
}

TEST(EnumField, EmptyListAndReplacedChoices) {
  TEnumField f;
  EXPECT_EQ(f.NextIndex(0), -1);
  std::string cell = "x";
  EXPECT_FALSE(f.StepNext(cell));
  EXPECT_EQ(cell, "x");
  f.Kind = ekPlain;
  f.SetItems({"One", "Two"});
  EXPECT_EQ(f.Kind, ekList);
  EXPECT_EQ(f.SetValue(IntValue(1)), "Two");
}

TEST(BoolField, CheckText) {
  const TBoolField f;
  EXPECT_EQ(f.Kind, ekCheck);
  EXPECT_EQ(f.GetValue("[x]"), BoolValue(true));
  EXPECT_EQ(f.GetValue("[X]"), BoolValue(true));
  EXPECT_EQ(f.GetValue("[ ]"), BoolValue(false));
  EXPECT_EQ(f.GetValue(""), BoolValue(false));
  EXPECT_EQ(f.SetValue(BoolValue(true)), "[x]");
  EXPECT_EQ(f.SetValue(BoolValue(false)), "[ ]");
  EXPECT_EQ(f.SetValue(TextValue("True")), "[x]");
  EXPECT_EQ(f.SetValue(IntValue(0)), "[ ]");
  EXPECT_EQ(f.SetValue(TextValue("abc")), "");
  EXPECT_EQ(TBoolField::Toggle("[x]"), "[ ]");
  EXPECT_EQ(TBoolField::Toggle("[ ]"), "[x]");
  EXPECT_EQ(TBoolField::Toggle(""), "[x]");
}

TEST(Field, CloneKeepsClassAndSettings) {
  TDelimNumField f("%0.1f/%0.1f", ekSpin, -10, 45, 0.5);
  f.UnitsType = utTemperature;
  f.UnitsValue = 1;
  f.ApplyUnits("0/0");
  f.Enabled = false;
  const std::unique_ptr<TField> c = f.Clone();
  const auto* d = dynamic_cast<const TDelimNumField*>(c.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Factor, 1.8);
  EXPECT_EQ(d->Increment, 0.5);
  EXPECT_FALSE(d->Enabled);
  EXPECT_EQ(d->SetValue(TextValue("20/15")), "68.0/59.0");
  EXPECT_NE(dynamic_cast<const TEnumField*>(TEnumField({"a"}).Clone().get()), nullptr);
  EXPECT_NE(dynamic_cast<const TBoolField*>(TBoolField().Clone().get()), nullptr);
}

// --- Spin stepping ----------------------------------------------------------------------------------

struct TSpinCase {
  double Lo, Hi, Inc;
  const char* From;
  bool Up;
  const char* To; // nullptr: nothing happens
};

TEST(NumField, SpinSteps) {
  const TSpinCase cases[] = {
      {0, 10, 0.5, "1.2", true, "1.5"}, // off-step positive: next step above
      {0, 10, 0.1, "0.3", true, "0.4"},      {-10, 10, 0.1, "-0.3", false, "-0.4"},
      {0, 10, 0.5, "1.5", true, "2.0"},  // on-step: one step
      {0, 10, 0.5, "1.49", true, "2.0"}, // stepped from what the format shows (1.5)
      {0, 10, 0.5, "9.8", true, "10.0"},     {0, 10, 0.5, "10.0", true, nullptr}, // at RangeHi
      {0, 10, 3, "9.0", true, "10.0"},                                            // clamped to RangeHi
      {0, 10, 0.5, "1.2", false, "1.0"}, // off-step positive down: to the step below
      {0, 10, 0.5, "1.5", false, "1.0"},     {0, 10, 0.5, "0.2", false, "0.0"},
      {0, 10, 0.5, "0.0", false, nullptr},   // at RangeLo
      {1, 10, 3, "2.0", false, "1.0"},       // clamped to RangeLo
      {-10, 10, 0.5, "-1.2", true, "-1.0"},  // off-step negative up: toward zero
      {-10, 10, 0.5, "-1.2", false, "-1.5"}, // off-step negative down: one step below
      {-10, 10, 0.5, "-1.5", true, "-1.0"},  {-10, 10, 0.5, "-1.5", false, "-2.0"},
      {-10, 10, 0.5, "0.0", true, "0.5"},    {-10, 10, 0.5, "0.0", false, "-0.5"},
      {-10, 10, 0.5, "-20", true, "-10.0"}, // below the range: clamped up to RangeLo
      {0, 10, 0, "1.0", true, nullptr},     // no step without an increment
      {0, 10, 0.5, "abc", true, nullptr},   // unreadable cell
  };
  for (const TSpinCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << (c.Up ? " up" : " down") << " inc " << c.Inc);
    const TNumField f("%0.1f", ekSpin, c.Lo, c.Hi, c.Inc);
    std::string cell = c.From;
    const bool changed = c.Up ? f.SpinUp(cell) : f.SpinDown(cell);
    EXPECT_EQ(changed, c.To != nullptr);
    EXPECT_EQ(cell, c.To ? c.To : c.From);
  }
}

TEST(NumField, SpinMovesOneStepFromEveryStep) {
  // Steps whose quotient is not exact in binary (0.3 / 0.1 = 2.9999...) still move one step.
  for (const double inc : {0.1, 0.2, 0.05, 0.3, 2.5}) {
    const TNumField f("%0.2f", ekSpin, -100, 100, inc);
    for (int k = -39; k <= 39; ++k) {
      SCOPED_TRACE(testing::Message() << "inc " << inc << " step " << k);
      const std::string cell = f.SetValue(FloatValue(k * inc));
      std::string up = cell, down = cell;
      ASSERT_TRUE(f.SpinUp(up));
      ASSERT_TRUE(f.SpinDown(down));
      EXPECT_EQ(up, f.SetValue(FloatValue((k + 1) * inc)));
      EXPECT_EQ(down, f.SetValue(FloatValue((k - 1) * inc)));
    }
  }
}

TEST(NumField, SpinIntegerRowAndUnits) {
  const TNumField ints("%d", ekSpin, 0, 10);
  std::string cell = "3";
  EXPECT_TRUE(ints.SpinUp(cell));
  EXPECT_EQ(cell, "4");
  cell = "10";
  EXPECT_FALSE(ints.SpinUp(cell));

  // Steps are in the base unit: +1 °C shows as +1.8 °F.
  const TNumField t = WithUnits(TNumField("%0.1f", ekSpin, -10, 45), utTemperature, 1, 0);
  cell = "68.0";
  EXPECT_TRUE(t.SpinUp(cell));
  EXPECT_EQ(cell, "69.8");
  EXPECT_TRUE(t.SpinDown(cell));
  EXPECT_TRUE(t.SpinDown(cell));
  EXPECT_EQ(cell, "66.2");
}

TEST(NumField, SpinHandlersReplaceTheBuiltInStep) {
  TNumField f("%0.1f", ekSpin, 0, 10);
  std::vector<double> calls;
  f.OnSpinUp = [&](double v) {
    calls.push_back(v);
    return v * 2;
  };
  f.OnSpinDown = [](double) { return std::numeric_limits<double>::quiet_NaN(); };
  std::string cell = "3.0";
  EXPECT_TRUE(f.SpinUp(cell));
  EXPECT_EQ(cell, "6.0");
  EXPECT_TRUE(f.SpinUp(cell));
  EXPECT_EQ(cell, "10.0");      // 12 clamped
  EXPECT_FALSE(f.SpinUp(cell)); // at the limit the handler is not asked
  EXPECT_EQ(calls, (std::vector<double>{3, 6}));
  EXPECT_FALSE(f.SpinDown(cell)); // a non-finite answer changes nothing
  EXPECT_EQ(cell, "10.0");

  f.OnSpinDown = [](double v) { return v - 100; };
  EXPECT_EQ(f.StepDown(5), 0.0);
  EXPECT_EQ(f.StepUp(10), std::nullopt);
  EXPECT_EQ(f.StepDown(0), std::nullopt);
}

} // namespace
} // namespace vapra
