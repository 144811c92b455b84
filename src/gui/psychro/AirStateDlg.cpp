#include "gui/psychro/AirStateDlg.h"

#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/psychro/AirStateFile.h"
#include "core/psychro/AirText.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"
#include "gui/grid/EntryGrid.h"
#include "gui/units/UnitsForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

namespace vapra::gui {

namespace {

constexpr double kNewPressure = 101.325;
constexpr double kParseRH = 0.5;
constexpr const char* kFallbackTemperature = "24/17";
constexpr int kHighestPressureUnit = 4;

// One property row of the box: spec pieces, units and the State field it shows.
struct TAirRow {
  const char* Label;
  const char* Piece;
  double Min, Max;
  bool HasLimits;
  TUnitsType Units;
  int UnitsValue;
  TFormatType Format;
  const char* XmlCode;
  double TAirStateRec::*Field;
};
constexpr TAirRow kAirRows[] = {
    {"Pressure", "%0.3f; kPa;;", 60, 130, true, utPressureBar, 0, ft_AutoOverride, "pa", &TAirStateRec::P},
    {"Dry Bulb", "%0.1f; °C;;", -60, 150, true, utTemperature, 0, ft_Fixed, "db", &TAirStateRec::DB},
    {"Wet Bulb", "%0.1f; °C;;", -60, 150, true, utTemperature, 0, ft_Fixed, "wb", &TAirStateRec::WB},
    {"Enthalpy", "%0.1f; kJ/kg;;", -60.35, 3867.599, true, utEnthalpy, 0, ft_Fixed, "ha", &TAirStateRec::H},
    {"Abs Humidity", "%0.1f; g/kg;;", 1E-7, 1.42031, true, utHumidity, 1, ft_AutoOverride, "wa",
     &TAirStateRec::W},
    {"Rel Humidity", "%0.1f; %;;", 0, 1, true, utProportion, 1, ft_Fixed, "rh", &TAirStateRec::RH},
    {"Dew Point", "%0.1f; °C;;", -60, 150, true, utTemperature, 0, ft_Fixed, "td", &TAirStateRec::DP},
    {"Vap Pressure", "%0.1f; kPa;;", 0.00108, 70.182, true, utPressure, 0, ft_AutoOverride, "pv",
     &TAirStateRec::Pv},
    {"Sat Pressure", "%0.1f; kPa;;", 0.00108, 70.182, true, utPressure, 0, ft_AutoOverride, "ps",
     &TAirStateRec::Ps},
    {"Density", "%0.1f; kg/m³;;", 0.5, 2, true, utDensity, 0, ft_Fixed, "ro", &TAirStateRec::rho},
    {"Specific Heat", "%0.1f; kJ/kg·K;;0;0", 0, 0, false, utSpecificHeat, 0, ft_Fixed, "cp",
     &TAirStateRec::cp}};
constexpr int kFirstPropertyRow = 2;
constexpr int kNameRow = 1;
constexpr int kSpecificHeatRow = 12;

QString XmlEscaped(const QString& text) {
  return text.toHtmlEscaped();
}

// One cell as a comma-separated list item: quoted when it holds a blank, comma, quote or control
// character, with its quotes doubled.
QString CommaItem(const QString& cell) {
  bool quote = cell.isEmpty();
  for (QChar c : cell) quote = quote || c == ' ' || c == ',' || c == '"' || c < QChar(0x20);
  if (!quote) return cell;
  QString q = cell;
  q.replace("\"", "\"\"");
  return "\"" + q + "\"";
}

QSize PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

TScreenPoint MousePos() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

std::string SettingsSection(const QObject& dlg) {
  return dlg.objectName().toStdString();
}

} // namespace

std::vector<std::string> AirStateRowSpecs() {
  std::vector<std::string> specs = {"Property;Value;Units", "Name;%S"};
  for (const TAirRow& r : kAirRows)
    specs.push_back(
        std::string(r.Label) + ";" + r.Piece +
        (r.HasLimits ? FloatToStrRoundTrip(r.Min) + ";" + FloatToStrRoundTrip(r.Max) : std::string()));
  return specs;
}

// --- TAirConDlg -----------------------------------------------------------------------------------

TAirConDlg::TAirConDlg(QObject* parent) : QObject(parent) {
  setObjectName("AirConDlg");
  RowUnits.assign(kAirStateRows, 0);
}

TAirConDlg::~TAirConDlg() {
  CloseBox();
  if (FDefaultItem) SaveSettings();
}

void TAirConDlg::CloseBox() {
  // A modeless box still open would otherwise outlive the point it shows.
  if (!FBox) return;
  TAirStateBox* box = FBox;
  FBox = nullptr;
  box->Dialog = nullptr;
  delete box;
}

QString TAirConDlg::ItemName() const {
  return FDefaultItem ? QString::fromStdString(FDefaultItem->ItemName) : QString();
}
void TAirConDlg::SetItemName(const QString& name) {
  if (FDefaultItem) FDefaultItem->ItemName = name.toStdString();
}
int TAirConDlg::FormLeft() const {
  return FDefaultItem ? FDefaultItem->FormLeft : kNoFormPos;
}
void TAirConDlg::SetFormLeft(int left) {
  if (FDefaultItem) FDefaultItem->FormLeft = left;
}
int TAirConDlg::FormTop() const {
  return FDefaultItem ? FDefaultItem->FormTop : kNoFormPos;
}
void TAirConDlg::SetFormTop(int top) {
  if (FDefaultItem) FDefaultItem->FormTop = top;
}

void TAirConDlg::SetDummy(bool dummy) {
  FDummy = dummy;
  LoadSettings();
}

void TAirConDlg::LoadSettings() {
  const TSettingsStore& store = AppRegKey();
  const std::string s = SettingsSection(*this);
  int left = store.ReadInteger(s, "FormLeft", kNoFormPos);
  int top = store.ReadInteger(s, "FormTop", kNoFormPos);
  FormWidth = store.ReadInteger(s, "FormWidth", FormWidth);
  FormHeight = store.ReadInteger(s, "FormHeight", FormHeight);
  for (int i = 0; i < 3; ++i)
    ColWidths[i] = store.ReadInteger(s, "ColWidths" + std::to_string(i), ColWidths[i]);
  for (std::size_t r = 1; r < RowUnits.size(); ++r)
    RowUnits[r] = store.ReadInteger(s, "Row" + std::to_string(r), RowUnits[r]);
  // A window stored off the screen is brought back onto it.
  const QSize screen = PrimaryScreenSize();
  auto clamp = [](int v, int extent) {
    if (v >= -98 && v <= -1) return 0;
    if (v > extent - 100) return extent - 200;
    return v;
  };
  SetFormLeft(clamp(left, screen.width()));
  SetFormTop(clamp(top, screen.height()));
  if (RowUnits.size() > 2 && RowUnits[2] > kHighestPressureUnit) RowUnits[2] = 0;
}

void TAirConDlg::SaveSettings() {
  if (FCurrentItem && FDefaultItem && FCurrentItem != FDefaultItem) {
    FDefaultItem->FormLeft = FCurrentItem->FormLeft;
    FDefaultItem->FormTop = FCurrentItem->FormTop;
  }
  TSettingsStore& store = AppRegKey();
  const std::string s = SettingsSection(*this);
  store.WriteInteger(s, "FormLeft", FormLeft());
  store.WriteInteger(s, "FormTop", FormTop());
  store.WriteInteger(s, "FormWidth", FormWidth);
  store.WriteInteger(s, "FormHeight", FormHeight);
  for (int i = 0; i < 3; ++i) store.WriteInteger(s, "ColWidths" + std::to_string(i), ColWidths[i]);
  for (std::size_t r = 1; r < RowUnits.size(); ++r)
    store.WriteInteger(s, "Row" + std::to_string(r), RowUnits[r]);
}

int TAirConDlg::Execute(TPsyPoint* item, int left, int top) {
  FCurrentItem = item ? item : FDefaultItem;
  if (!FCurrentItem) return 0;
  if (item && FDefaultItem) {
    if (left < -98 && item->FormLeft < -98) left = FDefaultItem->FormLeft;
    if (top < -98 && item->FormTop < -98) top = FDefaultItem->FormTop;
  }
  FCurrentItem->PlaceAt(left, top, MousePos());

  auto* box = new TAirStateBox();
  box->FormCreate();
  box->EditPressure = EditPressure;
  box->Item = FCurrentItem;
  box->Modal = Modal;
  box->Dialog = this;
  box->OnEditAirconItem = OnEditAirconItem;
  box->SetupBox();
  box->move(FCurrentItem->FormLeft, FCurrentItem->FormTop);
  box->resize(FormWidth, FormHeight);
  for (int c = 0; c < 3; ++c) box->Grid->SetColWidths(c, ColWidths[c]);
  box->setWindowTitle(Caption);
  box->SetRowEnabled(kNameRow, EditItemName);
  if (OnAfterRightClick) box->SetAfterRightClick(OnAfterRightClick);
  if (OnColWidthsChanged) box->SetColWidthsChanged(OnColWidthsChanged);
  box->OnResize = OnResize;
  for (int r = 1; r < kAirStateRows && r < static_cast<int>(RowUnits.size()); ++r)
    if (box->Grid->HasUnits(r)) box->Grid->SetUnitsValue(r, RowUnits[r]);
  FCurrentItem->Box = box;
  FBox = box;

  if (Modal) {
    std::unique_ptr<TAirStateBox> owner(box);
    const int shown = ShowModal(*box);
    if (box->isVisible()) box->done(shown);
    FBox = nullptr;
    // Closing the window by its frame is a cancel too.
    return shown == mrOk ? mrOk : mrCancel;
  }
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QObject::destroyed, this, [this, box] {
    if (FBox == box) FBox = nullptr;
  });
  box->show();
  return 0;
}

