#pragma once
// Moist-air text: a typed "db/wb" entry (or a dry bulb alone) to a full air state and back, and the
// message for a state the program does not accept. Pressures in kPa, temperatures in °C.
#include "core/text/TextUtils.h" // EConvertError

#include <string>
#include <string_view>

namespace vapra {

struct TAirStateRec;

// "db/wb" (split at the first "/") or a dry bulb alone. The dry bulb is clamped to -60..99; a given
// wet bulb is limited to the dry bulb and raised to the 1 % RH wet bulb; without one the wet bulb is that
// of relative humidity RH. Throws EConvertError when a part is not a number.
void ParseDbWb(std::string_view text, TAirStateRec& state, double P, double RH);
TAirStateRec ParseDbWb(std::string_view text, double P, double RH);

// A value from the entry grid: text holding "/" goes through ParseDbWb; anything else is a dry bulb at
// relative humidity RH (not clamped). text receives "%0.1f/%0.1f" of the resulting dry and wet bulb.
// Throws EConvertError when the value is not a number.
TAirStateRec AirStateFromValue(std::string_view value, std::string& text, double P, double RH);
TAirStateRec AirStateFromValue(double value, std::string& text, double P, double RH);

// fmt + "/" + fmt applied to DB and WB: FormatDbWb(s, "%0.1f") gives "25.0/17.0".
std::string FormatDbWb(const TAirStateRec& state, std::string_view fmt);

// Empty for an acceptable state, else the first message that applies ("Dry bulb too high..." and the
// rest, ending with "Bad data..." when the psychrometric library reports a failure).
std::string AirStateProblem(const TAirStateRec& state);

} // namespace vapra
