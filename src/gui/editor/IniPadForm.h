#pragma once
// A small plain-text editor for the program's data and settings files: INI colouring, printing, find and
// replace, keystroke macros, numbered bookmarks and line numbers. Unsaved changes are asked about on
// closing; saves are atomic and keep the file's own kind of line break, so an unchanged file is written
// back byte for byte.
#include "core/files/IniSyntax.h"
#include "gui/forms/FormDialogs.h"
#include "gui/forms/RootForm.h"

#include <QString>
#include <Qsci/qscilexercustom.h>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;
class QStatusBar;
class QToolBar;
class QsciMacro;
class QsciPrinter;
class QsciScintilla;

namespace vapra::gui {

// INI colouring for the editor.
class TIniLexer : public QsciLexerCustom {
  Q_OBJECT
public:
  explicit TIniLexer(QObject* parent = nullptr);
  const char* language() const override { return "INI"; }
  QString description(int style) const override;
  void styleText(int start, int end) override;
  // The style number of a token kind.
  static int StyleOf(TIniTokenKind kind) { return static_cast<int>(kind); }
};

// The modeless find or replace dialog.
class TFindDialog : public QDialog {
  Q_OBJECT
public:
  TFindDialog(bool replace, QWidget* parent);
  QLineEdit* FindText = nullptr;
  QLineEdit* ReplaceText = nullptr; // replace dialog only
  QCheckBox* MatchCase = nullptr;
  QCheckBox* WholeWord = nullptr;
  QRadioButton* Down = nullptr;
  QRadioButton* Up = nullptr;
  std::function<void()> OnFind, OnReplace, OnReplaceAll;
};

class TIniPadForm : public TRootForm {
  Q_OBJECT
public:
  explicit TIniPadForm(QWidget* parent = nullptr);
  ~TIniPadForm() override;

  QString FileName;
  bool Modified() const { return FModified; }
  // Replaces the text with the file's lines when FileName names an existing file; otherwise nothing.
  // A file that cannot be read shows an error and changes nothing.
  void LoadFile();
  // Writes the lines joined by the remembered line break; false (with an error message) on failure.
  bool SaveFile();
  // True when nothing is unsaved, or after Yes (saved) or No; false for Cancel or a failed save.
  bool CheckSaved();
  // The editor's line count (0 for an empty editor).
  int LineCount() const;

  // The commands.
  void FileNew();
  void FileOpen();
  void FileSaveAs();
  void FilePrintSetup();
  void FilePrint();
  void SearchFind();
  void SearchReplace();
  void Statistics();
  void ToggleLineNumbers();
  void SelectBackgroundColor();
  void BrowseURL();
  // Find next with a dialog's settings; replace the next; replace every occurrence from the caret on.
  bool FindNext(const TFindDialog& dialog);
  bool ReplaceNext(const TFindDialog& dialog);
  int ReplaceAll(const TFindDialog& dialog);
  // Macros.
  void ToggleMacroRecording();
  void PlayMacro();
  bool RecordingMacro() const { return FRecording; }
  // Numbered bookmarks 0-9: Ctrl+Shift+digit toggles, Ctrl+digit goes to it.
  void ToggleBookmark(int number);
  void GotoBookmark(int number);
  // Opens the first dropped file.
  void DropFiles(const QStringList& files);

  // Replaceable hand-offs (tests answer them).
  TFormDialogs Dialogs;
  std::function<void(QWidget* parent, const QString& text)> ShowMessage;
  std::function<QColor(QWidget* parent, const QColor& initial)> PickColor;
  TUrlOpener OpenUrl = DesktopOpenUrl;
  // Prints; the default sends the editor to the printer.
  std::function<void()> Print;

  // Components.
  QMenuBar* MainMenu1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QsciScintilla* Editor = nullptr;
  TIniLexer* Lexer = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QAction *FileNew1 = nullptr, *FileOpen1 = nullptr, *FileSave1 = nullptr, *FileSaveAs1 = nullptr,
          *FilePrintSetup1 = nullptr, *FilePrint1 = nullptr, *Exit1 = nullptr, *SearchFind1 = nullptr,
          *SearchReplace1 = nullptr, *Statistics1 = nullptr, *LineNumbers1 = nullptr, *EditCut1 = nullptr,
          *EditCopy1 = nullptr, *EditPaste1 = nullptr, *EditSelectAll1 = nullptr, *EditUndo1 = nullptr,
          *ColorSelect1 = nullptr, *BrowseURL1 = nullptr;
  TFindDialog* FindDialog = nullptr;
  TFindDialog* ReplaceDialog = nullptr;

  // The printer the print commands use (created on first use).
  QsciPrinter& Printer();

  // Closing agrees to any result and always returns 1.
  void done(int result) override;

protected:
  bool FormCloseQuery() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SetModified(bool modified);
  void BuildActions();
  void BuildEditor();
  void DefaultPrint();
  bool Find(const TFindDialog& dialog, bool fromStart);
  TLineBreak FLineBreak = TLineBreak::CrLf;
  bool FCp1252 = false; // the file was not UTF-8: written back in code page 1252
  bool FModified = false;
  bool FLoading = false;
  bool FRecording = false;
  QsciMacro* FMacro = nullptr;
  std::unique_ptr<QsciPrinter> FPrinter;
  QString FMacroText;
};

} // namespace vapra::gui
