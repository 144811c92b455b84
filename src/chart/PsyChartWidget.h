#pragma once
// The chart on screen: paints through TPsyChartPainter, reports the state under the mouse, and shows a
// node's whole state as its tooltip.
#include "PsyChartPainter.h"

#include <QWidget>

namespace vapra::chart {

class TPsyChartWidget : public QWidget {
  Q_OBJECT
public:
  explicit TPsyChartWidget(QWidget* Parent = nullptr);
  void SetFile(const TProcessFile& File);
  TPsyChartPainter& Painter() { return FPainter; }
  // The read-out for a point of the widget: empty outside the plot or above saturation.
  QString ReadoutAt(const QPointF& Point) const;
  // The tooltip of a node under Point: its name, caption and whole state; empty when none is there.
  QString NodeTipAt(const QPointF& Point) const;

signals:
  void Readout(const QString& Text);

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  bool event(QEvent* Event) override;

private:
  TPsyChartPainter FPainter;
};

} // namespace vapra::chart
