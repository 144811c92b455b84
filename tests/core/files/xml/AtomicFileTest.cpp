// Whole-file replacement that keeps the previous file when writing fails.
#include "core/files/AtomicFile.h"
#include "XmlTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vapra::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicWriteFile, CreatesAndReplacesWithoutLeavingTemporaryFiles) {
  TTempDir dir;
  const fs::path target = dir.Path() / "units.ini";
  AtomicWriteFile(target, "first");
  EXPECT_EQ(ReadFileBytes(target), "first");
  AtomicWriteFile(target, std::string("second\0with nul", 15));
  EXPECT_EQ(ReadFileBytes(target), std::string("second\0with nul", 15));
  AtomicWriteFile(target, "");
  EXPECT_EQ(ReadFileBytes(target), "");
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"units.ini"});
}

TEST(AtomicWriteFile, RelativeNameInTheCurrentFolder) {
  TTempDir dir;
  const fs::path old = fs::current_path();
  fs::current_path(dir.Path());
  AtomicWriteFile("plain.txt", "here");
  fs::current_path(old);
  EXPECT_EQ(ReadFileBytes(dir.Path() / "plain.txt"), "here");
}

TEST(AtomicWriteFile, FailedWriteKeepsThePreviousFileAndCleansUp) {
  TTempDir dir;
  const fs::path target = dir.Path() / "calc.sqx";
  WriteFileBytes(target, "previous content");
  const std::string big(64 * 1024, 'x');
  try {
    TFileSizeLimit limit(1024);
    AtomicWriteFile(target, big);
    ADD_FAILURE() << "no error raised";
  } catch (const EFileWriteError& e) {
    EXPECT_EQ(e.Path(), target);
    EXPECT_EQ(e.Reason(), "File too large");
    EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + target.string() + "\": File too large");
  }
  EXPECT_EQ(ReadFileBytes(target), "previous content");
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"calc.sqx"});
}

TEST(AtomicWriteFile, ImpossibleTargetsRaiseWithTheReason) {
  TTempDir dir;
  WriteFileBytes(dir.Path() / "plain", "keep");
  fs::create_directory(dir.Path() / "folder");
  struct TCase {
    fs::path Target;
    std::string Reason;
  };
  const std::vector<TCase> cases = {
      {dir.Path() / "plain" / "x.sqx", "Not a directory"},
      {dir.Path() / "no-such-folder" / "x.sqx", "No such file or directory"},
      {dir.Path() / "folder", "not a regular file (a folder)"},
      {"", "No file name"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target.string());
    try {
      AtomicWriteFile(c.Target, "data");
      ADD_FAILURE() << "no error raised";
    } catch (const EFileWriteError& e) {
      EXPECT_EQ(e.Reason(), c.Reason);
      EXPECT_NE(std::string(e.what()).find("\"" + c.Target.string() + "\""), std::string::npos);
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.Path() / "plain"), "keep");
  EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"folder", "plain"}));
}

TEST(AtomicWriteFile, ReadOnlyFolderRefusesForOrdinaryUsers) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TTempDir dir;
  const fs::path target = dir.Path() / "calc.sqx";
  WriteFileBytes(target, "previous");
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(AtomicWriteFile(target, "new"), EFileWriteError);
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_EQ(ReadFileBytes(target), "previous");
}

TEST(AtomicWriteFile, KeepsPermissionsOfTheReplacedFile) {
  TTempDir dir;
  const fs::path target = dir.Path() / "calc.sqx";
  WriteFileBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  AtomicWriteFile(target, "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST(AtomicWriteFile, ASymbolicLinkKeepsPointingAtTheReplacedFile) {
  TTempDir dir;
  fs::create_directory(dir.Path() / "real");
  const fs::path real = dir.Path() / "real" / "units.ini";
  WriteFileBytes(real, "old");
  const fs::path link = dir.Path() / "units.ini";
  fs::create_symlink(real, link);
  AtomicWriteFile(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), "new");
  EXPECT_EQ(FolderNames(dir.Path() / "real"), std::vector<std::string>{"units.ini"});
}

