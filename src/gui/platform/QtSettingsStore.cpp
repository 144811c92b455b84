#include "gui/platform/QtSettingsStore.h"

namespace vapra::gui {

namespace {
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
} // namespace

TQtSettingsStore::TQtSettingsStore(const QString& application, const QString& organization)
    : FSettings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organization,
                                            application)) {}

TQtSettingsStore::TQtSettingsStore(std::unique_ptr<QSettings> settings) : FSettings(std::move(settings)) {}

std::unique_ptr<TQtSettingsStore> TQtSettingsStore::OnFile(const QString& iniPath) {
  return std::unique_ptr<TQtSettingsStore>(
      new TQtSettingsStore(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)));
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
  for (const QString& k : FSettings->childKeys()) names.push_back(k.toStdString());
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
