#include "app/automation/AutomationRegistration.h"

#include "core/files/AtomicFile.h"
#include "core/text/TextUtils.h"

#include <array>
#include <system_error>
#include <utility>

namespace vapra::app {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::pair<std::string_view, TAutomationSwitch>, 4> kSwitches = {{
    {"REGSERVER", TAutomationSwitch::RegServer},
    {"UNREGSERVER", TAutomationSwitch::UnregServer},
    {"AUTOMATION", TAutomationSwitch::ForClient},
    {"EMBEDDING", TAutomationSwitch::ForClient},
}};

bool PlainPathChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+").find(c) != std::string_view::npos;
}

// Single quotes take everything literally in the bus's (shell-like) parser; a quote itself closes,
// escapes and reopens.
std::string QuotedForExec(const std::string& Path) {
  bool plain = !Path.empty();
  for (char c : Path) plain = plain && PlainPathChar(c);
  if (plain) return Path;
  std::string quoted = "'";
  for (char c : Path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The bus reads its activation files as desktop entries, which take a backslash only as the start of
// an escape: a lone one (from the quote's escape above) makes it drop the whole file.
std::string DesktopEscaped(const std::string& value) {
  std::string escaped;
  for (char c : value) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

// Why the Exec line cannot carry the path, or empty: it is one line of UTF-8 text (the bus drops a file
// that is not).
std::string ExecPathProblem(const std::string& path) {
  if (path.find_first_of(std::string_view("\n\r", 2)) != std::string::npos)
    return "the program's path holds a line break";
  if (path.find('\0') != std::string::npos) return "the program's path holds a NUL";
  if (Utf16ToUtf8(Utf8ToUtf16(path)) != path) return "the program's path is not UTF-8 text";
  return {};
}

} // namespace

TAutomationSwitch AutomationSwitchOf(const std::vector<std::string>& Params) {
  for (const std::string& p : Params) {
    if (p.size() < 2 || (p[0] != '/' && p[0] != '-')) continue;
    const std::string_view word = std::string_view(p).substr(1);
    for (const auto& [name, value] : kSwitches)
      if (SameText(word, name)) return value;
  }
  return TAutomationSwitch::None;
}

fs::path ServiceFilePath(const std::string& DataHome) {
  return fs::path(DataHome) / "dbus-1" / "services" / (std::string(AutomationServiceName) + ".service");
}

std::string ServiceFileText(const std::string& ExePath) {
  return "[D-BUS Service]\nName=" + std::string(AutomationServiceName) +
         "\nExec=" + DesktopEscaped(QuotedForExec(ExePath)) + " -Automation\n";
}

void RegisterServer(const std::string& ExePath, const std::string& DataHome) {
  const fs::path file = ServiceFilePath(DataHome);
  if (const std::string problem = ExecPathProblem(ExePath); !problem.empty())
    throw EFileWriteError(file, problem);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) throw EFileWriteError(file, ec.message());
  AtomicWriteFile(file, ServiceFileText(ExePath));
}

void UnregisterServer(const std::string& DataHome) {
  const fs::path file = ServiceFilePath(DataHome);
  std::error_code ec;
  // A data folder that is missing, no folder or closed to the user holds no registration to remove.
  if (!fs::exists(fs::symlink_status(file, ec))) return;
  fs::remove(file, ec);
  if (ec) throw EFileWriteError(file, ec.message());
}

} // namespace vapra::app
