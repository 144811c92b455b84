// A settings file of arbitrary bytes under the settings stores: the INI store of the command-line tool
// and, in a build with the desktop libraries, the desktop program's store over QSettings (Vapra.ini,
// Common.ini). Loading must not crash or hang; every name a section lists reads a value, through every
// typed read; after an edit the file written reads back as exactly what the store held.
#include "core/files/IniSettingsStore.h"
#include "core/platform/MessageSink.h"
#include "core/platform/SettingsStore.h"

#ifdef VAPRA_FUZZ_QT_SETTINGS
#include "gui/platform/QtSettingsStore.h"
#endif

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

namespace {

using namespace vapra;

class TQuietSink : public TMessageSink {
public:
  void ShowMessage(const std::string&) override {}
};

using TSnapshot = std::vector<std::tuple<std::string, std::string, std::string>>;

// Every section, name and value the store lists, in its order.
TSnapshot Snapshot(const TSettingsStore& s) {
  TSnapshot all;
  for (const std::string& section : s.ReadSections()) {
    (void)s.SectionExists(section); // false for a section without names, as the INI classes define it
    for (const std::string& name : s.ReadSection(section)) {
      const auto value = s.Read(section, name);
      if (!value) std::abort(); // a listed name that does not read
      (void)s.ReadInteger(section, name, 0);
      (void)s.ReadFloat(section, name, 0);
      (void)s.ReadBool(section, name, false);
      all.emplace_back(section, name, *value);
    }
  }
  return all;
}

// Loads the bytes, edits one value, writes the file and loads it again.
template <class TOpen> void RoundTrip(const std::string& path, const std::string& bytes, TOpen open) {
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }
  TSnapshot held;
  {
    auto store = open(path);
    (void)Snapshot(*store);
    store->Write("FuzzCheck", "Marker", "1");
    held = Snapshot(*store);
    store->Flush();
  }
  auto again = open(path);
  if (Snapshot(*again) != held) std::abort();
}

// A scratch file per fuzzing process, removed at exit with the lock file QSettings keeps beside it.
struct TScratchFile {
  explicit TScratchFile(const char* name)
      : Path((std::filesystem::temp_directory_path() /
              ("vapra-fuzz-settings-" + std::to_string(::getpid()) + "-" + name))
                 .string()) {}
  ~TScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(Path, ignored);
    std::filesystem::remove(Path + ".lock", ignored);
  }
  std::string Path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TQuietSink quiet;
  const TScopedMessageSink scoped(quiet);
  static const TScratchFile ini("store.ini");
  RoundTrip(ini.Path, bytes, [](const std::string& p) { return std::make_unique<TIniSettingsStore>(p); });
#ifdef VAPRA_FUZZ_QT_SETTINGS
  static const TScratchFile qt("Vapra.ini");
  RoundTrip(qt.Path, bytes,
            [](const std::string& p) { return gui::TQtSettingsStore::OnFile(QString::fromStdString(p)); });
#endif
  return 0;
}