// --- TAirStateDlg ---------------------------------------------------------------------------------

TAirStateDlg::TAirStateDlg(QObject* parent) : TAirConDlg(parent) {
  setObjectName("AirStateDlg");
  Caption = "Moist Air State";
  FPoint = std::make_unique<TPsyPoint>(ParseDbWb("25/17", kNewPressure, kParseRH), "Node", 1, "Air");
  SetDefaultItem(FPoint.get());
  SetItemName("Moist Air");
  RowUnits.assign(kAirStateRows, 0);
  RowUnits[6] = 1;
  RowUnits[7] = 1;
}

TAirStateDlg::~TAirStateDlg() {
  // Saved here, while the point the settings come from still exists.
  CloseBox();
  SaveSettings();
  SetDefaultItem(nullptr);
}

double TAirStateDlg::Pressure() const {
  return FPoint->State.P;
}

void TAirStateDlg::SetPressure(double P) {
  FPoint->State.P = P;
  SetTemperature(FTemperature);
}

QString TAirStateDlg::Temperature() const {
  return QString::fromStdString(FormatDbWb(FPoint->State, "%0.1f"));
}

void TAirStateDlg::SetTemperature(const QString& text) {
  FTemperature = text;
  const double P = FPoint->State.P;
  TAirStateRec state = FPoint->State;
  try {
    ParseDbWb(text.toStdString(), state, P, kParseRH);
  } catch (const std::exception&) {
    FTemperature = kFallbackTemperature;
    ParseDbWb(kFallbackTemperature, state, P, kParseRH);
  }
  state.ma = FPoint->State.ma;
  FPoint->State = state;
}

