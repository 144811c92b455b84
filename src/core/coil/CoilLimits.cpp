#include "core/coil/CoilLimits.h"

#include "core/text/Format.h"

namespace vapra {

namespace {

constexpr double MPerInch = 0.0254; // exact by definition

std::string Number(double value) {
  return Format("%0.6g", value);
}

std::string WithUnits(double value, const char* units) {
  return *units ? Number(value) + " " + units : Number(value);
}

} // namespace

std::string RangeText(const TLimit& limit) {
  return Number(limit.Low) + " to " + WithUnits(limit.High, limit.Units);
}

std::string LimitProblem(const TLimit& limit, double value) {
  if (Holds(limit, value)) return {};
  return std::string(limit.Name) + " " + WithUnits(value, limit.Units) + " is out of range (" +
         RangeText(limit) + ")";
}

bool FinPitchClearsFin(double fpi, double tf) {
  return fpi > 0 && MPerInch / fpi > tf;
}

bool CircuitsFitTubes(double circuits, double tubeCount) {
  return circuits <= tubeCount;
}

} // namespace vapra
