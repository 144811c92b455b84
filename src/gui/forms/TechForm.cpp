#include "gui/forms/TechForm.h"

#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "gui/grid/EntryGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <memory>

// Resources of a static library are registered by hand, once, outside any namespace.
static void InitToolBarIcons() {
  static const bool done = [] {
    Q_INIT_RESOURCE(toolbar);
    return true;
  }();
  (void)done;
}

namespace vapra::gui {

QIcon ToolBarIcon(const char* name) {
  InitToolBarIcons();
  return QIcon(QString(":/icons/%1.svg").arg(QLatin1String(name)));
}

namespace {

constexpr const char* kCrLf = "\r\n";
// How long a remark of the grid stays in the status bar: long enough to read one line.
constexpr int kRemarkMilliseconds = 5000;
// "Clip screen" waits this long for its menu to leave the screen and the window to repaint (a few
// frames of a 60 Hz display and the window manager's round trip), and retries a few times more.
constexpr int kClipSettleMilliseconds = 150;
constexpr int kClipSettleTries = 10;

QString XmlName(QString text) {
  return text.replace(' ', '_');
}

// The caption as a hint: "S&olve" -> "Solve" ("&&" stays one "&").
QString HintOf(const QString& caption) {
  QString hint;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') hint += caption[++i];
      continue;
    }
    hint += caption[i];
  }
  return hint;
}

constexpr int kStatusPanelWidths[3] = {80, 130, 130};

} // namespace

QString GridXmlText(const std::vector<QStringList>& rows) {
  auto cell = [&](std::size_t row, int col) {
    return row < rows.size() && col < rows[row].size() ? rows[row][col] : QString();
  };
  const QString root = XmlName(cell(1, 1));
  QStringList lines;
  lines << "<?xml version=\"1.0\"?>";
  lines << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
  lines << "<" + root + ">";
  for (std::size_t r = 2; r < rows.size(); ++r) {
    const QString name = XmlName(cell(r, 0));
    lines << "  <" + name + " Units=\"" + cell(r, 2) + "\">" + cell(r, 1) + "</" + name + ">";
  }
  lines << "</" + root + ">";
  return lines.join(kCrLf);
}

