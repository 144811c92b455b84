#pragma once
// The process file handed to the psychrometric-chart program (Moistra): the entering and leaving air
// of the coil as two nodes joined by one process, with the calculation's file properties.
#include <string>

namespace vapra {
struct TAirStateRec;
struct TFileProperties;
} // namespace vapra

namespace vapra::app {

// The file's text, CR LF line ends: the "'Moistra 1.0 data file'" line, the file-properties header
// block, the barometer (kPa), the chart ranges, the nodes "Node1" (OnName) and "Node2" (OffName) and the
// process "Process1" (ProcessName) with the air mass flow (kg/s).
std::string ChartFileText(const TFileProperties& Props, const std::string& OnName, const std::string& OffName,
                          double Pressure, const TAirStateRec& On, const TAirStateRec& Off,
                          const std::string& ProcessName, double MassFlow);

} // namespace vapra::app
