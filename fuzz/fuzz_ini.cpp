// TMemIniFile and TIniFile on arbitrary file bytes: every section and value is read through every typed
// read, the object is edited, written out and read again; what it writes must read back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/files/IniFiles.h"

using namespace vapra;

namespace {

void ReadEverything(const TCustomIniFile& ini) {
  for (const auto& section : ini.ReadSections()) {
    (void)ini.SectionExists(section);
    (void)ini.ReadSectionValues(section);
    for (const auto& name : ini.ReadSection(section)) {
      (void)ini.ValueExists(section, name);
      (void)ini.ReadString(section, name, "");
      (void)ini.ReadInteger(section, name, 0);
      (void)ini.ReadBool(section, name, false);
      (void)ini.ReadFloat(section, name, 0);
      (void)ini.ReadDateTime(section, name, 0);
      (void)ini.ReadBinaryStream(section, name);
    }
  }
}

// One scratch file per fuzzing process, removed at exit.
struct TScratchFile {
  std::string Path =
      (std::filesystem::temp_directory_path() / ("fuzz_ini_" + std::to_string(::getpid()) + ".ini")).string();
  ~TScratchFile() { std::remove(Path.c_str()); }
};

const std::string& ScratchFile() {
  static const TScratchFile file;
  return file.Path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  TMemIniFile ini("");
  ini.SetText(bytes);
  ReadEverything(ini);
  const std::string text = ini.GetText();

  TMemIniFile again("");
  again.SetText(text);
  if (again.GetText() != text) __builtin_trap();

  const auto sections = ini.ReadSections();
  if (!sections.empty()) {
    const std::string& first = sections.front();
    ini.WriteString(first, "Fuzz", "1");
    if (ini.ReadInteger(first, "fuzz", 0) != 1) __builtin_trap();
    ini.WriteFloat(first, "FuzzF", 0.1);
    ini.DeleteKey(first, "FUZZ");
    if (ini.ValueExists(first, "Fuzz")) __builtin_trap();
    ini.EraseSection(sections.back());
    if (ini.SectionExists(sections.back())) __builtin_trap();
  }

  // The same bytes as a file read directly.
  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Every TIniFile call reads the whole file, so only the first section is read through it.
  TIniFile file(ScratchFile());
  const auto fileSections = file.ReadSections();
  if (!fileSections.empty()) {
    const std::string& first = fileSections.front();
    (void)file.ReadSectionValues(first);
    const auto names = file.ReadSection(first);
    if (!names.empty()) {
      const std::string direct = file.ReadString(first, names.front(), "");
      const std::string inMemory = again.ReadString(first, names.front(), "");
      if (inMemory.size() < TIniFile::MaxValueLength && direct != inMemory) __builtin_trap();
    }
  }
  return 0;
}
