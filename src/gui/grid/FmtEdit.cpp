#include "gui/grid/FmtEdit.h"

#include "gui/units/UnitsForm.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace vapra::gui {

namespace {

// The logic counts caret positions in code points, QLineEdit in UTF-16 units.
int CodePointIndex(const QString& s, int utf16Index) {
  int n = 0;
  for (int i = 0; i < utf16Index && i < s.size(); ++i)
    if (!s.at(i).isLowSurrogate()) ++n;
  return n;
}

int Utf16Index(const QString& s, int codePointIndex) {
  int i = 0;
  for (int n = 0; n < codePointIndex && i < s.size(); ++n) {
    ++i;
    if (i < s.size() && s.at(i).isLowSurrogate()) ++i;
  }
  return i;
}

TEditSelection SelectionOf(const QLineEdit& edit) {
  const QString t = edit.text();
  if (edit.hasSelectedText()) {
    const int start = edit.selectionStart();
    const int end = start + edit.selectedText().size();
    const int cpStart = CodePointIndex(t, start);
    return {cpStart, CodePointIndex(t, end) - cpStart};
  }
  return {CodePointIndex(t, edit.cursorPosition()), 0};
}

bool IsTypedCharacter(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = e.text();
  return !t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7f;
}

} // namespace

TxCustomEdit::TxCustomEdit(QWidget* parent) : QLineEdit(parent) {
  Beep = [] { QApplication::beep(); };
  ShowLogicText();
  // Text set from outside (QLineEdit::setText, paste, drag and drop) keeps the logic in step.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!FShowing) FLogic.SetText(t.toStdString());
  });
  connect(this, &QLineEdit::textEdited, this, [this](const QString&) { FLogic.SetModified(true); });
}

TxCustomEdit::~TxCustomEdit() {
  if (auto* label = qobject_cast<TFmtEditLabel*>(FUnitsLabel.data())) label->RemoveEdit(this);
}

void TxCustomEdit::ShowLogicText(const TEditSelection* sel) {
  const QString t = QString::fromStdString(FLogic.Text());
  FShowing = true;
  if (t != text()) setText(t);
  if (sel) {
    const int start = Utf16Index(t, sel->SelStart);
    if (sel->SelLength > 0)
      setSelection(start, Utf16Index(t, sel->SelStart + sel->SelLength) - start);
    else
      setCursorPosition(start);
  }
  FShowing = false;
}

void TxCustomEdit::DoBeep() {
  if (Beep) Beep();
}

void TxCustomEdit::SetFormatStr(const std::string& fmt) {
  FLogic.SetFormatStr(fmt);
  ShowLogicText();
}

void TxCustomEdit::SetUnitsType(TUnitsType t) {
  FLogic.SetUnitsType(t);
  ShowLogicText();
  RefreshLabelCaption();
}

void TxCustomEdit::SetUnitsValue(int u) {
  FLogic.SetUnitsValue(u);
  ShowLogicText();
  RefreshLabelCaption();
}

void TxCustomEdit::SetUnitsBase(int u) {
  FLogic.SetUnitsBase(u);
  ShowLogicText();
  RefreshLabelCaption();
}

void TxCustomEdit::UpdateUnits() {
  FLogic.UpdateUnits();
  ShowLogicText();
  RefreshLabelCaption();
}

void TxCustomEdit::RefreshLabelCaption() {
  if (FUnitsLabel && !IsStrFormat(FLogic.FormatStr()))
    FUnitsLabel->setText(QString::fromStdString(FLogic.UnitsLabelText()));
}

void TxCustomEdit::SetUnitsLabel(QLabel* label) {
  if (label == FUnitsLabel) return;
  if (auto* old = qobject_cast<TFmtEditLabel*>(FUnitsLabel.data())) old->RemoveEdit(this);
  FUnitsLabel = label;
  if (!label) return;
  FLogic.UnitsLabelAttached();
  ShowLogicText();
  if (auto* l = qobject_cast<TFmtEditLabel*>(label)) l->AddEdit(this);
  SetUnitsValue(UnitsValue());
}

void TxCustomEdit::LabelDestroyed() {
  FUnitsLabel = nullptr;
}

void TxCustomEdit::SetText(const std::string& text) {
  FLogic.SetText(text);
  ShowLogicText();
}

TFieldValue TxCustomEdit::Value() const {
  return FLogic.Value();
}

void TxCustomEdit::SetValue(const TFieldValue& value) {
  FLogic.SetValue(value);
  ShowLogicText();
}

void TxCustomEdit::Assign(const TxCustomEdit& other) {
  FLogic.Assign(other.FLogic);
  ShowLogicText();
}

void TxCustomEdit::Reset() {
  if (FLogic.Reset()) ShowLogicText();
}

bool TxCustomEdit::Validate(const std::string& text) {
  const bool ok = FLogic.Validate(text);
  ShowLogicText();
  return ok;
}

void TxCustomEdit::NotANumber() {
  DoBeep();
  ShowStatus(QString::fromUtf8(kNotANumberText));
}

void TxCustomEdit::ValidateError() {
  // A muted beep says nothing: the status bar says where the value was put.
  DoBeep();
  ShowStatus(QString::fromStdString(FLogic.LimitMessage()));
}

