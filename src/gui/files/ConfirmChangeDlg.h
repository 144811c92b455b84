#pragma once
// "Install notice": a section of an installed data file differs from the user's; the user keeps his
// data, takes the installed data, accepts all, or decides later.
#include <QDialog>
#include <memory>

#include "core/files/IniFileMerger.h"

// Held by pointer: declared, not included.
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace vapra::gui {

class TConfirmChangeDlg : public QDialog {
  Q_OBJECT
public:
  explicit TConfirmChangeDlg(QWidget* Parent = nullptr);

  // Fills the memos and the caption ("Install notice: " + data file name).
  void SetConflict(const TMergeConflict& Conflict);
  // SetConflict, then shows the dialog modally; the answer of the button pressed (Escape: decide later).
  TConfirmAnswer Ask(const TMergeConflict& Conflict);
  TConfirmAnswer Answer() const { return FAnswer; }

  QPushButton* LaterBtn;
  QPushButton* AllBtn;
  QPushButton* UserBtn;
  QPlainTextEdit* UserMemo;
  QSplitter* Splitter;
  QPushButton* VSWBtn;
  QPlainTextEdit* VSWMemo;

private:
  void Choose(TConfirmAnswer Answer);
  TConfirmAnswer FAnswer = caDecideLater;
};

// A confirm callback for the merger that creates the dialog at the first conflict of a data file and
// reuses it for the rest of that file; the next file gets a new one.
TConfirmChange DialogConfirm(QWidget* Parent = nullptr);

} // namespace vapra::gui
