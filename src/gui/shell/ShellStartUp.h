#pragma once
// The shell's part of module initialisation, for the program's main() to call once the application
// object exists and before any form is created.
#include <string>

#include "core/files/IniFileMerger.h"

namespace vapra::gui {

struct TShellStartUp {
  std::string Web;           // "Software\Vantrel" / "web" (default: the maker's web address)
  std::string User;          // "Software\Vantrel" / "user" (default: empty)
  bool SplashScreen = false; // AppRegKey "Settings" / "SplashScreen"
};

// Numbers are written with "." whatever the user's regional settings: the C library's numeric locale
// (which the application object sets from the environment) goes back to "C", and Qt's default locale
// becomes the C locale.
void FixNumberFormat();

// In order: the number format; the settings stores (InstallDesktopRegKeys); the installed-data merge of
// the list in ListPath (default AppIniPath()) with the install notice dialog; the "web" and "user"
// values; the application's folders (DesktopFolderEnvironment); the "SplashScreen" setting.
// Throws EAppFoldersError when the documents folder is unknown; errors writing a user's data file
// propagate.
TShellStartUp InitShellServices(const std::string& ListPath = AppIniPath(),
                                const TConfirmChange& Confirm = {});

} // namespace vapra::gui
