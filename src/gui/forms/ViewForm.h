#pragma once
// The read-only text viewer that shows a model's diagnostics and the coil's manufacturing details. The
// model writes into it through its report sink; the form is shown modally.
#include "gui/reports/TextEditReportSink.h"

#include <QDialog>
#include <memory>

class QTextEdit;

namespace vapra {
class TSettingsStore;
}

namespace vapra::gui {

class TViewForm : public QDialog {
  Q_OBJECT
public:
  // Placement is kept in settings (by default the program's own key), section "ViewForm".
  explicit TViewForm(QWidget* parent = nullptr, TSettingsStore* settings = nullptr);
  ~TViewForm() override;

  QWidget* TopPanel = nullptr;
  QTextEdit* RichEdit1 = nullptr;

  // Where the model writes its text.
  TReportSink& Sink() { return *FSink; }
  void Clear() { FSink->Clear(); }

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  TSettingsStore* FSettings;
  std::unique_ptr<TTextEditReportSink> FSink;
};

} // namespace vapra::gui