// --- TAirConBox -----------------------------------------------------------------------------------

TAirConBox::TAirConBox(QWidget* parent) : TTechForm(parent) {
  // One simple panel instead of the form's three.
  for (QLabel* panel : StatusPanels) panel->hide();
  FStatus = new QLabel(StatusBar1);
  FStatus->setObjectName("SimplePanel");
  StatusBar1->addWidget(FStatus, 1);
  FStatus->setText(kReadyText);
  ProgramDir = QString::fromStdString(AppDir());
}

void TAirConBox::resizeEvent(QResizeEvent* event) {
  TTechForm::resizeEvent(event);
  if (OnResize) OnResize();
}

QString TAirConBox::StatusText() const {
  return FStatus->text();
}

void TAirConBox::SetStatusText(const QString& text) {
  FStatus->setText(text);
}

// --- TAirStateBox ---------------------------------------------------------------------------------

TAirStateBox::TAirStateBox(QWidget* parent) : TAirConBox(parent) {
  setObjectName("AirStateBox");
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

TAirStateBox::~TAirStateBox() {
  DetachGrid();
  if (Item && Item->Box == this) Item->Box = nullptr;
}

void TAirStateBox::FormCreate() {
  SetGridLines(AirStateRowSpecs());
  for (int i = 0; i < static_cast<int>(std::size(kAirRows)); ++i) {
    const TAirRow& r = kAirRows[i];
    Grid->SetUnits(kFirstPropertyRow + i, r.Units, 0, r.UnitsValue, r.Format, 1.0, 0.0);
  }
  Grid->SetSigDigs(kFirstPropertyRow, 6);
  Grid->SetUnitsClick(UnitsPicker);
  Grid->OnDoSetData = [this](TxCustomGrid*, int col, int row) {
    if (col == 1) RowChanged(row);
  };
  Grid->OnDrawCell = [this](TxCustomGrid*, int col, int row, const QRect& rect, TGridDrawState,
                            QPainter& canvas) { DrawValueCell(col, row, rect, canvas); };
  SetRowEnabled(kSpecificHeatRow, false);

  OnOpen = [this](QObject*) { OpenState(); };
  OnSave = [this](QObject*) { SaveState(); };
  OnCopy = [this](QObject*) { CopyDbWb(); };
  OnPaste = [this](QObject*) { PasteDbWb(); };
  OnView = [this](QObject*) { CopyTable(); };
  OnHelp = [this](QObject*) { ShowHelp(); };
  OpenAction->setToolTip("Load air state");
  SaveAction->setToolTip("Save air state");
  CopyAction->setToolTip("Copy db/wb to clipboard");
  ViewAction->setToolTip("Copy table to clipboard");
  PrintAction->setToolTip("Print air state");
  SetButtonVisible(SolveAction, false);
  SetButtonVisible(PrintAction, false);
  disconnect(CopytoXML1, &QAction::triggered, this, nullptr);
  connect(CopytoXML1, &QAction::triggered, this,
          [this] { QApplication::clipboard()->setText(AirStateXml()); });
  for (TFileDialogSetup* d : {&OpenDialog1, &SaveDialog1}) {
    d->Filter = kAirStateFilter;
    d->DefaultExt = "psx";
  }
  AlignActionExecute();
}

void TAirStateBox::SetupBox() {
  SetRowEnabled(2, EditPressure);
  for (int r = 3; r <= 10; ++r) SetRowEnabled(r, true);
  OpenAction->setEnabled(true);
  SetButtonVisible(CancelAction, Modal);
}

void TAirStateBox::ResetSize() {
  resize(216, 295);
}

void TAirStateBox::ShowValues() {
  if (!Item) return;
  std::vector<TFieldValue> values = {TextValue(Item->ItemName)};
  for (const TAirRow& r : kAirRows) values.push_back(FloatValue(Item->State.*r.Field));
  SetGridValues(values);
}

void TAirStateBox::FireEdit() {
  if (OnEditAirconItem && Item) OnEditAirconItem(*Item);
}

void TAirStateBox::FormActivate() {
  if (!Item) return;
  ShowValues();
  LastGood = Item->State;
  if (AirStateProblem(Item->State).empty()) SetStatusText(kReadyText);
}

void TAirStateBox::RestoreLastGood() {
  if (!Item) return;
  Item->State = LastGood;
  ShowValues();
  SetStatusText(kReadyText);
  FireEdit();
}

void TAirStateBox::FormDeactivate() {
  TAirConBox::FormDeactivate(); // commits the pending edit
  if (!Valid()) RestoreLastGood();
}

void TAirStateBox::FormClose() {
  if (!Valid()) RestoreLastGood();
  if (Item) {
    if (Item->Box == this) Item->Box = nullptr;
    Item->FormLeft = x();
    Item->FormTop = y();
  }
  if (Dialog) {
    Dialog->RowUnits.assign(Grid->RowCount(), 0);
    for (int r = 1; r < Grid->RowCount(); ++r)
      if (Grid->HasUnits(r)) Dialog->RowUnits[r] = Grid->GetUnitsValue(r);
    Dialog->FormWidth = width();
    Dialog->FormHeight = height();
    for (int c = 0; c < 3; ++c) Dialog->ColWidths[c] = Grid->ColWidths(c);
  }
}

void TAirStateBox::RowChanged(int row) {
  if (!Item) return;
  if (row == kNameRow) {
    Item->ItemName = Grid->Cells(1, kNameRow).toStdString();
    FireEdit();
    return;
  }
  if (row >= 3) Combin.Select(static_cast<std::uint8_t>(row - kFirstPropertyRow));
  for (int i = 0; i < static_cast<int>(std::size(kAirRows)); ++i) {
    double x = 0;
    if (TryValueToFloat(GetGridValue(kFirstPropertyRow + i), x)) Item->State.*kAirRows[i].Field = x;
  }
  SetStatusText(kReadyText);
  try {
    Item->SolveState(Combin.PairCode());
    FireEdit();
    LastGood = Item->State;
  } catch (const EAirStateError& e) {
    SetStatusText(QString::fromStdString(e.what()));
  }
  ShowValues();
}

void TAirStateBox::DrawValueCell(int col, int row, const QRect& rect, QPainter& canvas) {
  if (col != 1 || row < kFirstPropertyRow || row >= Grid->RowCount()) return;
  const std::size_t index = static_cast<std::size_t>(row - kFirstPropertyRow);
  if (index >= TAirCombin::Letters.size() || !Combin.InPair(TAirCombin::Letters[index])) return;
  if (!Grid->RowEnabled(row)) return;
  // The two values that fix the state are drawn in the hot-light colour, set off by 2 pixels.
  canvas.fillRect(rect, Grid->ColorEditCol());
  canvas.save();
  canvas.setPen(palette().color(QPalette::Highlight));
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(rect.adjusted(4, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                  Grid->Cells(col, row));
  canvas.restore();
}

void TAirStateBox::AcceptActionExecute() {
  Grid->CommitEdit();
  done(Valid() ? mrOk : mrCancel);
}

void TAirStateBox::CancelActionExecute() {
  done(mrCancel);
}

void TAirStateBox::OpenState() {
  TFileDialogSetup setup = OpenDialog1;
  setup.InitialDir = ProgramDir;
  const QString name = Dialogs.OpenFile(this, setup);
  if (name.isEmpty()) return;
  FileName = name;
  LoadFromFile(name);
}

void TAirStateBox::SaveState() {
  if (!Valid()) {
    SetStatusText(kCantSaveInvalidText);
    return;
  }
  TFileDialogSetup setup = SaveDialog1;
  setup.InitialDir = ProgramDir;
  setup.FileName = FileName;
  const QString name = Dialogs.SaveFile(this, setup);
  if (name.isEmpty()) return;
  FileName = name;
  SaveToFile(name);
}

void TAirStateBox::LoadFromFile(const QString& fileName) {
  if (!Item) return;
  try {
    Item->State = ReadAirStateFile(fileName.toStdString());
  } catch (const EAirStateFileError& e) {
    ShowMessage(e.what());
    return;
  }
  ShowValues();
  FireEdit();
}

void TAirStateBox::SaveToFile(const QString& fileName) {
  if (!Item) return;
  try {
    WriteAirStateFile(fileName.toStdString(), Item->State);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
}

void TAirStateBox::CopyDbWb() {
  if (Item) QApplication::clipboard()->setText(QString::fromStdString(FormatDbWb(Item->State, "%0.3f")));
}

void TAirStateBox::PasteDbWb() {
  if (!Item) return;
  const std::string text = QApplication::clipboard()->text().toStdString();
  TAirStateRec state = Item->State;
  try {
    ParseDbWb(text, state, Item->State.P, kParseRH);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return;
  }
  state.ma = Item->State.ma;
  Item->State = state;
  Combin.Select(1);
  Combin.Select(2);
  ShowValues();
  FireEdit();
}

void TAirStateBox::CopyTable() {
  QString text;
  for (int r = 0; r < Grid->RowCount(); ++r) {
    QStringList items;
    for (const QString& cell : Grid->Rows(r)) items << CommaItem(cell);
    text += items.join(",") + "\r\n";
  }
  QApplication::clipboard()->setText(text);
}

void TAirStateBox::ShowHelp() {
  OpenHelpPage(OpenUrl, QString::fromStdString(CommonDataDir()), "airstatedlg.htm");
}

QString TAirStateBox::AirStateXml() const {
  QStringList lines;
  lines << "<?xml version=\"1.0.0.0\" ?>";
  lines << "<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>";
  lines << "<airstate>";
  lines << "  <properties name=\"" + XmlEscaped(Grid->Cells(1, kNameRow)) + "\">";
  for (int i = 0; i < static_cast<int>(std::size(kAirRows)); ++i) {
    const int row = kFirstPropertyRow + i;
    lines << QString("    <item code=\"%1\" caption=\"%2\" units=\"%3\">%4</item>")
                 .arg(kAirRows[i].XmlCode, QString::fromUtf8(kAirRows[i].Label),
                      XmlEscaped(Grid->Cells(2, row)), XmlEscaped(Grid->Cells(1, row)));
  }
  lines << "  </properties>";
  lines << "</airstate>";
  return lines.join("\r\n") + "\r\n";
}

// --- The coil form's use -------------------------------------------------------------------------

TAirStateDlg* NewOnCoilDlg(QObject* owner) {
  auto* dlg = new TAirStateDlg(owner);
  dlg->setObjectName("OnCoilDlg");
  dlg->Caption = "On Coil State";
  dlg->SetItemName("OnCoil");
  dlg->EditItemName = false;
  dlg->SetFormLeft(kNoFormPos);
  dlg->SetFormTop(kNoFormPos);
  dlg->Modal = true;
  dlg->SetDummy(true);
  dlg->SetPressure(101.325);
  dlg->SetTemperature("24.0/17.0");
  dlg->EditPressure = false;
  return dlg;
}

int RunOnCoilDlg(TAirStateDlg& dlg, double P, QString& dbwb) {
  dlg.Caption = "On Coil Air";
  dlg.SetItemName("On Coil");
  dlg.Modal = true;
  dlg.EditItemName = false;
  dlg.EditPressure = false;
  dlg.SetPressure(P);
  dlg.SetTemperature(dbwb);
  const int result = dlg.Execute();
  dbwb = dlg.Temperature();
  return result;
}

} // namespace vapra::gui
