#pragma once
// Every construction and entry limit of a coil, written once with where its figure comes from. The
// doors through which a value reaches a coil (the model text, the circuit setter, the typed rows, the
// tool windows, opened files, the command line, automation) check through these entries instead of
// typing the figures again.
//
// One quantity may have several limits on purpose: a model text may describe any face that can be
// computed, the sizing search stays within what is built, and an edit offers the usual range of its
// quantity. Each such limit is its own entry, named after the door it belongs to.
//
// Limits are inclusive and no limit holds NaN. Units are those of the door: the model's units
// (m, kPa, °C, bar, kW) unless the entry says otherwise.
#include <array>
#include <limits>
#include <string>

namespace vapra {

struct TLimit {
  const char* Name;  // as messages name the value: "Barometer", "Rows"
  const char* Units; // "kPa"; "" for a plain number
  double Low;
  double High;
};

// Low <= value <= High.
constexpr bool Holds(const TLimit& limit, double value) {
  return value >= limit.Low && value <= limit.High;
}
// The value moved onto the nearer limit when outside; NaN falls to Low.
constexpr double Clamped(const TLimit& limit, double value) {
  return value >= limit.Low ? (value > limit.High ? limit.High : value) : limit.Low;
}
// A value as the messages write it, "%0.6g" and the units: "40 m", "1E+09" for a plain number.
std::string LimitValueText(double value, const char* units);
// "1 to 20", "0.00625 to 25 m".
std::string RangeText(const TLimit& limit);
// Empty when the value holds, else "Rows 1E+09 is out of range (1 to 20)".
std::string LimitProblem(const TLimit& limit, double value);

// ---- What the engine's libraries compute (outside them a state still gets numbers, but no valid ones)

// The psychrometric library's supported range (core/psychro/Psychro.cpp).
inline constexpr TLimit kBarometer{"Barometer", "kPa", 50.0, 130.0};
inline constexpr TLimit kPsychroDryBulb{"Dry bulb", "°C", -60.0, 150.0};
// The steam and condensate property fits (core/steam/Fluid.cpp sets RangeStatus outside them).
inline constexpr TLimit kSteamFits{"Steam temperature", "°C", 0.0, 300.0};
// Saturated steam a calculation may hold: from the triple point of water to the top of the fits.
inline constexpr TLimit kSteamTemp{"Steam temperature", "°C", 0.01, kSteamFits.High};
// The air texts: ParseDbWb clamps a typed dry bulb to this range and AirStateProblem refuses a dry or
// wet bulb outside it (core/psychro/AirText.cpp).
inline constexpr TLimit kEnteringDryBulb{"Entering dry bulb", "°C", -60.0, 99.0};

// ---- The construction

// The model text's ranges: what ParseModelText accepts, and what an opened file must keep.
inline constexpr TLimit kModelHeight{"Finned height", "m", 0.00625, 25.0};
inline constexpr TLimit kModelLength{"Finned length", "m", 0.1, 50.0};
inline constexpr TLimit kModelRows{"Rows", "", 1.0, 20.0};
inline constexpr TLimit kModelFins{"Fins", "fpi", 0.0, 30.0};
// The model text's range of the circuits, to which the circuit setter also clamps.
inline constexpr TLimit kCircuits{"Circuits", "", 1.0, 1600.0};

// The face the sizing searches may give: the coil's MinHeight...MaxHeight (1 inch to 30 ft) and
// MinLength...MaxLength.
inline constexpr TLimit kSizingHeight{"Sized height", "m", 0.0254, 9.144};
inline constexpr TLimit kSizingLength{"Sized length", "m", 0.1, 10.0};

// A fin pitch 0.0254/fpi (m) wider than the fin thickness tf (m), so that air passes between the fins.
// False for a fin density of 0 or less, which gives no pitch.
bool FinPitchClearsFin(double fpi, double tf);
// No more circuits than the face has tubes (tubes high × rows): a circuit needs a tube to start from.
bool CircuitsFitTubes(double circuits, double tubeCount);

// ---- The main window's typed rows: each row's own range, which the grid clamps a typed value to

inline constexpr TLimit kBarometerRow{"Barometer", "kPa", 70.0, 120.0};
inline constexpr TLimit kOnCoilRow{"On Coil", "°C", -10.0, 45.0}; // dry and wet bulb alike
inline constexpr TLimit kAirVolumeRow{"Air Volume", "m³/s", 0.1, 20.0};
inline constexpr TLimit kAirVelocityRow{"Air Velocity", "m/s", 0.5, 10.0};
// Saturated at 1 to 20 bar; the pressure row below reaches 40 bar.
inline constexpr TLimit kSteamTempRow{"Steam Temperature", "°C", 99.6, 212.4};
inline constexpr TLimit kSteamPressureRow{"Steam Pressure", "Bar", 1.0, 40.0};
inline constexpr TLimit kDesignDutyRow{"Design Duty", "kW", 0.1, 500.0};

// ---- The fin-and-tube editor's edits (the fin pitch in mm, the edit's base unit)

// Half an inch up to the sizing search's highest face.
inline constexpr TLimit kFatHeightEdit{"Fin Height", "m", 0.0127, kSizingHeight.High};
inline constexpr TLimit kFatLengthEdit{"Finned Length", "m", kSizingLength.Low, kSizingLength.High};
inline constexpr TLimit kFatRowsEdit{"Rows Deep", "", kModelRows.Low, kModelRows.High};
inline constexpr TLimit kFatFinDensityEdit{"Fin Density", "fpi", 0.0001, kModelFins.High};
inline constexpr TLimit kFatFinPitchEdit{"Fin Pitch", "mm", 0.1, 40.0};
// The editor's own range: its spin and a typed value stop here, while the setter takes up to kCircuits.
inline constexpr TLimit kFatCircuitsEdit{"Circuits", "", 1.0, 1440.0};
inline constexpr TLimit kFatTargetDuty{"Target Duty", "kW", 0.01, 100000.0};

// ---- The coil selection window's rows (its duty, velocity, rows and fins take the rows above)

// Up to ten times the coil's default design limit of 250 Pa.
inline constexpr TLimit kSelectAirDpRow{"Max Air Pressure Drop", "Pa", 1.0, 2500.0};
// Up to the highest supply the steam pressure row takes, 40 bar.
inline constexpr TLimit kSelectSteamDpRow{"Max Steam Pressure Drop", "kPa", 0.1, 4000.0};
// A list a user can still read through.
inline constexpr TLimit kSelectTopRow{"Coils Listed", "", 1.0, 1000.0};

// ---- The design settings: the ranges of their edits and the corrections applied on leaving them

inline constexpr TLimit kAspectEdit{"Aspect Ratio", "L/H", 0.2, 5.0};
inline constexpr TLimit kDesignAspect{"Aspect Ratio", "L/H", 0.5, kAspectEdit.High};
inline constexpr TLimit kFaceVelocityEdit{"Face Velocity", "m/s", 0.2, 5.0};
inline constexpr TLimit kDesignVf{"Face Velocity", "m/s", 1.0, kFaceVelocityEdit.High};
// Edit and correction alike: a one-row steam coil is a typical selection, so the edit must take it.
inline constexpr TLimit kDesignRows{"Rows Deep", "", 1.0, 6.0};
// Edit and correction alike.
inline constexpr TLimit kDesignFins{"Fin Density", "fpi", 8.0, 12.0};
inline constexpr TLimit kDesignFluidIn{"Inlet Fluid Temp", "°C", -60.0, 250.0};

// ---- The five correction factors, in the order of the calibration file

// Any positive finite multiplier that the model can compute with. The calibration file's reader refuses
// zero, negatives and non-numbers; a factor so small that its product with a coefficient is no longer a
// normal double (hoFactor=1e-320, or 1e-307 on an air-side coefficient of 0.06 kW/(m²·K)) makes every
// solution a data error. 2^-511, the square root of the smallest normal double, keeps the product of a
// factor with any value down to its own size normal. The largest positive double is the highest.
inline constexpr double kSmallestFactor = 0x1p-511; // about 1.49e-154
constexpr TLimit CorrectionFactor(const char* name) {
  return {name, "", kSmallestFactor, std::numeric_limits<double>::max()};
}
inline constexpr std::array<TLimit, 5> kCorrectionFactors = {
    CorrectionFactor("duty"),   CorrectionFactor("ho"),       CorrectionFactor("hi"),
    CorrectionFactor("air DP"), CorrectionFactor("fluid DP"),
};

} // namespace vapra
