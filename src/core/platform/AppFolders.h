#pragma once
// The program's names and folders, the settings stores behind the registry keys and the document named
// on the command line. Everything here is computed once at start-up
// and then read by the rest of the program; the folder rules take their inputs from a
// TFolderEnvironment so that tests can give any executable path and user folders.
// Every folder string ends with "/".
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/SettingsStore.h"

namespace vapra {

// The maker's addresses, shown in the About box and used as the default of the "web" value.
inline constexpr const char* MakerEMail = "support@vantrel.example";
inline constexpr const char* MakerWebURL = "www.vantrel.example";

// Start-up cannot go on: "Could not find My Documents folder location.".
class EAppFoldersError : public std::runtime_error {
public:
  explicit EAppFoldersError(const std::string& what) : std::runtime_error(what) {}
};

// What the folder rules depend on.
struct TFolderEnvironment {
  std::string ExePath;                     // the running executable, absolute
  std::string DataHome;                    // the per-user data folder ($XDG_DATA_HOME, ~/.local/share)
  std::optional<std::string> DocumentsDir; // the user's documents folder; nullopt when unknown
  std::string InstallDataDir;              // the installed data (<prefix>/share/vapra); may be empty
};

// The real process: ExecutablePath(), $XDG_DATA_HOME (else $HOME/.local/share), $XDG_DOCUMENTS_DIR
// (else $HOME/Documents; nullopt without a home folder), InstallDataDirFor(ExePath). The desktop
// program asks Qt instead (gui/platform/DesktopFolders.h).
TFolderEnvironment SystemFolderEnvironment();

struct TAppFolders {
  std::string AppName;       // ProgramNameOf the executable's file name without folder and extension
  std::string AppDir;        // the executable's folder
  std::string MakerDir;      // see MakerDirFor
  std::string CommonDataDir; // see ComputeAppFolders
  std::string UserDataDir;   // documents + "/Vantrel/" + AppName + "/", else AppDir
};

// The program's name for an executable's file name without extension: the maker's own spelling of
// its programs ("vapra" and "VAPRA" give "Vapra"), any other name as it is.
std::string ProgramNameOf(std::string_view Stem);

// Path with a trailing "/" (an empty path stays empty).
std::string IncludeTrailingSlash(std::string_view Path);

// The maker's folder for an executable in AppDir: AppDir up to and including its first "Vantrel" (any
// letter case, spelt as in AppDir, since file names here are case-sensitive) and "/"; else the same
// with "7vn"; else DefaultMakerDir (by default DataHome + "Vantrel/").
std::string MakerDirFor(std::string_view AppDir, std::string_view DefaultMakerDir);

// The installed data of an executable, the one rule for every program: $VAPRA_DATA_DIR when set, else
// share/vapra beside the executable's folder when that folder exists, else empty. A development build
// is not installed: its tools point VAPRA_DATA_DIR at the source tree's data folder.
std::string InstallDataDirFor(const std::string& ExePath);

// Computes the names and folders. CommonDataDir is MakerDir + "Common Files/" when the executable lives
// below the maker's folder (or nothing is installed); otherwise the installed data folder, which is
// where an installation puts the catalogue, the world locations and the help pages. With CreateUserDataDir
// the user's data folder is created with all missing parents (AppDir is used when that fails). Throws
// EAppFoldersError when the documents folder is unknown.
TAppFolders ComputeAppFolders(const TFolderEnvironment& Env, bool CreateUserDataDir = true);

// The process-wide values. InitAppFolders (start-up) computes and keeps them. Without it the first use
// computes them from SystemFolderEnvironment() without creating the user's data folder, and an unknown
// documents folder does not stop the program (the command-line tool and tests need no documents).
const TAppFolders& InitAppFolders(const TFolderEnvironment& Env);
const TAppFolders& AppFolders();
const std::string& AppName();
const std::string& AppDir();
const std::string& MakerDir();
const std::string& CommonDataDir();
const std::string& UserDataDir();

// --- Registry keys ---------------------------------------------------------------------------------
// "Software\Vantrel\" + AppName and "Software\Vantrel\Common\" as texts (shown to the user, never used
// as paths).
std::string AppRegKeyName();
inline constexpr const char* CommonRegKeyName = "Software\\Vantrel\\Common\\";

// The stores behind AppRegKey, CommonRegKey and the maker's own key "Software\Vantrel" ("web",
// "user"). Until a front end installs its stores these are in-memory stores.
TSettingsStore& AppRegKey();
TSettingsStore& CommonRegKey();
TSettingsStore& MakerRegKey();
// Installs stores (not owned; nullptr restores the in-memory one).
void SetRegKeys(TSettingsStore* App, TSettingsStore* Common, TSettingsStore* Maker = nullptr);

// --- Command line ----------------------------------------------------------------------------------
// Empty without parameters; otherwise the parameters (without the program name) joined with single
// blanks, so that an unquoted path with blanks survives, made absolute against CurrentDir.
std::string CommandLineFile(const std::vector<std::string>& Params, std::string_view CurrentDir);
// The rule for opening it as the first document: it contains no "-" and names an existing file.
bool IsCommandLineDocument(std::string_view FileName);

} // namespace vapra
