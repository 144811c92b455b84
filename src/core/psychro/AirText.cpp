#include "core/psychro/AirText.h"

#include "core/psychro/Psychro.h"
#include "core/text/Format.h"

#include <algorithm>

namespace vapra {

namespace {
constexpr double kLowestDryBulb = -60.0;
constexpr double kHighestDryBulb = 99.0;
constexpr double kDryestRH = 0.01; // the lowest wet bulb a typed pair may have is that of 1 % RH
constexpr const char* kTextFormat = "%0.1f";

// The checks of AirStateProblem, in the order they are tried: the first that holds gives the message.
struct TAirCheck {
  bool (*Fails)(const TAirStateRec&);
  const char* Message;
};
constexpr TAirCheck kAirChecks[] = {
    {[](const TAirStateRec& s) { return s.DB > 99.0; }, "Dry bulb too high..."},
    {[](const TAirStateRec& s) { return s.WB > 99.0; }, "Wet bulb too high..."},
    {[](const TAirStateRec& s) { return s.DB < -60.0; }, "Dry bulb too low..."},
    {[](const TAirStateRec& s) { return s.WB < -60.0; }, "Wet bulb too low..."},
    {[](const TAirStateRec& s) { return s.WB - s.DB > 0.1; }, "Wet Bulb > Dry Bulb °C..."},
    {[](const TAirStateRec& s) { return s.RH < -0.01; }, "Low Relative Humidity..."},
    {[](const TAirStateRec& s) { return s.RH > 1.01; }, "High Relative Humidity..."},
    {[](const TAirStateRec& s) { return s.W < -0.00001; }, "Absolute Humidity < 0 g/kg..."},
    {[](const TAirStateRec&) { return PsyStatus() != 0; }, "Bad data..."},
};
} // namespace

void ParseDbWb(std::string_view text, TAirStateRec& state, double P, double RH) {
  const size_t slash = text.find('/');
  const bool hasWetBulb = slash != std::string_view::npos;
  double DB = StrToFloat(hasWetBulb ? text.substr(0, slash) : text);
  double WB = hasWetBulb ? StrToFloat(text.substr(slash + 1)) : 0.0;
  DB = std::clamp(DB, kLowestDryBulb, kHighestDryBulb);
  if (hasWetBulb) {
    if (WB > DB) WB = DB;
    const double WBmin = WetBulb(P, DB, kDryestRH, pcDbRh);
    if (WB < WBmin) WB = WBmin;
  } else {
    WB = WetBulb(P, DB, RH, pcDbRh);
  }
  SetState(state, P, DB, WB, pcDbWb);
}

TAirStateRec ParseDbWb(std::string_view text, double P, double RH) {
  TAirStateRec state;
  ParseDbWb(text, state, P, RH);
  return state;
}

TAirStateRec AirStateFromValue(std::string_view value, std::string& text, double P, double RH) {
  if (value.find('/') != std::string_view::npos) {
    TAirStateRec state;
    ParseDbWb(value, state, P, 0.5);
    text = FormatDbWb(state, kTextFormat);
    return state;
  }
  return AirStateFromValue(StrToFloat(value), text, P, RH);
}

TAirStateRec AirStateFromValue(double value, std::string& text, double P, double RH) {
  TAirStateRec state;
  SetState(state, P, value, RH, pcDbRh);
  text = FormatDbWb(state, kTextFormat);
  return state;
}

std::string FormatDbWb(const TAirStateRec& state, std::string_view fmt) {
  std::string pair(fmt);
  pair += '/';
  pair += fmt;
  return Format(pair, state.DB, state.WB);
}

std::string AirStateProblem(const TAirStateRec& state) {
  for (const auto& check : kAirChecks) {
    if (check.Fails(state)) return check.Message;
  }
  return {};
}

} // namespace vapra
