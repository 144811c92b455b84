#pragma once
// Whole-file reads, and whole-file writes that never leave a half-written target: the bytes go to a temporary
// file in the target's folder, are flushed to disk and only then renamed over the target. When anything fails
// the temporary file is removed, the previous target stays as it was and EFileWriteError is thrown.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vapra {

// A file could not be written. what() names the file and the reason, e.g.
// Cannot write file "/data/a.sqx": No space left on device
class EFileWriteError : public std::runtime_error {
public:
  EFileWriteError(const std::filesystem::path& path, const std::string& reason);
  const std::filesystem::path& Path() const { return FPath; }
  const std::string& Reason() const { return FReason; }

private:
  std::filesystem::path FPath;
  std::string FReason;
};

// Replaces the content of path with bytes (creating the file when absent). An existing file keeps its
// permission bits; a symbolic link is followed, so the file it names is replaced.
void AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a regular file, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace vapra
