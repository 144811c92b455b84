#include "gui/platform/QtSettingsStore.h"

#include "core/files/AtomicFile.h"
#include "core/files/IniFiles.h"
#include "core/platform/MessageSink.h"

#include <QStandardPaths>

namespace vapra::gui {

namespace {
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The user's INI file Qt keeps for organization and application: <config>/Vantrel/Vapra.ini, or
// <config>/Vantrel.ini for the organisation's own key.
QString UserSettingsFile(const QString& application, const QString& organization) {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return config + "/" + organization + (application.isEmpty() ? QString() : "/" + application) + ".ini";
}

// Settings on path, read by the rule of every other reader: a regular file, opened without blocking, no
// larger than an INI file may be. A FIFO, a folder or a huge file in its place would otherwise stop the
// program before its window. Such a file is left as it is: the settings live in memory for this run only.
std::unique_ptr<QSettings> SettingsOn(const QString& path) {
  try {
    (void)ReadRegularFileIfExists(path.toStdString(), kIniFileKind);
  } catch (const EFileReadError& e) {
    ShowMessage(std::string(e.what()) + "\nThe program uses its default settings and does not save them.");
    return std::make_unique<QSettings>(QString(), QSettings::IniFormat); // no file: nothing is written
  }
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
} // namespace

// Only the key's own file is read, as a registry key does not fall back to its parent's values.
TQtSettingsStore::TQtSettingsStore(const QString& application, const QString& organization)
    : FSettings(SettingsOn(UserSettingsFile(application, organization))) {}

TQtSettingsStore::TQtSettingsStore(std::unique_ptr<QSettings> settings) : FSettings(std::move(settings)) {}

std::unique_ptr<TQtSettingsStore> TQtSettingsStore::OnFile(const QString& iniPath) {
  return std::unique_ptr<TQtSettingsStore>(new TQtSettingsStore(SettingsOn(iniPath)));
}

QString TQtSettingsStore::StoredGroup(const std::string& section) const {
  const QString wanted = Q(section);
  for (const QString& g : FSettings->childGroups())
    if (g.compare(wanted, Qt::CaseInsensitive) == 0) return g;
  return wanted;
}

QString TQtSettingsStore::StoredKey(const QString& group, const std::string& name) const {
  const QString wanted = Q(name);
  FSettings->beginGroup(group);
  const QStringList keys = FSettings->childKeys();
  FSettings->endGroup();
  for (const QString& k : keys)
    if (k.compare(wanted, Qt::CaseInsensitive) == 0) return k;
  return wanted;
}

std::optional<std::string> TQtSettingsStore::Read(const std::string& section, const std::string& name) const {
  const QString group = StoredGroup(section);
  const QString key = group + "/" + StoredKey(group, name);
  if (!FSettings->contains(key)) return std::nullopt;
  return FSettings->value(key).toString().toStdString();
}

void TQtSettingsStore::Write(const std::string& section, const std::string& name, const std::string& value) {
  const QString group = StoredGroup(section);
  FSettings->setValue(group + "/" + StoredKey(group, name), Q(value));
}

bool TQtSettingsStore::SectionExists(const std::string& section) const {
  const QString wanted = Q(section);
  for (const QString& g : FSettings->childGroups())
    if (g.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::vector<std::string> TQtSettingsStore::ReadSection(const std::string& section) const {
  std::vector<std::string> names;
  if (!SectionExists(section)) return names;
  FSettings->beginGroup(StoredGroup(section));
  // A line "=value" in the file gives an empty key that QSettings lists but cannot read ("A/" names the
  // group): it is no value of the section.
  for (const QString& k : FSettings->childKeys())
    if (!k.isEmpty()) names.push_back(k.toStdString());
  FSettings->endGroup();
  return names;
}

std::vector<std::string> TQtSettingsStore::ReadSections() const {
  std::vector<std::string> names;
  for (const QString& g : FSettings->childGroups()) names.push_back(g.toStdString());
  return names;
}

void TQtSettingsStore::EraseSection(const std::string& section) {
  if (SectionExists(section)) FSettings->remove(StoredGroup(section));
}

void TQtSettingsStore::DeleteKey(const std::string& section, const std::string& name) {
  const QString group = StoredGroup(section);
  FSettings->remove(group + "/" + StoredKey(group, name));
}

} // namespace vapra::gui
