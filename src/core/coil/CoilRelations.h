#pragma once
// The heat-transfer relations of a finned-tube coil that the coil holds as replaceable functions: the
// effectiveness of the exchanger and the air-side coefficient (a plate-fin j-factor with a tube-bank
// correction for in-line tubes). Each cites its source beside its constants in CoilRelations.cpp.
namespace vapra {

struct TAirSideData;
struct TAirStateRec;

// Effectiveness of an exchanger for its transfer units Ntu and capacity-rate ratio Cr.
using TEffFunc = double (*)(double Ntu, double Cr);
// Air-side heat-transfer coefficient, kW/(m²·K), of a construction for the entering air (its ma field
// carries the air mass flow).
using TAirSideFunc = double (*)(const TAirSideData& airSide, const TAirStateRec& airOn);

// Counterflow effectiveness: 1 − exp(−Ntu) for Cr = 0, Ntu/(Ntu + 1) for Cr = 1, the general relation
// otherwise (Ntu/(Ntu + 0.5) when that has no finite value).
double CounterflowEffectiveness(double Ntu, double Cr);
// Plate-fin j-factor correlation; in-line tube banks get the ratio of the in-line to the staggered tube
// bank coefficient. Throws EMathError when the data give no finite value (no air flow, zero areas).
double AirSideCoefficient(const TAirSideData& airSide, const TAirStateRec& airOn);
// Tube-bank coefficient of the construction's tube pattern, kW/(m²·K); only its in-line/staggered ratio
// is used.
double TubeBankCoefficient(const TAirSideData& airSide, const TAirStateRec& airOn);

} // namespace vapra
