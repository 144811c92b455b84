#pragma once
// The per-user settings store: sections of named values under one key ("Software\Vantrel\Vapra" or
// "Software\Vantrel\Common\"), as the registry held them on Windows. The desktop program implements it
// over QSettings; core provides an in-memory store (tests) and an INI-file store (CLI).
// Values are kept as text; the typed helpers convert locale-free, and a value that does not convert
// gives the default.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vapra {

class TSettingsStore {
public:
  virtual ~TSettingsStore() = default;

  virtual std::optional<std::string> Read(const std::string& section, const std::string& name) const = 0;
  virtual void Write(const std::string& section, const std::string& name, const std::string& value) = 0;
  virtual bool SectionExists(const std::string& section) const = 0;
  // Names of the values in a section, in the store's order.
  virtual std::vector<std::string> ReadSection(const std::string& section) const = 0;
  virtual std::vector<std::string> ReadSections() const = 0;
  virtual void EraseSection(const std::string& section) = 0;
  virtual void DeleteKey(const std::string& section, const std::string& name) = 0;
  // Makes the written values durable (no-op for stores that write through).
  virtual void Flush() {}

  bool ValueExists(const std::string& section, const std::string& name) const {
    return Read(section, name).has_value();
  }
  std::string ReadString(const std::string& section, const std::string& name, const std::string& def) const;
  int ReadInteger(const std::string& section, const std::string& name, int def) const;
  double ReadFloat(const std::string& section, const std::string& name, double def) const;
  bool ReadBool(const std::string& section, const std::string& name, bool def) const;
  void WriteString(const std::string& section, const std::string& name, const std::string& value) {
    Write(section, name, value);
  }
  void WriteInteger(const std::string& section, const std::string& name, int value);
  // Shortest text that reads back to the same double.
  void WriteFloat(const std::string& section, const std::string& name, double value);
  void WriteBool(const std::string& section, const std::string& name, bool value);
};

// Sections and values in memory; names compare without regard to ASCII case, as the registry did.
class TMemSettingsStore : public TSettingsStore {
public:
  std::optional<std::string> Read(const std::string& section, const std::string& name) const override;
  void Write(const std::string& section, const std::string& name, const std::string& value) override;
  bool SectionExists(const std::string& section) const override;
  std::vector<std::string> ReadSection(const std::string& section) const override;
  std::vector<std::string> ReadSections() const override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& name) override;

private:
  struct TSection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Values;
  };
  TSection* Find(const std::string& section);
  const TSection* Find(const std::string& section) const;
  std::vector<TSection> FSections;
};

} // namespace vapra
