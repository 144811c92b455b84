#pragma once
// The automation server's command-line switches and its registration with the session bus. Clients
// reach the program by the bus name "org.vantrel.Vapra"; registering writes the bus's activation file
// for that name, so that a client's first call starts the program with "-Automation".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vapra::app {

inline constexpr const char* AutomationServiceName = "org.vantrel.Vapra";

enum class TAutomationSwitch {
  None,        // an ordinary start
  RegServer,   // write the registration and end
  UnregServer, // remove the registration and end
  ForClient,   // started by the bus (or a client) to serve automation objects
};

// The first of "REGSERVER", "UNREGSERVER", "AUTOMATION", "EMBEDDING" among Params, led by "/" or "-"
// and matched without regard to case; None when there is none.
TAutomationSwitch AutomationSwitchOf(const std::vector<std::string>& Params);

// DataHome + "/dbus-1/services/org.vantrel.Vapra.service", where the session bus looks for the
// activation files of the user's own services.
std::filesystem::path ServiceFilePath(const std::string& DataHome);

// The activation file that starts ExePath with "-Automation". The path is quoted for the bus's
// command-line parser when it holds anything but letters, digits and "/._-+", and its backslashes are
// escaped for the desktop-entry syntax the file is read in.
std::string ServiceFileText(const std::string& ExePath);

// Writes the activation file (creating its folders); throws EFileWriteError when that fails or when
// ExePath holds a line break or a NUL or is not UTF-8, which the file's one Exec line cannot carry.
void RegisterServer(const std::string& ExePath, const std::string& DataHome);
// Removes the activation file; a missing file, or a data folder that is missing, no folder or
// unreadable, is not an error. Throws EFileWriteError when an existing file cannot be removed.
void UnregisterServer(const std::string& DataHome);

} // namespace vapra::app
