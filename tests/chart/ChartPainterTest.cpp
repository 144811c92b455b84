// The chart's geometry as drawn: every node of the file inside the plot area whatever the file's ranges,
// labels that never overlap, and an SVG whose lines stay inside the plot. Checked on the painter's own
// record of what it placed, not on pixels.
#include "ChartExport.h"
#include "PsyChartPainter.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vapra;
using namespace vapra::chart;

namespace {

// A process file as the coil form writes it: the chart's fixed ranges and one process between two nodes.
std::string ProcessText(const char* pressure, const char* on, const char* off, const char* ranges = nullptr) {
  return std::string(
             "'Moistra 1.0 data file'\r\n'Office'\r\n'P-1'\r\n0\r\n'Ann'\r\n'Vantrel'\r\n'25 12 2026'\r\n") +
         pressure + "\r\n" + (ranges ? ranges : "5.00, 35.00, 0.00100, 0.02000") + "\r\n'Node1', 'On', " +
         on + ", ''\r\n'Node2', 'Off', " + off +
         ", ''\r\n'Process1', 'Coil', 'Node1', 'Node2', 1.1523, ''\r\n";
}

struct TChartCase {
  const char* Name;
  std::string Text;
};

// The processes that fell off the fixed chart: the first-run coil heats 25/17 to 47.1/23.7 °C, the
// "Typical Airconditioning Conditions" enter at 0/-1 °C, and a low barometer takes air past boiling.
const TChartCase Processes[] = {
    {"first-run coil", ProcessText("101.200", "25.000, 17.000", "47.100, 23.700")},
    {"typical airconditioning", ProcessText("101.200", "0.000, -1.000", "23.700, 11.200")},
    {"boiling region at La Paz", ProcessText("61.070", "20.000, 15.000", "99.000, 60.000")},
    {"on the fixed chart", ProcessText("101.325", "10.000, 6.000", "30.000, 15.500")},
};

const QSize Sizes[] = {{1200, 800}, {960, 680}, {320, 240}};

TPsyChartPainter Painted(const std::string& text, QSize size) {
  TPsyChartPainter painter;
  painter.SetFile(ParseProcessFile(text, "case.psy"));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
  return painter;
}

bool Overlap(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

} // namespace

TEST(ChartPainter, EveryNodeAndArrowLiesInsideThePlotArea) {
  constexpr double Marker = 4; // the node marker's radius
  for (const auto& c : Processes)
    for (const QSize size : Sizes) {
      const TPsyChartPainter painter = Painted(c.Text, size);
      const QRectF plot = painter.PlotRect();
      ASSERT_EQ(painter.File().Nodes.size(), 2u);
      for (std::size_t i = 0; i < 2; ++i) {
        const auto at = painter.NodeAtDevice(i);
        ASSERT_TRUE(at) << c.Name;
        EXPECT_TRUE(plot.adjusted(Marker, Marker, -Marker, -Marker).contains(*at))
            << c.Name << " " << size.width() << "x" << size.height() << ": node " << i << " at " << at->x()
            << "," << at->y();
      }
      // The file's own ranges lie inside what is drawn: nothing the file asked for is cut off.
      const auto& f = painter.File().Ranges;
      const auto& r = painter.Ranges();
      EXPECT_TRUE(r.DBMin <= f.DBMin && r.DBMax >= f.DBMax && r.WMin <= f.WMin && r.WMax >= f.WMax) << c.Name;
      // The saturation curve is drawn on the widened chart.
      EXPECT_TRUE(std::any_of(painter.Lines().begin(), painter.Lines().end(), [](const TChartLine& l) {
        return l.Kind == TChartLineKind::Saturation;
      })) << c.Name;
    }
}

TEST(ChartPainter, LabelsNeverOverlapOneAnother) {
  const TChartCase cases[] = {
      Processes[0],
      Processes[1],
      Processes[3],
      // Two nodes a few tenths of a degree apart once wrote their labels over each other.
      {"two close nodes", ProcessText("101.325", "25.000, 17.000", "25.400, 17.100")},
  };
  for (const auto& c : cases)
    for (const QSize size : Sizes) {
      const TPsyChartPainter painter = Painted(c.Text, size);
      const auto& labels = painter.Labels();
      const std::string where = std::string(c.Name) + " " + std::to_string(size.width());
      for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(painter.PlotRect().contains(labels[i].Rect))
            << where << ": " << labels[i].Text.toStdString();
        EXPECT_FALSE(Overlap(labels[i].Rect, painter.LegendRect()))
            << where << ": " << labels[i].Text.toStdString();
        for (std::size_t j = i + 1; j < labels.size(); ++j)
          EXPECT_FALSE(Overlap(labels[i].Rect, labels[j].Rect))
              << where << ": " << labels[i].Text.toStdString() << " / " << labels[j].Text.toStdString();
      }
      // On a full-size chart nothing of the process is dropped, and most curves keep their label.
      if (size.width() >= 960) {
        auto has = [&](const QString& start) {
          return std::any_of(labels.begin(), labels.end(),
                             [&](const TPlacedLabel& l) { return l.Text.startsWith(start); });
        };
        EXPECT_TRUE(has("On ")) << where;
        EXPECT_TRUE(has("Off ")) << where;
        EXPECT_TRUE(has("Coil ")) << where;
        EXPECT_TRUE(has("100%")) << where;
        EXPECT_GE(labels.size(), painter.Lines().size() * 2 / 3) << where;
        EXPECT_FALSE(painter.LegendRect().isEmpty()) << where;
      }
    }
}

