#include "gui/psychro/SelectLocationForm.h"

#include "core/coil/CoilLimits.h"
#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/psychro/Psychro.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"
#include "gui/platform/DesktopLook.h"
#include "gui/platform/FormPlacement.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace vapra::gui {

namespace {
constexpr int kDetailRows = 10;
constexpr int kDetailRowHeight = 16;
constexpr int kDetailGridWidth = 250;
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
constexpr int kPlaceRecordRole = Qt::UserRole + 1;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
} // namespace

TSelectLocationForm::TSelectLocationForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("SelectLocationForm");
  setWindowTitle("Select Location");
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName("ToolBar1");
  ToolButton1 = toolBar->addAction("&Accept");
  ToolButton1->setObjectName("ToolButton1");
  ToolButton2 = toolBar->addAction("&Cancel");
  ToolButton2->setObjectName("ToolButton2");
  connect(ToolButton1, &QAction::triggered, this, [this] { done(1); });
  connect(ToolButton2, &QAction::triggered, this, [this] { done(2); });

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setUniformItemSizes(true);
  StringGrid1 = new QTableWidget(kDetailRows, 3, this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setEnabled(false);
  // Sky blue while the desktop's text reads on it; a dark theme keeps its own page colour.
  QPalette sky = StringGrid1->palette();
  const QColor text = sky.color(QPalette::Active, QPalette::Text);
  if (ContrastRatio(text, kSkyBlue) >= kMinTextContrast) {
    sky.setColor(QPalette::Base, kSkyBlue);
    sky.setColor(QPalette::Disabled, QPalette::Base, kSkyBlue);
  }
  sky.setColor(QPalette::Disabled, QPalette::Text, text);
  StringGrid1->setPalette(sky);
  StringGrid1->verticalHeader()->setMinimumSectionSize(1);
  for (int r = 0; r < kDetailRows; ++r) StringGrid1->setRowHeight(r, kDetailRowHeight);
  StringGrid1->setFixedSize(kDetailGridWidth, kDetailRows * kDetailRowHeight + 2);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    StatusPanels[i] = new QLabel(StatusBar1);
    StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    StatusBar1->addWidget(StatusPanels[i], i == 1 ? 1 : 0);
  }
  StatusPanels[0]->setMinimumWidth(110); // wider when a large database's record numbers need it
  StatusPanels[1]->setMinimumWidth(200);

  auto* lists = new QVBoxLayout;
  lists->addWidget(ComboBox1);
  lists->addWidget(ComboBox2);
  lists->addWidget(ListBox1, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(lists, 1);
  body->addWidget(StringGrid1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolBar);
  layout->addLayout(body, 1);
  layout->addWidget(StatusBar1);
  resize(520, 260);

  connect(ComboBox1, &QComboBox::activated, this, [this] {
    Database = ComboBox1->currentText();
    DatabaseChanged();
  });
  connect(ComboBox2, &QComboBox::activated, this, [this] {
    Region = ComboBox2->currentText();
    RegionChanged();
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ShowSelectedPlace(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (!FFilling) ShowSelectedPlace();
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { done(1); });
  DataDir = Q(CommonDataDir());
}

TSelectLocationForm::~TSelectLocationForm() = default;

void TSelectLocationForm::FormCreate() {
  const TSettingsStore& store = AppRegKey();
  const std::string s = objectName().toStdString();
  Database = Q(store.ReadString(s, "Database", Database.toStdString()));
  Region = Q(store.ReadString(s, "Region", Region.toStdString()));
  Place = Q(store.ReadString(s, "Place", Place.toStdString()));
  RestoreFormPlacement(*this, false);
  StatusPanels[0]->clear();
  StatusPanels[1]->clear();
  StringGrid1->setColumnWidth(0, 100);
  StringGrid1->setColumnWidth(1, std::max(0, StringGrid1->width() - 104));
  // No visible cell is selected (a current cell in the third, empty column would scroll the grid).
  StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  StringGrid1->setCurrentCell(-1, -1);
}

void TSelectLocationForm::Preselect(const QString& displayName) {
  SelectedName = displayName;
  const QStringList parts = displayName.split(',');
  Place = parts.value(0).trimmed();
  Region = parts.value(1).trimmed();
}

void TSelectLocationForm::showEvent(QShowEvent* event) {
  TRootForm::showEvent(event);
  // Once per showing: a message about a missing database must not reload (and show) it again when
  // the message box hands the activation back.
  LoadDatabases();
}

void TSelectLocationForm::SelectText(QComboBox* box, const QString& text) {
  const int at = box->findText(text, Qt::MatchFixedString);
  box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
}

void TSelectLocationForm::LoadDatabases() {
  ComboBox1->clear();
  try {
    FPicker.LoadIndex(QDir::cleanPath(DataDir).toStdString() + "/");
  } catch (const ELocationsError& e) {
    ShowMessage(e.what());
  }
  QStringList names;
  for (const std::string& d : FPicker.Databases()) names << Q(d);
  names.sort(Qt::CaseInsensitive);
  ComboBox1->addItems(names);
  if (!Database.isEmpty()) {
    ComboBox1->setCurrentIndex(ComboBox1->findText(Database, Qt::MatchFixedString));
  } else if (ComboBox1->count() > 0) {
    ComboBox1->setCurrentIndex(0);
  }
  Database = ComboBox1->currentText();
  DatabaseChanged();
}

void TSelectLocationForm::DatabaseChanged() {
  std::optional<std::string> missing;
  try {
    missing = FPicker.SetDatabase(Database.toStdString());
  } catch (const ELocationsError& e) {
    ShowMessage(e.what());
    return;
  }
  if (missing) {
    ShowMessage(*missing);
    return;
  }
  QStringList regions;
  for (const std::string& r : FPicker.Regions()) regions << Q(r);
  regions.sort(Qt::CaseInsensitive);
  ComboBox2->clear();
  ComboBox2->addItems(regions);
  SelectText(ComboBox2, Region);
  Region = ComboBox2->currentText();
  RegionChanged();
}

void TSelectLocationForm::RegionChanged() {
  FPicker.SetRegion(Region.toStdString());
  FFilling = true;
  ListBox1->clear();
  // Sorted here in one go (as the list would sort them), so a list of every place opens quickly.
  std::vector<const TPlaceEntry*> places;
  places.reserve(FPicker.Places().size());
  for (const TPlaceEntry& p : FPicker.Places()) places.push_back(&p);
  std::stable_sort(places.begin(), places.end(), [](const TPlaceEntry* a, const TPlaceEntry* b) {
    return CompareText(a->Name, b->Name) < 0;
  });
  for (const TPlaceEntry* p : places) {
    auto* item = new QListWidgetItem(Q(p->Name));
    item->setData(kPlaceRecordRole, static_cast<qulonglong>(p->RecordNo));
    MarkBarometer(*item, p->RecordNo);
    ListBox1->addItem(item);
  }
  const auto found = ListBox1->findItems(Place, Qt::MatchFixedString);
  if (!found.isEmpty())
    ListBox1->setCurrentItem(found.first());
  else if (ListBox1->count() > 0)
    ListBox1->setCurrentRow(0);
  FFilling = false;
  ShowSelectedPlace();
}

void TSelectLocationForm::MarkBarometer(QListWidgetItem& item, std::size_t recordNo) {
  if (!FPicker.HasRecords() || recordNo >= FPicker.RecordCount()) return;
  const double P = AtmPressure(FPicker.Record(recordNo).Altitude);
  const std::string problem = LimitProblem(kBarometerRow, P);
  if (problem.empty()) return;
  // Still listed (its climate data may be wanted), but greyed, with the reason its barometer cannot
  // go into the calculation.
  item.setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
  item.setToolTip(Q(problem));
}

void TSelectLocationForm::ShowSelectedPlace() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item || !FPicker.HasRecords()) return;
  const auto recordNo = static_cast<std::size_t>(item->data(kPlaceRecordRole).toULongLong());
  if (recordNo >= FPicker.RecordCount()) return;
  FRecord = FPicker.Record(recordNo);
  FHasRecord = true;
  const auto details = LocationDetails(FRecord);
  for (int r = 0; r < kDetailRows && r < static_cast<int>(details.size()); ++r) {
    StringGrid1->setItem(r, 0, new QTableWidgetItem(Q(details[r].first)));
    StringGrid1->setItem(r, 1, new QTableWidgetItem(Q(details[r].second)));
  }
  SelectedName = Q(FPicker.DisplayName(recordNo, ComboBox2->currentText().toStdString()));
  StatusPanels[0]->setText(
      Q(Format("Record %d of %d", static_cast<int>(recordNo + 1), static_cast<int>(FPicker.RecordCount()))));
  StatusPanels[1]->setText(SelectedName);
}

void TSelectLocationForm::FormClose() {
  Database = ComboBox1->currentText();
  Region = ComboBox2->currentText();
  Place = ListBox1->currentItem() ? ListBox1->currentItem()->text() : QString();
  TSettingsStore& store = AppRegKey();
  const std::string s = objectName().toStdString();
  store.WriteString(s, "Database", Database.toStdString());
  store.WriteString(s, "Region", Region.toStdString());
  store.WriteString(s, "Place", Place.toStdString());
  SaveFormPlacement(*this);
}

} // namespace vapra::gui
