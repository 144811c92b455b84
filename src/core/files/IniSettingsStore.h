#pragma once
// The settings store kept in an INI file (the command-line tool's stand-in for the registry): the
// whole file is held in a TMemIniFile and written back, atomically, by Flush and on destruction when
// anything changed.
#include <string>

#include "core/files/IniFiles.h"
#include "core/platform/SettingsStore.h"

namespace vapra {

class TIniSettingsStore : public TSettingsStore {
public:
  // Loads Path (a missing file gives an empty store).
  explicit TIniSettingsStore(std::string Path);
  // Writes back pending changes; a failure is reported through the message sink, never thrown.
  ~TIniSettingsStore() override;
  TIniSettingsStore(const TIniSettingsStore&) = delete;
  TIniSettingsStore& operator=(const TIniSettingsStore&) = delete;

  std::optional<std::string> Read(const std::string& section, const std::string& name) const override;
  void Write(const std::string& section, const std::string& name, const std::string& value) override;
  bool SectionExists(const std::string& section) const override;
  std::vector<std::string> ReadSection(const std::string& section) const override;
  std::vector<std::string> ReadSections() const override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& name) override;
  // Writes the file when anything changed; file errors propagate (EFileWriteError).
  void Flush() override;

  const std::string& Path() const { return FIni.FileName(); }
  bool Modified() const { return FIni.Modified(); }

private:
  TMemIniFile FIni;
};

} // namespace vapra
