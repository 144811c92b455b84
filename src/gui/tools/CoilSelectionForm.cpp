#include "gui/tools/CoilSelectionForm.h"

#include "core/coil/CoilLimits.h"
#include "core/coil/SteamCoil.h"
#include "core/fields/FieldValue.h"
#include "core/text/Format.h"
#include "gui/grid/EntryGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

namespace vapra::gui {

namespace {

constexpr int kDefaultTop = 20;      // coils listed unless the user asks for more
constexpr int kDefaultMostRows = 10; // rows deep tried unless the user asks for more
constexpr int kSortRole = Qt::UserRole;
constexpr int kBestRole = Qt::UserRole + 1; // a row's place in the result's list

std::string Limits(const TLimit& limit) {
  return Format("%g; %g", limit.Low, limit.High);
}

// Rows in model units, as the engine takes them; the order follows TCoilSelectionForm::TRow.
std::vector<std::string> RowSpecs() {
  return {"Property; Value; Units",
          "Design Duty; %0.1f; kW; ; " + Limits(kDesignDutyRow),
          "Max Air Pressure Drop; %0.1f; Pa; ; " + Limits(kSelectAirDpRow),
          "Max Face Velocity; %0.2f; m/s; ; " + Limits(kAirVelocityRow),
          "Max Steam Pressure Drop; %0.1f; kPa; ; " + Limits(kSelectSteamDpRow),
          "Most Rows Deep; %0.0f; ; ; " + Limits(kFatRowsEdit),
          "Most Fins; %0.0f; fpi; ; " + Format("1; %g", kFatFinDensityEdit.High),
          "Order By; enum; ; Weight; Air Pressure Drop; Steam Pressure Drop; Face Area",
          "Coils Listed; %0.0f; ; ; " + Limits(kSelectTopRow)};
}

const TSelectionKey kKeys[] = {TSelectionKey::Weight, TSelectionKey::AirDp, TSelectionKey::SteamDp,
                               TSelectionKey::FaceArea};

// A cell that sorts by its number rather than its text.
class TNumberItem : public QTableWidgetItem {
public:
  TNumberItem(double value, const char* format)
      : QTableWidgetItem(QString::fromStdString(Format(format, value))) {
    setData(kSortRole, value);
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    return data(kSortRole).toDouble() < other.data(kSortRole).toDouble();
  }
};

double Number(const TFieldValue& v, double otherwise) {
  if (IsFloat(v)) return std::get<double>(v);
  if (IsInteger(v)) return static_cast<double>(std::get<std::int64_t>(v));
  return otherwise;
}

std::vector<double> OneTo(double most) {
  std::vector<double> v;
  for (double x = 1; x <= most; ++x) v.push_back(x);
  return v;
}

} // namespace

TCoilSelectionForm::TCoilSelectionForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("CoilSelectionForm");
  setWindowTitle("Coil Selection");
  LimitsGrid = new TEntryGrid(this);
  LimitsGrid->setObjectName("LimitsGrid");
  LimitsGrid->setAccessibleName("Limits");
  SelectButton = new QPushButton("Select", this);
  SelectButton->setObjectName("SelectButton");
  // Enter belongs to the table (it accepts a coil), never to a default button.
  SelectButton->setAutoDefault(false);
  SelectButton->setDefault(false);
  Candidates = new QTableWidget(0, cColumns, this);
  Candidates->setObjectName("Candidates");
  Candidates->setAccessibleName("Candidates");
  Candidates->setHorizontalHeaderLabels(
      {"#", "Coil", "Tube", "Duty kW", "Margin %", "Vf m/s", "Air dP Pa", "Stm dP kPa", "Weight kg"});
  Candidates->setSelectionBehavior(QAbstractItemView::SelectRows);
  Candidates->setSelectionMode(QAbstractItemView::SingleSelection);
  Candidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Candidates->verticalHeader()->hide();
  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName("StatusLabel");

  auto* top = new QHBoxLayout;
  top->addWidget(LimitsGrid, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(SelectButton);
  buttons->addStretch();
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Candidates, 1);
  layout->addWidget(StatusLabel);
  resize(760, 560);

  connect(SelectButton, &QPushButton::clicked, this, [this] { Select(); });
  // Enter activates a row; a double click does so only where the style does not activate on one click.
  connect(Candidates, &QAbstractItemView::activated, this, [this] { AcceptCurrent(); });
  connect(Candidates, &QAbstractItemView::doubleClicked, this, [this] { AcceptCurrent(); });
}

TCoilSelectionForm::~TCoilSelectionForm() = default;

void TCoilSelectionForm::FormCreate() {
  LimitsGrid->SetRowSpecs(RowSpecs());
  LimitsGrid->SetValue(1, rOrder, IntValue(0));
  LimitsGrid->SetValue(1, rTop, FloatValue(kDefaultTop));
  LimitsGrid->SetValue(1, rRows, FloatValue(kDefaultMostRows));
  LimitsGrid->SetValue(1, rFins, FloatValue(kFatFinDensityEdit.High));
}

