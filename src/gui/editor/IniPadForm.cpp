#include "gui/editor/IniPadForm.h"

#include "core/files/AtomicFile.h"
#include "core/platform/AppFolders.h"
#include "core/platform/VersionInfo.h"
#include "core/text/TextUtils.h"
#include "gui/forms/TechForm.h"
#include "gui/platform/DesktopLook.h"
#include "gui/platform/FormPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <Qsci/qscimacro.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

namespace vapra::gui {

namespace {

// Colours of the INI syntax.
const QColor CommentColor(0, 128, 0);
const QColor SectionColor(0, 0, 64);
const QColor KeyColor(128, 64, 64);
const QColor StringColor(0, 115, 170);
constexpr int EditorPointSize = 10;
constexpr int GutterPixelSize = 11;
constexpr int BookmarkCount = 10;
constexpr int BookmarkMargin = 1;
constexpr int LineNumberMargin = 0;
// Print margins, mm: left, top, right, bottom.
const QMarginsF PrintMargins(25, 25, 15, 25);
// Client area of a first showing.
constexpr int DefaultWidth = 503;
constexpr int DefaultHeight = 334;

// Courier New where it is installed, else the system's fixed-pitch font: a proportional stand-in
// would break the columns of the text.
QFont EditorFont() {
  QFont f("Courier New");
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(EditorPointSize);
  if (!QFontInfo(f).fixedPitch()) {
    f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(EditorPointSize);
  }
  // The editor control looks fonts up by family name alone: hand it the family that was found.
  f.setFamily(QFontInfo(f).family());
  return f;
}

QPixmap BookmarkImage(int number) {
  QPixmap pm(14, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 0, 160));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
  p.setPen(Qt::white);
  QFont f("Tahoma");
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QString::number(number));
  return pm;
}

// The editor control with file drops: dropped files go to the form, dropped text is edited as usual.
class TIniEditor : public QsciScintilla {
public:
  using QsciScintilla::QsciScintilla;
  std::function<void(const QStringList&)> OnDropFiles;

protected:
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (e->mimeData()->hasUrls())
      e->acceptProposedAction();
    else
      QsciScintilla::dragEnterEvent(e);
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (e->mimeData()->hasUrls())
      e->acceptProposedAction();
    else
      QsciScintilla::dragMoveEvent(e);
  }
  void dropEvent(QDropEvent* e) override {
    if (!e->mimeData()->hasUrls()) {
      QsciScintilla::dropEvent(e);
      return;
    }
    QStringList files;
    for (const QUrl& u : e->mimeData()->urls())
      if (u.isLocalFile()) files << u.toLocalFile();
    e->acceptProposedAction();
    if (OnDropFiles) OnDropFiles(files);
  }
};

bool IsUtf8(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8() ==
         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// ---- Lexer ---------------------------------------------------------------------------------------------

TIniLexer::TIniLexer(QObject* parent) : QsciLexerCustom(parent) {
  const QFont base = EditorFont();
  // The page and its text take the desktop theme's colours (black on white in a light theme); the
  // colours of comments, sections, keys and strings stay where they read on that page.
  const QPalette palette = QApplication::palette();
  const QColor paper = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  setDefaultFont(base);
  setDefaultColor(text);
  setDefaultPaper(paper);
  for (int style = 0; style <= StyleOf(TIniTokenKind::Word); ++style) {
    setFont(base, style);
    setColor(text, style);
    setPaper(paper, style);
  }
  auto readable = [&](const QColor& c) { return ReadableInk(c, paper, text); };
  QFont italic = base;
  italic.setItalic(true);
  QFont bold = base;
  bold.setBold(true);
  setFont(italic, StyleOf(TIniTokenKind::Comment));
  setColor(readable(CommentColor), StyleOf(TIniTokenKind::Comment));
  setFont(bold, StyleOf(TIniTokenKind::Section));
  setColor(readable(SectionColor), StyleOf(TIniTokenKind::Section));
  setColor(readable(KeyColor), StyleOf(TIniTokenKind::Key));
  setColor(readable(StringColor), StyleOf(TIniTokenKind::String));
}

QString TIniLexer::description(int style) const {
  static const char* const names[] = {"Blank",  "Comment", "Section", "Key",
                                      "String", "Symbol",  "Number",  "Word"};
  return style >= 0 && style < static_cast<int>(std::size(names)) ? names[style] : "";
}

void TIniLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (ed == nullptr) return;
  const int first = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
  const int last = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end));
  for (int line = first; line <= last; ++line) {
    const long lineStart = ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long lineEnd = ed->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
    const long next =
        line + 1 < ed->lines() ? ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1) : lineEnd;
    if (lineStart < 0 || lineEnd < lineStart) continue;
    QByteArray bytes(static_cast<qsizetype>(lineEnd - lineStart), '\0');
    if (!bytes.isEmpty())
      ed->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, lineStart, lineEnd, bytes.data());
    startStyling(static_cast<int>(lineStart));
    for (const TIniToken& t : TokenizeIniLine(std::string_view(bytes.constData(), bytes.size())))
      setStyling(static_cast<int>(t.Length), StyleOf(t.Kind));
    if (next > lineEnd) setStyling(static_cast<int>(next - lineEnd), StyleOf(TIniTokenKind::Blank));
  }
}

