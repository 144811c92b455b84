#include "gui/chart/ChartPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

namespace vapra::gui {

namespace {

// The colour of the scale grid lines: a grey light enough to stay behind the data.
const QColor ScaleGridColor(224, 226, 235);
// Gaps around the scale labels and the title, pixels.
constexpr int LabelGap = 5;
constexpr int TitleTop = 5;
constexpr int ReadOutInset = 2;
constexpr int ReadOutInsetRight = 3;
constexpr QRgb White = 0xFFFFFF;
// The legend row of a picture: its distance below the plot, the length of a line's sample and the gap
// between entries, pixels.
constexpr int LegendTop = 4;
constexpr int LegendSample = 18;
constexpr int LegendGap = 14;

QFont ChartFont(const char* family) {
  QFont f(family);
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(8);
  return f;
}

double Span(double lo, double hi) {
  const double s = hi - lo;
  return s == 0 ? 1 : s;
}

} // namespace

TChartPanel::TChartPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  resize(250, 200);
  AxesColor = palette().color(QPalette::WindowText);
  FontLabels = FontXYPos = ScaleXFont = ScaleYFont = ChartFont("courier new");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChartPanel::SetGridColor(const QColor& c) {
  FGridColor = c;
  Redraw();
}

QRgb TChartPanel::CombineColor(const QColor& c) const {
  return (c.rgb() ^ FGridColor.rgb() ^ White) & White;
}

QColor TChartPanel::ShownColor(QRgb stored) const {
  return QColor::fromRgb((stored ^ FGridColor.rgb() ^ White) & White);
}

TChartLine& TChartPanel::AddLine(const QColor& color) {
  auto line = std::make_unique<TChartLine>();
  line->StoredColor = CombineColor(color);
  FLines.push_back(std::move(line));
  return *FLines.back();
}

void TChartPanel::SetRange(double yMax, double yMin, double xMax, double xMin) {
  const TAxisRange y = MakeAxisRange(yMin, yMax);
  const TAxisRange x = MakeAxisRange(xMin, xMax);
  YMin = y.Min;
  YMax = y.Max;
  XMin = x.Min;
  XMax = x.Max;
}

QRect TChartPanel::PlotRect(const QSize& size) const {
  return QRect(QPoint(LeftMargin, TopMargin),
               QPoint(size.width() - RightMargin - 1, size.height() - BottomMargin - 1));
}

QPointF TChartPanel::ToPixel(double x, double y, const QSize& size) const {
  const QRect plot = PlotRect(size);
  const double fx = plot.width() / Span(XMin, XMax);
  const double fy = plot.height() / Span(YMin, YMax);
  return {plot.left() + (x - XMin) * fx, plot.top() + plot.height() - (y - YMin) * fy};
}

TChartPoint TChartPanel::ToData(const QPointF& pixel, const QSize& size) const {
  const QRect plot = PlotRect(size);
  const double fx = plot.width() / Span(XMin, XMax);
  const double fy = plot.height() / Span(YMin, YMax);
  return {XMin + (pixel.x() - plot.left()) / fx, YMin + (plot.top() + plot.height() - pixel.y()) / fy};
}

void TChartPanel::DrawYScale(QPainter& p, const QRect& plot, const QSize& size) const {
  const QFontMetrics fm(ScaleYFont, p.device());
  p.setFont(ScaleYFont);
  const int bottom = plot.top() + plot.height();
  for (const TScaleTick& t : ScaleTicks(YMin, YMax, FScaleYTicks, plot.height())) {
    const int y = bottom - t.Offset;
    p.setPen(QPen(ScaleGridColor, 0));
    p.drawLine(plot.left(), y, plot.right(), y);
    const QString text = QString::fromStdString(ScaleLabelText(t.Value));
    p.setPen(AxesColor);
    const QRect box(0, y - fm.height() / 2, plot.left() - LabelGap, fm.height());
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  }
  if (ScaleYLabel.isEmpty()) return;
  p.save();
  p.setFont(FontLabels);
  const QFontMetrics lm(FontLabels, p.device());
  p.translate(1, size.height() / 2.0);
  p.rotate(-90);
  p.setPen(AxesColor);
  p.drawText(QRectF(-size.height() / 2.0, 0, size.height(), lm.height()), Qt::AlignCenter, ScaleYLabel);
  p.restore();
}

void TChartPanel::DrawXScale(QPainter& p, const QRect& plot, const QSize& size) const {
  const QFontMetrics fm(ScaleXFont, p.device());
  p.setFont(ScaleXFont);
  const int bottom = plot.top() + plot.height();
  for (const TScaleTick& t : ScaleTicks(XMin, XMax, FScaleXTicks, plot.width())) {
    const int x = plot.left() + t.Offset;
    p.setPen(QPen(ScaleGridColor, 0));
    p.drawLine(x, plot.top(), x, bottom);
    const QString text = QString::fromStdString(ScaleLabelText(t.Value));
    p.setPen(AxesColor);
    const int w = fm.horizontalAdvance(text);
    p.drawText(QRect(x - w, bottom + fm.height() / 2, 2 * w, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
               text);
  }
  if (ScaleXLabel.isEmpty()) return;
  p.setFont(FontLabels);
  const QFontMetrics lm(FontLabels, p.device());
  p.drawText(QRect(0, size.height() - lm.height() - ReadOutInset, size.width(), lm.height()), Qt::AlignCenter,
             ScaleXLabel);
}

void TChartPanel::DrawReadOut(QPainter& p, const QSize& size) const {
  if (!ShowXYPos || FReadOut.isEmpty()) return;
  p.setFont(FontXYPos);
  const QFontMetrics fm(FontXYPos, p.device());
  const int w = fm.horizontalAdvance(FReadOut);
  const QPoint at = ShowXYPosPlace == ppBottomLeft
                        ? QPoint(ReadOutInset, size.height() - fm.height() - ReadOutInset)
                        : QPoint(size.width() - w - ReadOutInsetRight, ReadOutInsetRight);
  const QRect box(at, QSize(w, fm.height()));
  p.fillRect(box, palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::WindowText)); // on the window's colour, in light and dark themes
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, FReadOut);
}