void TCoilSelectionForm::Start(const TSteamCoilInput& input, double volume, double duty) {
  FInput = input;
  FVolume = volume;
  FResult = {};
  FChosen.reset();
  LimitsGrid->SetValue(1, rDuty, FloatValue(duty));
  LimitsGrid->SetValue(1, rAirDp, FloatValue(input.Design.MaxAirDP));
  LimitsGrid->SetValue(1, rVelocity, FloatValue(kAirVelocityRow.High));
  LimitsGrid->SetValue(1, rSteamDp, FloatValue(input.Design.MaxFluidDP));
  Fill();
  StatusLabel->setText(QString::fromStdString(Format("%0.3f m³/s", volume)));
}

TSelectionSpec TCoilSelectionForm::Spec() const {
  TEntryGrid& g = *LimitsGrid;
  TSelectionSpec spec;
  spec.Volume = FVolume;
  spec.Duty = Number(g.GetValue(1, rDuty), 0);
  spec.MaxAirDp = Number(g.GetValue(1, rAirDp), 0);
  spec.MaxVelocity = Number(g.GetValue(1, rVelocity), 0);
  spec.MaxSteamDp = Number(g.GetValue(1, rSteamDp), 0);
  spec.Rows = OneTo(Number(g.GetValue(1, rRows), kDefaultMostRows));
  spec.Fins = OneTo(Number(g.GetValue(1, rFins), kFatFinDensityEdit.High));
  const auto key = static_cast<std::size_t>(std::clamp(Number(g.GetValue(1, rOrder), 0), 0.0, 3.0));
  spec.By = kKeys[key];
  spec.Top = static_cast<std::size_t>(std::max(1.0, Number(g.GetValue(1, rTop), kDefaultTop)));
  spec.Jobs = std::max(1u, std::thread::hardware_concurrency());
  return spec;
}

void TCoilSelectionForm::Select() {
  FResult = {};
  FChosen.reset();
  try {
    FResult = SelectCoils(FInput, Spec());
  } catch (const std::exception& e) {
    Fill();
    StatusLabel->setText(QString::fromStdString(e.what()));
    return;
  }
  Fill();
  if (FResult.Best.empty())
    StatusLabel->setText("No coil qualifies");
  else
    StatusLabel->setText(QString::fromStdString(Format(
        "%d coils from %d ratings", static_cast<int>(FResult.Best.size()), static_cast<int>(FResult.Rated))));
}

void TCoilSelectionForm::Fill() {
  Candidates->setSortingEnabled(false);
  Candidates->setRowCount(static_cast<int>(FResult.Best.size()));
  for (std::size_t i = 0; i < FResult.Best.size(); ++i) {
    const TSelectionRow& b = FResult.Best[i];
    const int row = static_cast<int>(i);
    auto* rank = new TNumberItem(static_cast<double>(i + 1), "%0.0f");
    rank->setData(kBestRole, row);
    Candidates->setItem(row, cRank, rank);
    Candidates->setItem(row, cCoil, new QTableWidgetItem(QString::fromStdString(b.Coil.ModelText)));
    Candidates->setItem(row, cTube, new QTableWidgetItem(QString::fromStdString(b.Coil.Construction.Model)));
    Candidates->setItem(row, cDuty, new TNumberItem(b.Coil.Duty, "%0.1f"));
    Candidates->setItem(row, cMargin, new TNumberItem(b.Margin, "%0.1f"));
    Candidates->setItem(row, cVelocity, new TNumberItem(b.Coil.Velocity, "%0.2f"));
    Candidates->setItem(row, cAirDp, new TNumberItem(b.Coil.AirDp, "%0.1f"));
    Candidates->setItem(row, cSteamDp, new TNumberItem(b.Coil.SteamDp, "%0.1f"));
    Candidates->setItem(row, cWeight, new TNumberItem(b.Coil.Weight, "%0.1f"));
  }
  Candidates->horizontalHeader()->setSortIndicator(cRank, Qt::AscendingOrder);
  Candidates->setSortingEnabled(true);
  Candidates->resizeColumnsToContents();
  if (!FResult.Best.empty()) Candidates->setCurrentCell(0, cCoil);
}

std::optional<TSelectionRow> TCoilSelectionForm::Current() const {
  const int row = Candidates->currentRow();
  if (row < 0) return std::nullopt;
  const QTableWidgetItem* rank = Candidates->item(row, cRank);
  if (!rank) return std::nullopt;
  const auto i = static_cast<std::size_t>(rank->data(kBestRole).toInt());
  if (i >= FResult.Best.size()) return std::nullopt;
  return FResult.Best[i];
}

void TCoilSelectionForm::AcceptCurrent() {
  if (!isVisible()) return; // the double click's activation after its own
  FChosen = Current();
  if (FChosen) done(QDialog::Accepted);
}

int SelectCoil(TCoilSelectionForm& form, TSteamCoil& coil, double designDuty) {
  const double volume = coil.VolumeFlow;
  form.Start(coil.Input(), volume, designDuty);
  if (form.exec() != QDialog::Accepted || !form.Chosen()) return 2;
  // The construction as the selection rated it: the same tube side and airflow.
  coil.SetModelRec(form.Chosen()->Coil.Construction);
  coil.UpdateTubeSide();
  coil.SetVolumeFlow(volume);
  return 1;
}

} // namespace vapra::gui
