#pragma once
// The formatted one-line edit: a value shown through a format string in a chosen display unit, within a
// range. Typed characters are filtered by the kind of format, the text is re-formatted and range-checked
// on Enter and when the edit is left, Escape restores the text shown on entry. All of that lives in
// TFmtEditLogic (core); the widget forwards keys and focus changes to it and shows its text.
//
// TFmtEditLabel shows the unit of the edits that use it as their units label; clicking it lets the user
// pick another unit for all of them.
#include "core/fields/FmtEditLogic.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QMenu; // returned by pointer: declared, not included

namespace vapra::gui {

class TFmtEditLabel;

class TxCustomEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TxCustomEdit(QWidget* parent = nullptr);
  ~TxCustomEdit() override;

  // --- Format set-up --------------------------------------------------------------------------
  const std::string& FormatStr() const { return FLogic.FormatStr(); }
  void SetFormatStr(const std::string& fmt);
  TFormatType FormatType() const { return FLogic.FormatType(); }
  void SetFormatType(TFormatType t) { FLogic.SetFormatType(t); }
  int SigDigs() const { return FLogic.SigDigs(); }
  void SetSigDigs(int digits) { FLogic.SetSigDigs(digits); }
  int Decimals() const { return FLogic.Decimals(); }

  // --- Units (setters re-show the same base value in the new unit) ------------------------------
  TUnitsType UnitsType() const { return FLogic.UnitsType(); }
  void SetUnitsType(TUnitsType t);
  int UnitsValue() const { return FLogic.UnitsValue(); }
  void SetUnitsValue(int u);
  int UnitsBase() const { return FLogic.UnitsBase(); }
  void SetUnitsBase(int u);
  double Factor() const { return FLogic.Factor(); }
  double Offset() const { return FLogic.Offset(); }
  // Re-reads the unit set-up, re-shows the value and refreshes the units label's caption.
  void UpdateUnits();

  // The label that shows the unit (not owned). A TFmtEditLabel gets this edit added to its Edits;
  // nullptr detaches the edit from its old label.
  QLabel* UnitsLabel() const { return FUnitsLabel; }
  void SetUnitsLabel(QLabel* label);

  // --- Range (base unit; equal limits mean no range) --------------------------------------------
  double RangeLo() const { return FLogic.RangeLo(); }
  double RangeHi() const { return FLogic.RangeHi(); }
  void SetRangeLo(double lo) { FLogic.SetRangeLo(lo); }
  void SetRangeHi(double hi) { FLogic.SetRangeHi(hi); }

  // --- Text, value, state -----------------------------------------------------------------------
  std::string Text() const { return text().toStdString(); }
  void SetText(const std::string& text);
  // The text as a value in the base unit (text that cannot be read comes back as text).
  TFieldValue Value() const;
  // Shows a base value in the display unit; an error empties the text.
  void SetValue(const TFieldValue& value);
  bool Modified() const { return FLogic.Modified(); }
  void SetModified(bool m) { FLogic.SetModified(m); }

  // Copies FormatStr, the unit indices, Factor, Offset, Decimals, FormatType, SigDigs and the text.
  void Assign(const TxCustomEdit& other);

  // --- Replaceable steps ------------------------------------------------------------------------
  virtual bool EditCanModify() const { return true; }
  // Escape: a modified edit returns to the text saved on entry.
  virtual void Reset();
  // Re-formats and range-checks text into the edit; false when a limit had to be put in its place.
  virtual bool Validate(const std::string& text);
  // A rejected validation: beeps.
  virtual void ValidateError();
  // An entry without a number was refused: a beep, and the status says the value stayed.
  void NotANumber();
  // Enter or leaving the edit: a modified text that fails Validate keeps the focus and beeps.
  virtual void ValidateEdit();

  // Pastes text as if typed: every character passes the format's filter (a refused one beeps).
  void PasteText(const QString& text);
  // The edit's context menu (owned by the caller), its Paste through PasteText.
  QMenu* CreateContextMenu();
  // Where the edit's remarks go (a refused decimal comma, a value put at a limit): a form points it
  // at its status bar; without one they show as a tool tip under the edit.
  std::function<void(const QString& text)> OnStatusText;
  void ShowStatus(const QString& text);

  // Fired after the user picked a unit through the units label.
  std::function<void(TxCustomEdit* sender)> OnUnitsEdited;
  // The beep of a rejected keystroke or value (default: QApplication::beep); tests record it.
  std::function<void()> Beep;

  // The logic behind the widget (tests, and descendants that set more of it up).
  TFmtEditLogic& Logic() { return FLogic; }
  const TFmtEditLogic& Logic() const { return FLogic; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Typed characters through the filter, one by one; one beep for any refused.
  void TypeText(const QString& typed);
  // Set by ValidateEdit when the value had to be put at a limit.
  bool FValidateFailed = false;
  // Shows the logic's text in the widget, keeping the caret where the logic put it.
  void ShowLogicText(const TEditSelection* sel = nullptr);
  // Whether leaving the edit validates it (the grid's in-place editor leaves that to its grid).
  virtual bool ValidatesOnExit() const { return true; }
  void DoBeep();

private:
  friend class TFmtEditLabel;
  void LabelDestroyed();
  void RefreshLabelCaption();
  TFmtEditLogic FLogic;
  QPointer<QLabel> FUnitsLabel;
  bool FShowing = false; // the widget's text is being set from the logic
};

// The formatted edit of dialogs: everything of TxCustomEdit.
class TFmtEdit : public TxCustomEdit {
  Q_OBJECT
public:
  using TxCustomEdit::TxCustomEdit;
};

// A label beside one or more formatted edits: shows their unit; a click opens the unit list at the mouse
// for the first edit's quantity type and sets the picked unit on every edit.
class TFmtEditLabel : public QLabel {
  Q_OBJECT
public:
  explicit TFmtEditLabel(QWidget* parent = nullptr);
  ~TFmtEditLabel() override;

  const std::vector<TxCustomEdit*>& Edits() const { return FEdits; }
  // Fired after a click has been handled (the label's own click event).
  std::function<void(TFmtEditLabel* sender)> OnClick;

  // What a click does, at a screen position: the picker opens at pos + (5, 5).
  void PickUnits(const QPoint& globalPos);

protected:
  // A click is a left press and release both on the label, as on any clickable control.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  friend class TxCustomEdit;
  void AddEdit(TxCustomEdit* edit);
  void RemoveEdit(TxCustomEdit* edit);
  std::vector<TxCustomEdit*> FEdits;
  bool FPressed = false; // a left press on the label waits for its release
};

} // namespace vapra::gui
