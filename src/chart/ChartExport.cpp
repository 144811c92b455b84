#include "ChartExport.h"

#include "core/files/AtomicFile.h"

#include <QBuffer>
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

namespace {

// The chart as the bytes of the file kind; false for an unknown kind.
bool RenderBytes(TPsyChartPainter& painter, const QString& ext, QSize size, QByteArray& bytes) {
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  if (ext == "png") return RenderChart(painter, size, PngPixelRatio).save(&out, "PNG");
  if (ext == "svg") {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle("Psychrometric chart");
    QPainter p;
    if (!p.begin(&svg)) return false;
    painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return p.end();
  }
  if (ext == "pdf") {
    QPdfWriter pdf(&out);
    pdf.setResolution(PdfResolution);
    pdf.setPageSize(QPageSize(QSizeF(size.width() / 96.0, size.height() / 96.0), QPageSize::Inch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    return p.end();
  }
  return false;
}

} // namespace

// Rendered in memory and saved as Vapra saves its files: a FIFO, a device or a folder is refused, and a
// failed write leaves an existing file as it was.
QString ExportChart(TPsyChartPainter painter, const QString& OutPath, QSize Size) {
  const QString ext = QFileInfo(OutPath).suffix().toLower();
  if (ext != "png" && ext != "svg" && ext != "pdf")
    return "unknown export type \"" + ext + "\" (use .png, .svg or .pdf)";
  QByteArray bytes;
  if (!RenderBytes(painter, ext, Size, bytes) || bytes.isEmpty()) return "cannot render the chart as " + ext;
  try {
    AtomicWriteFile(OutPath.toStdString(),
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const EFileWriteError& e) {
    return QString::fromStdString(e.what());
  }
  return {};
}

} // namespace vapra::chart
