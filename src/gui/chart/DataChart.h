#pragma once
// The data chart: one chart panel plotting up to five data series of equal length against their index,
// with the series captions and three text labels beside it. The coil form's step-by-step simulation
// fills it with the temperatures along the coil's air path.
#include "core/coil/Coil.h"
#include "gui/forms/FormDialogs.h"
#include "gui/forms/RootForm.h"

#include <QColor>
#include <array>
#include <functional>
#include <initializer_list>

class QLabel;
class QMenu;

namespace vapra::gui {

class TChartPanel;

inline constexpr int DataChartSeries = 5;

class TDataChart : public TRootForm {
  Q_OBJECT
public:
  explicit TDataChart(QWidget* parent = nullptr);

  // --- Data, set before showing ------------------------------------------------------------------
  TFloatMat Data;
  std::array<bool, DataChartSeries> ShowSeries{};
  int FirstIndex = 0;
  int LastIndex = 0;
  int LineWidth = 0;
  std::array<QColor, DataChartSeries> SeriesColors;
  void EnableSeries(std::initializer_list<int> list);

  // Activation: the lines and ranges from the data, then a redraw. Runs on every showing.
  void Plot();

  // The step-by-step simulation of a coil: Simulate, then the chart set up with the four temperature
  // profiles ("Fluid", "Air", "Surface", "Dew Point") and the duty and temperature labels. The caller shows
  // it modally. Throws what Simulate throws (EMathError).
  void PrepareStepByStep(TCustomHeatExchanger& coil);

  // How the export dialogs ask for a file (tests answer them).
  TFormDialogs Dialogs;
  // Tells the user that an export failed (a message box unless replaced).
  std::function<void(const QString& text)> ShowError;
  void ExportPng();
  void ExportSvg();

  // Components.
  TChartPanel* gPanel = nullptr;
  std::array<QLabel*, 4> SeriesLabels{}; // Label0 … Label3
  QLabel* FluidLabel = nullptr;
  QLabel* AirLabel = nullptr;
  QLabel* DutyLabel = nullptr;
  QMenu* PanelMenu = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  void FormClose() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vapra::gui
