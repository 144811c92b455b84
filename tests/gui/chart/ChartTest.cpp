#include "core/coil/CoilTestSupport.h"
#include "core/text/Format.h"
#include "gui/chart/ChartPanel.h"
#include "gui/chart/DataChart.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

// A panel with one diagonal line over a known range.
struct TPanelFixture {
  TChartPanel Panel;
  TPanelFixture() {
    Panel.resize(250, 200);
    Panel.SetRange(10, 0, 10, 0);
    TChartLine& line = Panel.AddLine(Qt::red);
    line.SetLinePen(Qt::SolidLine, 2);
    for (int i = 0; i <= 10; ++i) line.AddPoint(i, i);
  }
};

int CountNear(const QImage& image, const QColor& c, int tolerance) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
          std::abs(p.blue() - c.blue()) <= tolerance)
        ++n;
    }
  return n;
}

TEST(ChartPanel, InvertingDrawingShowsTheColourAndUndoesItself) {
  for (const QColor grid : {QColor(Qt::white), QColor(255, 255, 200)}) {
    TPanelFixture f;
    f.Panel.SetGridColor(grid);
    f.Panel.ClearLines();
    TChartLine& line = f.Panel.AddLine(Qt::red);
    for (int i = 0; i <= 10; ++i) line.AddPoint(i, i);
    QImage image(f.Panel.size(), QImage::Format_RGB32);
    image.fill(f.Panel.palette().color(QPalette::Window));
    {
      QPainter p(&image);
      p.fillRect(f.Panel.PlotRect(), grid);
    }
    const QImage before = image.copy();
    f.Panel.RenderXorLines(image);
    EXPECT_NE(image, before);
    // Over the plot background every line pixel shows exactly red.
    EXPECT_GT(CountNear(image, Qt::red, 0), 100);
    EXPECT_EQ(f.Panel.ShownColor(line.StoredColor), QColor(Qt::red));
    f.Panel.RenderXorLines(image);
    EXPECT_EQ(image, before) << "drawing the same line twice leaves the plot as it was";
  }
}

TEST(ChartPanel, RenderedChartIsCrispAtTwiceTheResolution) {
  TPanelFixture f;
  const QImage one = f.Panel.Image(1);
  const QImage two = f.Panel.Image(2);
  EXPECT_EQ(two.size(), 2 * f.Panel.size());
  EXPECT_GT(CountNear(one, Qt::red, 30), 50);
  // Twice the resolution: about four times the line pixels, not a blown-up copy.
  EXPECT_GT(CountNear(two, Qt::red, 30), 3 * CountNear(one, Qt::red, 30));
  const QRect plot = f.Panel.PlotRect();
  EXPECT_EQ(one.pixelColor(plot.left() + 5, plot.top() + 15), QColor(Qt::white)) << "plot background";
}

TEST(ChartPanel, MappingAndReadOut) {
  TPanelFixture f;
  const QRect plot = f.Panel.PlotRect();
  const QPointF origin = f.Panel.ToPixel(0, 0, f.Panel.size());
  EXPECT_DOUBLE_EQ(origin.x(), plot.left());
  EXPECT_DOUBLE_EQ(origin.y(), plot.top() + plot.height());
  const TChartPoint back = f.Panel.ToData(f.Panel.ToPixel(3.5, 7.25, f.Panel.size()), f.Panel.size());
  EXPECT_NEAR(back.X, 3.5, 1e-9);
  EXPECT_NEAR(back.Y, 7.25, 1e-9);
  f.Panel.ShowXPosFmt = "%0.1f";
  f.Panel.ShowYPosFmt = "%0.2f";
  EXPECT_EQ(f.Panel.ReadOutFor(f.Panel.ToPixel(5, 5, f.Panel.size())), "[5.0, 5.00]");
  EXPECT_EQ(f.Panel.ReadOutFor(QPointF(2, 2)), "[]");
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&f.Panel, &move);
  EXPECT_EQ(f.Panel.ReadOut(), "[]");
}

