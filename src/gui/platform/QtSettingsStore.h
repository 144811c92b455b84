#pragma once
// The per-user settings store of the desktop program, over QSettings: organisation "Vantrel", one
// application name per key ("Vapra" for the program's own key, "Common" for the key the maker's
// programs share). Sections are groups; names match without regard to case, as registry names did.
// A store reads only its own file, and only as every reader reads outside data: a file that is not a
// regular one or is too large is reported once (message sink) and left alone, and the store keeps its
// values in memory for the run.
#include "core/platform/SettingsStore.h"

#include <QSettings>
#include <memory>

namespace vapra::gui {

class TQtSettingsStore : public TSettingsStore {
public:
  // application: "Vapra" (AppRegKey) or "Common" (CommonRegKey).
  explicit TQtSettingsStore(const QString& application, const QString& organization = "Vantrel");
  // A store on an explicit file (tests, portable installs).
  static std::unique_ptr<TQtSettingsStore> OnFile(const QString& iniPath);

  std::optional<std::string> Read(const std::string& section, const std::string& name) const override;
  void Write(const std::string& section, const std::string& name, const std::string& value) override;
  bool SectionExists(const std::string& section) const override;
  std::vector<std::string> ReadSection(const std::string& section) const override;
  std::vector<std::string> ReadSections() const override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& name) override;
  void Flush() override { FSettings->sync(); }

  QSettings& Settings() { return *FSettings; }

private:
  explicit TQtSettingsStore(std::unique_ptr<QSettings> settings);
  // The stored spelling of a group or key that matches name without regard to case, or name itself.
  QString StoredGroup(const std::string& section) const;
  QString StoredKey(const QString& group, const std::string& name) const;
  std::unique_ptr<QSettings> FSettings;
};

} // namespace vapra::gui