// ---- Find dialog ---------------------------------------------------------------------------------------

TFindDialog::TFindDialog(bool replace, QWidget* parent) : QDialog(parent) {
  setWindowTitle(replace ? "Replace" : "Find");
  setModal(false);
  auto* grid = new QGridLayout(this);
  FindText = new QLineEdit(this);
  // A label with a buddy shows its '&' as the underlined Alt key, not as a character.
  auto* findLabel = new QLabel("Fi&nd what:", this);
  findLabel->setBuddy(FindText);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(FindText, 0, 1);
  int row = 1;
  if (replace) {
    ReplaceText = new QLineEdit(this);
    auto* replaceLabel = new QLabel("Re&place with:", this);
    replaceLabel->setBuddy(ReplaceText);
    grid->addWidget(replaceLabel, row, 0);
    grid->addWidget(ReplaceText, row, 1);
    ++row;
  }
  MatchCase = new QCheckBox("Match &case", this);
  WholeWord = new QCheckBox("Match &whole word only", this);
  grid->addWidget(WholeWord, row++, 0, 1, 2);
  grid->addWidget(MatchCase, row++, 0, 1, 2);
  auto* direction = new QGroupBox("Direction", this);
  auto* dirBox = new QHBoxLayout(direction);
  Up = new QRadioButton("&Up", direction);
  Down = new QRadioButton("&Down", direction);
  Down->setChecked(true);
  dirBox->addWidget(Up);
  dirBox->addWidget(Down);
  grid->addWidget(direction, row++, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  auto* findNext = new QPushButton("&Find Next", this);
  findNext->setDefault(true);
  buttons->addWidget(findNext);
  connect(findNext, &QPushButton::clicked, this, [this] {
    if (OnFind) OnFind();
  });
  if (replace) {
    auto* one = new QPushButton("&Replace", this);
    auto* all = new QPushButton("Replace &All", this);
    buttons->addWidget(one);
    buttons->addWidget(all);
    connect(one, &QPushButton::clicked, this, [this] {
      if (OnReplace) OnReplace();
    });
    connect(all, &QPushButton::clicked, this, [this] {
      if (OnReplaceAll) OnReplaceAll();
    });
  }
  auto* cancel = new QPushButton("Cancel", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 2, row, 1);
}

// ---- Form ----------------------------------------------------------------------------------------------

TIniPadForm::TIniPadForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("IniPadForm");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setWindowTitle(QString::fromStdString(VersionCaption()));
  setSizeGripEnabled(true);
  ShowMessage = [](QWidget* owner, const QString& text) { QMessageBox::information(owner, "", text); };
  PickColor = [](QWidget* owner, const QColor& initial) { return QColorDialog::getColor(initial, owner); };
  Print = [this] { DefaultPrint(); };

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  outer->setMenuBar(MainMenu1);
  ToolBar1 = new QToolBar(this);
  outer->addWidget(ToolBar1);
  BuildEditor();
  outer->addWidget(Editor, 1);
  StatusBar1 = new QStatusBar(this);
  StatusPanel0 = new QLabel("Ready..", StatusBar1);
  StatusPanel0->setFixedWidth(120);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setFixedWidth(50);
  StatusBar1->addWidget(StatusPanel0);
  StatusBar1->addWidget(StatusPanel1);
  outer->addWidget(StatusBar1);
  BuildActions();

  FindDialog = new TFindDialog(false, this);
  ReplaceDialog = new TFindDialog(true, this);
  FindDialog->OnFind = [this] { FindNext(*FindDialog); };
  ReplaceDialog->OnFind = [this] { FindNext(*ReplaceDialog); };
  ReplaceDialog->OnReplace = [this] { ReplaceNext(*ReplaceDialog); };
  ReplaceDialog->OnReplaceAll = [this] { ReplaceAll(*ReplaceDialog); };

  resize(DefaultWidth, DefaultHeight + MainMenu1->sizeHint().height() + ToolBar1->sizeHint().height() +
                           StatusBar1->sizeHint().height());
  RestoreFormPlacement(*this, true);
}