TEST(ChartPanel, RangeRuleAndTickCount) {
  TChartPanel panel;
  panel.SetRange(5, 5, 0, 0);
  EXPECT_DOUBLE_EQ(panel.YMin, 2.5);
  EXPECT_DOUBLE_EQ(panel.YMax, 7.5);
  EXPECT_DOUBLE_EQ(panel.XMin, 0);
  EXPECT_DOUBLE_EQ(panel.XMax, 1);
  panel.SetScaleYTicks(1);
  EXPECT_EQ(panel.ScaleYTicks(), 2);
}

TEST(ChartPanel, ExportsPngSvgAndClipboard) {
  TPanelFixture f;
  f.Panel.Title = "Temperature Profile";
  TTempDir dir;
  const QString png = QString::fromStdString(dir.File("chart.png"));
  const QString svg = QString::fromStdString(dir.File("chart.svg"));
  ASSERT_TRUE(f.Panel.SavePng(png));
  EXPECT_EQ(QImage(png).size(), 2 * f.Panel.size());
  ASSERT_TRUE(f.Panel.SaveSvg(svg));
  const std::string text = ReadFileBytes(svg.toStdString());
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("Temperature Profile"), std::string::npos);
  EXPECT_NE(text.find("polyline"), std::string::npos) << "lines stay vectors";
  EXPECT_FALSE(f.Panel.SaveSvg(QString::fromStdString(dir.File("no/such/folder/c.svg"))));
  f.Panel.CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->image().size(), f.Panel.size());
}

class DataChartTest : public SteamCoilFixture {};

TEST_F(DataChartTest, StepByStepOfTheDefaultCoil) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  TDataChart chart;
  chart.PrepareStepByStep(Coil());
  QTimer::singleShot(0, &chart, [&] { chart.done(1); });
  chart.exec();
  EXPECT_EQ(chart.windowTitle(), "Step-by-Step Simulation");
  ASSERT_EQ(chart.gPanel->Lines().size(), 4u);
  const char* captions[] = {"Fluid", "Air", "Surface", "Dew Point"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chart.gPanel->Lines()[i]->Points.size(), 100u);
    EXPECT_EQ(chart.gPanel->Lines()[i]->PenWidth, 2);
    EXPECT_EQ(chart.gPanel->ShownColor(chart.gPanel->Lines()[i]->StoredColor), chart.SeriesColors[i]);
    EXPECT_EQ(chart.SeriesLabels[i]->text(), captions[i]);
    EXPECT_FALSE(chart.SeriesLabels[i]->isHidden());
  }
  EXPECT_EQ(chart.FluidLabel->text(), "150.0 - 150.0 °C");
  EXPECT_EQ(chart.AirLabel->text().toStdString(),
            Format("%0.1f - %0.1f °C", Coil().StepData[1].front(), Coil().StepData[1].back()));
  EXPECT_GT(Coil().StepData[1].back(), Coil().StepData[1].front()) << "the air warms along the coil";
  EXPECT_TRUE(chart.DutyLabel->text().startsWith("Duty ")) << chart.DutyLabel->text().toStdString();
  EXPECT_TRUE(chart.DutyLabel->text().endsWith(" kW"));
  // Y range: all four series widened by 5 %; X range 0 … 100.
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 4; ++i)
    for (double v : Coil().StepData[i]) lo = std::min(lo, v), hi = std::max(hi, v);
  EXPECT_NEAR(chart.gPanel->YMin, lo - 0.05 * (hi - lo), 1e-9);
  EXPECT_NEAR(chart.gPanel->YMax, hi + 0.05 * (hi - lo), 1e-9);
  EXPECT_EQ(chart.gPanel->XMin, 0);
  EXPECT_EQ(chart.gPanel->XMax, 100);
  EXPECT_FALSE(chart.gPanel->ShowXScale);
}

namespace {
// The SVG text of a drawing of the panel for the purpose.
std::string SvgOf(const TChartPanel& panel, TChartPanel::TRenderFor purpose, TTempDir& dir) {
  const QString file = QString::fromStdString(dir.File("r.svg"));
  if (purpose == TChartPanel::TRenderFor::Picture) {
    EXPECT_TRUE(panel.SaveSvg(file));
  } else {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(panel.size());
    QPainter p(&svg);
    panel.Render(p, panel.size(), purpose);
  }
  return ReadFileBytes(file.toStdString());
}
} // namespace

