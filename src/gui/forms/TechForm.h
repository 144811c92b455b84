#pragma once
// The common furniture of a calculation window: a two-row toolbar of actions, the entry grid and a
// three-panel status bar. Each toolbar action runs a replaceable event slot (an empty slot does
// nothing); the form also sizes itself to its grid (Align), copies its rows as XML and captures itself
// as a picture (Clip screen).
#include "core/fields/FieldValue.h"
#include "gui/forms/FormDialogs.h"
#include "gui/forms/RootForm.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

class QIcon;

namespace vapra::gui {

// A tool-bar glyph of the program's own (":/icons/<name>.svg": open, save, copy, paste, solve, view,
// print, align, reset, about, help, accept, cancel, clip).
QIcon ToolBarIcon(const char* name);

class TEntryGrid;
class TxCustomGrid;

// An event slot: a handler bound to its object (a lambda capturing it); sender is the action.
using TNotifyEvent = std::function<void(QObject* sender)>;

// The text "Copy to XML" puts on the clipboard for the given cells (rows of label, value, units; row 0
// the header): declaration, document type, an element named after row 1's value holding one element per
// further row, lines joined by CR LF, blanks in names turned into "_", nothing escaped.
QString GridXmlText(const std::vector<QStringList>& rows);

class TTechForm : public TRootForm {
  Q_OBJECT
public:
  explicit TTechForm(QWidget* parent = nullptr);
  ~TTechForm() override;

  // --- Components -------------------------------------------------------------------------------
  QWidget* ToolBar1 = nullptr; // the two rows below
  std::array<QToolBar*, 2> ToolBarRows{};
  TEntryGrid* Grid = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 3> StatusPanels{};

  QAction* OpenAction = nullptr;
  QAction* SaveAction = nullptr;
  QAction* CopyAction = nullptr;
  QAction* PasteAction = nullptr;
  QAction* SolveAction = nullptr;
  QAction* ViewAction = nullptr;
  QAction* PrintAction = nullptr;
  QAction* AlignAction = nullptr;
  QAction* ResetAction = nullptr;
  QAction* AboutAction = nullptr;
  QAction* HelpAction = nullptr;
  QAction* AcceptAction = nullptr;
  QAction* CancelAction = nullptr;
  QAction* ActionClip = nullptr;

  // The form's context menu: "Copy to XML" and "Clip screen".
  QMenu* tfPopupMenu = nullptr;
  QAction* CopytoXML1 = nullptr;
  // The grid's own context menu; without one the grid shows the form's.
  QMenu* GridPopupMenu = nullptr;

  TFileDialogSetup OpenDialog1;
  TFileDialogSetup SaveDialog1;
  TFormDialogs Dialogs;

  // --- Event slots ------------------------------------------------------------------------------
  TNotifyEvent OnOpen, OnSave, OnCopy, OnPaste, OnSolve, OnView, OnPrint, OnReset, OnAbout, OnHelp;

  // Rows of the grid below the header, as SetGridLines left them.
  int DataRows = 0;

  // --- Buttons ----------------------------------------------------------------------------------
  // The toolbar button of an action (named "Button" + the action's name without "Action").
  QToolButton* ButtonOf(QAction* action) const;
  void SetButtonVisible(QAction* action, bool visible);
  bool ButtonVisible(QAction* action) const;

  // --- Grid -------------------------------------------------------------------------------------
  // The grid's rows (row 0 the header); DataRows := number of lines - 1.
  void SetGridLines(const std::vector<std::string>& specs);
  // Value i into row i + 1; a count other than DataRows shows "DataCount<>LineCount" first and then
  // writes the values that have a row.
  void SetGridValues(const std::vector<TFieldValue>& values);
  TFieldValue GetGridValue(int row);
  void SetGridValue(int row, const TFieldValue& value);
  bool RowEnabled(int row);
  void SetRowEnabled(int row, bool enabled);
  void SetAfterRightClick(std::function<void(TEntryGrid* sender, int row)> handler);
  void SetColWidthsChanged(std::function<void(TxCustomGrid* sender)> handler);

  // --- Status bar -------------------------------------------------------------------------------
  QString StatusPanelText(int panel) const;
  void SetStatusPanelText(int panel, const QString& text);
  int StatusPanelWidth(int panel) const;
  void SetStatusPanelWidth(int panel, int width);

  // --- Commands ---------------------------------------------------------------------------------
  // Virtual operations of this form.
  virtual void AcceptActionExecute();
  virtual void CancelActionExecute();
  // Sizes the columns to their texts and the window to the grid (at most 400 pixels high).
  void AlignActionExecute();
  // The grid's cells as GridXmlText gives them; CopyToXML puts that text on the clipboard.
  QString GridXml() const;
  void CopyToXML();
  // Captures the active window, frame included, saves it as AppName + ".jpg" in ClipFolder and puts
  // it on the clipboard; returns the file's path (empty when the picture could not be saved).
  // window: the one to capture (the active window when none).
  QString ClipScreen(QWidget* window = nullptr);
  // What the "Clip screen" command runs: the capture waits until the menu it was picked from has
  // closed and the window has repainted, so the picture shows the window, not the menu.
  void ClipScreenLater();
  // Where "Clip screen" saves its picture: the program's folder unless set.
  QString ClipFolder;
  // Fired after a capture of ClipScreenLater with the saved file's path (empty when not saved).
  std::function<void(const QString& path)> OnClipped;

protected:
  void FormDeactivate() override;
  void ClipWhenSettled(const QPointer<QWidget>& target, int triesLeft);
  // Unhooks the grid's events; each form level that set grid handlers calls it from its destructor, so
  // that an edit committed while the window is destroyed reaches no half-destroyed form.
  void DetachGrid();

private:
  QAction* MakeAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                      const char* icon);
  void AddToolButton(int row, QAction* action);
  void RunSlot(const TNotifyEvent& slot, QObject* sender);
  void ShowContextMenu(QWidget* source, const QPoint& pos);
};

} // namespace vapra::gui