TIniPadForm::~TIniPadForm() = default;

void TIniPadForm::BuildEditor() {
  auto* editor = new TIniEditor(this);
  editor->OnDropFiles = [this](const QStringList& files) { DropFiles(files); };
  Editor = editor;
  Editor->setObjectName("SynEdit1");
  Editor->setFrameShape(QFrame::NoFrame);
  Editor->setUtf8(true);
  Editor->setEolMode(QsciScintilla::EolUnix);
  Lexer = new TIniLexer(Editor);
  Editor->setLexer(Lexer);
  QFont gutter("Terminal");
  gutter.setStyleHint(QFont::TypeWriter);
  gutter.setPixelSize(GutterPixelSize);
  Editor->setMarginsFont(gutter);
  Editor->setAutoIndent(true);
  Editor->setIndentationsUseTabs(false);
  Editor->setTabIndents(true);
  Editor->setBackspaceUnindents(true);
  Editor->SendScintilla(QsciScintilla::SCI_SETPASTECONVERTENDINGS, 1);
  // The caret may move past the end of a line; Alt+drag selects a column.
  Editor->SendScintilla(QsciScintilla::SCI_SETVIRTUALSPACEOPTIONS,
                        QsciScintilla::SCVS_RECTANGULARSELECTION | QsciScintilla::SCVS_USERACCESSIBLE);
  Editor->setMarginWidth(LineNumberMargin, 0);
  Editor->setMarginLineNumbers(LineNumberMargin, false);
  Editor->setMarginType(BookmarkMargin, QsciScintilla::SymbolMargin);
  Editor->setMarginWidth(BookmarkMargin, 18);
  int mask = 0;
  for (int i = 0; i < BookmarkCount; ++i) {
    Editor->markerDefine(BookmarkImage(i), i);
    mask |= 1 << i;
  }
  Editor->setMarginMarkerMask(BookmarkMargin, mask);
  FMacro = new QsciMacro(Editor);
  connect(Editor, &QsciScintilla::textChanged, this, [this] {
    if (!FLoading) SetModified(true);
  });
  Editor->installEventFilter(this);
  Editor->viewport()->setAcceptDrops(true);
  // While the scroll bar is dragged a hint names the line at the top.
  connect(Editor->verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int) {
    const int top = static_cast<int>(Editor->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE)) + 1;
    QToolTip::showText(QCursor::pos(), QString("Top Line: %1").arg(top), Editor);
  });
}

