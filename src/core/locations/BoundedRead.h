#pragma once
// Reading a small data file whole, safely: only a regular file (never a FIFO or a device that could
// block), opened without blocking, and only up to a size limit, so a reader of outside data never hangs
// or runs out of memory on what it is pointed at.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vapra {

struct TBoundedRead {
  std::optional<std::string> Bytes; // the content; nothing when the file could not be read
  std::string Error;                // why not: "not found", "not a regular file", "larger than ...", ...
};

TBoundedRead ReadBoundedRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace vapra
