#include "gui/forms/RootForm.h"

#include "gui/platform/DesktopLook.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vapra::gui {

namespace {
// The inspector's text size; its grid's 16-pixel rows were drawn for it.
constexpr double kInspectorPointSize = 8;
} // namespace

TRootForm::TRootForm(QWidget* parent) : QDialog(parent) {
  setObjectName("RootForm");
  setWindowTitle("Inspector");
  setSizeGripEnabled(false);
  resize(260, 252);
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);
  setFont(SmallDesktopFont(kInspectorPointSize));
}

bool TRootForm::CloseAgreed() {
  if (FClosing) return true;
  if (!FormCloseQuery()) return false;
  FClosing = true;
  FormClose();
  return true;
}

void TRootForm::done(int result) {
  const bool wasClosing = FClosing;
  if (!CloseAgreed()) return;
  QDialog::done(result);
  FClosing = wasClosing;
}

void TRootForm::closeEvent(QCloseEvent* event) {
  if (!CloseAgreed()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event); // runs done(Rejected) for a visible form, without asking again
  FClosing = false;
}

void TRootForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow())
    FormActivate();
  else
    FormDeactivate();
}

void TRootForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

} // namespace vapra::gui