TEST(ChartPainter, TitleBlockNamesTheBarometerAndTheSourceFile) {
  test::TTempDir dir;
  TPsyChartPainter painter;
  painter.SetFile(ParseProcessFile(Processes[2].Text, "case.psy"));
  painter.SetSourceName("lapaz.psy");
  ASSERT_TRUE(ExportChart(painter, QString::fromStdString(dir.File("c.svg"))).isEmpty());
  const std::string svg = test::ReadFileBytes(dir.File("c.svg"));
  EXPECT_NE(svg.find("Barometer 61.070 kPa"), std::string::npos);
  EXPECT_NE(svg.find("lapaz.psy"), std::string::npos);
  EXPECT_NE(svg.find("entering"), std::string::npos) << "the legend";
  EXPECT_NE(svg.find("leaving"), std::string::npos);
}

// Every point of every path and polyline of the SVG lies within the plot rectangle: the SVG device does
// not clip, so the painter must hand it lines already cut (they once ran over the title and tick labels).
TEST(ChartPainter, SvgExportStaysInsideThePlot) {
  test::TTempDir dir;
  for (const auto& c : Processes) {
    TPsyChartPainter painter;
    painter.SetFile(ParseProcessFile(c.Text, "case.psy"));
    const QString out = QString::fromStdString(dir.File("c.svg"));
    ASSERT_TRUE(ExportChart(painter, out).isEmpty());
    const QRectF plot = Painted(c.Text, ExportSize).PlotRect().adjusted(-1.5, -1.5, 1.5, 1.5);
    const QString svg = QString::fromStdString(test::ReadFileBytes(dir.File("c.svg")));
    static const QRegularExpression shapes(R"re((?:\sd|points)="([^"]*)")re");
    static const QRegularExpression pair(R"re((-?[0-9.]+(?:e-?[0-9]+)?)[ ,](-?[0-9.]+(?:e-?[0-9]+)?))re");
    int points = 0;
    for (auto m = shapes.globalMatch(svg); m.hasNext();) {
      const QString data = m.next().captured(1);
      for (auto p = pair.globalMatch(data); p.hasNext();) {
        const auto xy = p.next();
        const QPointF pt(xy.captured(1).toDouble(), xy.captured(2).toDouble());
        ++points;
        EXPECT_TRUE(plot.contains(pt)) << c.Name << ": " << pt.x() << "," << pt.y();
      }
    }
    EXPECT_GT(points, 500) << c.Name << ": the curves are in the SVG";
  }
}

TEST(ChartExport, RefusesWhatIsNotARegularFile) {
  test::TTempDir dir;
  TPsyChartPainter painter;
  painter.SetFile(ParseProcessFile(Processes[0].Text, "case.psy"));
  ASSERT_EQ(::mkfifo(dir.File("fifo.png").c_str(), 0600), 0);
  const QString fifo = ExportChart(painter, QString::fromStdString(dir.File("fifo.png")));
  EXPECT_TRUE(fifo.contains("not a regular file")) << fifo.toStdString();
  // A device behind a name with the right extension.
  std::filesystem::create_symlink("/dev/null", dir.File("device.png"));
  const QString device = ExportChart(painter, QString::fromStdString(dir.File("device.png")));
  EXPECT_TRUE(device.contains("not a regular file")) << device.toStdString();
  std::filesystem::create_directory(dir.File("folder.svg"));
  EXPECT_FALSE(ExportChart(painter, QString::fromStdString(dir.File("folder.svg"))).isEmpty());
  // A good export replaces an existing file whole.
  test::WriteFileBytes(dir.File("old.pdf"), "old");
  EXPECT_TRUE(ExportChart(painter, QString::fromStdString(dir.File("old.pdf"))).isEmpty());
  EXPECT_EQ(test::ReadFileBytes(dir.File("old.pdf")).substr(0, 4), "%PDF");
}

// A file handed to the painter without the reader's checks (a degenerate range) draws an empty chart at
// once instead of stepping its lines and grid by a millionth of a degree.
TEST(ChartPainter, ADegenerateRangeDrawsNoLines) {
  TProcessFile file;
  file.Ranges = {5, 5.000001, 0.001, 0.02};
  TPsyChartPainter painter;
  painter.SetFile(file);
  EXPECT_TRUE(painter.Lines().empty());
  QImage image(ExportSize, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  painter.Paint(p, QRectF(QPointF(0, 0), QSizeF(ExportSize)));
  EXPECT_TRUE(painter.Labels().empty());
}
