#pragma once
// The lines of a psychrometric chart at one barometric pressure: saturation, relative humidity, wet
// bulb, enthalpy and specific volume, as polylines in chart coordinates (dry bulb °C across, humidity
// ratio kg/kg up), each computed with the moist-air library and carrying its label.
#include "core/psychro/ProcessFile.h"
#include "core/psychro/Psychro.h"

#include <string>
#include <vector>

namespace vapra {

enum class TChartLineKind { Saturation, RelativeHumidity, WetBulb, Enthalpy, Volume };

struct TChartPoint {
  double DB = 0;
  double W = 0;
};

struct TChartLine {
  TChartLineKind Kind = TChartLineKind::Saturation;
  double Value = 0;                // the line's constant: RH fraction, °C, kJ/kg or m³/kg
  std::string Label;               // "50%", "15 °C", "40 kJ/kg", "0.86 m³/kg"
  std::vector<TChartPoint> Points; // in drawing order; may run outside the ranges (the drawing clips)
  TChartPoint LabelAt;             // a point of the line inside the ranges where its label goes
};

// A 1, 2 or 5 times a power of ten step that divides Span into about Count parts.
double NiceStep(double Span, int Count);

// Every line of the chart for the ranges at pressure P (kPa).
std::vector<TChartLine> BuildChartLines(double P, const TChartRanges& Ranges);

// The whole state at P of the chart point (DB, W); false when the point is no real moist air (above
// saturation, or outside the library's range).
bool ChartPointState(double P, double DB, double W, TAirStateRec& State);
// The whole state of a node (dry and wet bulb at P); false when the pair gives no real state.
bool NodeState(double P, const TProcessNode& Node, TAirStateRec& State);

} // namespace vapra
