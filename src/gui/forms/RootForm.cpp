#include "gui/forms/RootForm.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vapra::gui {

TRootForm::TRootForm(QWidget* parent) : QDialog(parent) {
  setObjectName("RootForm");
  setWindowTitle("Inspector");
  setSizeGripEnabled(false);
  resize(260, 252);
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  setFont(font);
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
