#pragma once
// Small controls the coil tool windows share: a formatted edit that reports when the user leaves it
// after changing it, an up-down button pair, a link-style label, and the tool windows' key preview
// (Enter and Down move to the next control, Up to the previous one).
#include "gui/grid/FmtEdit.h"

#include <QLabel>
#include <QWidget>
#include <functional>

class QToolButton;

namespace vapra::gui {

// A formatted edit with an exit event: OnExit runs after the edit validated its text on leaving, when the
// text differs from the one it had on entry. ExitEdit is the same step without a focus change.
class TToolEdit : public TFmtEdit {
  Q_OBJECT
public:
  explicit TToolEdit(QWidget* parent = nullptr);
  std::function<void()> OnExit;
  void ExitEdit();
  // The value as a float, or Default when the text is no number.
  double Number(double def = 0) const;
  void SetNumber(double x);

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  QString FEnterText;
};

// Two small arrow buttons stacked; OnClick(true) for the up arrow, (false) for the down arrow.
class TUpDown : public QWidget {
  Q_OBJECT
public:
  explicit TUpDown(QWidget* parent = nullptr);
  std::function<void(bool up)> OnClick;
  QToolButton* UpButton() const { return FUp; }
  QToolButton* DownButton() const { return FDown; }

private:
  QToolButton* FUp;
  QToolButton* FDown;
};

// A label drawn as a link (blue, underlined, pointing hand) that runs OnClick on a left click.
class TLinkLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);
  std::function<void()> OnClick;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// Installs the key preview on every line edit and tab bar below form.
void InstallFocusKeys(QWidget& form);

// Empties the exit handlers of every tool edit below form: a window being destroyed must not process an
// edit that loses its focus on the way.
void DetachExitHandlers(QWidget& form);

} // namespace vapra::gui
