#include "PsyChartPainter.h"

#include "core/text/Format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace vapra::chart {

namespace {

// Colours of the line families, chosen to stay apart on screen and in grey-scale print.
const QColor SaturationColour(0, 70, 160);
const QColor HumidityColour(90, 140, 210);
const QColor WetBulbColour(40, 150, 80);
const QColor EnthalpyColour(200, 120, 30);
const QColor VolumeColour(150, 80, 170);
const QColor GridColour(215, 215, 215);
const QColor ProcessColour(200, 30, 30);

QColor ColourOf(TChartLineKind kind) {
  switch (kind) {
  case TChartLineKind::Saturation:
    return SaturationColour;
  case TChartLineKind::RelativeHumidity:
    return HumidityColour;
  case TChartLineKind::WetBulb:
    return WetBulbColour;
  case TChartLineKind::Enthalpy:
    return EnthalpyColour;
  case TChartLineKind::Volume:
    return VolumeColour;
  }
  return Qt::black;
}

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

void TPsyChartPainter::SetFile(const TProcessFile& File) {
  FFile = File;
  FLines = BuildChartLines(File.Pressure, File.Ranges);
  FNodePoints.clear();
  for (const auto& n : File.Nodes) {
    TAirStateRec s;
    FNodePoints.push_back(NodeState(File.Pressure, n, s) ? std::optional<TChartPoint>({n.DB, s.W})
                                                         : std::nullopt);
  }
}

QPointF TPsyChartPainter::ToDevice(double DB, double W) const {
  const auto& r = FFile.Ranges;
  return {FPlot.left() + (DB - r.DBMin) / (r.DBMax - r.DBMin) * FPlot.width(),
          FPlot.bottom() - (W - r.WMin) / (r.WMax - r.WMin) * FPlot.height()};
}

TChartPoint TPsyChartPainter::FromDevice(const QPointF& Point) const {
  const auto& r = FFile.Ranges;
  if (FPlot.width() <= 0 || FPlot.height() <= 0) return {r.DBMin, r.WMin};
  return {r.DBMin + (Point.x() - FPlot.left()) / FPlot.width() * (r.DBMax - r.DBMin),
          r.WMin + (FPlot.bottom() - Point.y()) / FPlot.height() * (r.WMax - r.WMin)};
}

std::optional<std::size_t> TPsyChartPainter::NodeAt(const QPointF& Point, double Radius) const {
  for (std::size_t i = 0; i < FNodePoints.size(); ++i) {
    if (!FNodePoints[i]) continue;
    const QPointF d = ToDevice(FNodePoints[i]->DB, FNodePoints[i]->W) - Point;
    if (std::hypot(d.x(), d.y()) <= Radius) return i;
  }
  return std::nullopt;
}

void TPsyChartPainter::Paint(QPainter& p, const QRectF& Area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(Area, Qt::white);
  // One "unit" is a device-independent pixel of the device, so text and pens scale with resolution.
  const double unit = std::max(1.0, p.device() ? p.device()->logicalDpiY() / 96.0 : 1.0);
  QFont font = p.font();
  font.setPixelSize(static_cast<int>(std::lround(11 * unit)));
  p.setFont(font);
  const QFontMetricsF fm(font);
  const double left = fm.horizontalAdvance("0.0000") + 14 * unit;
  FPlot = QRectF(Area.left() + left, Area.top() + fm.height() * 2 + 8 * unit,
                 Area.width() - left - fm.horizontalAdvance("W g/kg") - 12 * unit,
                 Area.height() - fm.height() * 4 - 20 * unit);
  if (FPlot.width() > 10 && FPlot.height() > 10) {
    PaintGrid(p, unit);
    p.save();
    p.setClipRect(FPlot);
    PaintLines(p, unit);
    PaintProcesses(p, unit);
    PaintNodes(p, unit);
    p.restore();
    p.setPen(QPen(Qt::black, unit));
    p.setBrush(Qt::NoBrush);
    p.drawRect(FPlot);
  }
  const QString title =
      Q(FFile.Header.ProjectName.empty() ? std::string("Psychrometric chart") : FFile.Header.ProjectName) +
      Q(Format("   Barometer %0.3f kPa", FFile.Pressure));
  p.setPen(Qt::black);
  p.drawText(QRectF(Area.left(), Area.top() + 4 * unit, Area.width(), fm.height()), Qt::AlignHCenter, title);
  p.restore();
}

void TPsyChartPainter::PaintGrid(QPainter& p, double unit) const {
  const auto& r = FFile.Ranges;
  const QFontMetricsF fm(p.font());
  p.setPen(QPen(GridColour, 0.6 * unit));
  const double dbStep = NiceStep(r.DBMax - r.DBMin, 10);
  for (double db = std::ceil(r.DBMin / dbStep) * dbStep; db <= r.DBMax + 1e-9; db += dbStep) {
    const QPointF a = ToDevice(db, r.WMin);
    p.setPen(QPen(GridColour, 0.6 * unit));
    p.drawLine(a, ToDevice(db, r.WMax));
    p.setPen(Qt::black);
    const QString t = Q(Format("%g", std::abs(db) < 1e-9 ? 0.0 : db));
    p.drawText(QPointF(a.x() - fm.horizontalAdvance(t) / 2, FPlot.bottom() + fm.ascent() + 4 * unit), t);
  }
  const double wStep = NiceStep((r.WMax - r.WMin) * 1000, 8) / 1000;
  for (double w = std::ceil(r.WMin / wStep) * wStep; w <= r.WMax + 1e-12; w += wStep) {
    const QPointF b = ToDevice(r.DBMax, w);
    p.setPen(QPen(GridColour, 0.6 * unit));
    p.drawLine(ToDevice(r.DBMin, w), b);
    p.setPen(Qt::black);
    p.drawText(QPointF(b.x() + 4 * unit, b.y() + fm.ascent() / 2 - 1), Q(Format("%g", w * 1000)));
  }
  p.drawText(QRectF(FPlot.left(), FPlot.bottom() + fm.height() + 6 * unit, FPlot.width(), fm.height()),
             Qt::AlignHCenter, QStringLiteral("Dry bulb °C"));
  p.drawText(QPointF(FPlot.right() + 4 * unit, FPlot.top() - fm.descent() - 6 * unit),
             QStringLiteral("W g/kg"));
}

void TPsyChartPainter::PaintLines(QPainter& p, double unit) const {
  const QFontMetricsF fm(p.font());
  for (const auto& line : FLines) {
    if (line.Points.size() < 2) continue;
    const bool sat = line.Kind == TChartLineKind::Saturation;
    const QColor c = ColourOf(line.Kind);
    QPen pen(c, (sat ? 1.8 : 0.8) * unit);
    if (line.Kind == TChartLineKind::Volume) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    QPainterPath path(ToDevice(line.Points.front().DB, line.Points.front().W));
    for (std::size_t i = 1; i < line.Points.size(); ++i)
      path.lineTo(ToDevice(line.Points[i].DB, line.Points[i].W));
    p.drawPath(path);
    const QString label = Q(line.Label);
    QPointF at = ToDevice(line.LabelAt.DB, line.LabelAt.W);
    // Keep the label inside the plot so the clip never cuts it.
    at.setX(std::clamp(at.x() + 2 * unit, FPlot.left() + 2 * unit,
                       FPlot.right() - fm.horizontalAdvance(label) - 2 * unit));
    at.setY(std::clamp(at.y() - 2 * unit, FPlot.top() + fm.ascent(), FPlot.bottom() - 2 * unit));
    p.setPen(c.darker(130));
    p.drawText(at, label);
  }
}

void TPsyChartPainter::PaintProcesses(QPainter& p, double unit) const {
  const QFontMetricsF fm(p.font());
  for (const auto& proc : FFile.Processes) {
    const auto& a = FNodePoints[proc.FromIndex];
    const auto& b = FNodePoints[proc.ToIndex];
    if (!a || !b) continue;
    const QPointF pa = ToDevice(a->DB, a->W), pb = ToDevice(b->DB, b->W);
    p.setPen(QPen(ProcessColour, 2.2 * unit));
    p.drawLine(pa, pb);
    const double len = std::hypot(pb.x() - pa.x(), pb.y() - pa.y());
    if (len > 1) {
      // Arrow head at the second node.
      const QPointF dir = (pb - pa) / len, normal(-dir.y(), dir.x());
      const double head = 10 * unit;
      QPolygonF tip({pb, pb - dir * head + normal * head * 0.4, pb - dir * head - normal * head * 0.4});
      p.setBrush(ProcessColour);
      p.drawPolygon(tip);
      p.setBrush(Qt::NoBrush);
    }
    const QString text = Q(proc.Caption) + Q(Format("  %0.4f kg/s", proc.MassFlow));
    const QPointF mid = (pa + pb) / 2;
    p.setPen(ProcessColour.darker(140));
    p.drawText(QPointF(mid.x() - fm.horizontalAdvance(text) / 2, mid.y() - 6 * unit), text);
  }
}

void TPsyChartPainter::PaintNodes(QPainter& p, double unit) const {
  for (std::size_t i = 0; i < FNodePoints.size(); ++i) {
    if (!FNodePoints[i]) continue;
    const auto& n = FFile.Nodes[i];
    const QPointF at = ToDevice(FNodePoints[i]->DB, FNodePoints[i]->W);
    p.setPen(QPen(Qt::black, unit));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 4 * unit, 4 * unit);
    p.setBrush(Qt::NoBrush);
    const QString text = Q(n.Caption.empty() ? n.Name : n.Caption) + Q(Format(" %0.1f/%0.1f", n.DB, n.WB));
    p.drawText(at + QPointF(7 * unit, 12 * unit), text);
  }
}

QString StateReadout(const TAirStateRec& s) {
  return Q(Format("DB %0.1f °C   WB %0.1f °C   W %0.2f g/kg   RH %0.0f%%   DP %0.1f °C   h %0.1f kJ/kg   "
                  "v %0.3f m³/kg",
                  s.DB, s.WB, s.W * 1000, s.RH * 100, s.DP, s.H, 1.0 / s.rho));
}

} // namespace vapra::chart
