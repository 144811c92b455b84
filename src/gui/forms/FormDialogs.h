#pragma once
// The modal hand-offs of the forms (questions, file dialogs, modal showing of a tool window, opening a
// URL) go through replaceable functions, so a test can answer them without chasing message boxes. The
// defaults show the platform's dialogs.
#include "core/platform/MessageSink.h"

#include <QString>
#include <functional>

class QDialog;
class QUrl;
class QWidget;

namespace vapra::gui {

// The answer to a Yes/No/Cancel confirmation.
enum class TAnswer { Yes, No, Cancel };

// What a file dialog starts with (the properties of OpenDialog1 and SaveDialog1).
struct TFileDialogSetup {
  QString FileName;   // the file the dialog starts at
  QString InitialDir; // its folder when FileName has none
  QString Filter;     // pairs "description|patterns|description|patterns"
  QString DefaultExt; // added to a typed name without extension (".sqx" or "sqx")
  QString Title;
};

// Asks text with Yes, No and Cancel.
using TConfirmFunc = std::function<TAnswer(QWidget* parent, const QString& text)>;
// Returns the chosen file, or an empty string when the user cancelled.
using TFileDialogFunc = std::function<QString(QWidget* parent, const TFileDialogSetup& setup)>;
// Shows a dialog modally and returns its result code.
using TShowModalFunc = std::function<int(QDialog& dialog)>;
// Hands a URL to the desktop (mail client, browser); false when nothing took it.
using TUrlOpener = std::function<bool(const QUrl& url)>;

// The platform defaults.
TAnswer MessageBoxConfirm(QWidget* parent, const QString& text);
QString ShowOpenFileDialog(QWidget* parent, const TFileDialogSetup& setup);
// The save dialog asks no overwrite question of its own: the forms ask theirs.
QString ShowSaveFileDialog(QWidget* parent, const TFileDialogSetup& setup);
int ExecDialog(QDialog& dialog);
bool DesktopOpenUrl(const QUrl& url);

// Help pages live in the common data folder; their names were written in mixed case ("Coils.htm",
// "coils.htm" for the same page) for a file system that ignores case. The path of the page Name in
// Folder: the exact name when it exists, else the first file whose name equals Name without regard to
// case. Empty when there is none.
QString FindHelpPage(const QString& Folder, const QString& Name);
// Opens the help page Name of Folder through Open. A page that is not there, or that nothing on the
// desktop opens (no browser installed), is said in a message that gives its path.
void OpenHelpPage(const TUrlOpener& Open, const QString& Folder, const QString& Name);
// Hands a URL (a mail address) to the desktop; when nothing takes it, a message gives the URL.
void OpenUrlOrSay(const TUrlOpener& Open, const QUrl& Url);

// A "description|patterns|..." filter in the file dialog's own notation ("description (patterns);;...").
QString QtFileFilter(const QString& pairs);

// The dialogs one form uses; replace a member to answer from a test.
struct TFormDialogs {
  TConfirmFunc Confirm = MessageBoxConfirm;
  TFileDialogFunc OpenFile = ShowOpenFileDialog;
  TFileDialogFunc SaveFile = ShowSaveFileDialog;
  TShowModalFunc ShowModal = ExecDialog;
};

// The desktop program's message sink: a message box over the active window.
class TMessageBoxSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override;
};

} // namespace vapra::gui