void TxCustomEdit::ValidateEdit() {
  if (FLogic.ValidateEdit()) {
    ShowLogicText();
    if (FLogic.TakeRefused()) NotANumber();
    return;
  }
  FValidateFailed = true;
  ShowLogicText();
  if (!hasFocus()) QTimer::singleShot(0, this, [this] { setFocus(); });
  ValidateError();
}

void TxCustomEdit::keyPressEvent(QKeyEvent* event) {
  if (!EditCanModify() || isReadOnly()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    PasteText(QApplication::clipboard()->text());
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
  case Qt::Key_Escape: {
    // Escape with nothing typed is the dialog's: it cancels.
    const bool modified = FLogic.Modified();
    Reset();
    event->setAccepted(modified);
    return;
  }
  case Qt::Key_Return:
  case Qt::Key_Enter:
    FValidateFailed = false;
    ValidateEdit();
    // A dialog's default button sees Enter only when the value was accepted.
    event->setAccepted(FValidateFailed);
    return;
  case Qt::Key_Backspace: {
    // The character before the caret goes; QLineEdit keeps the caret at the end of a selection.
    TEditSelection sel{CodePointIndex(text(), cursorPosition()), 0};
    FLogic.Backspace(sel);
    ShowLogicText(&sel);
    event->accept();
    return;
  }
  default:
    break;
  }
  if (!IsTypedCharacter(*event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  TypeText(event->text());
  event->accept();
}

void TxCustomEdit::TypeText(const QString& typed) {
  bool comma = false;
  bool refused = false;
  for (char32_t c : typed.toUcs4()) {
    TEditSelection sel = SelectionOf(*this);
    if (!FLogic.TypeChar(c, sel)) {
      refused = true;
      comma = comma || FLogic.IsDecimalComma(c);
    }
    ShowLogicText(&sel);
  }
  if (refused) DoBeep();
  if (comma) ShowStatus(QString::fromUtf8(kDecimalSeparatorText));
}

void TxCustomEdit::PasteText(const QString& pasted) {
  if (!EditCanModify() || isReadOnly()) return;
  // Line breaks of a copied cell are no part of the value.
  QString text = pasted;
  text.remove('\r');
  text.replace('\n', ' ');
  text = text.trimmed();
  if (FLogic.IsNumberFormat()) text.remove(' ');
  TypeText(text);
}

void TxCustomEdit::ShowStatus(const QString& text) {
  if (OnStatusText) {
    OnStatusText(text);
    return;
  }
  QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this);
}

QMenu* TxCustomEdit::CreateContextMenu() {
  // The menu's Paste goes through the same filter as typing.
  QMenu* menu = createStandardContextMenu();
  // The standard menu names its Paste only by its (translated) caption.
  const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* action : menu->actions()) {
    if (!action->text().startsWith(paste)) continue;
    action->disconnect();
    connect(action, &QAction::triggered, this, [this] { PasteText(QApplication::clipboard()->text()); });
  }
  return menu;
}

void TxCustomEdit::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(CreateContextMenu());
  menu->exec(event->globalPos());
}

void TxCustomEdit::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return QLineEdit::dropEvent(event);
  setCursorPosition(cursorPositionAt(event->position().toPoint()));
  PasteText(event->mimeData()->text());
  event->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
}

void TxCustomEdit::focusInEvent(QFocusEvent* event) {
  FLogic.SetText(text().toStdString());
  FLogic.Enter();
  QLineEdit::focusInEvent(event);
}

void TxCustomEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Switching windows leaves the edit's focus where it is; only a real move to another control checks.
  if (ValidatesOnExit() && event->reason() != Qt::ActiveWindowFocusReason) ValidateEdit();
}

// --- TFmtEditLabel ---------------------------------------------------------------------------------

TFmtEditLabel::TFmtEditLabel(QWidget* parent) : QLabel(parent) {}

TFmtEditLabel::~TFmtEditLabel() {
  for (auto* e : FEdits) e->LabelDestroyed();
}

void TFmtEditLabel::AddEdit(TxCustomEdit* edit) {
  if (std::find(FEdits.begin(), FEdits.end(), edit) == FEdits.end()) FEdits.push_back(edit);
}

void TFmtEditLabel::RemoveEdit(TxCustomEdit* edit) {
  std::erase(FEdits, edit);
}

void TFmtEditLabel::PickUnits(const QPoint& globalPos) {
  if (FEdits.empty()) return;
  int index = -1;
  {
    TUnitsForm picker(window());
    picker.SetTarget(*FEdits.front());
    picker.Fill();
    picker.PlaceAt(globalPos.x() + 5, globalPos.y() + 5);
    index = picker.Execute();
  }
  if (index < 0) return;
  // An edit's handler may change the list; work on a guarded copy.
  std::vector<QPointer<TxCustomEdit>> edits(FEdits.begin(), FEdits.end());
  for (auto& e : edits) {
    if (!e) continue;
    e->SetUnitsValue(index);
    if (e->OnUnitsEdited) e->OnUnitsEdited(e);
  }
}

void TFmtEditLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) FPressed = true;
}

void TFmtEditLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const bool click = FPressed && rect().contains(event->position().toPoint());
  FPressed = false;
  if (!click) return;
  QPointer<TFmtEditLabel> self(this);
  PickUnits(event->globalPosition().toPoint());
  if (self && OnClick) OnClick(this);
}

} // namespace vapra::gui
