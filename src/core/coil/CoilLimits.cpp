#include "core/coil/CoilLimits.h"

#include "core/text/Format.h"

namespace vapra {

namespace {

constexpr double MPerInch = 0.0254; // exact by definition

} // namespace

std::string LimitValueText(double value, const char* units) {
  const std::string number = Format("%0.6g", value);
  return *units ? number + " " + units : number;
}

std::string RangeText(const TLimit& limit) {
  return LimitValueText(limit.Low, "") + " to " + LimitValueText(limit.High, limit.Units);
}

std::string LimitProblem(const TLimit& limit, double value) {
  if (Holds(limit, value)) return {};
  return std::string(limit.Name) + " " + LimitValueText(value, limit.Units) + " is out of range (" +
         RangeText(limit) + ")";
}

bool FinPitchClearsFin(double fpi, double tf) {
  return fpi > 0 && MPerInch / fpi > tf;
}

bool CircuitsFitTubes(double circuits, double tubeCount) {
  return circuits <= tubeCount;
}

} // namespace vapra
