#pragma once
// Draws a psychrometric chart with a process file's nodes and processes into any paint device: the
// screen, an image, an SVG, a PDF or a printer. Sizes follow the device's resolution, so the chart is
// as crisp on paper and high-resolution screens as in a window.
#include "core/psychro/ProcessFile.h"
#include "core/psychro/PsyChart.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;
class QFontMetricsF;

namespace vapra::chart {

// A text placed on the chart by the label layout, in device coordinates.
struct TPlacedLabel {
  QRectF Rect;
  QString Text;
  QColor Colour;
};

class TPsyChartPainter {
public:
  // Takes the file and computes every chart line for its pressure and the ranges it is drawn on (the
  // file's, widened where a node lies outside them).
  void SetFile(const TProcessFile& File);
  const TProcessFile& File() const { return FFile; }
  const TChartRanges& Ranges() const { return FRanges; }
  const std::vector<TChartLine>& Lines() const { return FLines; }
  // The file the chart comes from, named in the title block (empty: none).
  void SetSourceName(const QString& Name) { FSourceName = Name; }
  const QString& SourceName() const { return FSourceName; }

  // Paints into Area of the painter's device; remembers the plot rectangle for the mappings below.
  void Paint(QPainter& Painter, const QRectF& Area);

  // The plot rectangle of the last Paint and the mappings between it and chart coordinates.
  QRectF PlotRect() const { return FPlot; }
  QPointF ToDevice(double DB, double W) const;
  TChartPoint FromDevice(const QPointF& Point) const;
  // The node whose marker lies within Radius device units of Point.
  std::optional<std::size_t> NodeAt(const QPointF& Point, double Radius) const;
  // The device position of each node (nothing for a node with no air state).
  std::optional<QPointF> NodeAtDevice(std::size_t Node) const;
  // The labels of the last Paint (nodes, processes and the curves' own), none overlapping another, and
  // the legend's box.
  const std::vector<TPlacedLabel>& Labels() const { return FLabels; }
  QRectF LegendRect() const { return FLegend; }

private:
  void PaintTitle(QPainter& p, const QRectF& area, double unit) const;
  void PaintGrid(QPainter& p, double unit) const;
  void PaintLines(QPainter& p, double unit) const;
  void PaintProcesses(QPainter& p, double unit) const;
  void PaintNodes(QPainter& p, double unit) const;
  void PaintLegend(QPainter& p, double unit);
  void LayOutLabels(const QFontMetricsF& fm, double unit);
  void PaintLabels(QPainter& p) const;
  bool IsLeavingNode(std::size_t node) const;

  TProcessFile FFile;
  TChartRanges FRanges;
  QString FSourceName;
  std::vector<TChartLine> FLines;
  std::vector<std::optional<TChartPoint>> FNodePoints;
  QRectF FPlot;
  QRectF FLegend;
  std::vector<TPlacedLabel> FLabels;
};

// The one-line read-out of a state: "DB 25.0 °C  WB 18.0 °C  W 10.0 g/kg  RH 50%  DP 13.9 °C  h 50.6 kJ/kg
// v 0.858 m³/kg".
QString StateReadout(const TAirStateRec& State);

} // namespace vapra::chart
