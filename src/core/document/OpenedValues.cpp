#include "core/document/OpenedValues.h"

#include "core/coil/SteamCoil.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"

#include <cmath>

namespace vapra {

namespace {

std::string AirText(const TAirStateRec& s) {
  return LimitValueText(s.DB, "") + "/" + LimitValueText(s.WB, "°C");
}

// The state as the air texts build it (dry bulb, wet bulb at its barometer), so that the
// psychrometric status belongs to it.
TAirStateRec Recomputed(const TAirStateRec& state) {
  TAirStateRec s = state;
  AirState(s, s, pcDbWb);
  return s;
}

// The entering air passes the rules of a typed air text.
std::string EnteringAirProblem(const TAirStateRec& on) {
  const std::string problem = AirStateProblem(Recomputed(on));
  return problem.empty() ? problem : "Entering air " + AirText(on) + ": " + problem;
}

// The leaving air is a result, which may lie above the highest typed dry bulb; it must still be a state
// inside the psychrometric range.
std::string LeavingAirProblem(const TAirStateRec& off) {
  (void)Recomputed(off);
  if (PsyStatus() == psOk && off.WB - off.DB <= 0.1) return {};
  return "Leaving air " + AirText(off) + " is not a moist-air state in the psychrometric range";
}

std::string CoilProblem(TCoil& coil) {
  const TAirStateRec& on = *coil.AirOn;
  const TAirStateRec& off = *coil.AirOff;
  for (double p : {on.P, off.P})
    if (std::string problem = LimitProblem(kOpenedBarometer, p); !problem.empty()) return problem;
  if (std::string problem = EnteringAirProblem(on); !problem.empty()) return problem;
  if (std::string problem = LeavingAirProblem(off); !problem.empty()) return problem;
  if (!(coil.MassFlow > 0) || !std::isfinite(coil.MassFlow))
    return "Air mass flow " + LimitValueText(coil.MassFlow, "kg/s") + " is out of range (above 0 kg/s)";
  // The sizes as the file held them: the catalogue snap and the geometry would otherwise turn a
  // height of -1 m into a coil of 1000 mm.
  if (!coil.Construction.ReadProblem.empty()) return coil.Construction.ReadProblem;
  const TModelRec& rec = coil.Construction.Rec;
  const std::pair<const TLimit*, double> sizes[] = {{&kOpenedHeight, rec.fHeight},
                                                    {&kOpenedLength, rec.fLength},
                                                    {&kOpenedRows, rec.Rows},
                                                    {&kOpenedFins, rec.fpi}};
  for (const auto& [range, value] : sizes)
    if (std::string problem = LimitProblem(*range, value); !problem.empty()) return problem;
  if (!Holds(kOpenedCircuits, rec.Circ)) coil.SetCircuits(rec.Circ);
  return {};
}

} // namespace

std::string CheckOpenedValues(TCustomHeatExchanger& model) {
  auto* coil = dynamic_cast<TCoil*>(&model);
  if (!coil || !coil->AirOn || !coil->AirOff) return {};
  if (std::string problem = CoilProblem(*coil); !problem.empty()) return problem;
  auto* steamCoil = dynamic_cast<TSteamCoil*>(coil);
  if (!steamCoil || !steamCoil->Steam) return {};
  // The file holds the pressure (XML) or the temperature (older files): the line names both.
  const double t = steamCoil->GetSteamTemp();
  if (!Holds(kOpenedSteamTemp, t))
    return "Steam at " + LimitValueText(t, "°C") + " (" +
           LimitValueText(steamCoil->GetSteamPressure(), "bar") + ") is out of range (" +
           RangeText(kOpenedSteamTemp) + ")";
  return {};
}

} // namespace vapra
