#include "core/platform/AppFolders.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/TempDir.h"

using namespace vapra;
namespace fs = std::filesystem;

namespace {

struct TMakerCase {
  const char* AppDir;
  const char* Expected;
};
// ctest names a case by what gtest prints for it: the paths, never the bytes of their pointers.
void PrintTo(const TMakerCase& c, std::ostream* os) {
  *os << c.AppDir << " -> " << c.Expected;
}

const char* const DefaultMaker = "/home/ann/.local/share/Vantrel/";

class MakerDirRule : public ::testing::TestWithParam<TMakerCase> {};

TEST_P(MakerDirRule, FindsTheMakersFolderOnTheExecutablesPath) {
  EXPECT_EQ(MakerDirFor(GetParam().AppDir, DefaultMaker), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MakerDirRule,
    ::testing::Values(TMakerCase{"/usr/bin/", DefaultMaker},                              // no maker folder
                      TMakerCase{"/mnt/d/Tools/Vantrel/Vapra/", "/mnt/d/Tools/Vantrel/"}, // another drive
                      TMakerCase{"/mnt/d/TOOLS/VANTREL/coils/", "/mnt/d/TOOLS/VANTREL/"}, // spelling kept
                      TMakerCase{"/opt/vantrel/", "/opt/vantrel/"}, TMakerCase{"/srv/7vn/bin/", "/srv/7vn/"},
                      TMakerCase{"/srv/7VN/bin/", "/srv/7VN/"},
                      TMakerCase{"/a/7vn/Vantrel/b/", "/a/7vn/Vantrel/"}, // "Vantrel" wins over "7vn"
                      TMakerCase{"/x/MyVantrelStuff/", "/x/MyVantrel/"},  // a part of a folder name counts
                      TMakerCase{"/x/Vantre/", DefaultMaker}, TMakerCase{"", DefaultMaker}));

TFolderEnvironment Env(const std::string& Exe, const std::string& Docs) {
  TFolderEnvironment env;
  env.ExePath = Exe;
  env.DataHome = "/home/ann/.local/share";
  env.DocumentsDir = Docs;
  return env;
}

TEST(AppFolders, NamesAndFoldersOfAnExecutableBelowTheMakersFolder) {
  test::TTempDir tmp;
  const auto f = ComputeAppFolders(Env("/mnt/d/Vantrel/Coils/Vapra", tmp.File("docs")));
  EXPECT_EQ(f.AppName, "Vapra");
  EXPECT_EQ(f.AppDir, "/mnt/d/Vantrel/Coils/");
  EXPECT_EQ(f.MakerDir, "/mnt/d/Vantrel/");
  EXPECT_EQ(f.CommonDataDir, "/mnt/d/Vantrel/Common Files/");
  EXPECT_EQ(f.UserDataDir, tmp.File("docs") + "/Vantrel/Vapra/");
  EXPECT_TRUE(fs::is_directory(f.UserDataDir)) << "created with all missing parents";
}

TEST(AppFolders, ElsewhereTheMakersFolderIsPerUser) {
  test::TTempDir tmp;
  const auto f = ComputeAppFolders(Env("/usr/local/bin/vapra.bin", tmp.File("docs") + "/"));
  EXPECT_EQ(f.AppName, "Vapra") << "the program's own spelling, whatever the executable's case";
  EXPECT_EQ(f.AppDir, "/usr/local/bin/");
  EXPECT_EQ(f.MakerDir, "/home/ann/.local/share/Vantrel/");
  EXPECT_EQ(f.CommonDataDir, "/home/ann/.local/share/Vantrel/Common Files/");
  EXPECT_EQ(f.UserDataDir, tmp.File("docs") + "/Vantrel/Vapra/");
}

TEST(AppFolders, TheMakersProgramsKeepTheirSpellingOtherNamesStayAsTheyAre) {
  const std::pair<const char*, const char*> cases[] = {
      {"vapra", "Vapra"},         {"VAPRA", "Vapra"},   {"Vapra", "Vapra"}, {"moistra", "Moistra"},
      {"vapra-cli", "vapra-cli"}, {"vapra2", "vapra2"}, {"", ""},           {"vapr", "vapr"}};
  for (const auto& [stem, name] : cases) EXPECT_EQ(ProgramNameOf(stem), name) << stem;
}

TEST(AppFolders, CommonDataIsTheInstalledDataUnlessBelowTheMakersFolder) {
  test::TTempDir tmp;
  TFolderEnvironment env = Env("/usr/bin/vapra", tmp.File("docs"));
  env.InstallDataDir = "/usr/share/vapra";
  EXPECT_EQ(ComputeAppFolders(env).CommonDataDir, "/usr/share/vapra/");
  env.ExePath = "/mnt/d/Vantrel/Coils/Vapra";
  EXPECT_EQ(ComputeAppFolders(env).CommonDataDir, "/mnt/d/Vantrel/Common Files/");
  env.ExePath = "/srv/7vn/Vapra";
  EXPECT_EQ(ComputeAppFolders(env).CommonDataDir, "/srv/7vn/Common Files/");
}

TEST(AppFolders, InstalledDataBesideTheExecutablesFolder) {
  test::TTempDir tmp;
  const char* saved = std::getenv("VAPRA_DATA_DIR");
  const std::string keep = saved ? saved : "";
  unsetenv("VAPRA_DATA_DIR");
  const std::string exe = tmp.File("bin/vapra");
  EXPECT_EQ(InstallDataDirFor(exe), "");
  fs::create_directories(tmp.Path() / "share/vapra");
  EXPECT_EQ(InstallDataDirFor(exe), tmp.File("share/vapra") + "/");
  setenv("VAPRA_DATA_DIR", "/opt/data", 1);
  EXPECT_EQ(InstallDataDirFor(exe), "/opt/data/");
  if (saved)
    setenv("VAPRA_DATA_DIR", keep.c_str(), 1);
  else
    unsetenv("VAPRA_DATA_DIR");
}

TEST(AppFolders, UnknownDocumentsFolderStopsStartUp) {
  TFolderEnvironment env = Env("/usr/bin/vapra", "");
  for (const auto& docs : {std::optional<std::string>(), std::optional<std::string>("")}) {
    env.DocumentsDir = docs;
    try {
      ComputeAppFolders(env);
      FAIL() << "no error";
    } catch (const EAppFoldersError& e) {
      EXPECT_STREQ(e.what(), "Could not find My Documents folder location.");
    }
  }
}

TEST(AppFolders, UserDataFolderThatCannotBeCreatedFallsBackToAppDir) {
  test::TTempDir tmp;
  test::WriteFileBytes(tmp.Path() / "docs", "a file where the folder should go");
  const auto f = ComputeAppFolders(Env("/opt/app/Vapra", tmp.File("docs")));
  EXPECT_EQ(f.UserDataDir, "/opt/app/");
  const auto unchecked = ComputeAppFolders(Env("/opt/app/Vapra", tmp.File("docs")), false);
  EXPECT_EQ(unchecked.UserDataDir, tmp.File("docs") + "/Vantrel/Vapra/") << "not created, not checked";
}

TEST(AppFolders, ProcessWideValuesComeFromInit) {
  test::TTempDir tmp;
  InitAppFolders(Env("/mnt/e/vantrel/bin/Vapra", tmp.File("d")));
  EXPECT_EQ(AppName(), "Vapra");
  EXPECT_EQ(AppDir(), "/mnt/e/vantrel/bin/");
  EXPECT_EQ(MakerDir(), "/mnt/e/vantrel/");
  EXPECT_EQ(CommonDataDir(), "/mnt/e/vantrel/Common Files/");
  EXPECT_EQ(UserDataDir(), tmp.File("d") + "/Vantrel/Vapra/");
  EXPECT_EQ(AppRegKeyName(), "Software\\Vantrel\\Vapra");
  EXPECT_STREQ(CommonRegKeyName, "Software\\Vantrel\\Common\\");
}

// In a fresh process: the first use without start-up creates nothing and does not stop without a
// documents folder.
TEST(AppFoldersDeathTest, FirstUseWithoutStartUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TTempDir tmp;
  const std::string home = tmp.Path().string();
  EXPECT_EXIT(
      {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home + "/Docs").c_str(), 1);
        const bool ok = AppName() == "vapra_test_core_platform_folders" &&
                        UserDataDir() == home + "/Docs/Vantrel/vapra_test_core_platform_folders/" &&
                        !fs::exists(home + "/Docs");
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        unsetenv("HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        std::exit(UserDataDir() == AppDir() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(AppFolders, SystemEnvironmentNamesThisExecutable) {
  const auto env = SystemFolderEnvironment();
  EXPECT_EQ(fs::path(env.ExePath).filename(), "vapra_test_core_platform_folders");
  EXPECT_FALSE(env.DataHome.empty());
}

TEST(RegKeys, InMemoryUntilStoresAreInstalled) {
  TMemSettingsStore app, common, maker;
  AppRegKey().WriteString("S", "v", "mem");
  SetRegKeys(&app, &common, &maker);
  EXPECT_EQ(&AppRegKey(), &app);
  EXPECT_EQ(&CommonRegKey(), &common);
  EXPECT_EQ(&MakerRegKey(), &maker);
  EXPECT_FALSE(AppRegKey().ValueExists("S", "v"));
  SetRegKeys(nullptr, nullptr);
  EXPECT_NE(&AppRegKey(), &app);
  EXPECT_NE(&MakerRegKey(), &maker);
  EXPECT_EQ(AppRegKey().ReadString("S", "v", ""), "mem") << "the in-memory store is back";
}

// --- Command line -------------------------------------------------------------------------------------

TEST(CommandLine, ParametersJoinedAndMadeAbsolute) {
  EXPECT_EQ(CommandLineFile({}, "/home/ann"), "");
  EXPECT_EQ(CommandLineFile({"My", "Coil", "File.sqx"}, "/home/ann/work"), "/home/ann/work/My Coil File.sqx");
  EXPECT_EQ(CommandLineFile({"/data/a b.sqx"}, "/home/ann"), "/data/a b.sqx");
  EXPECT_EQ(CommandLineFile({"../x/./c.sqx"}, "/home/ann/work/"), "/home/ann/x/c.sqx");
}

// A temporary folder whose path has no "-" (the shared one has).
class TPlainTempDir {
public:
  TPlainTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "vaprafolders_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create temporary folder");
    FPath = tmpl;
  }
  ~TPlainTempDir() {
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
};

TEST(CommandLine, OpenedOnlyWhenAnExistingFileWithoutDash) {
  TPlainTempDir tmp;
  ASSERT_EQ(tmp.Path().string().find('-'), std::string::npos);
  test::WriteFileBytes(tmp.Path() / "coil one.sqx", "<datafile/>");
  test::WriteFileBytes(tmp.Path() / "coil-two.sqx", "<datafile/>");
  EXPECT_TRUE(IsCommandLineDocument(CommandLineFile({"coil", "one.sqx"}, tmp.Path().string())));
  EXPECT_FALSE(IsCommandLineDocument((tmp.Path() / "coil-two.sqx").string())) << "contains a dash";
  EXPECT_FALSE(IsCommandLineDocument((tmp.Path() / "missing.sqx").string()));
  EXPECT_FALSE(IsCommandLineDocument(tmp.Path().string())) << "a folder is no document";
  EXPECT_FALSE(IsCommandLineDocument("-Embedding"));
  EXPECT_FALSE(IsCommandLineDocument(""));
}

} // namespace
