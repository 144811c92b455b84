#include "core/chart/ChartScale.h"

#include "core/text/Format.h"

#include <array>
#include <cmath>

namespace vapra {

namespace {

struct TNiceStep {
  double Step;
  double Threshold; // the step plus a small margin, so that a raw step a hair above a nice one keeps it
};

// Steps a reader can add up in the head; the thresholds let a rounding error stay on the smaller step.
constexpr std::array<TNiceStep, 25> NiceSteps = {
    {{0.0001, 0.00011}, {0.0002, 0.00021}, {0.0005, 0.00051}, {0.001, 0.0011}, {0.002, 0.0021},
     {0.005, 0.0051},   {0.01, 0.011},     {0.02, 0.021},     {0.05, 0.051},   {0.1, 0.11},
     {0.2, 0.21},       {0.5, 0.51},       {1, 1.1},          {2, 2.1},        {5, 5.1},
     {10, 10.1},        {20, 20.1},        {25, 25.1},        {50, 50.1},      {100, 100.1},
     {150, 150.1},      {200, 200.1},      {250, 250.1},      {300, 300.1},    {500, 500.1}}};
// Beyond the table, steps are whole multiples of this.
constexpr double LargeStepUnit = 500;
// A few more steps than the span holds exactly still get a tick (rounding of the span).
constexpr double TickSpanAllowance = 1.02;
// Labels above this use the general format.
constexpr double LargeLabelLimit = 9999;

} // namespace

TAxisRange MakeAxisRange(double min, double max) {
  if (min != max) return {min, max};
  if (min == 0) return {0, 1};
  const double a = 0.5 * min;
  const double b = 1.5 * min;
  return a < b ? TAxisRange{a, b} : TAxisRange{b, a};
}

double NiceStep(double min, double max, int ticks) {
  if (ticks < 2) ticks = 2;
  const double raw = (max - min) / (ticks - 1);
  for (const TNiceStep& s : NiceSteps)
    if (raw <= s.Threshold) return s.Step;
  return std::ceil(raw / LargeStepUnit) * LargeStepUnit;
}

std::vector<TScaleTick> ScaleTicks(double min, double max, int ticks, int pixels) {
  std::vector<TScaleTick> out;
  if (!(min < max) || !std::isfinite(max - min)) return out;
  const double step = NiceStep(min, max, ticks);
  const double span = max - min;
  const double perStep = pixels / (span / step);
  const int n = static_cast<int>(std::trunc(span / step * TickSpanAllowance));
  out.reserve(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) out.push_back({min + k * step, static_cast<int>(std::lround(k * perStep))});
  return out;
}

std::string TrimScaleLabel(std::string text) {
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string::npos) {
    std::size_t digits = e + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    std::size_t end = digits;
    while (end + 1 < text.size() && text[end] == '0') ++end;
    text.erase(digits, end - digits);
    return text;
  }
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string ScaleLabelText(double v) {
  if (!std::isfinite(v)) return Format("%g", v);
  const char* fmt = nullptr;
  const double i = std::trunc(std::fabs(v));
  if (v > LargeLabelLimit)
    fmt = "%4.2g";
  else if (i >= 75 || v == 0)
    fmt = "%0.0f";
  else if (i >= 1)
    fmt = "%0.1f";
  else if (v > 0.1)
    fmt = "%0.2f";
  else if (v <= 0.01)
    fmt = "%0.4f";
  else
    fmt = "%0.3f";
  return TrimScaleLabel(Format(fmt, v));
}

std::string ReadOutText(double x, double y, const TAxisRange& xr, const TAxisRange& yr,
                        const std::string& xFmt, const std::string& yFmt) {
  if (!(x >= xr.Min && x <= xr.Max && y >= yr.Min && y <= yr.Max)) return "[]";
  const auto text = [](const std::string& fmt, double v) {
    return fmt.empty() ? ScaleLabelText(v) : Format(fmt, v);
  };
  return "[" + text(xFmt, x) + ", " + text(yFmt, y) + "]";
}

} // namespace vapra