QRect TChartPanel::LegendRect(const QSize& size) const {
  const QFontMetrics fm(FontLabels);
  int width = 0;
  for (const auto& line : FLines)
    if (!line->Caption.isEmpty())
      width += LegendSample + LabelGap + fm.horizontalAdvance(line->Caption) + LegendGap;
  if (width == 0) return {};
  width -= LegendGap;
  const QRect plot = PlotRect(size);
  // Under the X scale's labels when that is shown.
  const int top = plot.bottom() + LegendTop + (ShowXScale ? QFontMetrics(ScaleXFont).height() * 3 / 2 : 0);
  return {plot.left() + (plot.width() - width) / 2, top, width, fm.height()};
}

void TChartPanel::DrawLegend(QPainter& p, const QSize& size) const {
  const QRect box = LegendRect(size);
  if (box.isEmpty()) return;
  p.setFont(FontLabels);
  const QFontMetrics fm(FontLabels, p.device());
  int x = box.left();
  const int y = box.top() + box.height() / 2;
  for (const auto& line : FLines) {
    if (line->Caption.isEmpty()) continue;
    p.setPen(QPen(ShownColor(line->StoredColor), std::max(1, line->PenWidth), line->PenStyle));
    p.drawLine(x, y, x + LegendSample, y);
    x += LegendSample + LabelGap;
    p.setPen(AxesColor);
    const int w = fm.horizontalAdvance(line->Caption);
    p.drawText(QRect(x, box.top(), w + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, line->Caption);
    x += w + LegendGap;
  }
}

void TChartPanel::Render(QPainter& p, const QSize& size, TRenderFor purpose) const {
  p.save();
  p.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Window));
  const QRect plot = PlotRect(size);
  p.fillRect(plot, FGridColor);
  const QFont* titleFont = &FontLabels;
  if (ShowXScale) {
    DrawXScale(p, plot, size);
    titleFont = &ScaleXFont;
  }
  if (ShowYScale) {
    DrawYScale(p, plot, size);
    titleFont = &ScaleYFont;
  }
  if (AxisType == xtQuad1) {
    p.setPen(QPen(AxesColor, 0));
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
  }
  if (!Title.isEmpty()) {
    p.setFont(*titleFont);
    p.setPen(AxesColor);
    const QFontMetrics fm(*titleFont, p.device());
    const int w = fm.horizontalAdvance(Title);
    const int x = TitleAlignment == taLeftJustify    ? LabelGap
                  : TitleAlignment == taRightJustify ? size.width() - w - LabelGap
                                                     : (size.width() - w) / 2;
    p.drawText(QRect(x, TitleTop, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, Title);
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipRect(plot.adjusted(0, 0, 1, 1));
  for (const auto& line : FLines) {
    if (line->Points.size() < 2) continue;
    QPen pen(ShownColor(line->StoredColor), line->PenWidth, line->PenStyle, Qt::RoundCap, Qt::RoundJoin);
    if (line->PenWidth <= 0) pen.setCosmetic(true);
    p.setPen(pen);
    QPolygonF poly;
    poly.reserve(static_cast<int>(line->Points.size()));
    for (const TChartPoint& pt : line->Points) poly << ToPixel(pt.X, pt.Y, size);
    p.drawPolyline(poly);
  }
  p.setClipping(false);
  p.setRenderHint(QPainter::Antialiasing, false);
  if (purpose == TRenderFor::Picture)
    DrawLegend(p, size);
  else
    DrawReadOut(p, size);
  p.restore();
}

void TChartPanel::RenderXorLines(QImage& image) const {
  QPainter p(&image);
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  const QSize size = image.size() / image.devicePixelRatio();
  const QRect plot = PlotRect(size);
  for (const auto& line : FLines) {
    const int w = std::max(1, line->PenWidth);
    p.setPen(QPen(QColor::fromRgb(line->StoredColor), line->PenWidth, line->PenStyle, Qt::FlatCap));
    bool first = true;
    for (std::size_t i = 1; i < line->Points.size(); ++i) {
      const QPointF a = ToPixel(line->Points[i - 1].X, line->Points[i - 1].Y, size);
      const QPointF b = ToPixel(line->Points[i].X, line->Points[i].Y, size);
      QPoint from(static_cast<int>(std::trunc(a.x())), static_cast<int>(std::trunc(a.y())));
      const QPoint to(static_cast<int>(std::trunc(b.x())), static_cast<int>(std::trunc(b.y())));
      if (!plot.contains(from) && !plot.contains(to)) continue;
      if (!first) {
        // Start half a pen further on, so the shared vertex is not inverted twice.
        const double theta = std::atan2(to.y() - from.y(), to.x() - from.x());
        const int dx = static_cast<int>(std::trunc(w / 2.0 * std::fabs(std::cos(theta))));
        const int dy = static_cast<int>(std::trunc(w / 2.0 * std::fabs(std::sin(theta))));
        from += QPoint(to.x() >= from.x() ? dx : -dx, to.y() >= from.y() ? dy : -dy);
      }
      p.drawLine(from, to);
      first = false;
    }
  }
}

QImage TChartPanel::Image(qreal pixelRatio) const {
  QImage image(size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  QPainter p(&image);
  Render(p, size(), TRenderFor::Picture);
  return image;
}

void TChartPanel::CopyToClipboard() const {
  QApplication::clipboard()->setImage(Image(devicePixelRatioF()));
}

bool TChartPanel::SavePng(const QString& fileName, qreal pixelRatio) const {
  return Image(pixelRatio).save(fileName, "PNG");
}

bool TChartPanel::SaveSvg(const QString& fileName) const {
  QSvgGenerator svg;
  svg.setFileName(fileName);
  svg.setSize(size());
  svg.setViewBox(QRect(QPoint(0, 0), size()));
  svg.setTitle(Title);
  svg.setDescription("Vapra chart");
  QPainter p;
  if (!p.begin(&svg)) return false;
  Render(p, size(), TRenderFor::Picture);
  return p.end() && QFile::exists(fileName);
}

QString TChartPanel::ReadOutFor(const QPointF& pos) const {
  if (!ShowXYPos) return {};
  const TChartPoint d = ToData(pos, size());
  return QString::fromStdString(ReadOutText(d.X, d.Y, {XMin, XMax}, {YMin, YMax}, ShowXPosFmt.toStdString(),
                                            ShowYPosFmt.toStdString()));
}

void TChartPanel::paintEvent(QPaintEvent* event) {
  {
    QPainter p(this);
    Render(p, size());
  }
  QFrame::paintEvent(event);
}

void TChartPanel::mouseMoveEvent(QMouseEvent* event) {
  QFrame::mouseMoveEvent(event);
  const QString text = ReadOutFor(event->position());
  if (text == FReadOut) return;
  FReadOut = text;
  update();
}

void TChartPanel::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  if (FReadOut.isEmpty()) return;
  FReadOut.clear();
  update();
}

} // namespace vapra::gui
