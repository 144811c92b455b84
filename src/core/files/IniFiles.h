#pragma once
// INI files: "[Section]" lines followed by "name=value" lines; section and value names compare without
// regard to letter case. TIniFile reads and writes the file itself on every call (each write replaces
// the file atomically, other lines and comments kept); TMemIniFile loads the whole file, works in
// memory and writes it back only on UpdateFile. Writes store every line break inside a section name,
// name or value as "%13%10" (EncodeLineBreaks), so a value can never break the file's structure.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/AtomicFile.h"
#include "core/files/FileText.h"
#include "core/files/HashedStringList.h"

namespace vapra {

// Settings and data files in the INI layout are a few kilobytes; nothing near this is one.
inline constexpr TFileKind kIniFileKind{std::uintmax_t(4) << 20, "an INI file"};

// "Unable to write to <file>" when a write through TIniFile fails (also when the file exists but cannot
// be read: a write would replace lines it never saw); "Cannot read file "<file>": <reason>" when
// TMemIniFile finds a file that exists but cannot be read (not a regular file, above kIniFileKind's
// limit, no permission). Reads through TIniFile of such a file give their defaults.
class EIniFileException : public std::runtime_error {
public:
  explicit EIniFileException(const std::string& what) : std::runtime_error(what) {}
};

class TCustomIniFile {
public:
  explicit TCustomIniFile(std::string FileName) : FFileName(std::move(FileName)) {}
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const std::string& FileName() const { return FFileName; }

  // --- String operations ---
  virtual std::string ReadString(std::string_view Section, std::string_view Name,
                                 std::string_view Default) const = 0;
  virtual void WriteString(std::string_view Section, std::string_view Name, std::string_view Value) = 0;
  // The names of a section, in file order.
  virtual std::vector<std::string> ReadSection(std::string_view Section) const = 0;
  // The section names, in file order.
  virtual std::vector<std::string> ReadSections() const = 0;
  // The lines "name=value" of a section.
  virtual std::vector<std::string> ReadSectionValues(std::string_view Section) const = 0;
  virtual void EraseSection(std::string_view Section) = 0;
  virtual void DeleteKey(std::string_view Section, std::string_view Name) = 0;
  virtual void UpdateFile() = 0;
  // The section has at least one name.
  virtual bool SectionExists(std::string_view Section) const;
  virtual bool ValueExists(std::string_view Section, std::string_view Name) const;

  // --- Typed operations ---
  // Decimal, or hexadecimal after "0x"/"0X"; Default when the text is no integer.
  int ReadInteger(std::string_view Section, std::string_view Name, int Default) const;
  void WriteInteger(std::string_view Section, std::string_view Name, int Value);
  // An integer; non-zero is true. Written as "1" or "0".
  bool ReadBool(std::string_view Section, std::string_view Name, bool Default) const;
  void WriteBool(std::string_view Section, std::string_view Name, bool Value);
  // Empty or unreadable text gives Default.
  double ReadFloat(std::string_view Section, std::string_view Name, double Default) const;
  // General format with 15 significant digits, "." as decimal separator ("0.1", "1E20").
  void WriteFloat(std::string_view Section, std::string_view Name, double Value);
  // Dates and times in the texts of DateToStr, TimeToStr and DateTimeToStr (files/FileText.h).
  TDateTime ReadDate(std::string_view Section, std::string_view Name, TDateTime Default) const;
  TDateTime ReadTime(std::string_view Section, std::string_view Name, TDateTime Default) const;
  TDateTime ReadDateTime(std::string_view Section, std::string_view Name, TDateTime Default) const;
  void WriteDate(std::string_view Section, std::string_view Name, TDateTime Value);
  void WriteTime(std::string_view Section, std::string_view Name, TDateTime Value);
  void WriteDateTime(std::string_view Section, std::string_view Name, TDateTime Value);
  // Bytes as hexadecimal text, two characters per byte. Reading stops at the first pair that is no
  // hexadecimal byte.
  std::vector<std::uint8_t> ReadBinaryStream(std::string_view Section, std::string_view Name) const;
  void WriteBinaryStream(std::string_view Section, std::string_view Name, std::span<const std::uint8_t> Data);

private:
  std::string FFileName;
};

// Works on the file for every call. Limits of the profile functions it stands for: a value read is at
// most MaxValueLength bytes; the lists of sections and of names are read through a buffer of
// ListBufferSize bytes (names ended by a zero byte, the list by a second one) and cut to fit. A blank
// section or name reads as the default without touching the file. Reading a missing or unreadable
// file gives the defaults.
class TIniFile : public TCustomIniFile {
public:
  static constexpr std::size_t MaxValueLength = 2047;
  static constexpr std::size_t ListBufferSize = 16384;

