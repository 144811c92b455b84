// The installed-data merge on arbitrary bytes. The input is split at its first two zero bytes into the
// list file (its "Data files" section is parsed in memory: its paths are never touched), the user's
// INI file and the installed one; the last byte scripts the answers and which files exist. The two are
// merged in memory, and for one input in four also as files in a scratch folder, directly and through
// the list cases.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/files/IniFileMerger.h"

using namespace vapra;
namespace fs = std::filesystem;

namespace {

struct TScratch {
  fs::path Dir = fs::temp_directory_path() / ("fuzz_merge_" + std::to_string(::getpid()));
  TScratch() {
    fs::create_directories(Dir / "user");
    fs::create_directories(Dir / "install");
  }
  ~TScratch() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

const TScratch& Scratch() {
  static const TScratch scratch;
  return scratch;
}

void WriteFile(const fs::path& Path, std::string_view Bytes) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

std::string_view NextPart(std::string_view& Rest) {
  const auto p = Rest.find('\0');
  const std::string_view part = Rest.substr(0, p);
  Rest = p == std::string_view::npos ? std::string_view() : Rest.substr(p + 1);
  return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::uint8_t script = size > 0 ? data[size - 1] : 0;
  const std::string_view listBytes = NextPart(rest);
  const std::string_view userBytes = NextPart(rest);
  const std::string_view installBytes = NextPart(rest);

  TMemIniFile list("");
  list.SetText(listBytes);
  TIniFileMerger parsed("");
  parsed.LoadList(list);
  const std::size_t n = parsed.UserFiles().size();
  if (parsed.InstallFiles().size() != n || parsed.ThirdFields().size() != n) __builtin_trap();

  const fs::path& dir = Scratch().Dir;
  const fs::path user = dir / "user" / "data.ini";
  const fs::path install = dir / "install" / "data.ini";
  std::error_code ec;
  fs::remove(user, ec);
  fs::remove(install, ec);

  // Answers cycle through the script's two-bit fields.
  int asked = 0;
  bool later = false;
  auto confirm = [&](const TMergeConflict& c) {
    if (c.UserLines.empty() || c.InstallLines.empty()) __builtin_trap();
    const auto a = static_cast<TConfirmAnswer>((script >> (2 * (asked++ % 4))) & 3);
    later = later || a == caDecideLater;
    return a;
  };

  // In memory for every input.
  TMemIniFile memUser(""), memInstall("");
  memUser.SetText(userBytes);
  memInstall.SetText(installBytes);
  const bool memLater = MergeSections(memUser, memInstall, "data.ini", confirm);
  if (memLater != later) __builtin_trap();
  (void)memUser.GetText();

  // Through the files for one input in four: every write there goes to disk.
  if (script & 0x30) return 0;
  asked = 0;
  later = false;
  WriteFile(user, userBytes);
  WriteFile(install, installBytes);
  TIniFileMerger((dir / "Vapra.ini").string(), confirm).MergeFile(user.string(), install.string());
  if (fs::exists(install) != later) __builtin_trap();
  (void)TMemIniFile(user.string()).GetText();

  // The list cases: bit 0 a user file, bit 1 an installed file, bit 2 the same time.
  fs::remove(user, ec);
  fs::remove(install, ec);
  if (script & 1) WriteFile(user, userBytes);
  if (script & 2) WriteFile(install, installBytes);
  if ((script & 7) == 7) fs::last_write_time(install, fs::last_write_time(user, ec), ec);
  WriteFile(dir / "Vapra.ini",
            "[Data files]\ndata.ini=" + (dir / "user").string() + "/," + (dir / "install").string() + "/\n");
  asked = 0;
  later = false;
  TIniFileMerger merger((dir / "Vapra.ini").string(), confirm);
  merger.LoadList();
  if (merger.UserFiles().size() != 1 || merger.UserFiles()[0] != user.string()) __builtin_trap();
  merger.MergeFiles();
  if ((script & 2) && !later && fs::exists(install)) __builtin_trap();
  return 0;
}