TTechForm::TTechForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("TechForm");
  setMinimumSize(120, 120);

  OpenAction = MakeAction("OpenAction", "&Open", {}, "open");
  SaveAction = MakeAction("SaveAction", "&Save", QKeySequence(Qt::ALT | Qt::Key_S), "save");
  CopyAction = MakeAction("CopyAction", "&Copy", {}, "copy");
  PasteAction = MakeAction("PasteAction", "&Paste", {}, "paste");
  SolveAction = MakeAction("SolveAction", "S&olve", QKeySequence(Qt::Key_F9), "solve");
  ViewAction = MakeAction("ViewAction", "&View", {}, "view");
  PrintAction = MakeAction("PrintAction", "&Print", {}, "print");
  AlignAction = MakeAction("AlignAction", "&Align", {}, "align");
  ResetAction = MakeAction("ResetAction", "&Reset", {}, "reset");
  AboutAction = MakeAction("AboutAction", "&About", {}, "about");
  HelpAction = MakeAction("HelpAction", "&Help", {}, "help");
  AcceptAction = MakeAction("AcceptAction", "&Accept", {}, "accept");
  CancelAction = MakeAction("CancelAction", "&Cancel", {}, "cancel");
  ActionClip = MakeAction("ActionClip", "Clip screen", {}, "clip");

  const std::pair<QAction*, TNotifyEvent TTechForm::*> eventSlots[] = {
      {OpenAction, &TTechForm::OnOpen},   {SaveAction, &TTechForm::OnSave},
      {CopyAction, &TTechForm::OnCopy},   {PasteAction, &TTechForm::OnPaste},
      {SolveAction, &TTechForm::OnSolve}, {ViewAction, &TTechForm::OnView},
      {PrintAction, &TTechForm::OnPrint}, {ResetAction, &TTechForm::OnReset},
      {AboutAction, &TTechForm::OnAbout}, {HelpAction, &TTechForm::OnHelp}};
  for (const auto& [action, slot] : eventSlots)
    connect(action, &QAction::triggered, this,
            [this, action = action, slot = slot] { RunSlot(this->*slot, action); });
  connect(AlignAction, &QAction::triggered, this, [this] { AlignActionExecute(); });
  connect(AcceptAction, &QAction::triggered, this, [this] { AcceptActionExecute(); });
  connect(CancelAction, &QAction::triggered, this, [this] { CancelActionExecute(); });
  connect(ActionClip, &QAction::triggered, this, [this] { ClipScreenLater(); });

  ToolBar1 = new QWidget(this);
  ToolBar1->setObjectName("ToolBar1");
  auto* toolLayout = new QVBoxLayout(ToolBar1);
  toolLayout->setContentsMargins(0, 0, 0, 0);
  toolLayout->setSpacing(0);
  for (int i = 0; i < 2; ++i) {
    ToolBarRows[i] = new QToolBar(ToolBar1);
    ToolBarRows[i]->setObjectName(QString("ToolBar1Row%1").arg(i));
    ToolBarRows[i]->setIconSize(QSize(16, 16));
    ToolBarRows[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBarRows[i]->setMovable(false);
    ToolBarRows[i]->setFloatable(false);
    ToolBarRows[i]->setAccessibleName(i == 0 ? "File tool bar" : "Window tool bar");
    toolLayout->addWidget(ToolBarRows[i]);
    if (auto* more = ToolBarRows[i]->findChild<QToolButton*>("qt_toolbar_ext_button"))
      more->setAccessibleName("More commands");
  }
  for (QAction* a : {OpenAction, SaveAction, CopyAction, PasteAction, SolveAction, ViewAction, PrintAction})
    AddToolButton(0, a);
  for (QAction* a : {AlignAction, ResetAction, AboutAction, HelpAction, CancelAction, AcceptAction})
    AddToolButton(1, a);
  SetButtonVisible(ResetAction, false);
  SetButtonVisible(AboutAction, false);
  addAction(ActionClip);

  Grid = new TEntryGrid(this);
  Grid->setObjectName("Grid");
  Grid->SetBorderStyle(bsNone);
  Grid->SetColor(palette().color(QPalette::Button));
  Grid->SetColCount(3);
  Grid->SetColWidths(0, 90);
  Grid->SetColWidths(1, 60);
  Grid->SetColWidths(2, 50);
  Grid->SetDefaultRowHeight(16);
  Grid->SetDefaultColFormatStr("%S");
  Grid->SetFixedCols(0);
  Grid->SetRowCount(2);
  Grid->SetScrollBars(TScrollStyle::ssNone);
  Grid->SetAlwaysShowCell(false);
  Grid->SetDelim(';');
  Grid->SetColorEditCol(palette().color(QPalette::Base));
  Grid->SetColorEditMode(palette().color(QPalette::Base));
  Grid->SetColorEditModeText(palette().color(QPalette::Text));
  Grid->setContextMenuPolicy(Qt::CustomContextMenu);
  Grid->setAccessibleName("Properties");
  connect(Grid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowContextMenu(Grid, pos); });

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setFixedHeight(19);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setAccessibleName("Status bar");
  for (int i = 0; i < 3; ++i) {
    StatusPanels[i] = new QLabel(StatusBar1);
    StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    StatusPanels[i]->setFrameShape(QFrame::Panel);
    StatusPanels[i]->setFrameShadow(QFrame::Sunken);
    StatusPanels[i]->setAccessibleDescription(QString("Status panel %1").arg(i + 1));
    StatusBar1->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    SetStatusPanelWidth(i, kStatusPanelWidths[i]);
  }
  SetStatusPanelText(0, "Status");
  // The grid's remarks (a refused decimal comma, a value put at a limit) show over the panels a while.
  Grid->OnStatusText = [this](const QString& text) { StatusBar1->showMessage(text, kRemarkMilliseconds); };

  tfPopupMenu = new QMenu(this);
  tfPopupMenu->setObjectName("tfPopupMenu");
  CopytoXML1 = tfPopupMenu->addAction("Copy to XML");
  CopytoXML1->setObjectName("CopytoXML1");
  connect(CopytoXML1, &QAction::triggered, this, [this] { CopyToXML(); });
  tfPopupMenu->addAction(ActionClip);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowContextMenu(this, pos); });
  // Shift+F10 opens the context menu as the Menu key does, at the current row.
  auto* menuKey = new QAction(this);
  menuKey->setObjectName("ContextMenuKey");
  menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  menuKey->setShortcutContext(Qt::WindowShortcut);
  addAction(menuKey);
  connect(menuKey, &QAction::triggered, this,
          [this] { ShowContextMenu(Grid, Grid->CellRect(0, Grid->Row()).center()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar1);
  layout->addWidget(Grid, 1);
  layout->addWidget(StatusBar1);

  // The tool buttons are tab stops after the grid, so the keyboard reaches every command and the grid
  // still takes the focus first.
  QWidget* previous = Grid;
  for (QToolBar* bar : ToolBarRows)
    for (QAction* a : bar->actions())
      if (QWidget* button = bar->widgetForAction(a)) {
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
      }
  Grid->setFocus(Qt::OtherFocusReason); // recorded as the window's focus for its first showing

  OpenDialog1.Title = "Open";
  SaveDialog1.Title = "Save As";
}

TTechForm::~TTechForm() {
  DetachGrid();
}

void TTechForm::DetachGrid() {
  if (!Grid) return;
  Grid->OnDoSetData = nullptr;
  Grid->OnStatusText = nullptr;
  Grid->OnAfterRightClick = nullptr;
  Grid->OnColWidthsChanged = nullptr;
  Grid->OnSelectCell = nullptr;
  Grid->OnCanEditShow = nullptr;
}

QAction* TTechForm::MakeAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                               const char* icon) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setToolTip(HintOf(caption));
  action->setStatusTip(HintOf(caption));
  action->setIconText(HintOf(caption));
  // The glyphs come with the program, so the tool bar looks the same with any icon theme or none.
  action->setIcon(ToolBarIcon(icon));
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
  }
  return action;
}

