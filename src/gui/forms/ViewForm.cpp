#include "gui/forms/ViewForm.h"

#include "core/platform/AppFolders.h"
#include "gui/platform/FormPlacement.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vapra::gui {

TViewForm::TViewForm(QWidget* parent, TSettingsStore* settings)
    // The system menu and close button only: without CustomizeWindowHint a window manager adds
    // minimise and maximise buttons of its own.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FSettings(settings ? settings : &AppRegKey()) {
  setObjectName("ViewForm");
  setWindowTitle("Viewer");
  setMinimumSize(190, 230);

  TopPanel = new QWidget(this);
  TopPanel->setObjectName("TopPanel");
  TopPanel->setFixedHeight(9);
  RichEdit1 = new QTextEdit(this);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setFrameShape(QFrame::NoFrame);
  RichEdit1->setTabChangesFocus(false);
  FSink = std::make_unique<TTextEditReportSink>(*RichEdit1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TopPanel);
  layout->addWidget(RichEdit1, 1);

  resize(300, 360);
  RestoreFormPlacement(*this, true, *FSettings);
  FSink->SetTabStops({80, 130});
}

TViewForm::~TViewForm() = default;

void TViewForm::showEvent(QShowEvent* event) {
  // The text opens at its top, however it was written.
  RichEdit1->moveCursor(QTextCursor::Start);
  RichEdit1->verticalScrollBar()->setValue(0);
  QDialog::showEvent(event);
}

void TViewForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) SaveFormPlacement(*this, *FSettings);
}

} // namespace vapra::gui
