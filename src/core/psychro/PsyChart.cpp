#include "core/psychro/PsyChart.h"

#include "core/text/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vapra {

namespace {

constexpr int CurveSamples = static_cast<int>(ChartCurveSamples);
// The wet-bulb, enthalpy and volume lines are nearly straight on the chart: this many samples draw them
// as smoothly as the humidity curves' many, at a third of the state calculations.
constexpr int StraightSamples = static_cast<int>(ChartCurveSamples) / 3;
// About this many lines of each family across the chart.
constexpr int LinesPerFamily = 8;
// About this many grid steps across each axis (the humidity axis in g/kg).
constexpr int DBGridCount = 10;
constexpr int WGridCount = 8;
constexpr double GramsPerKg = 1000;
// A widened axis leaves this fraction of its span beyond the outermost node, so markers and arrowheads
// stay clear of the frame.
constexpr double WidenMargin = 0.05;
// A widened range is rounded to its grid step at most this often (two passes settle every case).
constexpr int MaxRoundingPasses = 4;
// Relative tolerance of the narrowest spans: 5.00 to 5.10 is a span of 0.1 °C, whatever the rounding.
constexpr double SpanTolerance = 1e-9;

bool State(TAirStateRec& s, double P, double a, double b, TPsyPair pair) {
  SetState(s, P, a, b, pair);
  return PsyStatus() == psOk && std::isfinite(s.W);
}

bool Inside(const TChartPoint& p, const TChartRanges& r) {
  return p.DB >= r.DBMin && p.DB <= r.DBMax && p.W >= r.WMin && p.W <= r.WMax;
}

// Where a family's labels go, so that the families do not write over each other: relative humidity
// on a column near the right edge, wet bulb where the line leaves the saturation curve, enthalpy at
// its lower end, volume halfway along.
enum class TLabelPlace { NearRightEdge, Start, End, Middle };
// The column of the relative-humidity labels, as a fraction of the dry-bulb range.
constexpr double HumidityLabelColumn = 0.9;

// Places the label; false when no point of the line lies inside the ranges (the line is dropped).
bool PlaceLabel(TChartLine& line, const TChartRanges& r, TLabelPlace place) {
  std::vector<TChartPoint> inside;
  for (const auto& pt : line.Points)
    if (Inside(pt, r)) inside.push_back(pt);
  if (inside.empty()) return false;
  switch (place) {
  case TLabelPlace::Start:
    line.LabelAt = inside.front();
    break;
  case TLabelPlace::End:
    line.LabelAt = inside.back();
    break;
  case TLabelPlace::Middle:
    line.LabelAt = inside[inside.size() / 2];
    break;
  case TLabelPlace::NearRightEdge: {
    const double column = r.DBMin + HumidityLabelColumn * (r.DBMax - r.DBMin);
    line.LabelAt = inside.back();
    for (const auto& pt : inside)
      if (pt.DB <= column) line.LabelAt = pt;
    break;
  }
  }
  return true;
}

// A line of constant `value` sampled across the dry-bulb range with the pair (DB, value).
TChartLine SampleAcross(TChartLineKind kind, double value, std::string label, double P, const TChartRanges& r,
                        TPsyPair pair, double secondOf(double), int samples) {
  TChartLine line{kind, value, std::move(label), {}, {}};
  const double step = (r.DBMax - r.DBMin) / samples;
  TAirStateRec s;
  for (int i = 0; i <= samples; ++i) {
    const double db = r.DBMin + i * step;
    if (State(s, P, db, secondOf(value), pair)) line.Points.push_back({db, s.W});
  }
  return line;
}

double Same(double v) {
  return v;
}
double Inverse(double v) {
  return 1.0 / v;
}

// The multiples of step from `from` to `to`, at most MaxChartFamilyLines of them.
std::vector<double> Steps(double from, double to, double step) {
  std::vector<double> out;
  if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to)) return out;
  const double first = std::ceil(from / step) * step;
  for (std::size_t k = 0; k < MaxChartFamilyLines; ++k) {
    const double v = first + static_cast<double>(k) * step;
    if (v > to + step * 1e-9) break;
    out.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
  }
  return out;
}

