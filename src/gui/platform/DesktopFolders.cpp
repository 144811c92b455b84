#include "gui/platform/DesktopFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <memory>

#include "core/platform/ExecutablePath.h"
#include "gui/platform/QtSettingsStore.h"

namespace vapra::gui {

namespace {

struct TDesktopStores {
  std::unique_ptr<TQtSettingsStore> App, Common, Maker;
};

TDesktopStores& Stores() {
  static TDesktopStores stores;
  return stores;
}

} // namespace

TFolderEnvironment DesktopFolderEnvironment() {
  TFolderEnvironment env;
  env.ExePath = ExecutablePath();
  if (env.ExePath.empty()) env.ExePath = QCoreApplication::applicationFilePath().toStdString();
  env.DataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!docs.isEmpty()) env.DocumentsDir = docs.toStdString();
  env.InstallDataDir = InstallDataDirFor(env.ExePath);
  return env;
}

std::string DesktopCommandLineFile() {
  const QStringList args = QCoreApplication::arguments();
  std::vector<std::string> params;
  for (qsizetype i = 1; i < args.size(); ++i) params.push_back(args[i].toStdString());
  return CommandLineFile(params, QDir::currentPath().toStdString());
}

void InstallDesktopRegKeys(const QString& Application) {
  auto& s = Stores();
  s.App = std::make_unique<TQtSettingsStore>(Application);
  s.Common = std::make_unique<TQtSettingsStore>("Common");
  // An empty application name gives the organisation's own file, the "Software\Vantrel" key.
  s.Maker = std::make_unique<TQtSettingsStore>(QString());
  SetRegKeys(s.App.get(), s.Common.get(), s.Maker.get());
}

void RemoveDesktopRegKeys() {
  SetRegKeys(nullptr, nullptr, nullptr);
  auto& s = Stores();
  s.App.reset();
  s.Common.reset();
  s.Maker.reset();
}

} // namespace vapra::gui
