#include "core/files/IniSettingsStore.h"

#include <exception>

#include "core/platform/MessageSink.h"

namespace vapra {

TIniSettingsStore::TIniSettingsStore(std::string Path) : FIni(std::move(Path)) {}

TIniSettingsStore::~TIniSettingsStore() {
  try {
    Flush();
  } catch (const std::exception& e) {
    // A destructor cannot throw; the user still has to learn that the settings were not saved.
    try {
      ShowMessage(e.what());
    } catch (...) {
    }
  }
}

std::optional<std::string> TIniSettingsStore::Read(const std::string& section,
                                                   const std::string& name) const {
  if (!FIni.ValueExists(section, name)) return std::nullopt;
  return FIni.ReadString(section, name, "");
}

void TIniSettingsStore::Write(const std::string& section, const std::string& name, const std::string& value) {
  FIni.WriteString(section, name, value);
}

bool TIniSettingsStore::SectionExists(const std::string& section) const {
  return FIni.SectionExists(section);
}

std::vector<std::string> TIniSettingsStore::ReadSection(const std::string& section) const {
  return FIni.ReadSection(section);
}

std::vector<std::string> TIniSettingsStore::ReadSections() const {
  return FIni.ReadSections();
}

void TIniSettingsStore::EraseSection(const std::string& section) {
  FIni.EraseSection(section);
}

void TIniSettingsStore::DeleteKey(const std::string& section, const std::string& name) {
  FIni.DeleteKey(section, name);
}

void TIniSettingsStore::Flush() {
  if (FIni.Modified()) FIni.UpdateFile();
}

} // namespace vapra
