#pragma once
// Whole-file reads, and whole-file writes that never leave a half-written target: the bytes go to a temporary
// file in the target's folder, are flushed to disk and only then renamed over the target. When anything fails
// the temporary file is removed, the previous target stays as it was and EFileWriteError is thrown.
//
// Outside data is read only from regular files, without blocking and up to a limit chosen per kind of file:
// a FIFO, a device, a socket or a folder named as a data file is refused at once, before it is read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A file could not be read. what() names the file and the reason, e.g.
// Cannot read file "/data/a.sqx": not a regular file (a FIFO)
class EFileReadError : public std::runtime_error {
public:
  EFileReadError(const std::filesystem::path& path, const std::string& reason);
  const std::filesystem::path& Path() const { return FPath; }
  const std::string& Reason() const { return FReason; }

private:
  std::filesystem::path FPath;
  std::string FReason;
};

// What a reader reads: the largest file it accepts and its name in messages ("a calculation file").
struct TFileKind {
  std::uintmax_t MaxBytes;
  std::string_view Name;
};

// The whole content of the regular file at path (a symbolic link is followed). Throws EFileReadError for a
// missing file ("no such file"), anything that is not a regular file ("not a regular file (a FIFO)"), a file
// above maxBytes ("<n> bytes, above the <limit> limit for <kindName>"), or a failed read. The file is opened
// without blocking, so a FIFO that appears between the check and the open cannot hang the reader either.
// kindName says what the file is for, in the message: "a calculation file", "the coil-maker catalogue".
// The null device is the one exception: it is known to be empty and reads as an empty file, unopened.
std::string ReadWholeRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                 std::string_view kindName);
inline std::string ReadWholeRegularFile(const std::filesystem::path& path, const TFileKind& kind) {
  return ReadWholeRegularFile(path, kind.MaxBytes, kind.Name);
}

// The same, but nothing (no error) when no file exists at path: for files whose absence has a meaning
// (settings that were never saved, a catalogue not yet written).
std::optional<std::string> ReadRegularFileIfExists(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                   std::string_view kindName);
inline std::optional<std::string> ReadRegularFileIfExists(const std::filesystem::path& path,
                                                          const TFileKind& kind) {
  return ReadRegularFileIfExists(path, kind.MaxBytes, kind.Name);
}

// A size as the messages give it: "16 MiB", "512 KiB", "1000 bytes".
std::string ByteSizeText(std::uintmax_t bytes);

// Replaces the content of path with bytes (creating the file when absent). An existing file keeps its
// permission bits; a symbolic link is followed, so the file it names is replaced.
void AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes);

// Replaces several files as one: each file's bytes go to a temporary beside it, and only when every one of
// them is written and flushed are they renamed over their targets, in the order given (the file that names
// the others goes last). A failure while writing removes the temporaries, leaves every target as it was and
// throws EFileWriteError; only a rename refused part-way (which a folder that took the temporaries does not
// do) can leave some targets replaced.
void AtomicWriteFiles(const std::vector<std::pair<std::filesystem::path, std::string>>& files);

// The whole content of a regular file (at most 64 MiB), or nothing when it is missing, not a regular file,
// too large or unreadable. Readers that report why should use ReadWholeRegularFile.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace vapra
