#include "locations/BoundedRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vapra {

namespace {
class TFd {
public:
  explicit TFd(int fd) : FFd(fd) {}
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return FFd; }

private:
  int FFd;
};
} // namespace

TBoundedRead ReadBoundedRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) return {std::nullopt, errno == ENOENT ? "not found" : std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return {std::nullopt, std::strerror(errno)};
  if (!S_ISREG(st.st_mode)) return {std::nullopt, "not a regular file"};
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return {std::nullopt, "larger than " + std::to_string(maxBytes) + " bytes"};
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  // Read one byte past the size the file had, so a file that grew meanwhile is noticed, not cut.
  char probe = 0;
  while (true) {
    char* dest = done < bytes.size() ? bytes.data() + done : &probe;
    const std::size_t want = done < bytes.size() ? bytes.size() - done : 1;
    const ssize_t got = ::read(fd.Get(), dest, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return {std::nullopt, std::strerror(errno)};
    }
    if (got == 0) break;
    if (done >= bytes.size()) return {std::nullopt, "changed while it was read"};
    done += static_cast<std::size_t>(got);
  }
  if (done != bytes.size()) return {std::nullopt, "changed while it was read"};
  return {std::move(bytes), {}};
}

} // namespace vapra
