#include "gui/chart/DataChart.h"

#include "core/text/Format.h"
#include "gui/chart/ChartPanel.h"
#include "gui/platform/FormPlacement.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace vapra::gui {

namespace {

// The data range is widened on both sides by this fraction of its span, so no curve runs on the frame.
constexpr double RangeMargin = 0.05;
// The step-by-step series: rows of the coil's step table.
constexpr std::array<const char*, 4> StepCaptions = {"Fluid", "Air", "Surface", "Dew Point"};
constexpr int StepLineWidth = 2;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

} // namespace

TDataChart::TDataChart(QWidget* parent) : TRootForm(parent) {
  setObjectName("DataChart");
  setWindowTitle("Data Chart");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  resize(620, 420);
  ShowError = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  SeriesColors = {QColor(Qt::red), QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 128, 0),
                  QColor(Qt::black)};

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  gPanel = new TChartPanel(this);
  gPanel->setObjectName("gPanel");
  gPanel->LeftMargin = 50;
  gPanel->RightMargin = 20;
  gPanel->TopMargin = 25;
  gPanel->BottomMargin = 50;
  gPanel->XMin = 1;
  gPanel->XMax = 100;
  gPanel->YMin = 1;
  gPanel->YMax = 100;
  gPanel->Title = "Temperature Profile";
  gPanel->ShowXPosFmt = "%0.1f";
  gPanel->ShowYPosFmt = "%0.1f";
  gPanel->ShowXScale = false;
  gPanel->ScaleXLabel = "Position";
  gPanel->ScaleYLabel = "Temperature";
  QFont tahoma("Tahoma");
  tahoma.setStyleHint(QFont::SansSerif);
  tahoma.setPointSize(8);
  gPanel->ScaleXFont = gPanel->ScaleYFont = tahoma;
  gPanel->setMinimumSize(200, 160);
  gPanel->installEventFilter(this);
  outer->addWidget(gPanel, 1);

  auto* side = new QWidget(this);
  side->setObjectName("SidePanel");
  auto* box = new QVBoxLayout(side);
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString("Data %1").arg(i), side);
    l->setObjectName(QString("Label%1").arg(i));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, SeriesColors[i]);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->hide();
    SeriesLabels[i] = l;
    box->addWidget(l);
  }
  box->addSpacing(12);
  for (auto [label, name] : {std::pair{&FluidLabel, "FluidLabel"}, std::pair{&AirLabel, "AirLabel"},
                             std::pair{&DutyLabel, "DutyLabel"}}) {
    *label = new QLabel(side);
    (*label)->setObjectName(name);
    box->addWidget(*label);
  }
  box->addStretch(1);
  side->setMinimumWidth(120);
  outer->addWidget(side);

  PanelMenu = new QMenu(this);
  connect(PanelMenu->addAction("&Copy"), &QAction::triggered, this, [this] { gPanel->CopyToClipboard(); });
  connect(PanelMenu->addAction("Save as &PNG..."), &QAction::triggered, this, [this] { ExportPng(); });
  connect(PanelMenu->addAction("Save as &SVG..."), &QAction::triggered, this, [this] { ExportSvg(); });
  RestoreFormPlacement(*this, true);
}

void TDataChart::EnableSeries(std::initializer_list<int> list) {
  for (int i : list)
    if (i >= 0 && i < DataChartSeries) ShowSeries[i] = true;
}

void TDataChart::Plot() {
  if (Data.empty()) return;
  for (int i = 0; i < 4; ++i) SeriesLabels[i]->setVisible(ShowSeries[i] && i < static_cast<int>(Data.size()));
  gPanel->ClearLines();
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (int i = 0; i < DataChartSeries && i < static_cast<int>(Data.size()); ++i) {
    if (!ShowSeries[i]) continue;
    const std::vector<double>& series = Data[i];
    TChartLine& line = gPanel->AddLine(SeriesColors[i]);
    line.SetLinePen(Qt::SolidLine, LineWidth);
    line.Caption =
        i < static_cast<int>(SeriesLabels.size()) ? SeriesLabels[i]->text() : QString("Data %1").arg(i);
    for (int j = FirstIndex; j <= LastIndex && j < static_cast<int>(series.size()); ++j) {
      if (j >= 0) line.AddPoint(j, series[j]);
    }
    for (double v : series) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  if (lo <= hi) {
    const double margin = RangeMargin * (hi - lo);
    gPanel->SetRange(hi + margin, lo - margin, LastIndex + 1, FirstIndex);
  }
  gPanel->Redraw();
}

void TDataChart::PrepareStepByStep(TCustomHeatExchanger& coil) {
  const double total = coil.Simulate();
  setWindowTitle("Step-by-Step Simulation");
  gPanel->ShowXScale = false;
  // The step table holds °C, whatever units the form shows.
  gPanel->ScaleYLabel = "Temperature °C";
  LineWidth = StepLineWidth;
  Data = coil.StepData;
  ShowSeries = {};
  EnableSeries({0, 1, 2, 3});
  FirstIndex = 0;
  LastIndex = Data.empty() ? 0 : static_cast<int>(Data[0].size()) - 1;
  for (int i = 0; i < 4; ++i) SeriesLabels[i]->setText(StepCaptions[i]);
  DutyLabel->setText(Q(Format("Duty %0.3g kW", total)));
  if (Data.size() >= 2 && !Data[0].empty() && !Data[1].empty()) {
    FluidLabel->setText(Q(Format("%0.1f - %0.1f °C", Data[0].front(), Data[0].back())));
    AirLabel->setText(Q(Format("%0.1f - %0.1f °C", Data[1].front(), Data[1].back())));
  }
}

void TDataChart::ExportPng() {
  TFileDialogSetup setup;
  setup.Filter = "PNG image|*.png";
  setup.DefaultExt = "png";
  setup.Title = "Save Chart as PNG";
  const QString file = Dialogs.SaveFile(this, setup);
  if (!file.isEmpty() && !gPanel->SavePng(file)) ShowError(QString("Cannot write file \"%1\".").arg(file));
}

void TDataChart::ExportSvg() {
  TFileDialogSetup setup;
  setup.Filter = "SVG drawing|*.svg";
  setup.DefaultExt = "svg";
  setup.Title = "Save Chart as SVG";
  const QString file = Dialogs.SaveFile(this, setup);
  if (!file.isEmpty() && !gPanel->SaveSvg(file)) ShowError(QString("Cannot write file \"%1\".").arg(file));
}

void TDataChart::showEvent(QShowEvent* event) {
  TRootForm::showEvent(event);
  Plot();
}

void TDataChart::FormClose() {
  SaveFormPlacement(*this);
}

// A modal chart with no buttons: Escape closes it, as the close button does.
void TDataChart::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    reject();
    return;
  }
  TRootForm::keyPressEvent(event);
}

bool TDataChart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gPanel) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      gPanel->CopyToClipboard();
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      PanelMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  return TRootForm::eventFilter(watched, event);
}

} // namespace vapra::gui
