#pragma once
// The arithmetic of the chart panel that needs no window: axis ranges, the "nice" scale step, the
// ticks of a linear scale and the text of a scale label.
#include <string>
#include <vector>

namespace vapra {

// An axis range as the panel keeps it. A range whose ends are equal is widened: a non-zero value v gives
// 0.5·v … 1.5·v (ordered, so a negative v works too), zero gives 0 … 1; otherwise the ends stay as given.
struct TAxisRange {
  double Min = 1;
  double Max = 10;
};
TAxisRange MakeAxisRange(double min, double max);

// The step of a scale from min to max with the given tick count (at least 2): the raw step
// (max − min)/(ticks − 1) replaced by the first nice step whose threshold it does not exceed; above the
// last threshold it is rounded up to a whole multiple of 500.
double NiceStep(double min, double max, int ticks);

// One tick of a linear scale: its value and its distance in pixels from the scale's start.
struct TScaleTick {
  double Value;
  int Offset;
};
// The ticks of a scale drawn over pixels (the plot's height or width): n + 1 ticks at min + k·step, with
// n = trunc((max − min)/step × 1.02). Empty when min is not below max (the scale is not drawn).
std::vector<TScaleTick> ScaleTicks(double min, double max, int ticks, int pixels);

// The text of a scale label: "%4.2g" above 9999; with i = trunc(|v|): "%0.0f" when i ≥ 75 or v = 0,
// "%0.1f" when i ≥ 1, "%0.2f" when v > 0.1, "%0.4f" when v ≤ 0.01, else "%0.3f"; then trimmed
// (TrimScaleLabel).
std::string ScaleLabelText(double v);
// Trailing zeros after a decimal point removed (and the point when nothing follows it); leading zeros of
// an exponent's digits removed ("1.2e+04" → "1.2e+4").
std::string TrimScaleLabel(std::string text);

// The read-out text of a data position: "[" x ", " y "]" with the two formats (an empty format falls back
// to ScaleLabelText), or "[]" when the position lies outside the ranges (inclusive).
std::string ReadOutText(double x, double y, const TAxisRange& xr, const TAxisRange& yr,
                        const std::string& xFmt, const std::string& yFmt);

} // namespace vapra