void TIniPadForm::BuildActions() {
  const auto action = [this](const QString& caption, const QString& hint, QKeySequence key, auto&& slot) {
    auto* a = new QAction(caption, this);
    if (!hint.isEmpty()) a->setToolTip(hint), a->setStatusTip(hint);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    addAction(a);
    return a;
  };
  FileNew1 = action("&New", "Start new file", QKeySequence("Ctrl+N"), [this] { FileNew(); });
  FileOpen1 = action("&Open...", "Open file", QKeySequence("Ctrl+O"), [this] { FileOpen(); });
  FileSave1 = action("&Save", "Save current file", QKeySequence("Ctrl+S"), [this] { SaveFile(); });
  FileSaveAs1 = action("Save &As..", "", {}, [this] { FileSaveAs(); });
  FilePrintSetup1 = action("Print Set&up...", "", {}, [this] { FilePrintSetup(); });
  FilePrint1 = action("&Print", "Print current file", QKeySequence("Ctrl+P"), [this] { FilePrint(); });
  Exit1 = action("E&xit", "", {}, [this] { close(); });
  SearchFind1 = action("&Find", "", QKeySequence("Ctrl+F"), [this] { SearchFind(); });
  SearchReplace1 = action("&Replace", "", {}, [this] { SearchReplace(); });
  Statistics1 = action("&Line Count", "", {}, [this] { Statistics(); });
  LineNumbers1 = action("Line &Numbers", "", {}, [this] { ToggleLineNumbers(); });
  LineNumbers1->setCheckable(true);
  EditCut1 = action("Cu&t", "Cut", QKeySequence("Ctrl+X"), [this] { Editor->cut(); });
  EditCopy1 = action("&Copy", "Copy", QKeySequence("Ctrl+C"), [this] { Editor->copy(); });
  EditPaste1 = action("&Paste", "Paste", QKeySequence("Ctrl+V"), [this] { Editor->paste(); });
  EditSelectAll1 = action("Select &All", "", QKeySequence("Ctrl+A"), [this] { Editor->selectAll(); });
  EditUndo1 = action("&Undo", "", QKeySequence("Ctrl+Z"), [this] { Editor->undo(); });
  ColorSelect1 = action("Select &Background Color...", "", {}, [this] { SelectBackgroundColor(); });
  BrowseURL1 = action("&Browse Web Site", "", {}, [this] { BrowseURL(); });
  // The editor's own keys would take these first; the form's actions are the ones that count.
  for (QAction* a : {EditCut1, EditCopy1, EditPaste1, EditSelectAll1, EditUndo1})
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  action("Record Macro", "", QKeySequence("Ctrl+Shift+R"), [this] { ToggleMacroRecording(); });
  action("Play Macro", "", QKeySequence("Ctrl+Shift+P"), [this] { PlayMacro(); });
  for (int i = 0; i < BookmarkCount; ++i) {
    action(QString("Toggle Bookmark %1").arg(i), "", QKeySequence(Qt::CTRL | Qt::SHIFT | (Qt::Key_0 + i)),
           [this, i] { ToggleBookmark(i); });
    action(QString("Go to Bookmark %1").arg(i), "", QKeySequence(Qt::CTRL | (Qt::Key_0 + i)),
           [this, i] { GotoBookmark(i); });
  }

  QMenu* file = MainMenu1->addMenu("&File");
  file->addActions({FileOpen1, FileSave1, FileSaveAs1});
  file->addSeparator();
  file->addActions({FilePrintSetup1, FilePrint1});
  file->addSeparator();
  file->addAction(Exit1);
  MainMenu1->addMenu("&Search")->addActions({SearchFind1, SearchReplace1});
  MainMenu1->addMenu("&View")->addActions({Statistics1, LineNumbers1});
  QMenu* edit = MainMenu1->addMenu("&Edit");
  edit->addActions({EditCut1, EditCopy1, EditPaste1});
  edit->addSeparator();
  edit->addActions({EditSelectAll1, EditUndo1});
  MainMenu1->addMenu("&Help")->addActions({ColorSelect1, BrowseURL1});

  QStyle* st = style();
  FileNew1->setIcon(st->standardIcon(QStyle::SP_FileIcon));
  FileOpen1->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
  FileSave1->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
  // The style has no clipboard icons: the program's own glyphs, as on the calculation windows.
  EditCut1->setIcon(ToolBarIcon("cut"));
  EditCopy1->setIcon(ToolBarIcon("copy"));
  EditPaste1->setIcon(ToolBarIcon("paste"));
  ToolBar1->addActions({FileNew1, FileOpen1, FileSave1});
  ToolBar1->addSeparator();
  ToolBar1->addActions({EditCut1, EditCopy1, EditPaste1});
}

void TIniPadForm::SetModified(bool modified) {
  FModified = modified;
  StatusPanel0->setText(modified ? "Modified..." : "Ready...");
}

int TIniPadForm::LineCount() const {
  return Editor->length() == 0 ? 0 : Editor->lines();
}

