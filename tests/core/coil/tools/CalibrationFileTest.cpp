#include "core/coil/CalibrationFile.h"

#include "core/files/ProgramSideFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vapra {
namespace {

namespace fs = std::filesystem;

TEST(CalibrationFile, FortyLittleEndianBytesInOrder) {
  const TCalibrationFactors f{1.5, 2.0, 0.5, -1.0, 1.001};
  const std::string bytes = CalibrationBytes(f);
  ASSERT_EQ(bytes.size(), 40u);
  // 1.5 is 0x3FF8000000000000: the low bytes come first.
  const unsigned char first[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  EXPECT_EQ(std::memcmp(bytes.data(), first, 8), 0);
  const unsigned char fourth[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0xBF}; // -1.0
  EXPECT_EQ(std::memcmp(bytes.data() + 24, fourth, 8), 0);
  EXPECT_EQ(ParseCalibrationBytes(bytes), f);
  EXPECT_EQ(ParseCalibrationBytes(bytes.substr(1)), std::nullopt);
}

TEST(CalibrationFile, WrittenReadOnlyAndOverwritten) {
  test::TTempDir dir;
  const fs::path path = dir.Path() / "vapra.cal";
  ASSERT_TRUE(WriteCalibrationFile(path, {1.1, 1.2, 1.3, 1.4, 1.5}));
  EXPECT_EQ(fs::file_size(path), 40u);
  const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  EXPECT_EQ(fs::status(path).permissions() & writable, fs::perms::none);
  ASSERT_TRUE(WriteCalibrationFile(path, {2, 2, 2, 2, 2}));
  EXPECT_EQ(ParseCalibrationBytes(test::ReadFileBytes(path)), (TCalibrationFactors{2, 2, 2, 2, 2}));
  EXPECT_EQ(fs::status(path).permissions() & writable, fs::perms::none);
}

TEST(CalibrationFile, FailureIsReportedNotThrown) {
  test::TTempDir dir;
  EXPECT_FALSE(WriteCalibrationFile(dir.Path() / "missing" / "folder" / "x.cal", {}));
}

TEST(ProgramSideFile, BesideAWritableProgram) {
  test::TTempDir dir;
  const fs::path exe = dir.Path() / "vapra";
  EXPECT_EQ(ProgramSidePath(exe, ".cal", dir.Path() / "cfg"), dir.Path() / "vapra.cal");
  EXPECT_FALSE(fs::exists(dir.Path() / "cfg"));
}

TEST(ProgramSideFile, UserFolderWhenTheProgramFolderIsMissing) {
  test::TTempDir dir;
  const fs::path cfg = dir.Path() / "cfg" / "Vantrel";
  EXPECT_EQ(ProgramSidePath(dir.Path() / "gone" / "vapra", ".ini", cfg), cfg / "vapra.ini");
  EXPECT_TRUE(fs::is_directory(cfg));
}

TEST(ProgramSideFile, UserFolderWhenTheProgramFolderIsReadOnly) {
  test::TTempDir dir;
  const fs::path cfg = dir.Path() / "cfg";
  const fs::path ro = dir.Path() / "bin";
  fs::create_directories(ro);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  const bool writable = IsFolderWritable(ro);
  const fs::path got = ProgramSidePath(ro / "vapra", ".cal", cfg);
  fs::permissions(ro, fs::perms::owner_all);
  if (writable) GTEST_SKIP() << "this user writes into read-only folders (root)";
  EXPECT_EQ(got, cfg / "vapra.cal");
}

} // namespace
} // namespace vapra
