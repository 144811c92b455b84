#include "PsyChartPainter.h"

#include "core/chart/LabelLayout.h"
#include "core/text/Format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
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

// A grid of more lines than this is no grid (the ranges guarantee far fewer; this bounds the loop).
constexpr int MaxGridLines = 200;
// Processes listed in the legend; more are summed up in one line.
constexpr std::size_t MaxLegendProcesses = 8;

TLabelBox Box(const QRectF& r) {
  return {r.left(), r.top(), r.width(), r.height()};
}

QRectF Rect(const TLabelBox& b) {
  return {b.Left, b.Top, b.Width, b.Height};
}

// The label's box with its top-left corner at `at`, moved inside `area` where it sticks out.
TLabelBox BoxAt(QPointF at, QSizeF size, const QRectF& area) {
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
  return Box(QRectF(at, size));
}

QString NodeText(const TProcessNode& n) {
  return Q(n.Caption.empty() ? n.Name : n.Caption) + Q(Format(" %0.1f/%0.1f", n.DB, n.WB));
}

QString ProcessText(const TProcessLine& proc) {
  return Q(proc.Caption.empty() ? proc.Name : proc.Caption) + Q(Format("  %0.4f kg/s", proc.MassFlow));
}

bool Inside(const TChartPoint& pt, const TChartRanges& r) {
  return pt.DB >= r.DBMin && pt.DB <= r.DBMax && pt.W >= r.WMin && pt.W <= r.WMax;
}

void DrawArrowHead(QPainter& p, QPointF from, QPointF to, double head) {
  const double len = std::hypot(to.x() - from.x(), to.y() - from.y());
  if (len <= 1) return;
  const QPointF dir = (to - from) / len, normal(-dir.y(), dir.x());
  const QPolygonF tip({to, to - dir * head + normal * head * 0.4, to - dir * head - normal * head * 0.4});
  p.setBrush(ProcessColour);
  p.drawPolygon(tip);
  p.setBrush(Qt::NoBrush);
}

void DrawNodeMarker(QPainter& p, QPointF at, double unit, bool leaving) {
  p.setPen(QPen(Qt::black, unit));
  p.setBrush(leaving ? QBrush(Qt::black) : QBrush(Qt::white));
  p.drawEllipse(at, 4 * unit, 4 * unit);
  p.setBrush(Qt::NoBrush);
}

} // namespace

void TPsyChartPainter::SetFile(const TProcessFile& File) {
  FFile = File;
  FRanges = DrawnChartRanges(File);
  FLines = BuildChartLines(File.Pressure, FRanges);
  FNodePoints.clear();
  for (const auto& n : File.Nodes) {
    TAirStateRec s;
    FNodePoints.push_back(NodeState(File.Pressure, n, s) ? std::optional<TChartPoint>({n.DB, s.W})
                                                         : std::nullopt);
  }
  FLabels.clear();
}

QPointF TPsyChartPainter::ToDevice(double DB, double W) const {
  const auto& r = FRanges;
  return {FPlot.left() + (DB - r.DBMin) / (r.DBMax - r.DBMin) * FPlot.width(),
          FPlot.bottom() - (W - r.WMin) / (r.WMax - r.WMin) * FPlot.height()};
}

TChartPoint TPsyChartPainter::FromDevice(const QPointF& Point) const {
  const auto& r = FRanges;
  if (FPlot.width() <= 0 || FPlot.height() <= 0) return {r.DBMin, r.WMin};
  return {r.DBMin + (Point.x() - FPlot.left()) / FPlot.width() * (r.DBMax - r.DBMin),
          r.WMin + (FPlot.bottom() - Point.y()) / FPlot.height() * (r.WMax - r.WMin)};
}

std::optional<QPointF> TPsyChartPainter::NodeAtDevice(std::size_t Node) const {
  if (Node >= FNodePoints.size() || !FNodePoints[Node]) return std::nullopt;
  return ToDevice(FNodePoints[Node]->DB, FNodePoints[Node]->W);
}

std::optional<std::size_t> TPsyChartPainter::NodeAt(const QPointF& Point, double Radius) const {
  for (std::size_t i = 0; i < FNodePoints.size(); ++i) {
    const auto at = NodeAtDevice(i);
    if (!at) continue;
    const QPointF d = *at - Point;
    if (std::hypot(d.x(), d.y()) <= Radius) return i;
  }
  return std::nullopt;
}

