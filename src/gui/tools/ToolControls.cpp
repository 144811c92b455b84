#include "gui/tools/ToolControls.h"

#include "core/fields/FieldValue.h"
#include "gui/platform/DesktopLook.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vapra::gui {

TToolEdit::TToolEdit(QWidget* parent) : TFmtEdit(parent) {}

void TToolEdit::ExitEdit() {
  ValidateEdit();
  if (text() != FEnterText && OnExit) {
    FEnterText = text();
    OnExit();
  }
  FEnterText = text();
}

double TToolEdit::Number(double def) const {
  double x = def;
  return TryValueToFloat(Value(), x) ? x : def;
}

void TToolEdit::SetNumber(double x) {
  SetValue(FloatValue(x));
  // A value the program shows is no change of the user's.
  FEnterText = text();
}

void TToolEdit::focusInEvent(QFocusEvent* event) {
  FEnterText = text();
  TFmtEdit::focusInEvent(event);
}

void TToolEdit::focusOutEvent(QFocusEvent* event) {
  TFmtEdit::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason) return;
  if (text() != FEnterText && OnExit) {
    FEnterText = text();
    OnExit();
  }
}

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this)) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  for (auto [button, arrow, up] :
       {std::tuple{FUp, Qt::UpArrow, true}, std::tuple{FDown, Qt::DownArrow, false}}) {
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    box->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, up = up] {
      if (OnClick) OnClick(up);
    });
  }
  setFixedWidth(16);
}

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  // The desktop's link colour (blue on a light theme), or its text colour where that link colour would
  // not read on the window.
  QPalette p = palette();
  p.setColor(QPalette::WindowText,
             ReadableInk(p.color(QPalette::Link), p.color(QPalette::Window), p.color(QPalette::WindowText)));
  setPalette(p);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

namespace {

// The next (or previous) control of the window that takes the focus by Tab.
void MoveFocus(QWidget* from, bool forward) {
  QWidget* w = from;
  for (;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == nullptr || w == from) return;
    if (w->window() == from->window() && w->isVisibleTo(from->window()) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

// Enter and Down move the focus on, Up back; a failed validation pulls the focus back by itself.
class TFocusKeys : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (w == nullptr || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      MoveFocus(w, true);
      return true;
    case Qt::Key_Up:
      MoveFocus(w, false);
      return true;
    default:
      return false;
    }
  }
};

} // namespace

void InstallFocusKeys(QWidget& form) {
  auto* filter = new TFocusKeys(&form);
  for (auto* edit : form.findChildren<QLineEdit*>()) edit->installEventFilter(filter);
  for (auto* tabs : form.findChildren<QTabBar*>()) tabs->installEventFilter(filter);
}

void DetachExitHandlers(QWidget& form) {
  for (auto* edit : form.findChildren<TToolEdit*>()) edit->OnExit = nullptr;
}

} // namespace vapra::gui
