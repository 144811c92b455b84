#include "CliCommand.h"
#include "core/platform/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace {

// Sets or clears VAPRA_DATA_DIR for one test and puts the previous value back.
class TDataDirVariable {
public:
  explicit TDataDirVariable(const char* value) {
    if (const char* v = std::getenv("VAPRA_DATA_DIR")) FSaved = v;
    if (value)
      setenv("VAPRA_DATA_DIR", value, 1);
    else
      unsetenv("VAPRA_DATA_DIR");
  }
  ~TDataDirVariable() {
    if (FSaved)
      setenv("VAPRA_DATA_DIR", FSaved->c_str(), 1);
    else
      unsetenv("VAPRA_DATA_DIR");
  }
  TDataDirVariable(const TDataDirVariable&) = delete;
  TDataDirVariable& operator=(const TDataDirVariable&) = delete;

private:
  std::optional<std::string> FSaved;
};

TEST(CliDataDir, TheVariableNamesTheDataOnEveryCall) {
  vapra::test::TTempDir first, second;
  {
    TDataDirVariable v(first.Path().c_str());
    EXPECT_EQ(vapra::cli::CliDataDir(), vapra::IncludeTrailingSlash(first.Path().string()));
  }
  TDataDirVariable v(second.Path().c_str());
  EXPECT_EQ(vapra::cli::CliDataDir(), vapra::IncludeTrailingSlash(second.Path().string()));
}

TEST(CliDataDir, NoneWithoutTheVariableOrAnInstallation) {
  // The test program's folder (build/<preset>/tests) has no share/vapra beside it.
  TDataDirVariable v(nullptr);
  EXPECT_EQ(vapra::cli::CliDataDir(), "");
}

} // namespace