void TTechForm::AddToolButton(int row, QAction* action) {
  ToolBarRows[row]->addAction(action);
  if (QWidget* button = ToolBarRows[row]->widgetForAction(action)) {
    QString name = action->objectName();
    name.remove("Action");
    button->setObjectName("Button" + name);
    button->setFixedWidth(24);
  }
}

QToolButton* TTechForm::ButtonOf(QAction* action) const {
  for (QToolBar* bar : ToolBarRows)
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) return button;
  return nullptr;
}

void TTechForm::SetButtonVisible(QAction* action, bool visible) {
  // A toolbar shows the buttons of its visible actions; a hidden action still has its shortcut
  // registered nowhere, which matches a hidden button whose action has none.
  action->setVisible(visible);
  for (QToolBar* bar : ToolBarRows) {
    bool any = false;
    for (QAction* a : bar->actions()) any = any || a->isVisible();
    bar->setVisible(any);
  }
}

bool TTechForm::ButtonVisible(QAction* action) const {
  return action->isVisible() && ButtonOf(action) != nullptr;
}

void TTechForm::RunSlot(const TNotifyEvent& slot, QObject* sender) {
  if (slot) slot(sender);
}

void TTechForm::ShowContextMenu(QWidget* source, const QPoint& pos) {
  QMenu* menu = tfPopupMenu;
  if (source == Grid) {
    // A press on a units cell belongs to the unit picker, not to the menu.
    const int col = Grid->columnAt(pos.x());
    const int row = Grid->rowAt(pos.y());
    if (row > 0 && col >= 0 && col == Grid->UnitsCol()) return;
    if (GridPopupMenu) menu = GridPopupMenu;
  }
  menu->popup(source == Grid ? Grid->viewport()->mapToGlobal(pos) : source->mapToGlobal(pos));
}

// --- Grid ---------------------------------------------------------------------------------------

void TTechForm::SetGridLines(const std::vector<std::string>& specs) {
  Grid->SetRowSpecs(specs);
  DataRows = static_cast<int>(specs.size()) - 1;
}

void TTechForm::SetGridValues(const std::vector<TFieldValue>& values) {
  if (static_cast<int>(values.size()) != DataRows) ShowMessage("DataCount<>LineCount");
  const int n = std::min(static_cast<int>(values.size()), DataRows);
  for (int i = 0; i < n; ++i) Grid->SetValue(1, i + 1, values[i]);
}

TFieldValue TTechForm::GetGridValue(int row) {
  return Grid->GetValue(1, row);
}

void TTechForm::SetGridValue(int row, const TFieldValue& value) {
  Grid->SetValue(1, row, value);
}

bool TTechForm::RowEnabled(int row) {
  return Grid->RowEnabled(row);
}

void TTechForm::SetRowEnabled(int row, bool enabled) {
  Grid->SetRowEnabled(row, enabled);
}

