#include "core/platform/AppFolders.h"

#include "core/platform/ExecutablePath.h"
#include "core/text/TextUtils.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace vapra {

namespace fs = std::filesystem;

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Position of Needle (upper case) in Text compared without regard to ASCII case, or npos.
std::size_t FindNoCase(std::string_view Text, std::string_view Needle) {
  if (Needle.size() > Text.size()) return std::string_view::npos;
  for (std::size_t i = 0; i + Needle.size() <= Text.size(); ++i) {
    std::size_t k = 0;
    while (k < Needle.size() && Upper(Text[i + k]) == Needle[k]) ++k;
    if (k == Needle.size()) return i;
  }
  return std::string_view::npos;
}

std::optional<std::string> Env(const char* Name) {
  const char* v = std::getenv(Name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

std::unique_ptr<TAppFolders>& Current() {
  static std::unique_ptr<TAppFolders> folders;
  return folders;
}

struct TRegKeys {
  TMemSettingsStore MemApp, MemCommon, MemMaker;
  TSettingsStore* App = nullptr;
  TSettingsStore* Common = nullptr;
  TSettingsStore* Maker = nullptr;
};

TRegKeys& RegKeys() {
  static TRegKeys keys;
  return keys;
}

// The maker's programs as their names are spelt in titles, settings and folders; the installed
// executables are lower case.
constexpr std::string_view kProgramNames[] = {"Vapra", "Moistra"};

} // namespace

std::string ProgramNameOf(std::string_view Stem) {
  for (const std::string_view name : kProgramNames)
    if (SameText(name, Stem)) return std::string(name);
  return std::string(Stem);
}

TFolderEnvironment SystemFolderEnvironment() {
  TFolderEnvironment env;
  std::error_code ec;
  const std::string exe = ExecutablePath();
  env.ExePath = exe.empty() ? std::string("vapra") : exe;
  const auto home = Env("HOME");
  if (auto data = Env("XDG_DATA_HOME"))
    env.DataHome = *data;
  else if (home)
    env.DataHome = *home + "/.local/share";
  else
    env.DataHome = fs::temp_directory_path(ec).string();
  env.InstallDataDir = InstallDataDirFor(env.ExePath);
  if (auto docs = Env("XDG_DOCUMENTS_DIR"))
    env.DocumentsDir = *docs;
  else if (home)
    env.DocumentsDir = *home + "/Documents";
  return env;
}

std::string IncludeTrailingSlash(std::string_view Path) {
  std::string s(Path);
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

std::string MakerDirFor(std::string_view AppDir, std::string_view DefaultMakerDir) {
  // The folder keeps its spelling on disk: names here are case-sensitive.
  for (const std::string_view mark : {"VANTREL", "7VN"})
    if (const auto p = FindNoCase(AppDir, mark); p != std::string_view::npos)
      return std::string(AppDir.substr(0, p + mark.size())) + "/";
  return std::string(DefaultMakerDir);
}

std::string InstallDataDirFor(const std::string& ExePath) {
  if (auto dir = Env("VAPRA_DATA_DIR")) return IncludeTrailingSlash(*dir);
  std::error_code ec;
  const fs::path installed = fs::path(ExePath).parent_path().parent_path() / "share" / "vapra";
  return fs::is_directory(installed, ec) ? IncludeTrailingSlash(installed.string()) : std::string();
}

TAppFolders ComputeAppFolders(const TFolderEnvironment& Env, bool CreateUserDataDir) {
  TAppFolders f;
  const fs::path exe(Env.ExePath);
  f.AppName = ProgramNameOf(exe.stem().string());
  f.AppDir = IncludeTrailingSlash(exe.parent_path().string());
  const std::string perUser = IncludeTrailingSlash(Env.DataHome) + "Vantrel/";
  f.MakerDir = MakerDirFor(f.AppDir, perUser);
  const bool belowMaker = MakerDirFor(f.AppDir, "") != "";
  f.CommonDataDir = belowMaker || Env.InstallDataDir.empty() ? f.MakerDir + "Common Files/"
                                                             : IncludeTrailingSlash(Env.InstallDataDir);
  if (!Env.DocumentsDir || Env.DocumentsDir->empty())
    throw EAppFoldersError("Could not find My Documents folder location.");
  f.UserDataDir = IncludeTrailingSlash(*Env.DocumentsDir) + "Vantrel/" + f.AppName + "/";
  if (CreateUserDataDir) {
    std::error_code ec;
    fs::create_directories(f.UserDataDir, ec);
    if (ec || !fs::is_directory(f.UserDataDir, ec)) f.UserDataDir = f.AppDir;
  }
  return f;
}

const TAppFolders& InitAppFolders(const TFolderEnvironment& Env) {
  Current() = std::make_unique<TAppFolders>(ComputeAppFolders(Env));
  return *Current();
}

const TAppFolders& AppFolders() {
  if (Current()) return *Current();
  // Without start-up (command-line tool, tests) nothing is created and nothing stops: an unknown
  // documents folder gives AppDir.
  TFolderEnvironment env = SystemFolderEnvironment();
  const bool noDocuments = !env.DocumentsDir || env.DocumentsDir->empty();
  if (noDocuments) env.DocumentsDir = "/";
  auto folders = std::make_unique<TAppFolders>(ComputeAppFolders(env, false));
  if (noDocuments) folders->UserDataDir = folders->AppDir;
  Current() = std::move(folders);
  return *Current();
}

const std::string& AppName() {
  return AppFolders().AppName;
}
const std::string& AppDir() {
  return AppFolders().AppDir;
}
const std::string& MakerDir() {
  return AppFolders().MakerDir;
}
const std::string& CommonDataDir() {
  return AppFolders().CommonDataDir;
}
const std::string& UserDataDir() {
  return AppFolders().UserDataDir;
}

std::string AppRegKeyName() {
  return "Software\\Vantrel\\" + AppName();
}

TSettingsStore& AppRegKey() {
  auto& k = RegKeys();
  return k.App ? *k.App : k.MemApp;
}
TSettingsStore& CommonRegKey() {
  auto& k = RegKeys();
  return k.Common ? *k.Common : k.MemCommon;
}
TSettingsStore& MakerRegKey() {
  auto& k = RegKeys();
  return k.Maker ? *k.Maker : k.MemMaker;
}

void SetRegKeys(TSettingsStore* App, TSettingsStore* Common, TSettingsStore* Maker) {
  auto& k = RegKeys();
  k.App = App;
  k.Common = Common;
  k.Maker = Maker;
}

std::string CommandLineFile(const std::vector<std::string>& Params, std::string_view CurrentDir) {
  if (Params.empty()) return {};
  std::string joined;
  for (const auto& p : Params) {
    if (!joined.empty()) joined += ' ';
    joined += p;
  }
  fs::path path(joined);
  if (path.is_relative()) path = fs::path(CurrentDir) / path;
  return path.lexically_normal().string();
}

bool IsCommandLineDocument(std::string_view FileName) {
  if (FileName.empty() || FileName.find('-') != std::string_view::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(fs::path(FileName), ec);
}

} // namespace vapra
