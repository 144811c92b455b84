#pragma once
// A small plotting control: an XY plot area inside margins, a title, a Y scale with grid lines and a
// rotated label, an optional X scale, axis lines, polylines, and a read-out of the data position under
// the mouse.
//
// Colours of lines are kept pre-combined with the plot background (c XOR GridColor XOR white), the form
// an inverting NOT-XOR pen needs to show exactly c over the background. RenderXor draws that way on a
// raster image, where drawing an element twice removes it again. The screen, PNG and SVG drawing
// (Render) decodes the colour and draws anti-aliased at the device's resolution instead, so the chart is
// crisp at any size and on high-resolution screens, and looks the same as the inverting drawing.
#include "core/chart/ChartScale.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

namespace vapra::gui {

class TChartPanel;

enum TTitleAlignment { taLeftJustify, taRightJustify, taCenter };
enum TXYPosPlace { ppTopRight, ppBottomLeft };
enum TAxisType { xtNone, xtCent0, xtQuad1, xtQuad2 };
enum TScaleType { stXY, stlnXY, stXlnY, stlnXlnY };

struct TChartPoint {
  double X = 0;
  double Y = 0;
};
using TChartPointVec = std::vector<TChartPoint>;

class TChartLine {
public:
  // Colour as stored (pre-combined with the plot background).
  QRgb StoredColor = 0;
  Qt::PenStyle PenStyle = Qt::SolidLine;
  int PenWidth = 1;
  TChartPointVec Points;
  // The series' name in the legend of saved and copied pictures (none: not listed).
  QString Caption;

  void SetLinePen(Qt::PenStyle style, int width) {
    PenStyle = style;
    PenWidth = width;
  }
  TChartPoint& AddPoint(double x, double y) { return Points.emplace_back(TChartPoint{x, y}); }
};
using TChartLineVec = std::vector<std::unique_ptr<TChartLine>>;

class TChartPanel : public QFrame {
  Q_OBJECT
public:
  explicit TChartPanel(QWidget* parent = nullptr);

  // --- Properties ---------------------------------------------------------------------------------
  QColor AxesColor;
  int LeftMargin = 40, RightMargin = 20, TopMargin = 25, BottomMargin = 40;
  double XMin = 1, XMax = 10, YMin = 1, YMax = 10;
  QString Title;
  TTitleAlignment TitleAlignment = taCenter;
  bool ShowXYPos = true;
  TXYPosPlace ShowXYPosPlace = ppBottomLeft;
  QString ShowXPosFmt, ShowYPosFmt;
  bool ShowXScale = true, ShowYScale = true;
  QString ScaleXLabel, ScaleYLabel;
  QFont FontLabels, FontXYPos, ScaleXFont, ScaleYFont;
  TAxisType AxisType = xtQuad1;
  TScaleType ScaleType = stXY;
  int ScaleXTicks() const { return FScaleXTicks; }
  int ScaleYTicks() const { return FScaleYTicks; }
  void SetScaleXTicks(int n) { FScaleXTicks = n < 2 ? 2 : n; }
  void SetScaleYTicks(int n) { FScaleYTicks = n < 2 ? 2 : n; }
  QColor GridColor() const { return FGridColor; }
  // Redraws at once.
  void SetGridColor(const QColor& c);

  // --- Lines --------------------------------------------------------------------------------------
  void ClearLines() { FLines.clear(); }
  TChartLine& AddLine(const QColor& color);
  const TChartLineVec& Lines() const { return FLines; }
  // The colour a line is stored with, and the colour it shows.
  QRgb CombineColor(const QColor& c) const;
  QColor ShownColor(QRgb stored) const;

  // The four limits, in this argument order, each axis through the range rule.
  void SetRange(double yMax, double yMin, double xMax, double xMin);
  void Redraw() { update(); }

  // --- Geometry -----------------------------------------------------------------------------------
  QRect PlotRect(const QSize& size) const;
  QRect PlotRect() const { return PlotRect(size()); }
  // Data to pixel (exact) and back.
  QPointF ToPixel(double x, double y, const QSize& size) const;
  TChartPoint ToData(const QPointF& pixel, const QSize& size) const;

  // --- Output -------------------------------------------------------------------------------------
  // What a drawing is for: the screen shows the passing read-out; a picture (saved, copied) has no
  // mouse under it and carries a legend of the lines' captions instead.
  enum class TRenderFor { Screen, Picture };
  // Everything onto a painter covering size (device-independent pixels).
  void Render(QPainter& painter, const QSize& size, TRenderFor purpose = TRenderFor::Screen) const;
  // Where the legend of a picture goes: a row under the plot (empty when no line has a caption).
  QRect LegendRect(const QSize& size) const;
  // The inverting drawing of the lines on a raster image the size of the panel: each call toggles them.
  void RenderXorLines(QImage& image) const;
  // The chart as a picture (no read-out, a legend) of the panel's size at the given pixel ratio.
  QImage Image(qreal pixelRatio = 1) const;
  void CopyToClipboard() const;
  bool SavePng(const QString& fileName, qreal pixelRatio = 2) const;
  bool SaveSvg(const QString& fileName) const;

  // --- Read-out -----------------------------------------------------------------------------------
  // The text shown for a mouse position (panel pixels).
  QString ReadOutFor(const QPointF& pos) const;
  const QString& ReadOut() const { return FReadOut; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void DrawYScale(QPainter& p, const QRect& plot, const QSize& size) const;
  void DrawXScale(QPainter& p, const QRect& plot, const QSize& size) const;
  void DrawReadOut(QPainter& p, const QSize& size) const;
  void DrawLegend(QPainter& p, const QSize& size) const;
  TChartLineVec FLines;
  QColor FGridColor = Qt::white;
  int FScaleXTicks = 6, FScaleYTicks = 6;
  QString FReadOut;
};

} // namespace vapra::gui
