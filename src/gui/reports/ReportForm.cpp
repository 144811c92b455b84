#include "gui/reports/ReportForm.h"

#include "core/platform/AppFolders.h"
#include "gui/platform/FormPlacement.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vapra::gui {

namespace {

bool ExecPrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void ExecPageSetupDialog(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, parent);
  dialog.exec();
}

std::optional<QFont> ExecFontDialog(QWidget* parent, const QFont& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return std::nullopt;
  return font;
}

int PointSizeOf(const QFont& font) {
  return static_cast<int>(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 8.0));
}

} // namespace

TReportForm::TReportForm(QWidget* owner, TSettingsStore* settings)
    : QWidget(owner, owner ? Qt::Tool : Qt::Window), FSettings(settings ? settings : &AppRegKey()),
      FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName("ReportForm");
  setWindowTitle("Report");
  setMinimumSize(230, 320);
  Dialogs.Print = ExecPrintDialog;
  Dialogs.PrinterSetup = ExecPageSetupDialog;
  Dialogs.ChooseFont = ExecFontDialog;
  Dialogs.SavePdf = ShowSaveFileDialog;

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ButtonPrint = AddButton("ButtonPrint", "&Print", "Send report to printer", &TReportForm::PrintClick);
  ButtonPdf = AddButton("ButtonPdf", "P&DF", "Save report as PDF file", &TReportForm::PdfClick);
  ButtonCopy = AddButton("ButtonCopy", "C&opy", "Copy report to  Windows clipboard", &TReportForm::CopyClick);
  ButtonEMail = AddButton("ButtonEMail", "&Email", "Send as EMail", nullptr);
  connect(ButtonEMail, &QAction::triggered, this, [this] { EMailClick(); });
  ButtonSetup = AddButton("ButtonSetup", "&Setup", "Printer setup", &TReportForm::SetupClick);
  ButtonFont = AddButton("ButtonFont", "&Font", "Set report font", &TReportForm::FontClick);
  ButtonClose = AddButton("ButtonClose", "&Close", "Close", nullptr);
  connect(ButtonClose, &QAction::triggered, this, &QWidget::close);

  TabPanel = new QWidget(this);
  TabPanel->setObjectName("TabPanel");
  TabPanel->setFixedWidth(12);
  TabPanel->setAutoFillBackground(true);
  TabPanel->setBackgroundRole(QPalette::Base);

  RichEdit1 = new QTextEdit(this);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setFrameShape(QFrame::NoFrame);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setReadOnly(true);
  RichEdit1->setAcceptRichText(true);
  FSink = std::make_unique<TTextEditReportSink>(*RichEdit1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(TabPanel);
  body->addWidget(RichEdit1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar1);
  layout->addLayout(body, 1);
  layout->addWidget(StatusBar1);

  // Close must never end up in the tool bar's overflow menu: the window is at least as wide as the
  // whole bar.
  setMinimumSize(std::max(230, ToolBar1->sizeHint().width()), 320);
  resize(std::max(320, minimumWidth()), 400);
  FPlaced = FSettings->ValueExists(objectName().toStdString(), "Left");
  RestoreFormPlacement(*this, true, *FSettings);
  LoadSettings();
  SetTabStops({90, 155});
  ReportTitle = QApplication::applicationDisplayName();
  MapiControl1.ShowDialog = true;
}

TReportForm::~TReportForm() = default;

QAction* TReportForm::AddButton(const QString& name, const QString& caption, const QString& hint,
                                void (TReportForm::*command)()) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setToolTip(hint);
  action->setShortcut(QKeySequence::mnemonic(caption));
  action->setShortcutContext(Qt::WindowShortcut);
  ToolBar1->addAction(action);
  if (QWidget* button = ToolBar1->widgetForAction(action)) button->setObjectName(name);
  if (command) connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
  return action;
}

void TReportForm::SetStatus(const QString& text) {
  StatusBar1->showMessage(text);
}

QString TReportForm::StatusText() const {
  return StatusBar1->currentMessage();
}

void TReportForm::BeginFill() {
  BeginFillKeepingScroll();
  RichEdit1->setReadOnly(false);
  FSink->Clear();
}

void TReportForm::BeginFillKeepingScroll() {
  FScrollBeforeFill = RichEdit1->verticalScrollBar()->value();
}

void TReportForm::EndFill() {
  RichEdit1->setReadOnly(true);
  // The report opens at its top; a rebuild (resize, font) keeps the place the user scrolled to.
  RichEdit1->moveCursor(QTextCursor::Start);
  RichEdit1->document()->documentLayout()->documentSize(); // lays out, so the scroll range is known
  RichEdit1->verticalScrollBar()->setValue(FScrollBeforeFill);
}

bool TReportForm::PlaceBesideOwner() {
  QWidget* owner = parentWidget();
  if (!owner || !owner->isVisible()) return false;
  const QRect main = owner->frameGeometry();
  const QScreen* screen = owner->screen();
  const QRect area = screen ? screen->availableGeometry() : main;
  const QSize frame = frameGeometry().size().expandedTo(size());
  constexpr int kGap = 8; // between the two windows
  int x = main.right() + 1 + kGap;
  if (x + frame.width() > area.right() + 1) x = main.left() - kGap - frame.width(); // room on the left
  x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
  const int y = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
  move(x, y);
  return true;
}