bool TPsyChartPainter::IsLeavingNode(std::size_t node) const {
  return std::any_of(FFile.Processes.begin(), FFile.Processes.end(),
                     [node](const TProcessLine& proc) { return proc.ToIndex == node; });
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
  FPlot = QRectF(Area.left() + left, Area.top() + fm.height() * 3 + 10 * unit,
                 Area.width() - left - fm.horizontalAdvance("W g/kg") - 12 * unit,
                 Area.height() - fm.height() * 5 - 22 * unit);
  FLabels.clear();
  FLegend = {};
  if (FPlot.width() > 10 && FPlot.height() > 10) {
    PaintGrid(p, unit);
    p.save();
    // Devices that cannot clip (SVG) get lines already cut to the plot; the clip serves the others.
    p.setClipRect(FPlot);
    PaintLines(p, unit);
    PaintProcesses(p, unit);
    PaintNodes(p, unit);
    p.restore();
    p.setPen(QPen(Qt::black, unit));
    p.setBrush(Qt::NoBrush);
    p.drawRect(FPlot);
    PaintLegend(p, unit);
    LayOutLabels(fm, unit);
    PaintLabels(p);
  }
  PaintTitle(p, Area, unit);
  p.restore();
}

void TPsyChartPainter::PaintTitle(QPainter& p, const QRectF& area, double unit) const {
  const QFontMetricsF fm(p.font());
  QFont bold = p.font();
  bold.setBold(true);
  const QString title =
      Q(FFile.Header.ProjectName.empty() ? std::string("Psychrometric chart") : FFile.Header.ProjectName);
  QString sub = Q(Format("Barometer %0.3f kPa", FFile.Pressure));
  if (!FSourceName.isEmpty()) sub += "   " + FSourceName;
  p.setPen(Qt::black);
  p.save();
  p.setFont(bold);
  p.drawText(QRectF(area.left(), area.top() + 4 * unit, area.width(), fm.height()), Qt::AlignHCenter,
             QFontMetricsF(bold).elidedText(title, Qt::ElideRight, area.width()));
  p.restore();
  p.drawText(QRectF(area.left(), area.top() + 6 * unit + fm.height(), area.width(), fm.height()),
             Qt::AlignHCenter, fm.elidedText(sub, Qt::ElideMiddle, area.width()));
}

