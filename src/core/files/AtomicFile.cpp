#include "files/AtomicFile.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vapra {

EFileWriteError::EFileWriteError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error("Cannot write file \"" + path.string() + "\": " + reason), FPath(path),
      FReason(reason) {}

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int code) {
  return std::generic_category().message(code);
}

// The file that is replaced: a symbolic link stands for the file it names.
fs::path ResolveTarget(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? path : resolved;
}

// A name in the target's folder that no other writer picks: "." + name + ".tmp-" + random hex.
fs::path TempNameBeside(const fs::path& target, std::mt19937_64& random) {
  static constexpr char hex[] = "0123456789abcdef";
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
  std::string name;
  name.reserve(64);
  name.append(1, '.').append(target.filename().string()).append(".tmp-");
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4) name.append(1, hex[bits & 15]);
  return target.parent_path() / name;
}

#ifndef _WIN32

class TTempFile {
public:
  explicit TTempFile(const fs::path& target) {
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^
                           static_cast<std::uint64_t>(::getpid()));
    for (int attempt = 0; attempt < 32; ++attempt) {
      FPath = TempNameBeside(target, random);
      FFd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (FFd >= 0 || errno != EEXIST) return;
    }
  }
  ~TTempFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FKeep && FFd != -2) ::unlink(FPath.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  bool Opened() const { return FFd >= 0; }
  int Fd() const { return FFd; }
  const fs::path& Path() const { return FPath; }
  // Closes the descriptor; false (errno set) when the close reports a deferred write error.
  bool Close() {
    int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0;
  }
  void Keep() { FKeep = true; }
  // The open failed: there is no file to remove.
  void Forget() { FFd = -2; }

private:
  fs::path FPath;
  int FFd = -1;
  bool FKeep = false;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void KeepPermissions(int fd, const fs::path& target) {
  struct stat st {};
  // Best effort: a file we may replace but not chmod still gets the content.
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) (void)::fchmod(fd, st.st_mode & 07777);
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd); // the rename is done; a failed folder sync cannot be undone here
  ::close(fd);
}

#endif

} // namespace

void AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty()) throw EFileWriteError(path, "No file name");
  const fs::path target = ResolveTarget(path);
#ifdef _WIN32
  std::random_device seed;
  std::mt19937_64 random(seed());
  const fs::path temp = TempNameBeside(target, random);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw EFileWriteError(path, "The file could not be written");
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw EFileWriteError(path, ec.message());
  }
#else
  TTempFile temp(target);
  if (!temp.Opened()) {
    int code = errno;
    temp.Forget();
    throw EFileWriteError(path, ErrnoText(code));
  }
  KeepPermissions(temp.Fd(), target);
  if (!WriteAll(temp.Fd(), bytes) || ::fsync(temp.Fd()) != 0) throw EFileWriteError(path, ErrnoText(errno));
  if (!temp.Close()) throw EFileWriteError(path, ErrnoText(errno));
  if (::rename(temp.Path().c_str(), target.c_str()) != 0) throw EFileWriteError(path, ErrnoText(errno));
  temp.Keep();
  SyncFolder(target.parent_path());
#endif
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

} // namespace vapra