void TReportForm::showEvent(QShowEvent* event) {
  // Without a stored placement the first showing goes beside the calculation window, not over it.
  if (!FPlaced) FPlaced = PlaceBesideOwner();
  QWidget::showEvent(event);
}

void TReportForm::LoadSettings() {
  const std::string section = objectName().toStdString();
  QFont font = RichEdit1->font();
  font.setPointSize(FSettings->ReadInteger(section, "FontSize", PointSizeOf(font)));
  font.setFamily(
      QString::fromStdString(FSettings->ReadString(section, "FontName", font.family().toStdString())));
  FFontColor = FSettings->ReadInteger(section, "FontColor", FFontColor);
  FFontCharset = FSettings->ReadInteger(section, "FontCharset", FFontCharset);
  RichEdit1->setFont(font);
  QPalette palette = RichEdit1->palette();
  palette.setColor(QPalette::Text, ColorFromTColor(FFontColor, palette));
  RichEdit1->setPalette(palette);
}

void TReportForm::SaveSettings() {
  SaveFormPlacement(*this, *FSettings);
  const std::string section = objectName().toStdString();
  const QFont font = RichEdit1->font();
  FSettings->WriteInteger(section, "FontSize", PointSizeOf(font));
  FSettings->WriteInteger(section, "FontColor", FFontColor);
  FSettings->WriteInteger(section, "FontCharset", FFontCharset);
  FSettings->WriteString(section, "FontName", font.family().toStdString());
}

void TReportForm::PrintReport(QPrinter& printer) {
  std::unique_ptr<QTextDocument> doc(RichEdit1->document()->clone());
  const QFont font = RichEdit1->font();
  doc->setDefaultFont(font);
  doc->documentLayout()->setPaintDevice(&printer);
  const QFontMetricsF metrics(font, &printer);
  const double left = metrics.horizontalAdvance("XXXXXXXXXX");
  const double top = 6 * metrics.height();
  const QSizeF page(printer.width() - left, printer.height() - top);
  QTextFrameFormat frame = doc->rootFrame()->frameFormat();
  frame.setMargin(0);
  doc->rootFrame()->setFrameFormat(frame);
  doc->setPageSize(page);

  printer.setDocName(ReportTitle);
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  const int pages = doc->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) printer.newPage();
    painter.save();
    painter.translate(left, top - i * page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, i * page.height(), page.width(), page.height());
    painter.setClipRect(context.clip);
    doc->documentLayout()->draw(&painter, context);
    painter.restore();
  }
}

bool TReportForm::SaveAsPdf(const QString& fileName) {
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setPageLayout(FPrinter->pageLayout());
  pdf.setOutputFileName(fileName);
  PrintReport(pdf);
  return QFileInfo(fileName).size() > 0;
}

void TReportForm::PrintClick() {
  SetStatus("Printing report");
  if (Dialogs.Print && Dialogs.Print(this, *FPrinter)) PrintReport(*FPrinter);
  SetStatus("Ready");
}

void TReportForm::PdfClick() {
  SetStatus("Saving report as PDF");
  TFileDialogSetup setup;
  setup.Title = "Save as PDF";
  setup.Filter = "PDF File (*.pdf)|*.pdf";
  setup.DefaultExt = "pdf";
  setup.FileName = ReportTitle + ".pdf";
  // The user's data folder (or where the last PDF went), not the process's working folder.
  setup.InitialDir = FPdfFolder.isEmpty() ? QString::fromStdString(UserDataDir()) : FPdfFolder;
  const QString name = Dialogs.SavePdf ? Dialogs.SavePdf(this, setup) : QString();
  if (!name.isEmpty() && !SaveAsPdf(name)) {
    SetStatus("Could not write " + name);
    return;
  }
  if (!name.isEmpty()) FPdfFolder = QFileInfo(name).absolutePath();
  SetStatus("Ready");
}

void TReportForm::CopyClick() {
  QApplication::clipboard()->setText(RichEdit1->toPlainText());
  SetStatus("Copied to Clipboard...");
}

int TReportForm::EMailClick() {
  MapiControl1.ShowDialog = true;
  MapiControl1.Recipients.clear();
  MapiControl1.Subject = ReportTitle;
  MapiControl1.Body = RichEdit1->toPlainText();
  MapiControl1.AttachedFiles.clear();
  const int result = MapiControl1.Send();
  SetStatus("Ready");
  return result;
}

void TReportForm::SetupClick() {
  SetStatus("Set up printer");
  if (Dialogs.PrinterSetup) Dialogs.PrinterSetup(this, *FPrinter);
  SetStatus("Ready");
}

void TReportForm::FontClick() {
  SetStatus("Select suitable font for report");
  const std::optional<QFont> font =
      Dialogs.ChooseFont ? Dialogs.ChooseFont(this, RichEdit1->font()) : std::nullopt;
  if (font) {
    // A face chosen by its style name ("Book") would keep that face for the bold headings and the
    // italic footer too, on paper and in PDF: the family, size and the style's own weight and slant
    // are what the report keeps.
    QFont chosen = *font;
    chosen.setStyleName(QString());
    RichEdit1->setFont(chosen);
    if (RefreshCallback) RefreshCallback();
  }
  SetStatus("Ready");
}

void TReportForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow())
    SetStatus("Ready");
  else
    SaveSettings();
}

void TReportForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (RefreshCallback) RefreshCallback();
}

} // namespace vapra::gui
