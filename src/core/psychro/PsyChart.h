#pragma once
// The lines of a psychrometric chart at one barometric pressure: saturation, relative humidity, wet
// bulb, enthalpy and specific volume, as polylines in chart coordinates (dry bulb °C across, humidity
// ratio kg/kg up), each computed with the moist-air library and carrying its label.
#include "core/psychro/ProcessFile.h"
#include "core/psychro/Psychro.h"

#include <cstddef>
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

// The narrowest chart a range may describe: below this a chart shows nothing readable, and its lines'
// steps would fall under the resolution of a double.
inline constexpr double MinChartDBSpan = 0.1;   // °C
inline constexpr double MinChartWSpan = 0.0001; // kg/kg (0.1 g/kg)
// True when both ranges are finite, ordered and at least the spans above.
bool ChartRangesUsable(const TChartRanges& Ranges);

// Bounds on the chart lines, whatever the ranges and pressure: each line is sampled across the dry-bulb
// range with at most MaxChartLinePoints points, and no family has more than MaxChartFamilyLines lines, so
// the whole chart holds at most MaxChartPoints points (and costs as many state calculations).
inline constexpr std::size_t ChartCurveSamples = 120; // smooth curves at any window size
inline constexpr std::size_t MaxChartLinePoints = ChartCurveSamples + 2;
inline constexpr std::size_t MaxChartFamilyLines = 25;
// Relative humidity 10 % … 100 %, then the wet-bulb, enthalpy and volume families.
inline constexpr std::size_t MaxChartLines = 10 + 3 * MaxChartFamilyLines;
inline constexpr std::size_t MaxChartPoints = MaxChartLines * MaxChartLinePoints;
// The number of points of all the lines.
std::size_t ChartPointCount(const std::vector<TChartLine>& Lines);

// Every line of the chart for the ranges at pressure P (kPa); none for ranges that are not usable.
std::vector<TChartLine> BuildChartLines(double P, const TChartRanges& Ranges);

// The ranges a chart of the file is drawn on: the file's own when they hold every node, else widened on
// the sides where a node lies outside to round figures (grid steps) with a margin, so that the whole
// process shows. The file itself keeps its ranges.
TChartRanges DrawnChartRanges(const TProcessFile& File);
// The grid steps of a chart drawn on the ranges: dry bulb in °C, humidity ratio in kg/kg (round in g/kg).
double ChartDBGridStep(const TChartRanges& Ranges);
double ChartWGridStep(const TChartRanges& Ranges);

// The whole state at P of the chart point (DB, W); false when the point is no real moist air (above
// saturation, or outside the library's range).
bool ChartPointState(double P, double DB, double W, TAirStateRec& State);
// The whole state of a node (dry and wet bulb at P); false when the pair gives no real state.
bool NodeState(double P, const TProcessNode& Node, TAirStateRec& State);

} // namespace vapra
