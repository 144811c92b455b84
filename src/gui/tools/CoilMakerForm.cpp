#include "gui/tools/CoilMakerForm.h"

#include "core/catalogue/CoilMakers.h"
#include "core/catalogue/MakerMatch.h"
#include "core/files/FileText.h"
#include "core/files/IniFiles.h"
#include "core/files/ProgramSideFile.h"
#include "core/platform/AppFolders.h"
#include "core/text/TextUtils.h"
#include "gui/editor/IniPadForm.h"
#include "gui/platform/FormPlacement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vapra::gui {

namespace {

// The catalogue's maker names are short strings.
constexpr std::size_t MaxMakerLength = 255;

struct TColumn {
  const char* Caption;
  int Width;
};
constexpr TColumn Columns[] = {{"Model", 120}, {"ID,mm", 60},   {"OD,mm", 60},        {"Sx,mm", 60},
                               {"Sy,mm", 60},  {"tFin,mm", 60}, {"Tube pattern", 80}, {"Mtube", 40},
                               {"Mfin", 40},   {"AFin", 40},    {"ATube", 40},        {"CB", 40}};

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

} // namespace

TCoilMakerForm::TCoilMakerForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("CoilMakerForm");
  setWindowTitle("Coil Maker");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setSizeGripEnabled(true);
  resize(760, 360);
  PlacementIni = ProgramSidePath(".ini").string();

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Manufacturer", this));
  CBMnf = new QComboBox(this);
  CBMnf->setObjectName("CBMnf");
  CBMnf->setMinimumWidth(200);
  top->addWidget(CBMnf);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("...");
  SpeedButton1->setToolTip("Edit Coil Database");
  top->addWidget(SpeedButton1);
  top->addStretch(1);
  outer->addLayout(top);

  ListView1 = new QTableWidget(0, static_cast<int>(std::size(Columns)), this);
  ListView1->setObjectName("ListView1");
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setShowGrid(true);
  ListView1->verticalHeader()->hide();
  ListView1->verticalHeader()->setDefaultSectionSize(ListView1->fontMetrics().height() + 4);
  QStringList captions;
  for (int c = 0; c < static_cast<int>(std::size(Columns)); ++c) {
    captions << Columns[c].Caption;
    ListView1->setColumnWidth(c, Columns[c].Width);
  }
  ListView1->setHorizontalHeaderLabels(captions);
  outer->addWidget(ListView1, 1);

  auto* current = new QHBoxLayout;
  current->addWidget(new QLabel("Current:", this));
  CurrentTubeLabel = new QLabel(this);
  CurrentTubeLabel->setObjectName("CurrentTubeLabel");
  current->addWidget(CurrentTubeLabel, 1);
  outer->addLayout(current);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = new QPushButton("&Accept", this);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton("&Cancel", this);
  Button2->setObjectName("Button2");
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);

  connect(CBMnf, &QComboBox::activated, this, [this](int) { MakerSelected(); });
  connect(ListView1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { AcceptSelection(); });
  connect(Button1, &QPushButton::clicked, this, [this] { AcceptSelection(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { EditDatabase(); });
  SetEditable(false);
  SetMakerEnabled(false);

  const TIniFile ini(PlacementIni);
  RestoreIniFormPlacement(*this, ini);
}

void TCoilMakerForm::SetEditable(bool editable) {
  SpeedButton1->setVisible(editable);
}

void TCoilMakerForm::SetMakerEnabled(bool enabled) {
  CBMnf->setEnabled(enabled);
}

void TCoilMakerForm::FormClose() {
  TIniFile ini(PlacementIni);
  SaveIniFormPlacement(*this, ini);
}

void TCoilMakerForm::showEvent(QShowEvent* event) {
  TRootForm::showEvent(event);
  Activate();
}

void TCoilMakerForm::FillMakers() {
  CBMnf->clear();
  for (const std::string& maker : MakerList()) CBMnf->addItem(Q(maker));
  int found = -1;
  for (int i = 0; i < CBMnf->count(); ++i)
    if (SameText(CBMnf->itemText(i).toStdString(), Rec.Mnf)) found = i;
  CBMnf->setCurrentIndex(found);
  MakerSelected();
}

void TCoilMakerForm::Activate() {
  FillMakers();
  SelectBestMatch();
  ListView1->setFocus();
  CurrentTubeLabel->setText(Q(ModelRecDescription(Rec)));
}

void TCoilMakerForm::MakerSelected() {
  ListView1->setRowCount(0);
  if (CBMnf->currentIndex() < 0) return;
  LoadMaker(CBMnf->currentText().toStdString());
  const TMnfRecVec& models = CachedModels();
  ListView1->setRowCount(static_cast<int>(models.size()));
  for (int r = 0; r < static_cast<int>(models.size()); ++r) {
    const std::vector<std::string> fields = SplitToArray(FormatModelLine(models[r]), ',');
    for (int c = 0; c < ListView1->columnCount() && c < static_cast<int>(fields.size()); ++c)
      ListView1->setItem(r, c, new QTableWidgetItem(Q(Trim(fields[c]))));
  }
  // The columns keep their widths unless a value would not fit (the fonts here are wider than the
  // widths were made for).
  for (int c = 0; c < ListView1->columnCount(); ++c) {
    ListView1->resizeColumnToContents(c);
    ListView1->setColumnWidth(c, std::max(ListView1->columnWidth(c), Columns[c].Width));
  }
  if (!models.empty()) {
    ListView1->selectRow(0);
    ListView1->setFocus();
  }
}

void TCoilMakerForm::SelectBestMatch() {
  const int best = BestMatchIndex(CachedModels(), Rec);
  if (best >= 0 && best < ListView1->rowCount()) ListView1->selectRow(best);
}

void TCoilMakerForm::AcceptSelection() {
  const int row = ListView1->currentRow();
  const TMnfRecVec& models = CachedModels();
  if (row >= 0 && row < static_cast<int>(models.size()) && !ListView1->selectedItems().isEmpty()) {
    MnfToModel(models[row], Rec);
    Rec.Mnf = CBMnf->currentText().toStdString().substr(0, MaxMakerLength);
  }
  done(1);
}

void TCoilMakerForm::EditDatabase() {
  if (IniPad == nullptr) return;
  IniPad->FileName = Q(CataloguePath());
  IniPad->LoadFile();
  if (ShowModal(*IniPad) != 1) return;
  ClearMakerCache();
  FillMakers();
  SelectBestMatch();
}

} // namespace vapra::gui