void TTechForm::SetAfterRightClick(std::function<void(TEntryGrid* sender, int row)> handler) {
  Grid->OnAfterRightClick = std::move(handler);
}

void TTechForm::SetColWidthsChanged(std::function<void(TxCustomGrid* sender)> handler) {
  Grid->OnColWidthsChanged = std::move(handler);
}

// --- Status bar ---------------------------------------------------------------------------------

QString TTechForm::StatusPanelText(int panel) const {
  return StatusPanels.at(panel)->text();
}

void TTechForm::SetStatusPanelText(int panel, const QString& text) {
  StatusPanels.at(panel)->setText(text);
}

int TTechForm::StatusPanelWidth(int panel) const {
  return StatusPanels.at(panel)->minimumWidth();
}

void TTechForm::SetStatusPanelWidth(int panel, int width) {
  QLabel* label = StatusPanels.at(panel);
  if (panel == 2) {
    label->setMinimumWidth(width); // the last panel takes the rest of the bar
  } else {
    label->setFixedWidth(width);
  }
}

// --- Commands -----------------------------------------------------------------------------------

void TTechForm::AcceptActionExecute() {
  Grid->CommitEdit();
  done(QDialog::Accepted);
}

void TTechForm::CancelActionExecute() {
  done(QDialog::Rejected);
}

void TTechForm::FormDeactivate() {
  Grid->CommitEdit();
}

void TTechForm::AlignActionExecute() {
  const QFontMetrics metrics(Grid->font());
  const int cols = Grid->ColCount();
  const int rows = Grid->RowCount();
  const int lineWidth = Grid->GridLineWidth();
  int sum = 0;
  for (int c = 0; c < cols; ++c) {
    int w = 50;
    for (int r = 0; r < rows; ++r) w = std::max(w, metrics.horizontalAdvance(Grid->Cells(c, r)));
    const int width = c == 0 ? std::max(w + 10, 90) : c == 1 ? std::max(w + 25, 60) : w + 15;
    Grid->SetColWidths(c, width);
    sum += width;
  }
  if (QLayout* l = layout()) l->activate();
  const int e = Grid->BorderStyle() == bsSingle ? 3 : -1;
  const QSize frameExtra = frameGeometry().size() - size();
  const int h = (Grid->RowHeights(0) + lineWidth) * rows + e + ToolBar1->height() + StatusBar1->height() +
                frameExtra.height() + 2;
  const int windowHeight = std::min(h, 400);
  int clientWidth = sum + lineWidth * cols + e;
  if (h > 400) clientWidth += 19;
  resize(clientWidth, windowHeight - frameExtra.height());
}

QString TTechForm::GridXml() const {
  std::vector<QStringList> rows;
  for (int r = 0; r < Grid->RowCount(); ++r) rows.push_back(Grid->Rows(r));
  return GridXmlText(rows);
}

void TTechForm::CopyToXML() {
  QApplication::clipboard()->setText(GridXml());
}

void TTechForm::ClipScreenLater() {
  QWidget* active = QApplication::activeWindow();
  const QPointer<QWidget> target = active ? active : this;
  QTimer::singleShot(kClipSettleMilliseconds, this,
                     [this, target] { ClipWhenSettled(target, kClipSettleTries); });
}

void TTechForm::ClipWhenSettled(const QPointer<QWidget>& target, int triesLeft) {
  // A menu still on the screen would be in the picture: wait for it a little longer.
  if (QApplication::activePopupWidget() && triesLeft > 0) {
    QTimer::singleShot(kClipSettleMilliseconds, this,
                       [this, target, triesLeft] { ClipWhenSettled(target, triesLeft - 1); });
    return;
  }
  const QString path = ClipScreen(target ? target.data() : this);
  if (OnClipped) OnClipped(path);
}

QString TTechForm::ClipScreen(QWidget* window) {
  if (!window) window = QApplication::activeWindow();
  if (!window) window = this;
  const QRect frame = window->frameGeometry();
  QPixmap picture;
  if (QScreen* screen = window->screen())
    picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (picture.isNull()) picture = window->grab();
  QApplication::clipboard()->setPixmap(picture);
  const QString folder = ClipFolder.isEmpty() ? QString::fromStdString(AppDir()) : ClipFolder;
  const QString path = QDir(folder).filePath(QString::fromStdString(AppName()) + ".jpg");
  return picture.save(path, "JPG") ? path : QString();
}

} // namespace vapra::gui
