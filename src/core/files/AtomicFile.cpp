#include "core/files/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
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

EFileReadError::EFileReadError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error("Cannot read file \"" + path.string() + "\": " + reason), FPath(path),
      FReason(reason) {}

std::string ByteSizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t KiB = 1024, MiB = KiB * KiB;
  if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
  if (bytes >= KiB && bytes % KiB == 0) return std::to_string(bytes / KiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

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

// What the temporary name adds to the target's name: "." before, ".tmp-" and 12 hex digits after.
constexpr std::size_t kTempNameExtra = 1 + 5 + 12;
// The longest file name when the file system does not say (the usual Linux and Windows limit).
constexpr std::size_t kDefaultNameMax = 255;

// The longest file name the folder's file system allows.
std::size_t NameMax(const fs::path& folder) {
#ifndef _WIN32
  const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (max > static_cast<long>(kTempNameExtra)) return static_cast<std::size_t>(max);
#else
  (void)folder;
#endif
  return kDefaultNameMax;
}

// The first bytes of a UTF-8 name, at most n, never cutting a character in two.
std::string_view Utf8Prefix(std::string_view name, std::size_t n) {
  if (name.size() <= n) return name;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

// A name in the target's folder that no other writer picks: "." + name + ".tmp-" + random hex. The name
// part is shortened when the whole would exceed the file system's name limit, so every name that can be
// saved at all can be saved through a temporary file.
fs::path TempNameBeside(const fs::path& target, std::size_t nameMax, std::mt19937_64& random) {
  static constexpr char hex[] = "0123456789abcdef";
  const std::string base = target.filename().string();
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
  std::string name;
  name.reserve(nameMax + 1);
  name.append(1, '.').append(Utf8Prefix(base, nameMax - kTempNameExtra)).append(".tmp-");
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4) name.append(1, hex[bits & 15]);
  return target.parent_path() / name;
}

#ifndef _WIN32

std::string NotRegularText(mode_t mode) {
  struct TKind {
    mode_t Type;
    const char* Text;
  };
  static constexpr TKind kinds[] = {{S_IFDIR, "a folder"},
                                    {S_IFIFO, "a FIFO"},
                                    {S_IFCHR, "a character device"},
                                    {S_IFBLK, "a block device"},
                                    {S_IFSOCK, "a socket"}};
  for (const TKind& k : kinds)
    if ((mode & S_IFMT) == k.Type) return std::string("not a regular file (") + k.Text + ")";
  return "not a regular file";
}

// A save replaces only a regular file or creates a new one: renaming over a device, a FIFO or a socket
// would destroy the node, and a folder cannot be replaced by a file.
void CheckReplaceable(const fs::path& path, const fs::path& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return; // a new file, or an error the open reports
  if (!S_ISREG(st.st_mode)) throw EFileWriteError(path, NotRegularText(st.st_mode));
}

class TTempFile {
public:
  explicit TTempFile(const fs::path& target) {
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^
                           static_cast<std::uint64_t>(::getpid()));
    const std::size_t nameMax = NameMax(target.parent_path());
    for (int attempt = 0; attempt < 32; ++attempt) {
      FPath = TempNameBeside(target, nameMax, random);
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
  std::error_code status;
  if (fs::exists(target, status) && !fs::is_regular_file(target, status))
    throw EFileWriteError(path, "not a regular file");
  std::random_device seed;
  std::mt19937_64 random(seed());
  const fs::path temp = TempNameBeside(target, NameMax(target.parent_path()), random);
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
  CheckReplaceable(path, target);
  TTempFile temp(target);
  if (!temp.Opened()) {
    int code = errno;
    temp.Forget();
    throw EFileWriteError(path, ErrnoText(code));
  }
  KeepPermissions(temp.Fd(), target);
  if (!WriteAll(temp.Fd(), bytes) || ::fsync(temp.Fd()) != 0) throw EFileWriteError(path, ErrnoText(errno));
  if (!temp.Close()) throw EFileWriteError(path, ErrnoText(errno));
  CheckReplaceable(path, target); // again: the writing took time
  if (::rename(temp.Path().c_str(), target.c_str()) != 0) throw EFileWriteError(path, ErrnoText(errno));
  temp.Keep();
  SyncFolder(target.parent_path());
#endif
}

void AtomicWriteFiles(const std::vector<std::pair<std::filesystem::path, std::string>>& files) {
#ifdef _WIN32
  for (const auto& [path, bytes] : files) AtomicWriteFile(path, bytes);
#else
  std::vector<std::unique_ptr<TTempFile>> temps;
  std::vector<fs::path> targets;
  for (const auto& [path, bytes] : files) {
    if (path.empty()) throw EFileWriteError(path, "No file name");
    const fs::path target = ResolveTarget(path);
    CheckReplaceable(path, target);
    auto temp = std::make_unique<TTempFile>(target);
    if (!temp->Opened()) {
      const int code = errno;
      temp->Forget();
      throw EFileWriteError(path, ErrnoText(code));
    }
    KeepPermissions(temp->Fd(), target);
    if (!WriteAll(temp->Fd(), bytes) || ::fsync(temp->Fd()) != 0)
      throw EFileWriteError(path, ErrnoText(errno));
    if (!temp->Close()) throw EFileWriteError(path, ErrnoText(errno));
    temps.push_back(std::move(temp));
    targets.push_back(target);
  }
  for (std::size_t i = 0; i < temps.size(); ++i) {
    CheckReplaceable(files[i].first, targets[i]);
    if (::rename(temps[i]->Path().c_str(), targets[i].c_str()) != 0)
      throw EFileWriteError(files[i].first, ErrnoText(errno));
    temps[i]->Keep();
  }
  std::vector<fs::path> folders;
  for (const fs::path& t : targets)
    if (std::find(folders.begin(), folders.end(), t.parent_path()) == folders.end())
      folders.push_back(t.parent_path());
  for (const fs::path& folder : folders) SyncFolder(folder);
#endif
}

namespace {

std::string TooLargeText(std::uintmax_t size, std::uintmax_t maxBytes, std::string_view kindName) {
  std::string text = size == UINTMAX_MAX ? std::string("more than ") + std::to_string(maxBytes) + " bytes"
                                         : std::to_string(size) + " bytes";
  return text.append(", above the ").append(ByteSizeText(maxBytes)).append(" limit for ").append(kindName);
}

#ifndef _WIN32

bool IsMissing(int code) {
  return code == ENOENT || code == ENOTDIR;
}

class TReadFd {
public:
  explicit TReadFd(int fd) : FFd(fd) {}
  ~TReadFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TReadFd(const TReadFd&) = delete;
  TReadFd& operator=(const TReadFd&) = delete;
  int Fd() const { return FFd; }

private:
  int FFd;
};

// Refuses what is not a regular file of at most maxBytes.
void CheckStat(const fs::path& path, const struct stat& st, std::uintmax_t maxBytes,
               std::string_view kindName) {
  if (!S_ISREG(st.st_mode)) throw EFileReadError(path, NotRegularText(st.st_mode));
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    throw EFileReadError(path, TooLargeText(static_cast<std::uintmax_t>(st.st_size), maxBytes, kindName));
}

// The null device: empty by definition, so reading it needs no open.
bool IsNullDevice(const struct stat& st) {
  struct stat null {};
  return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         st.st_rdev == null.st_rdev;
}

// Nothing when the file is missing and missingIsNothing; otherwise the bytes or EFileReadError.
std::optional<std::string> ReadRegular(const fs::path& path, std::uintmax_t maxBytes,
                                       std::string_view kindName, bool missingIsNothing) {
  if (path.empty()) throw EFileReadError(path, "no file name");
  struct stat st {};
  // The type is checked before the open: opening a device or a FIFO can have effects of its own.
  if (::stat(path.c_str(), &st) != 0) {
    const int code = errno;
    if (IsMissing(code) && missingIsNothing) return std::nullopt;
    throw EFileReadError(path, IsMissing(code) ? "no such file" : ErrnoText(code));
  }
  if (IsNullDevice(st)) return std::string();
  CheckStat(path, st, maxBytes, kindName);
  // O_NONBLOCK: should the name have been replaced by a FIFO meanwhile, the open returns at once and the
  // fstat below refuses it. It changes nothing for a regular file.
  TReadFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Fd() < 0) {
    const int code = errno;
    if (IsMissing(code) && missingIsNothing) return std::nullopt;
    throw EFileReadError(path, IsMissing(code) ? "no such file" : ErrnoText(code));
  }
  if (::fstat(fd.Fd(), &st) != 0) throw EFileReadError(path, ErrnoText(errno));
  CheckStat(path, st, maxBytes, kindName);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Fd(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EFileReadError(path, ErrnoText(errno));
    }
    if (n == 0) break;
    // A file that grows while it is read (or reports no size) stops at the limit all the same.
    if (static_cast<std::uintmax_t>(n) > maxBytes - bytes.size())
      throw EFileReadError(path, TooLargeText(UINTMAX_MAX, maxBytes, kindName));
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

#else

std::optional<std::string> ReadRegular(const fs::path& path, std::uintmax_t maxBytes,
                                       std::string_view kindName, bool missingIsNothing) {
  if (path.empty()) throw EFileReadError(path, "no file name");
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    if (missingIsNothing) return std::nullopt;
    throw EFileReadError(path, "no such file");
  }
  if (!fs::is_regular_file(status)) throw EFileReadError(path, "not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > maxBytes) throw EFileReadError(path, TooLargeText(size, maxBytes, kindName));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFileReadError(path, "the file cannot be opened");
  std::string bytes;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    const auto n = static_cast<std::uintmax_t>(in.gcount());
    if (n > maxBytes - bytes.size())
      throw EFileReadError(path, TooLargeText(UINTMAX_MAX, maxBytes, kindName));
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  if (in.bad()) throw EFileReadError(path, "the file cannot be read");
  return bytes;
}

#endif

} // namespace

std::string ReadWholeRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                 std::string_view kindName) {
  return *ReadRegular(path, maxBytes, kindName, false);
}

std::optional<std::string> ReadRegularFileIfExists(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                   std::string_view kindName) {
  return ReadRegular(path, maxBytes, kindName, true);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  // Kept for readers without a limit of their own; bounded like the largest data file the program reads.
  constexpr std::uintmax_t kLimit = std::uintmax_t(64) << 20;
  try {
    return ReadRegularFileIfExists(path, kLimit, "a data file");
  } catch (const EFileReadError&) {
    return std::nullopt;
  }
}

} // namespace vapra
