#include "core/files/ProgramSideFile.h"

#include "core/platform/ExecutablePath.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace vapra {

namespace {

std::filesystem::path RunningExecutable() {
  std::filesystem::path exe = ExecutablePath();
  if (exe.empty()) exe = "vapra";
  return exe;
}

// A name no other probe of this or another process uses at the same time.
std::string ProbeName() {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return ".vapra-probe-" + std::to_string(ticks) + "-" + std::to_string(counter++);
}

} // namespace

bool IsFolderWritable(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder.empty() ? "." : folder, ec)) return false;
  const std::filesystem::path probe = (folder.empty() ? std::filesystem::path(".") : folder) / ProbeName();
  bool ok = false;
  {
    std::ofstream out(probe, std::ios::binary);
    ok = static_cast<bool>(out);
  }
  std::filesystem::remove(probe, ec);
  return ok;
}

std::filesystem::path UserConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "Vantrel";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".config" / "Vantrel";
  return std::filesystem::path("Vantrel");
}

std::filesystem::path ProgramSidePath(const std::filesystem::path& exePath, std::string_view ext,
                                      const std::filesystem::path& fallbackFolder) {
  std::filesystem::path beside = exePath;
  beside.replace_extension(std::string(ext));
  if (IsFolderWritable(beside.parent_path())) return beside;
  std::error_code ec;
  std::filesystem::create_directories(fallbackFolder, ec);
  return fallbackFolder / beside.filename();
}

std::filesystem::path ProgramSidePath(std::string_view ext) {
  return ProgramSidePath(RunningExecutable(), ext, UserConfigFolder());
}

} // namespace vapra