TEST(XMLFileSave, FailedSaveKeepsThePreviousDocument) {
  TTempDir dir;
  const fs::path target = dir.Path() / "calc.sqx";
  WriteFileBytes(target, std::string(kCalcDocument));
  TXMLNode root;
  TXMLFile file(target, root, true);
  root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  for (int i = 0; i < 200; ++i)
    file.WriteString(root, "line", "a value long enough to pass the limit", false);
  {
    TFileSizeLimit limit(1024);
    EXPECT_THROW(file.Save(), EFileWriteError);
  }
  EXPECT_EQ(ReadFileBytes(target), std::string(kCalcDocument));
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"calc.sqx"});
  file.Save();
  TXMLFile again(target);
  EXPECT_EQ(again.GetNodes(again.DocumentElement(), "line").size(), 200u);
}

} // namespace
} // namespace vapra::test

namespace vapra::test {
namespace {

namespace fs = std::filesystem;

// A character device in the folder (root may create one; others get nothing).
bool MakeCharDevice(const fs::path& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
}

TEST(AtomicWriteFile, ReplacesOnlyRegularFilesAndLeavesOtherTargetsAlone) {
  TTempDir dir;
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo.sqx").c_str(), 0600), 0);
  fs::create_directory(dir.Path() / "folder.sqx");
  fs::create_symlink("/dev/null", dir.Path() / "null-link.sqx");
  struct TCase {
    fs::path Target;
    std::string Reason;
    fs::file_type Type; // what the target still is afterwards
  };
  std::vector<TCase> cases = {
      {dir.Path() / "fifo.sqx", "not a regular file (a FIFO)", fs::file_type::fifo},
      {dir.Path() / "folder.sqx", "not a regular file (a folder)", fs::file_type::directory},
      {dir.Path() / "null-link.sqx", "not a regular file (a character device)", fs::file_type::character},
      {"/dev/null", "not a regular file (a character device)", fs::file_type::character},
  };
  if (MakeCharDevice(dir.Path() / "zero.sqx"))
    cases.push_back(
        {dir.Path() / "zero.sqx", "not a regular file (a character device)", fs::file_type::character});
  else
    std::cout << "[ NOTE     ] no device node in the temporary folder: mknod is not permitted here\n";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target.string());
    try {
      AtomicWriteFile(c.Target, "data");
      ADD_FAILURE() << "no error raised";
    } catch (const EFileWriteError& e) {
      EXPECT_EQ(e.Reason(), c.Reason);
      EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + c.Target.string() + "\": " + c.Reason);
    }
    EXPECT_EQ(fs::status(c.Target).type(), c.Type);
  }
  // No temporary file is left behind.
  for (const auto& e : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(AtomicWriteFile, EveryLegalNameSavesThroughATemporaryName) {
  TTempDir dir;
  const long nameMax = ::pathconf(dir.Path().c_str(), _PC_NAME_MAX);
  ASSERT_GE(nameMax, 238);
  // 238 bytes failed once: the temporary name added 18. The longest name and a multi-byte one too.
  // A name of 2-byte characters whose shortened temporary form would end inside a character.
  std::string accents(120, 'a');
  for (int i = 0; i < 64; ++i) accents += "\xC3\xA9";
  const std::vector<std::string> names = {std::string(234, 'n') + ".sqx",
                                          std::string(static_cast<std::size_t>(nameMax) - 4, 'm') + ".sqx",
                                          accents + ".sqx"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    const fs::path target = dir.Path() / name;
    AtomicWriteFile(target, "first");
    AtomicWriteFile(target, "second");
    EXPECT_EQ(ReadFileBytes(target), "second");
    fs::remove(target);
  }
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

} // namespace
} // namespace vapra::test