void TPsyChartPainter::PaintGrid(QPainter& p, double unit) const {
  const auto& r = FRanges;
  const QFontMetricsF fm(p.font());
  const double dbStep = ChartDBGridStep(r);
  const double dbFirst = std::ceil(r.DBMin / dbStep) * dbStep;
  for (int k = 0; k < MaxGridLines; ++k) {
    const double db = dbFirst + k * dbStep;
    if (db > r.DBMax + dbStep * 1e-9) break;
    const QPointF a = ToDevice(db, r.WMin);
    p.setPen(QPen(GridColour, 0.6 * unit));
    p.drawLine(a, ToDevice(db, r.WMax));
    p.setPen(Qt::black);
    const QString t = Q(Format("%g", std::abs(db) < dbStep * 1e-9 ? 0.0 : db));
    p.drawText(QPointF(a.x() - fm.horizontalAdvance(t) / 2, FPlot.bottom() + fm.ascent() + 4 * unit), t);
  }
  const double wStep = ChartWGridStep(r);
  const double wFirst = std::ceil(r.WMin / wStep) * wStep;
  for (int k = 0; k < MaxGridLines; ++k) {
    const double w = wFirst + k * wStep;
    if (w > r.WMax + wStep * 1e-9) break;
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
  for (const auto& line : FLines) {
    if (line.Points.size() < 2) continue;
    const bool sat = line.Kind == TChartLineKind::Saturation;
    QPen pen(ColourOf(line.Kind), (sat ? 1.8 : 0.8) * unit);
    if (line.Kind == TChartLineKind::Volume) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    std::vector<TPlotPoint> device;
    device.reserve(line.Points.size());
    for (const auto& pt : line.Points) {
      const QPointF d = ToDevice(pt.DB, pt.W);
      device.push_back({d.x(), d.y()});
    }
    for (const auto& part : ClipPolyline(device, Box(FPlot))) {
      QPainterPath path(QPointF(part.front().X, part.front().Y));
      for (std::size_t i = 1; i < part.size(); ++i) path.lineTo(part[i].X, part[i].Y);
      p.drawPath(path);
    }
  }
}

void TPsyChartPainter::PaintProcesses(QPainter& p, double unit) const {
  for (const auto& proc : FFile.Processes) {
    const auto a = NodeAtDevice(proc.FromIndex), b = NodeAtDevice(proc.ToIndex);
    if (!a || !b) continue;
    p.setPen(QPen(ProcessColour, 2.2 * unit));
    p.drawLine(*a, *b);
    DrawArrowHead(p, *a, *b, 10 * unit);
  }
}

void TPsyChartPainter::PaintNodes(QPainter& p, double unit) const {
  for (std::size_t i = 0; i < FNodePoints.size(); ++i)
    if (const auto at = NodeAtDevice(i)) DrawNodeMarker(p, *at, unit, IsLeavingNode(i));
}

// The legend, in the plot's top-left corner (above the saturation curve, where no air state lies): one
// line per process with its arrow, then the entering and leaving markers.
void TPsyChartPainter::PaintLegend(QPainter& p, double unit) {
  if (FFile.Nodes.empty()) return;
  const QFontMetricsF fm(p.font());
  QStringList rows;
  for (std::size_t i = 0; i < FFile.Processes.size() && i < MaxLegendProcesses; ++i) {
    const auto& proc = FFile.Processes[i];
    rows << ProcessText(proc) + "   " + Q(FFile.Nodes[proc.FromIndex].Name) + " → " +
                Q(FFile.Nodes[proc.ToIndex].Name);
  }
  if (FFile.Processes.size() > MaxLegendProcesses)
    rows << QString("and %1 more processes").arg(FFile.Processes.size() - MaxLegendProcesses);
  const QString entering = "entering", leaving = "leaving";
  const double sample = 24 * unit, pad = 5 * unit, row = fm.height() + 2 * unit;
  double width = fm.horizontalAdvance(entering) + fm.horizontalAdvance(leaving) + 40 * unit;
  for (const auto& r : rows) width = std::max(width, sample + 6 * unit + fm.horizontalAdvance(r));
  const QRectF box(FPlot.left() + 6 * unit, FPlot.top() + 6 * unit, width + 2 * pad,
                   row * static_cast<double>(rows.size() + 1) + 2 * pad);
  // A legend that would cover most of a small chart is left out; the labels name the process too.
  if (box.width() > FPlot.width() * 0.6 || box.height() > FPlot.height() * 0.5) return;
  FLegend = box;
  p.setPen(QPen(Qt::gray, 0.6 * unit));
  p.setBrush(Qt::white);
  p.drawRect(box);
  p.setBrush(Qt::NoBrush);
  double y = box.top() + pad;
  for (const auto& r : rows) {
    const QPointF a(box.left() + pad, y + row / 2), b = a + QPointF(sample, 0);
    p.setPen(QPen(ProcessColour, 2.2 * unit));
    p.drawLine(a, b);
    DrawArrowHead(p, a, b, 7 * unit);
    p.setPen(Qt::black);
    p.drawText(QRectF(b.x() + 6 * unit, y, width, row), Qt::AlignLeft | Qt::AlignVCenter, r);
    y += row;
  }
  double x = box.left() + pad + 4 * unit;
  for (const auto& [text, filled] : {std::pair{entering, false}, std::pair{leaving, true}}) {
    DrawNodeMarker(p, QPointF(x, y + row / 2), unit, filled);
    p.setPen(Qt::black);
    p.drawText(QRectF(x + 8 * unit, y, width, row), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += 8 * unit + fm.horizontalAdvance(text) + 16 * unit;
  }
}

// Nodes first, then processes, then the curves' labels from the saturation curve down to the volume
// lines: each takes the first free place of its candidates, and a label with none is dropped, so the
// least important curve labels go first.
void TPsyChartPainter::LayOutLabels(const QFontMetricsF& fm, double unit) {
  const QRectF area = FPlot.adjusted(unit, unit, -unit, -unit);
  TLabelLayout layout(Box(area));
  if (!FLegend.isNull()) layout.Reserve(Box(FLegend));
  const double marker = 5 * unit;
  for (std::size_t i = 0; i < FNodePoints.size(); ++i)
    if (const auto at = NodeAtDevice(i))
      layout.Reserve(Box(QRectF(*at - QPointF(marker, marker), QSizeF(2 * marker, 2 * marker))));
  auto sizeOf = [&](const QString& text) {
    return QSizeF(fm.horizontalAdvance(text) + 2 * unit, fm.height());
  };
  auto add = [&](const QString& text, const QColor& colour, const std::vector<TLabelBox>& candidates) {
    if (const auto chosen = layout.Place(candidates))
      FLabels.push_back({Rect(candidates[*chosen]), text, colour});
  };

  for (std::size_t i = 0; i < FNodePoints.size(); ++i) {
    const auto at = NodeAtDevice(i);
    if (!at) continue;
    const QString text = NodeText(FFile.Nodes[i]);
    const QSizeF s = sizeOf(text);
    const double gap = 7 * unit, x = at->x(), y = at->y();
    std::vector<TLabelBox> c;
    for (int ring = 0; ring < 4; ++ring) {
      const double dy = ring * s.height();
      for (const QPointF corner :
           {QPointF(x + gap, y + 2 * unit + dy), QPointF(x + gap, y - 2 * unit - s.height() - dy),
            QPointF(x - gap - s.width(), y + 2 * unit + dy),
            QPointF(x - gap - s.width(), y - 2 * unit - s.height() - dy),
            QPointF(x - s.width() / 2, y + gap + dy), QPointF(x - s.width() / 2, y - gap - s.height() - dy)})
        c.push_back(Box(QRectF(corner, s)));
    }
    add(text, Qt::black, c);
  }

  for (const auto& proc : FFile.Processes) {
    const auto a = NodeAtDevice(proc.FromIndex), b = NodeAtDevice(proc.ToIndex);
    if (!a || !b) continue;
    const QString text = ProcessText(proc);
    const QSizeF s = sizeOf(text);
    std::vector<TLabelBox> c;
    for (const double t : {0.5, 0.35, 0.65, 0.2, 0.8}) {
      const QPointF at = *a + (*b - *a) * t;
      c.push_back(Box(QRectF(QPointF(at.x() - s.width() / 2, at.y() - 6 * unit - s.height()), s)));
      c.push_back(Box(QRectF(QPointF(at.x() - s.width() / 2, at.y() + 6 * unit), s)));
    }
    add(text, ProcessColour.darker(140), c);
  }

  std::vector<const TChartLine*> curves;
  for (const auto& line : FLines) curves.push_back(&line);
  std::stable_sort(curves.begin(), curves.end(), [](const TChartLine* l, const TChartLine* r) {
    return static_cast<int>(l->Kind) < static_cast<int>(r->Kind);
  });
  for (const TChartLine* line : curves) {
    const QString text = Q(line->Label);
    const QSizeF s = sizeOf(text);
    // The line's own place first, then others along it inside the plot.
    std::vector<QPointF> anchors{ToDevice(line->LabelAt.DB, line->LabelAt.W)};
    std::vector<TChartPoint> inside;
    for (const auto& pt : line->Points)
      if (Inside(pt, FRanges)) inside.push_back(pt);
    for (const double t : {0.5, 0.3, 0.7, 0.15, 0.85})
      if (!inside.empty()) {
        const auto& pt = inside[static_cast<std::size_t>(t * static_cast<double>(inside.size() - 1))];
        anchors.push_back(ToDevice(pt.DB, pt.W));
      }
    std::vector<TLabelBox> c;
    for (const QPointF& at : anchors) {
      c.push_back(BoxAt(at + QPointF(2 * unit, -2 * unit - s.height()), s, area));
      c.push_back(BoxAt(at + QPointF(2 * unit, 2 * unit), s, area));
    }
    add(text, ColourOf(line->Kind).darker(130), c);
  }
}

void TPsyChartPainter::PaintLabels(QPainter& p) const {
  for (const auto& label : FLabels) {
    p.setPen(label.Colour);
    p.drawText(label.Rect, Qt::AlignLeft | Qt::AlignVCenter, label.Text);
  }
}

QString StateReadout(const TAirStateRec& s) {
  return Q(Format("DB %0.1f °C   WB %0.1f °C   W %0.2f g/kg   RH %0.0f%%   DP %0.1f °C   h %0.1f kJ/kg   "
                  "v %0.3f m³/kg",
                  s.DB, s.WB, s.W * 1000, s.RH * 100, s.DP, s.H, 1.0 / s.rho));
}

} // namespace vapra::chart
