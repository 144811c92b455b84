#include "core/locations/BoundedRead.h"

#include "core/files/AtomicFile.h"

namespace vapra {

TBoundedRead ReadBoundedRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  try {
    return {ReadWholeRegularFile(path, maxBytes, "data file"), {}};
  } catch (const EFileReadError& e) {
    return {std::nullopt, e.Reason()};
  }
}

} // namespace vapra