void AddRelativeHumidity(std::vector<TChartLine>& out, double P, const TChartRanges& r) {
  for (int percent = 10; percent <= 100; percent += 10) {
    const auto kind = percent == 100 ? TChartLineKind::Saturation : TChartLineKind::RelativeHumidity;
    auto line =
        SampleAcross(kind, percent / 100.0, Format("%d%%", percent), P, r, pcDbRh, Same, CurveSamples);
    if (!PlaceLabel(line, r, TLabelPlace::NearRightEdge)) continue;
    out.push_back(std::move(line));
  }
}

// Wet-bulb lines start on the saturation curve (DB = WB) and fall to the right. One that leaves the
// saturation curve left of the chart keeps that point and is sampled from the chart's left edge, so a
// line from far below the lowest dry bulb costs no more points than any other.
void AddWetBulb(std::vector<TChartLine>& out, double P, const TChartRanges& r) {
  TAirStateRec s;
  double wbLow = r.DBMin, wbHigh = r.DBMax;
  if (State(s, P, r.DBMax, r.WMin, pcDbW)) wbLow = std::min(wbLow, s.WB);
  for (double wb : Steps(wbLow, wbHigh, NiceStep(wbHigh - wbLow, LinesPerFamily))) {
    TChartLine line{TChartLineKind::WetBulb, wb, Format("%g °C", wb), {}, {}};
    const double start = std::max(wb, r.DBMin);
    if (start > wb && State(s, P, wb, wb, pcDbWb)) line.Points.push_back({wb, s.W});
    // The chart's own resolution; a line starting inside the chart needs fewer samples, never more.
    const double step = (r.DBMax - r.DBMin) / StraightSamples;
    for (int i = 0; i <= StraightSamples; ++i) {
      const double db = std::min(start + i * step, r.DBMax);
      if (!State(s, P, db, wb, pcDbWb) || s.W < 0) break;
      line.Points.push_back({db, s.W});
      if (s.W < r.WMin || db >= r.DBMax) break;
    }
    if (line.Points.size() < 2 || !PlaceLabel(line, r, TLabelPlace::Start)) continue;
    out.push_back(std::move(line));
  }
}

// A family of lines of constant value sampled across the dry-bulb range with the pair (DB, value),
// at nice steps between the values of the chart's lower-left and upper-right corners.
struct TFamily {
  TChartLineKind Kind;
  const char* LabelFormat;
  int Count;
  TPsyPair Pair;
  double (*SecondOf)(double);
  TLabelPlace Place;
};

void AddFamily(std::vector<TChartLine>& out, double P, const TChartRanges& r, const TFamily& f, double lo,
               double hi) {
  for (double value : Steps(lo, hi, NiceStep(hi - lo, f.Count))) {
    auto line =
        SampleAcross(f.Kind, value, Format(f.LabelFormat, value), P, r, f.Pair, f.SecondOf, StraightSamples);
    if (line.Points.size() < 2 || !PlaceLabel(line, r, f.Place)) continue;
    out.push_back(std::move(line));
  }
}

const TFamily EnthalpyLines{TChartLineKind::Enthalpy, "%g kJ/kg", LinesPerFamily, pcDbH, Same,
                            TLabelPlace::End};
const TFamily VolumeLines{TChartLineKind::Volume, "%g m³/kg", LinesPerFamily / 2, pcDbRho, Inverse,
                          TLabelPlace::Middle};

} // namespace

double NiceStep(double Span, int Count) {
  if (!(Span > 0) || Count < 1) return 1;
  const double raw = Span / Count;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * decade * (1 + 1e-9)) return m * decade;
  return 10 * decade;
}

bool ChartRangesUsable(const TChartRanges& r) {
  const double db = r.DBMax - r.DBMin, w = r.WMax - r.WMin;
  return std::isfinite(db) && std::isfinite(w) && db >= MinChartDBSpan * (1 - SpanTolerance) &&
         w >= MinChartWSpan * (1 - SpanTolerance);
}

