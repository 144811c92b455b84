// Reads of outside data: only regular files, never blocking, bounded per kind of file.
#include "core/files/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vapra::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLimit = 1024;

// A listening-less Unix socket bound at path; the descriptor is closed, the name stays.
bool MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string name = path.string();
  if (name.size() >= sizeof addr.sun_path) return ::close(fd), false;
  std::copy(name.begin(), name.end(), addr.sun_path);
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

TEST(ReadWholeRegularFile, RefusesWhatIsNoRegularFileAtOnceAndBoundsTheSize) {
  TTempDir dir;
  WriteFileBytes(dir.Path() / "small.sqx", "<datafile/>");
  WriteFileBytes(dir.Path() / "empty.sqx", "");
  WriteFileBytes(dir.Path() / "limit.sqx", std::string(kLimit, 'x'));
  // Sparse: the size is what counts, and nothing of it is read.
  WriteFileBytes(dir.Path() / "big.sqx", "");
  fs::resize_file(dir.Path() / "big.sqx", std::uintmax_t(64) << 20);
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo.sqx").c_str(), 0600), 0);
  fs::create_directory(dir.Path() / "folder.sqx");
  fs::create_symlink(dir.Path() / "small.sqx", dir.Path() / "link.sqx");
  const bool haveSocket = MakeSocket(dir.Path() / "sock.sqx");

  struct TCase {
    fs::path Path;
    std::string Bytes;  // expected content when read
    std::string Reason; // expected reason when refused
  };
  std::vector<TCase> cases = {
      {dir.Path() / "small.sqx", "<datafile/>", ""},
      {dir.Path() / "link.sqx", "<datafile/>", ""},
      {dir.Path() / "empty.sqx", "", ""},
      {dir.Path() / "limit.sqx", std::string(kLimit, 'x'), ""},
      {dir.Path() / "big.sqx", "", "67108864 bytes, above the 1 KiB limit for a test file"},
      {dir.Path() / "fifo.sqx", "", "not a regular file (a FIFO)"},
      {dir.Path() / "folder.sqx", "", "not a regular file (a folder)"},
      {"/dev/zero", "", "not a regular file (a character device)"},
      // Known to be empty, so it reads as an empty file without being opened.
      {"/dev/null", "", ""},
      {dir.Path() / "missing.sqx", "", "no such file"},
      {dir.Path() / "small.sqx" / "below", "", "no such file"},
      {"", "", "no file name"},
  };
  if (haveSocket) cases.push_back({dir.Path() / "sock.sqx", "", "not a regular file (a socket)"});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path.string());
    try {
      EXPECT_EQ(ReadWholeRegularFile(c.Path, kLimit, "a test file"), c.Bytes);
      EXPECT_EQ(c.Reason, "");
    } catch (const EFileReadError& e) {
      EXPECT_EQ(e.Reason(), c.Reason);
      EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + c.Path.string() + "\": " + c.Reason);
    }
  }
}

TEST(ReadRegularFileIfExists, OnlyAMissingFileIsNothing) {
  TTempDir dir;
  WriteFileBytes(dir.Path() / "units.ini", "[steam]\np=3\n");
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo.ini").c_str(), 0600), 0);
  EXPECT_EQ(ReadRegularFileIfExists(dir.Path() / "missing.ini", kLimit, "a test file"), std::nullopt);
  EXPECT_EQ(ReadRegularFileIfExists(dir.Path() / "units.ini", kLimit, "a test file"), "[steam]\np=3\n");
  EXPECT_THROW(ReadRegularFileIfExists(dir.Path() / "fifo.ini", kLimit, "a test file"), EFileReadError);
  EXPECT_THROW(ReadRegularFileIfExists(dir.Path() / "units.ini", 4, "a test file"), EFileReadError);
}

TEST(ByteSizeText, WholeUnitsWhereTheyFit) {
  const std::pair<std::uintmax_t, std::string> cases[] = {
      {1, "1 byte"}, {1000, "1000 bytes"}, {1024, "1 KiB"}, {1536, "1536 bytes"}, {16u << 20, "16 MiB"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ByteSizeText(bytes), text);
}

} // namespace
} // namespace vapra::test
