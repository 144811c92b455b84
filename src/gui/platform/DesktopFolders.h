#pragma once
// The desktop program's side of the start-up services: folders as Qt finds them, and the QSettings
// stores behind the registry keys.
#include <QString>

#include "core/platform/AppFolders.h"

namespace vapra::gui {

// The running executable (ExecutablePath, as for every program; Qt's answer without /proc), the generic
// per-user data folder and the documents folder of QStandardPaths (nullopt when Qt knows none).
TFolderEnvironment DesktopFolderEnvironment();

// CommandLineFile of the application's arguments against the current folder.
std::string DesktopCommandLineFile();

// Installs TQtSettingsStore stores for AppRegKey (application Application), CommonRegKey ("Common")
// and the maker's key (the organisation-level file). They live until RemoveDesktopRegKeys or exit.
void InstallDesktopRegKeys(const QString& Application = "Vapra");
void RemoveDesktopRegKeys();

} // namespace vapra::gui
