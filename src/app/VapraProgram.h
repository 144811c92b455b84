#pragma once
// The desktop program's start-up and exit, in their fixed order, as one object that main() and the
// tests drive: module initialisation (number format, installed-data merge, "web"/"user", names and
// folders, "SplashScreen", the unit preferences, the automation service, the coil-maker catalogue), the
// application title, the forms created hidden (the main form first, showing the splash, then the tool
// windows connected to it through its hooks), the splash closed; at exit the unit preferences written
// back.
#include "core/files/IniFileMerger.h"
#include "gui/forms/FormDialogs.h"
#include "gui/shell/ShellStartUp.h"
#include "gui/tools/CoilTools.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vapra::gui {
class TAltBaromForm;
class TCalibrateForm;
class TCoilMakerForm;
class TCoilSelectionForm;
class TCoilSettingsForm;
class TDataChart;
class TFatForm;
class TIniPadForm;
class TSelectLocationForm;
class TSetUnitsForm;
} // namespace vapra::gui

namespace vapra::app {

class TVapraForm;

// The document named by the program's parameters (Arguments without the program itself): the
// parameters joined with blanks and made absolute against CurrentDir (an unquoted path with blanks
// survives). None when a parameter is a switch (begins with "-"); a dash inside a file or folder name
// is part of the name.
QString CommandLineDocument(const QStringList& Arguments, const QString& CurrentDir);

struct TStartUpOptions {
  // The installed-data list (empty: the program's own INI file) and the merge's question (empty: its
  // dialog).
  std::string DataListPath;
  TConfirmChange Confirm;
  // The document named on the command line (nullopt: CommandLineDocument of the application's).
  std::optional<QString> CommandLineFile;
};

class TVapraProgram {
public:
  TVapraProgram();
  ~TVapraProgram();
  TVapraProgram(const TVapraProgram&) = delete;
  TVapraProgram& operator=(const TVapraProgram&) = delete;

  // Everything up to the shown main form's message loop; the main form is created but hidden. Throws
  // EAppFoldersError ("Could not find My Documents folder location.") when there is no documents folder.
  void StartUp(const TStartUpOptions& Options = {});
  void ShowMainForm();
  // At exit: the unit preferences and the unit choices are written back.
  void Finish();

  TVapraForm& MainForm() const { return *FMainForm; }
  gui::TSetUnitsForm& SetUnitsForm() const { return *FSetUnitsForm; }
  // The tool windows on the main form's coil and air (created once, hidden, at start-up).
  const gui::TCoilToolForms& CoilTools() const { return FCoilTools; }
  gui::TAltBaromForm& AltBaromForm() const { return *FAltBaromForm; }
  gui::TSelectLocationForm& SelectLocationForm() const { return *FSelectLocationForm; }
  const gui::TShellStartUp& Shell() const { return FShell; }

  // The automation service's step of module initialisation (before any form exists), and its
  // connection to the main form's coil once that form is created. Either may be left empty.
  std::function<void()> PrepareAutomation;
  std::function<void(TVapraForm&)> ConnectAutomation;

private:
  // The main form's hooks: each opens its tool window on the form's coil.
  void ConnectToolWindows();
  // Names the fields of every window for assistive technology, once all are built.
  void NameFieldsForAssistiveTechnology();

  gui::TShellStartUp FShell;
  std::unique_ptr<TVapraForm> FMainForm;
  // Declared after the main form, each after the windows it opens: a window goes before what it uses.
  std::unique_ptr<gui::TSelectLocationForm> FSelectLocationForm;
  std::unique_ptr<gui::TAltBaromForm> FAltBaromForm;
  std::unique_ptr<gui::TIniPadForm> FIniPadForm;
  std::unique_ptr<gui::TCoilMakerForm> FCoilMakerForm;
  std::unique_ptr<gui::TCoilSettingsForm> FCoilSettingsForm;
  std::unique_ptr<gui::TCalibrateForm> FCalibrateForm;
  std::unique_ptr<gui::TDataChart> FDataChart;
  std::unique_ptr<gui::TFatForm> FFatForm;
  std::unique_ptr<gui::TCoilSelectionForm> FCoilSelectionForm;
  std::unique_ptr<gui::TSetUnitsForm> FSetUnitsForm;
  gui::TCoilToolForms FCoilTools;
  std::unique_ptr<gui::TMessageBoxSink> FMessages;
  std::unique_ptr<TScopedMessageSink> FMessageSink;
  bool FFinished = false;
};

} // namespace vapra::app
