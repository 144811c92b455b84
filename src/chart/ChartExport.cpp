#include "ChartExport.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace vapra::chart {

namespace {
// Resolution of the exported image files: a sharp PNG that still opens at its nominal size.
constexpr double PngPixelRatio = 2.0;
constexpr int PdfResolution = 300;
} // namespace

QImage RenderChart(TPsyChartPainter painter, QSize Size, double DevicePixelRatio) {
  QImage image(Size * DevicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(DevicePixelRatio);
  image.fill(Qt::white);
  QPainter p(&image);
  painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(Size)));
  return image;
}

QString ExportChart(TPsyChartPainter painter, const QString& OutPath, QSize Size) {
  const QString ext = QFileInfo(OutPath).suffix().toLower();
  if (ext == "png") {
    if (!RenderChart(painter, Size, PngPixelRatio).save(OutPath, "PNG")) return "cannot write " + OutPath;
    return {};
  }
  if (ext == "svg") {
    QSvgGenerator svg;
    svg.setFileName(OutPath);
    svg.setSize(Size);
    svg.setViewBox(QRect(QPoint(0, 0), Size));
    svg.setResolution(96);
    svg.setTitle("Psychrometric chart");
    QPainter p;
    if (!p.begin(&svg)) return "cannot write " + OutPath;
    painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(Size)));
    p.end();
    return QFileInfo(OutPath).size() > 0 ? QString() : "cannot write " + OutPath;
  }
  if (ext == "pdf") {
    QPdfWriter pdf(OutPath);
    pdf.setResolution(PdfResolution);
    pdf.setPageSize(QPageSize(QSizeF(Size.width() / 96.0, Size.height() / 96.0), QPageSize::Inch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf)) return "cannot write " + OutPath;
    painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    p.end();
    return {};
  }
  return "unknown export type \"" + ext + "\" (use .png, .svg or .pdf)";
}

} // namespace vapra::chart
