#include "PsyChartWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace vapra::chart {

namespace {
// How near (device-independent pixels) the mouse must be to a node for its tooltip.
constexpr double NodeHitRadius = 8;
} // namespace

TPsyChartWidget::TPsyChartWidget(QWidget* Parent) : QWidget(Parent) {
  setMouseTracking(true);
  setMinimumSize(320, 240);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPsyChartWidget::SetFile(const TProcessFile& File) {
  FPainter.SetFile(File);
  update();
}

void TPsyChartWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  FPainter.Paint(p, rect());
}

QString TPsyChartWidget::ReadoutAt(const QPointF& Point) const {
  if (!FPainter.PlotRect().contains(Point)) return {};
  const TChartPoint c = FPainter.FromDevice(Point);
  TAirStateRec s;
  if (!ChartPointState(FPainter.File().Pressure, c.DB, c.W, s)) return {};
  return StateReadout(s);
}

QString TPsyChartWidget::NodeTipAt(const QPointF& Point) const {
  const auto i = FPainter.NodeAt(Point, NodeHitRadius);
  if (!i) return {};
  const auto& n = FPainter.File().Nodes[*i];
  TAirStateRec s;
  if (!NodeState(FPainter.File().Pressure, n, s)) return {};
  QString head = QString::fromStdString(n.Name) + " — " + QString::fromStdString(n.Caption);
  if (!n.Remark.empty()) head += " (" + QString::fromStdString(n.Remark) + ")";
  return head + "\n" + StateReadout(s).replace("   ", "\n");
}

void TPsyChartWidget::mouseMoveEvent(QMouseEvent* Event) {
  emit Readout(ReadoutAt(Event->position()));
  QWidget::mouseMoveEvent(Event);
}

void TPsyChartWidget::leaveEvent(QEvent* Event) {
  emit Readout({});
  QWidget::leaveEvent(Event);
}

bool TPsyChartWidget::event(QEvent* Event) {
  if (Event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(Event);
    const QString tip = NodeTipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(Event);
}

} // namespace vapra::chart
