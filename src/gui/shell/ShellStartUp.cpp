#include "gui/shell/ShellStartUp.h"

#include <QLocale>
#include <clocale>

#include "core/platform/AppFolders.h"
#include "gui/files/ConfirmChangeDlg.h"
#include "gui/platform/DesktopFolders.h"

namespace vapra::gui {

void FixNumberFormat() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}

TShellStartUp InitShellServices(const std::string& ListPath, const TConfirmChange& Confirm) {
  FixNumberFormat();
  InstallDesktopRegKeys();
  MergeInstalledData(ListPath, Confirm ? Confirm : DialogConfirm());
  TShellStartUp s;
  s.Web = MakerRegKey().ReadString("", "web", std::string("http://") + MakerWebURL);
  s.User = MakerRegKey().ReadString("", "user", "");
  InitAppFolders(DesktopFolderEnvironment());
  s.SplashScreen = AppRegKey().ReadBool("Settings", "SplashScreen", false);
  return s;
}

} // namespace vapra::gui
