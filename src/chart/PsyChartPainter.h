#pragma once
// Draws a psychrometric chart with a process file's nodes and processes into any paint device: the
// screen, an image, an SVG, a PDF or a printer. Sizes follow the device's resolution, so the chart is
// as crisp on paper and high-resolution screens as in a window.
#include "core/psychro/ProcessFile.h"
#include "core/psychro/PsyChart.h"

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

class QPainter;

namespace vapra::chart {

class TPsyChartPainter {
public:
  // Takes the file and computes every chart line for its pressure and ranges.
  void SetFile(const TProcessFile& File);
  const TProcessFile& File() const { return FFile; }
  const std::vector<TChartLine>& Lines() const { return FLines; }

  // Paints into Area of the painter's device; remembers the plot rectangle for the mappings below.
  void Paint(QPainter& Painter, const QRectF& Area);

  // The plot rectangle of the last Paint and the mappings between it and chart coordinates.
  QRectF PlotRect() const { return FPlot; }
  QPointF ToDevice(double DB, double W) const;
  TChartPoint FromDevice(const QPointF& Point) const;
  // The node whose marker lies within Radius device units of Point.
  std::optional<std::size_t> NodeAt(const QPointF& Point, double Radius) const;

private:
  void PaintGrid(QPainter& p, double unit) const;
  void PaintLines(QPainter& p, double unit) const;
  void PaintProcesses(QPainter& p, double unit) const;
  void PaintNodes(QPainter& p, double unit) const;

  TProcessFile FFile;
  std::vector<TChartLine> FLines;
  std::vector<std::optional<TChartPoint>> FNodePoints;
  QRectF FPlot;
};

// The one-line read-out of a state: "DB 25.0 °C  WB 18.0 °C  W 10.0 g/kg  RH 50%  DP 13.9 °C  h 50.6 kJ/kg
// v 0.858 m³/kg".
QString StateReadout(const TAirStateRec& State);

} // namespace vapra::chart
