// Arbitrary bytes as a chart process file: the reader either gives a file whose every value lies in
// its checked range and whose processes name existing nodes, or throws its own error; the chart lines
// of whatever it accepts can be computed.
#include "core/psychro/ProcessFile.h"
#include "core/psychro/PsyChart.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
void Require(bool ok) {
  if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vapra::TProcessFile f;
  try {
    f = vapra::ParseProcessFile(text, "fuzz.psy");
  } catch (const vapra::EProcessFileError&) {
    return 0;
  }
  Require(f.Pressure >= 50 && f.Pressure <= 130);
  Require(f.Ranges.DBMax > f.Ranges.DBMin && f.Ranges.WMax > f.Ranges.WMin);
  for (const auto& n : f.Nodes) Require(std::isfinite(n.DB) && std::isfinite(n.WB));
  for (const auto& p : f.Processes) Require(p.FromIndex < f.Nodes.size() && p.ToIndex < f.Nodes.size());
  // The chart drawn for the file (its ranges widened to hold every node) has a bounded number of
  // points whatever the ranges: a tiny or a huge range can neither exhaust memory nor hang. The lines
  // are only worth computing for small files; they do not depend on the nodes beyond the ranges.
  if (size < 400) {
    const vapra::TChartRanges drawn = vapra::DrawnChartRanges(f);
    Require(drawn.DBMin <= f.Ranges.DBMin && drawn.DBMax >= f.Ranges.DBMax);
    const auto lines = vapra::BuildChartLines(f.Pressure, drawn);
    Require(vapra::ChartPointCount(lines) <= vapra::MaxChartPoints);
    for (const auto& line : lines)
      for (const auto& pt : line.Points) Require(std::isfinite(pt.DB) && std::isfinite(pt.W));
  }
  return 0;
}
