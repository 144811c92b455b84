#pragma once
// Renders a chart without a window: PNG, SVG or PDF by the output file's extension, and images for the
// clipboard. Used by the window's commands and by the headless "--export".
#include "PsyChartPainter.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace vapra::chart {

// Size of an exported chart in device-independent pixels (also the PDF's page proportions).
inline constexpr QSize ExportSize(1200, 800);

// Writes the chart that Painter holds to OutPath (".png", ".svg" or ".pdf", any case). Returns an empty
// text on success, else the reason. The painter is a copy, so a window's own keeps its plot rectangle.
QString ExportChart(TPsyChartPainter Painter, const QString& OutPath, QSize Size = ExportSize);
// The chart as an image of Size device-independent pixels at DevicePixelRatio.
QImage RenderChart(TPsyChartPainter Painter, QSize Size, double DevicePixelRatio = 1.0);

} // namespace vapra::chart