// The step-by-step chart as the user keeps it: the saved and copied pictures carry the series' legend
// but not the read-out of wherever the mouse happened to be, the temperature axis names °C, and Escape
// closes the modal chart.
TEST_F(DataChartTest, PicturesCarryALegendAndNoReadOut) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  TDataChart chart;
  chart.PrepareStepByStep(Coil());
  chart.resize(620, 420);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  EXPECT_EQ(chart.gPanel->ScaleYLabel, "Temperature °C");
  const QRect plot = chart.gPanel->PlotRect();
  QTest::mouseMove(chart.gPanel, plot.center());
  const QString readOut = chart.gPanel->ReadOut();
  ASSERT_TRUE(readOut.startsWith("[")) << readOut.toStdString();
  ASSERT_NE(readOut, "[]");
  TTempDir dir;
  const std::string screen = SvgOf(*chart.gPanel, TChartPanel::TRenderFor::Screen, dir);
  EXPECT_NE(screen.find(readOut.toStdString()), std::string::npos) << "the screen shows the read-out";
  const std::string picture = SvgOf(*chart.gPanel, TChartPanel::TRenderFor::Picture, dir);
  EXPECT_EQ(picture.find(readOut.toStdString()), std::string::npos) << "a picture does not";
  for (const char* caption : {"Fluid", "Air", "Surface", "Dew Point", "Temperature °C"})
    EXPECT_NE(picture.find(caption), std::string::npos) << caption;
  // The legend sits under the plot, inside the panel.
  const QRect legend = chart.gPanel->LegendRect(chart.gPanel->size());
  EXPECT_GT(legend.top(), plot.bottom());
  EXPECT_TRUE(chart.gPanel->rect().contains(legend));
  // The copied image is that picture.
  chart.gPanel->CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->image(), chart.gPanel->Image(chart.gPanel->devicePixelRatioF()));
  chart.hide();

  int result = -1;
  QTimer::singleShot(0, &chart, [&] { QTest::keyClick(&chart, Qt::Key_Escape); });
  QTimer::singleShot(3000, &chart, [&] { chart.done(7); }); // only when Escape did nothing
  result = chart.exec();
  EXPECT_EQ(result, QDialog::Rejected) << "Escape closes the chart";
}

TEST(DataChart, EqualValuesAndHiddenSeries) {
  TDataChart chart;
  chart.Data = {{5, 5, 5}, {1, 2, 3}};
  chart.EnableSeries({0});
  chart.FirstIndex = 0;
  chart.LastIndex = 2;
  chart.Plot();
  EXPECT_EQ(chart.gPanel->Lines().size(), 1u);
  EXPECT_DOUBLE_EQ(chart.gPanel->YMin, 2.5);
  EXPECT_DOUBLE_EQ(chart.gPanel->YMax, 7.5);
  EXPECT_TRUE(chart.SeriesLabels[1]->isHidden());
  chart.Data = {{0, 0}};
  chart.LastIndex = 1;
  chart.Plot();
  EXPECT_DOUBLE_EQ(chart.gPanel->YMin, 0);
  EXPECT_DOUBLE_EQ(chart.gPanel->YMax, 1);
}

TEST(DataChart, ExportThroughTheFileDialog) {
  TDataChart chart;
  chart.Data = {{20, 80}};
  chart.EnableSeries({0});
  chart.LastIndex = 1;
  chart.Plot();
  TTempDir dir;
  const QString file = QString::fromStdString(dir.File("c.svg"));
  chart.Dialogs.SaveFile = [&](QWidget*, const TFileDialogSetup& setup) {
    EXPECT_EQ(setup.DefaultExt, "svg");
    return file;
  };
  QStringList errors;
  chart.ShowError = [&](const QString& text) { errors << text; };
  chart.ExportSvg();
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_TRUE(errors.isEmpty());
  const QString bad = QString::fromStdString(dir.File("missing/c.png"));
  chart.Dialogs.SaveFile = [&](QWidget*, const TFileDialogSetup&) { return bad; };
  chart.ExportPng();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors.front(), QString("Cannot write file \"%1\".").arg(bad));
}

} // namespace
