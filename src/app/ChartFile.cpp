#include "ChartFile.h"

#include "core/files/FileProperties.h"
#include "core/psychro/Psychro.h"
#include "core/text/Format.h"

#include <sstream>

namespace vapra::app {

namespace {

constexpr const char* kEol = "\r\n";
// The part of the chart the program opens on: dry bulb 5..35 °C, humidity ratio 0.001..0.02 kg/kg.
constexpr double kChartDbLo = 5, kChartDbHi = 35, kChartWLo = 0.001, kChartWHi = 0.02;

std::string NodeLine(const char* node, const std::string& name, const TAirStateRec& state) {
  return Format("'%S', '%S', %0.3f, %0.3f, '%S'", node, name, state.DB, state.WB, "");
}

} // namespace

std::string ChartFileText(const TFileProperties& Props, const std::string& OnName, const std::string& OffName,
                          double Pressure, const TAirStateRec& On, const TAirStateRec& Off,
                          const std::string& ProcessName, double MassFlow) {
  std::ostringstream out;
  out << "'Moistra 1.0 data file'" << kEol;
  Props.WriteHeaderBlock(out);
  out << Format("%0.3f", Pressure) << kEol;
  out << Format("%0.2f, %0.2f, %0.5f, %0.5f", kChartDbLo, kChartDbHi, kChartWLo, kChartWHi) << kEol;
  out << NodeLine("Node1", OnName, On) << kEol;
  out << NodeLine("Node2", OffName, Off) << kEol;
  out << Format("'%S', '%S', '%S', '%S', %0.4f, '%S'", "Process1", ProcessName, "Node1", "Node2", MassFlow,
                "")
      << kEol;
  return out.str();
}

} // namespace vapra::app