void TIniPadForm::LoadFile() {
  if (FileName.isEmpty() || !QFileInfo::exists(FileName)) return;
  const std::optional<std::string> bytes = ReadWholeFile(FileName.toStdString());
  if (!bytes) {
    ShowMessage(this, QString("Cannot open file \"%1\".").arg(FileName));
    return;
  }
  FCp1252 = !IsUtf8(*bytes);
  const std::string text = FCp1252 ? Cp1252ToUtf8(*bytes) : *bytes;
  FLineBreak = DetectLineBreak(text);
  FLoading = true;
  Editor->setText(QString::fromStdString(JoinLines(SplitLines(text), TLineBreak::Lf)));
  Editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
  Editor->setCursorPosition(0, 0);
  FLoading = false;
  setWindowTitle(FileName);
  SetModified(false);
}

bool TIniPadForm::SaveFile() {
  const QByteArray utf8 = Editor->text().toUtf8();
  std::string bytes = JoinLines(SplitLines(std::string_view(utf8.constData(), utf8.size())), FLineBreak);
  if (FCp1252) bytes = Utf8ToCp1252(bytes);
  try {
    AtomicWriteFile(FileName.toStdString(), bytes);
  } catch (const std::exception& e) {
    ShowMessage(this, QString::fromStdString(e.what()));
    return false;
  }
  setWindowTitle(FileName);
  SetModified(false);
  return true;
}

bool TIniPadForm::CheckSaved() {
  if (!FModified) return true;
  const QString name = QFileInfo(FileName).fileName();
  const QString text = (name.isEmpty() ? QString("File") : name) + " not saved.\rSave now?";
  switch (Dialogs.Confirm(this, text)) {
  case TAnswer::Cancel:
    return false;
  case TAnswer::Yes:
    return SaveFile();
  case TAnswer::No:
    break;
  }
  return true;
}

void TIniPadForm::FileNew() {
  FLoading = true;
  Editor->clear();
  Editor->markerDeleteAll();
  Editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
  FLoading = false;
}

void TIniPadForm::FileOpen() {
  TFileDialogSetup setup;
  setup.FileName = FileName;
  setup.InitialDir = QFileInfo(FileName).absolutePath();
  setup.Filter = "Text Files|*.ini; *.txt";
  const QString chosen = Dialogs.OpenFile(this, setup);
  if (chosen.isEmpty()) return;
  FileName = chosen;
  LoadFile();
}

void TIniPadForm::FileSaveAs() {
  TFileDialogSetup setup;
  setup.FileName = FileName;
  setup.InitialDir = QFileInfo(FileName).absolutePath();
  setup.Filter = "Text Files|*.ini; *.txt";
  const QString chosen = Dialogs.SaveFile(this, setup);
  if (chosen.isEmpty()) return;
  FileName = chosen;
  SaveFile();
}

QsciPrinter& TIniPadForm::Printer() {
  if (!FPrinter) {
    FPrinter = std::make_unique<QsciPrinter>();
    FPrinter->setPageMargins(PrintMargins, QPageLayout::Millimeter);
    FPrinter->setCopyCount(1);
  }
  return *FPrinter;
}

void TIniPadForm::FilePrintSetup() {
  QPrintDialog dialog(&Printer(), this);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.exec();
}

void TIniPadForm::FilePrint() {
  if (Print) Print();
}

void TIniPadForm::DefaultPrint() {
  // The printout is on white whatever background the user picked for the screen.
  const QColor paper = Lexer->defaultPaper();
  Lexer->setPaper(Qt::white, -1);
  Printer().printRange(Editor);
  Lexer->setPaper(paper, -1);
}

void TIniPadForm::SearchFind() {
  if (FindDialog->FindText->text().isEmpty()) FindDialog->FindText->setText(ReplaceDialog->FindText->text());
  FindDialog->show();
  FindDialog->raise();
}

void TIniPadForm::SearchReplace() {
  if (ReplaceDialog->FindText->text().isEmpty())
    ReplaceDialog->FindText->setText(FindDialog->FindText->text());
  ReplaceDialog->show();
  ReplaceDialog->raise();
}

