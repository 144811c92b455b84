#pragma once
// The bare base of every calculation window. It turns the window's life into hooks that descendants
// override: activation and deactivation, the close query (which may keep the window open) and the
// close. Closing with a result (Accept, Cancel) goes through the same query.
#include <QDialog>
#include <memory>
#include <utility>

namespace vapra::gui {

class TRootForm : public QDialog {
  Q_OBJECT
public:
  explicit TRootForm(QWidget* parent = nullptr);

  // The creation sequence, run once after construction (CreateForm does it).
  virtual void FormCreate() {}

  // Closes the form with a result code, after the close query agreed.
  void done(int result) override;

protected:
  // Hooks. FormCloseQuery false keeps the window open.
  virtual void FormActivate() {}
  virtual void FormDeactivate() {}
  virtual bool FormCloseQuery() { return true; }
  virtual void FormClose() {}

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape does not close a calculation window (only an explicit Cancel does).
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool CloseAgreed();
  bool FClosing = false;
};

// Creates a form and runs its creation sequence (FormCreate), which may call virtual operations of the
// most derived class and so cannot run inside the constructors.
template <class TForm, class... TArgs> std::unique_ptr<TForm> CreateForm(TArgs&&... args) {
  auto form = std::make_unique<TForm>(std::forward<TArgs>(args)...);
  form->FormCreate();
  return form;
}

} // namespace vapra::gui