  explicit TIniFile(std::string FileName) : TCustomIniFile(std::move(FileName)) {}

  std::string ReadString(std::string_view Section, std::string_view Name,
                         std::string_view Default) const override;
  // Throws EIniFileException when the file cannot be written.
  void WriteString(std::string_view Section, std::string_view Name, std::string_view Value) override;
  std::vector<std::string> ReadSection(std::string_view Section) const override;
  std::vector<std::string> ReadSections() const override;
  std::vector<std::string> ReadSectionValues(std::string_view Section) const override;
  // Throws EIniFileException when the file cannot be written.
  void EraseSection(std::string_view Section) override;
  // A failed write is ignored.
  void DeleteKey(std::string_view Section, std::string_view Name) override;
  // Every write is already on disk; nothing is cached.
  void UpdateFile() override {}

protected:
  // Writes several (name, value) pairs into one section with a single replacement of the file.
  void WriteValues(std::string_view Section, const std::vector<std::pair<std::string, std::string>>& Values);
};

class TwIniFile : public TIniFile {
public:
  using TIniFile::TIniFile;
  // For each line of List that contains "=", writes the trimmed name and the trimmed value (one
  // replacement of the file for the whole list). Lines without "=" are skipped.
  void WriteSectionValues(std::string_view Section, const std::vector<std::string>& List);
};

// The whole file in memory. Loading (at creation): lines trimmed; empty lines, lines starting with ";"
// and lines before the first section skipped; "[name]" starts a section (a repeated name adds a second
// section, which lookups do not see); "name = value" is kept as "name=value", other lines unchanged.
// A UTF-8 byte order mark is skipped; a file that is not valid UTF-8 is read as code page 1252.
class TMemIniFile : public TCustomIniFile {
public:
  // Loads FileName; a missing file (or an empty name) gives an empty object. Throws EIniFileException
  // when the file exists but cannot be read.
  explicit TMemIniFile(std::string FileName);

  std::string ReadString(std::string_view Section, std::string_view Name,
                         std::string_view Default) const override;
  // Creates the section when needed; replaces the first line of that name or appends "Name=Value".
  void WriteString(std::string_view Section, std::string_view Name, std::string_view Value) override;
  std::vector<std::string> ReadSection(std::string_view Section) const override;
  std::vector<std::string> ReadSections() const override;
  std::vector<std::string> ReadSectionValues(std::string_view Section) const override;
  // Removes every section of that name.
  void EraseSection(std::string_view Section) override;
  // Removes the lines of that name from the section.
  void DeleteKey(std::string_view Section, std::string_view Name) override;
  bool ValueExists(std::string_view Section, std::string_view Name) const override;
  // Writes GetText() to the file (atomically); file errors propagate (EFileWriteError).
  void UpdateFile() override;

  void Clear();
  // Replaces the content by the INI text Bytes, read as on loading.
  void SetText(std::string_view Bytes);
  // What UpdateFile writes: for each section "[name]", its lines and an empty line, each ended by CR LF.
  std::string GetText() const;
  // Changed since loading or the last UpdateFile.
  bool Modified() const { return FModified; }

private:
  int SectionIndex(std::string_view Section) const;
  THashedStringList& AddSection(std::string_view Section);

  THashedStringList FSections;                  // section names, in file order
  std::vector<THashedStringList> FSectionLines; // the lines of FSections[i]
  bool FModified = false;
};

// Used for the program's own INI file; behaves as TMemIniFile.
class TPowerIniFile : public TMemIniFile {
public:
  using TMemIniFile::TMemIniFile;
};

} // namespace vapra
