// Catalogue input from outside: the first byte chooses what the rest is.
//   0: a one-line model text for ParseModelLine (long or short form), then FormatModelLine of the result;
//   1: a whole catalogue file: MakerList, LoadMaker, the look-ups and SaveCatalogue on what it holds;
//   2: an older value stream holding a construction record (TFinAndTube::ReadData);
//   3: a data-file XML element read by TFinAndTube::ReadXML.
// Nothing may crash; the only exception allowed out of a stream read is EReadError, none elsewhere.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/FinAndTube.h"
#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace vapra;

constexpr const char* SeedCatalogue = R"(<catalog kind="coil">
  <item><maker>Fuzz</maker><range>fin and tube coil</range>
    <fin t="0.15" mt="Al" f="1" /><tube mt="Cu" f="1" />
    <model name="a" d="4"><tube id="11.88" od="12.7" /><pat sx="25.4" sy="31.75" /></model>
    <model name="b" d="5"><tube id="14.88" od="15.88" /><pat sx="33" sy="38.1" kind="in-line" /></model>
  </item>
</catalog>
)";

class TQuietSink : public TMessageSink {
public:
  void ShowMessage(const std::string&) override {}
};

// The fixed catalogue lives in one folder, the fuzzed catalogue files in another, so that switching
// back to the fixed one only reads a file.
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}
std::filesystem::path SeedFolder() {
  return Folder() / "seed";
}
std::filesystem::path InputFolder() {
  return Folder() / "input";
}

void WriteCatalogue(const std::filesystem::path& folder, const std::string& bytes) {
  std::ofstream out(folder / CatalogueFileName, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void Setup() {
  static TQuietSink sink;
  static bool done = false;
  if (done) return;
  done = true;
  SetMessageSink(&sink);
  // Catalogue saves flush to disk; a memory file system keeps that cheap where there is one.
  const std::filesystem::path shm = "/dev/shm";
  std::error_code ec;
  const std::filesystem::path base =
      std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
  Folder() = base / ("vapra_fuzz_catalogue_" + std::to_string(getpid()));
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  });
  std::filesystem::create_directories(SeedFolder());
  std::filesystem::create_directories(InputFolder());
  WriteCatalogue(SeedFolder(), SeedCatalogue);
}

// The line cases use a fixed catalogue, so the code look-up of a bad line is answered from the cache.
void UseSeedCatalogue() {
  if (CatalogueDir() == SeedFolder().string() && CachedMaker() == "Fuzz" && !CachedModels().empty()) return;
  SetCatalogueDir(SeedFolder().string());
  ClearMakerCache();
  LoadMaker("Fuzz");
}

void FuzzLine(const std::string& line) {
  UseSeedCatalogue();
  TMnfRec rec = CachedModels().front();
  ParseModelLine("Fuzz", line, rec);
  TMnfRec again = rec;
  ParseModelLine("Fuzz", FormatModelLine(rec), again);
  TFinAndTube fat;
  fat.SetMakerModelLine("Fuzz", line);
}

void FuzzCatalogueFile(const std::string& bytes) {
  SetCatalogueDir(InputFolder().string());
  WriteCatalogue(InputFolder(), bytes);
  ClearMakerCache();
  const std::vector<std::string> makers = MakerList();
  const std::string maker = makers.empty() ? std::string("Fuzz") : makers.front();
  LoadMaker(maker);
  for (const TMnfRec& m : TMnfRecVec(CachedModels())) {
    TMnfRec rec = m;
    BestMatch(maker, rec);
    TMnfRec parsed = rec;
    ParseModelLine(maker, FormatModelLine(m), parsed);
  }
  (void)FindModelByCode(maker, 112);
  try {
    SaveCatalogue();
  } catch (const std::exception&) {
    // a catalogue that cannot be written is reported by the file layer; nothing to check here
  }
  ClearMakerCache();
  // An unreadable catalogue is kept, byte for byte, in at most one backup; the next input starts clean.
  int backups = 0;
  for (const auto& e : std::filesystem::directory_iterator(InputFolder())) {
    if (!e.path().filename().string().starts_with("CoilMakers.unreadable-")) continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept != bytes || ++backups > 1) std::abort();
    in.close();
    std::filesystem::remove(e.path());
  }
}

void FuzzStream(const std::string& bytes) {
  UseSeedCatalogue();
  TFinAndTube fat;
  TReader reader(bytes);
  try {
    fat.ReadData(reader);
  } catch (const EReadError&) {
    return;
  }
  fat.TakeStatus();
  try {
    fat.CalcWeight();
    (void)fat.MakerModelCode();
  } catch (const EMathError&) {
  }
}

void FuzzXML(const std::string& bytes) {
  UseSeedCatalogue();
  TXMLFile file;
  file.LoadFromText(bytes);
  TFinAndTube fat;
  fat.ReadXML(file, file.DocumentElement());
  TXMLFile out;
  fat.WriteXML(out, out.NewDocument("datafile", "Vapra", "1.0.0.0"));
  (void)out.SaveToText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Setup();
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
  case 0:
    FuzzLine(rest);
    break;
  case 1:
    FuzzCatalogueFile(rest);
    break;
  case 2:
    FuzzStream(rest);
    break;
  default:
    FuzzXML(rest);
    break;
  }
  return 0;
}