bool TIniPadForm::Find(const TFindDialog& d, bool) {
  const QString what = d.FindText->text();
  if (what.isEmpty()) return false;
  return Editor->findFirst(what, false, d.MatchCase->isChecked(), d.WholeWord->isChecked(), false,
                           d.Down->isChecked());
}

bool TIniPadForm::FindNext(const TFindDialog& dialog) {
  return Find(dialog, false);
}

bool TIniPadForm::ReplaceNext(const TFindDialog& d) {
  const QString what = d.FindText->text();
  const Qt::CaseSensitivity cs = d.MatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // An occurrence that Find Next has just selected is the next one.
  if (!(Editor->hasSelectedText() && Editor->selectedText().compare(what, cs) == 0) && !Find(d, false))
    return false;
  Editor->replaceSelectedText(d.ReplaceText->text());
  return true;
}

int TIniPadForm::ReplaceAll(const TFindDialog& d) {
  if (d.FindText->text().isEmpty()) return 0;
  int count = 0;
  Editor->beginUndoAction();
  bool found = Find(d, false);
  while (found) {
    Editor->replace(d.ReplaceText->text());
    ++count;
    found = Editor->findNext();
  }
  Editor->endUndoAction();
  return count;
}

void TIniPadForm::Statistics() {
  ShowMessage(this, QString("Line Count: %1").arg(LineCount()));
}

void TIniPadForm::ToggleLineNumbers() {
  const bool on = LineNumbers1->isChecked();
  Editor->setMarginLineNumbers(LineNumberMargin, on);
  Editor->setMarginWidth(LineNumberMargin, on ? QString("00000") : QString());
  if (!on) Editor->setMarginWidth(LineNumberMargin, 0);
}

void TIniPadForm::SelectBackgroundColor() {
  const QColor c = PickColor(this, Lexer->defaultPaper());
  if (!c.isValid()) return;
  Lexer->setDefaultPaper(c);
  Lexer->setPaper(c, -1);
  Editor->setPaper(c);
}

void TIniPadForm::BrowseURL() {
  const std::string web = MakerRegKey().ReadString("", "web", std::string("http://") + MakerWebURL);
  if (OpenUrl) OpenUrl(QUrl::fromUserInput(QString::fromStdString(web)));
}

void TIniPadForm::ToggleMacroRecording() {
  if (FRecording) {
    FMacro->endRecording();
    FMacroText = FMacro->save();
  } else {
    FMacro->clear();
    FMacro->startRecording();
  }
  FRecording = !FRecording;
  StatusPanel1->setText(FRecording ? "REC" : "");
}

void TIniPadForm::PlayMacro() {
  if (FRecording) ToggleMacroRecording();
  FMacro->play();
}

void TIniPadForm::ToggleBookmark(int number) {
  int line = 0, index = 0;
  Editor->getCursorPosition(&line, &index);
  const bool here = (Editor->markersAtLine(line) & (1u << number)) != 0;
  Editor->markerDelete(-1, number); // a number marks one line at a time
  if (!here) Editor->markerAdd(line, number);
}

void TIniPadForm::GotoBookmark(int number) {
  const int line = Editor->markerFindNext(0, 1 << number);
  if (line >= 0) Editor->setCursorPosition(line, 0);
}

void TIniPadForm::DropFiles(const QStringList& files) {
  if (files.isEmpty()) return;
  FileName = files.front();
  LoadFile();
}

bool TIniPadForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Editor && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Trailing blanks of the line being left go.
      int line = 0, index = 0;
      Editor->getCursorPosition(&line, &index);
      QString text = Editor->text(line);
      while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
      if (index >= text.size()) {
        int keep = static_cast<int>(text.size());
        while (keep > 0 && text.at(keep - 1) == ' ') --keep;
        if (keep < text.size()) {
          Editor->setSelection(line, keep, line, static_cast<int>(text.size()));
          Editor->removeSelectedText();
        }
      }
    }
  }
  return TRootForm::eventFilter(watched, event);
}

bool TIniPadForm::FormCloseQuery() {
  return CheckSaved();
}

void TIniPadForm::FormClose() {
  SaveFormPlacement(*this);
}

void TIniPadForm::done(int) {
  TRootForm::done(1);
}

} // namespace vapra::gui