std::size_t ChartPointCount(const std::vector<TChartLine>& Lines) {
  std::size_t n = 0;
  for (const auto& line : Lines) n += line.Points.size();
  return n;
}

std::vector<TChartLine> BuildChartLines(double P, const TChartRanges& Ranges) {
  std::vector<TChartLine> out;
  if (!ChartRangesUsable(Ranges)) return out;
  AddRelativeHumidity(out, P, Ranges);
  AddWetBulb(out, P, Ranges);
  // Enthalpy and volume grow from the lower-left to the upper-right corner.
  TAirStateRec lo, hi;
  if (State(lo, P, Ranges.DBMin, Ranges.WMin, pcDbW) && State(hi, P, Ranges.DBMax, Ranges.WMax, pcDbW)) {
    AddFamily(out, P, Ranges, EnthalpyLines, lo.H, hi.H);
    AddFamily(out, P, Ranges, VolumeLines, 1.0 / lo.rho, 1.0 / hi.rho);
  }
  return out;
}

namespace {

// Moves the ends of [lo, hi] that do not hold [needLo, needHi] out to grid steps beyond it, with a margin;
// unit is the size of one axis unit of the grid (1 °C, 1 g/kg). Nothing moves below floorAt.
void Widen(double& lo, double& hi, double needLo, double needHi, int gridCount, double unit, double floorAt) {
  if (needLo >= lo && needHi <= hi) return;
  const double margin = WidenMargin * (std::max(hi, needHi) - std::min(lo, needLo));
  const double newLo = needLo < lo ? needLo - margin : lo;
  const double newHi = needHi > hi ? needHi + margin : hi;
  // Rounding out can make the span need a coarser grid step: round again on that one, so the moved ends
  // are on the grid drawn (the step only grows, so this settles in a pass or two).
  double step = NiceStep((newHi - newLo) / unit, gridCount) * unit;
  double l = lo, h = hi;
  for (int pass = 0; pass < MaxRoundingPasses; ++pass) {
    if (needLo < lo) l = std::max(floorAt, std::floor(newLo / step) * step);
    if (needHi > hi) h = std::ceil(newHi / step) * step;
    const double next = NiceStep((h - l) / unit, gridCount) * unit;
    if (next <= step * (1 + SpanTolerance)) break;
    step = next;
  }
  lo = l;
  hi = h;
}

} // namespace

double ChartDBGridStep(const TChartRanges& r) {
  return NiceStep(r.DBMax - r.DBMin, DBGridCount);
}

double ChartWGridStep(const TChartRanges& r) {
  return NiceStep((r.WMax - r.WMin) * GramsPerKg, WGridCount) / GramsPerKg;
}

TChartRanges DrawnChartRanges(const TProcessFile& File) {
  TChartRanges r = File.Ranges;
  double dbLo = r.DBMin, dbHi = r.DBMax, wLo = r.WMin, wHi = r.WMax;
  for (const auto& n : File.Nodes) {
    TAirStateRec s;
    if (!NodeState(File.Pressure, n, s)) continue;
    dbLo = std::min(dbLo, n.DB);
    dbHi = std::max(dbHi, n.DB);
    wLo = std::min(wLo, s.W);
    wHi = std::max(wHi, s.W);
  }
  Widen(r.DBMin, r.DBMax, dbLo, dbHi, DBGridCount, 1, -std::numeric_limits<double>::infinity());
  Widen(r.WMin, r.WMax, wLo, wHi, WGridCount, 1 / GramsPerKg, 0);
  return r;
}

bool ChartPointState(double P, double DB, double W, TAirStateRec& S) {
  return State(S, P, DB, W, pcDbW) && S.RH <= 1.0;
}

bool NodeState(double P, const TProcessNode& Node, TAirStateRec& S) {
  return State(S, P, Node.DB, Node.WB, pcDbWb);
}

} // namespace vapra
