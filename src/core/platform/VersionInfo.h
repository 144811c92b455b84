#pragma once
// Version information of a program file. This platform keeps no version resources in executables, so
// the resource of the running program is compiled in (product name, description and four-part version
// from the build); any other file has none. The resource keeps the layout the readers expect: a
// translation table, string values per translation and the fixed file information block.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

// "Cannot obtain version info." / "No language info.".
class EVerInfoError : public std::runtime_error {
public:
  explicit EVerInfoError(const std::string& what) : std::runtime_error(what) {}
};
// "No Version Info Available.".
class ENoVerInfoError : public EVerInfoError {
public:
  explicit ENoVerInfoError(const std::string& what) : EVerInfoError(what) {}
};
// "No fixed file info".
class eNoFixeVerInfo : public EVerInfoError {
public:
  explicit eNoFixeVerInfo(const std::string& what) : EVerInfoError(what) {}
};

struct TVerTranslation {
  std::uint16_t Language = 0;
  std::uint16_t CodePage = 0;
};

// The fixed file information block: 13 little-endian 32-bit words, the file version in words 2 (most
// significant) and 3 (least significant).
inline constexpr std::size_t FixedFileInfoSize = 52;

struct TVersionResource {
  bool Readable = true;                       // false: the resource exists but cannot be read
  std::vector<TVerTranslation> Translations;  // "\VarFileInfo\Translation"
  std::map<std::string, std::string> Strings; // "\StringFileInfo\040904E4\ProductName" -> value
  std::vector<std::uint8_t> FixedFileInfo;    // at least FixedFileInfoSize bytes when present
};

// The running program's resource: translation U.S. English / Windows-1252 (0409, 04E4), "ProductName",
// "FileDescription", "FileVersion", "ProductVersion", "CompanyName" and the four-part version.
TVersionResource CompiledVersionResource();
// The resource of FileName: the compiled one for the running executable (compared as canonical
// paths), none for every other file.
std::optional<TVersionResource> FindVersionResource(const std::string& FileName);
// A fixed file information block holding version Major.Minor.Release.Build.
std::vector<std::uint8_t> MakeFixedFileInfo(std::uint16_t Major, std::uint16_t Minor, std::uint16_t Release,
                                            std::uint16_t Build);

class TVerInfoRes {
public:
  // Reads the resource of FileName (FindVersionResource). Throws ENoVerInfoError, EVerInfoError or
  // eNoFixeVerInfo as below.
  explicit TVerInfoRes(const std::string& FileName);
  // Checks a given resource: none -> ENoVerInfoError "No Version Info Available."; unreadable ->
  // EVerInfoError "Cannot obtain version info."; no translation -> EVerInfoError "No language info.";
  // fixed info missing or shorter than 52 bytes -> eNoFixeVerInfo "No fixed file info".
  explicit TVerInfoRes(const std::optional<TVersionResource>& Resource);

  // The value of Key for the first translation; empty when absent.
  std::string GetVersionString(std::string_view Key) const;
  // "%d.%d.%d.%d" of the fixed file version.
  std::string FileVersionText() const;
  std::string ProductName() const { return GetVersionString("ProductName"); }
  std::string FileDescription() const { return GetVersionString("FileDescription"); }

private:
  TVersionResource FRes;
};

// "ProductName", a blank and the file version text of the running program: "Vapra 1.3.1.2".
std::string VersionCaption();

} // namespace vapra
