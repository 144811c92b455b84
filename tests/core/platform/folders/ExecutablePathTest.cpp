#include "core/platform/ExecutablePath.h"
#include "core/platform/AppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vapra;

namespace {

TEST(ExecutablePath, IsThisTestProgram) {
  const std::filesystem::path exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(exe.is_absolute());
  EXPECT_EQ(exe.filename(), "vapra_test_core_platform_folders");
  EXPECT_TRUE(std::filesystem::is_regular_file(exe));
}

TEST(ExecutablePath, TheProcessFoldersStartFromIt) {
  EXPECT_EQ(SystemFolderEnvironment().ExePath, ExecutablePath());
}

} // namespace
