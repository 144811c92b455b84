#include "app/automation/AutomationRegistration.h"

#include "core/files/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vapra;
using namespace vapra::app;
namespace fs = std::filesystem;

namespace {

struct TSwitchCase {
  std::vector<std::string> Params;
  TAutomationSwitch Expected;
};
// ctest names a case by what gtest prints for it: the parameters, never the bytes of the vector.
void PrintTo(const TSwitchCase& c, std::ostream* os) {
  *os << "[";
  for (std::size_t i = 0; i < c.Params.size(); ++i) *os << (i ? " " : "") << c.Params[i];
  *os << "] -> " << static_cast<int>(c.Expected);
}

class AutomationSwitches : public ::testing::TestWithParam<TSwitchCase> {};

TEST_P(AutomationSwitches, AreMatchedWithoutRegardToCaseAfterASlashOrADash) {
  EXPECT_EQ(AutomationSwitchOf(GetParam().Params), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomationSwitches,
                         ::testing::Values(TSwitchCase{{}, TAutomationSwitch::None},
                                           TSwitchCase{{"/regserver"}, TAutomationSwitch::RegServer},
                                           TSwitchCase{{"-RegServer"}, TAutomationSwitch::RegServer},
                                           TSwitchCase{{"-UNREGSERVER"}, TAutomationSwitch::UnregServer},
                                           TSwitchCase{{"/Automation"}, TAutomationSwitch::ForClient},
                                           TSwitchCase{{"-embedding"}, TAutomationSwitch::ForClient},
                                           TSwitchCase{{"coil.sqx", "-Automation"},
                                                       TAutomationSwitch::ForClient},
                                           TSwitchCase{{"regserver"}, TAutomationSwitch::None},
                                           TSwitchCase{{"--regserver"}, TAutomationSwitch::None},
                                           TSwitchCase{{"-regserverx"}, TAutomationSwitch::None},
                                           TSwitchCase{{"/tmp/automation"}, TAutomationSwitch::None}));

TEST(AutomationServiceFile, StartsTheProgramForAClientAndQuotesAPathTheBusWouldSplit) {
  EXPECT_EQ(ServiceFileText("/usr/bin/vapra"),
            "[D-BUS Service]\nName=org.vantrel.Vapra\nExec=/usr/bin/vapra -Automation\n");
  EXPECT_EQ(ServiceFileText("/opt/My Apps/vapra"),
            "[D-BUS Service]\nName=org.vantrel.Vapra\nExec='/opt/My Apps/vapra' -Automation\n");
  EXPECT_EQ(ServiceFileText("/opt/Ann's/vapra"),
            "[D-BUS Service]\nName=org.vantrel.Vapra\nExec='/opt/Ann'\\''s/vapra' -Automation\n");
}

TEST(AutomationServiceFile, IsWrittenUnderTheDataFolderAndRemovedAgain) {
  vapra::test::TTempDir home;
  const fs::path file = home.Path() / "dbus-1" / "services" / "org.vantrel.Vapra.service";
  EXPECT_EQ(ServiceFilePath(home.Path().string()), file);

  RegisterServer("/usr/bin/vapra", home.Path().string());
  EXPECT_EQ(vapra::test::ReadFileBytes(file), ServiceFileText("/usr/bin/vapra"));
  RegisterServer("/opt/vapra/bin/vapra", home.Path().string()); // a new place replaces the old one
  EXPECT_EQ(vapra::test::ReadFileBytes(file), ServiceFileText("/opt/vapra/bin/vapra"));

  UnregisterServer(home.Path().string());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NO_THROW(UnregisterServer(home.Path().string())); // nothing to remove is no error
}

TEST(AutomationServiceFile, RefusesWhatItCannotWrite) {
  vapra::test::TTempDir home;
  EXPECT_THROW(RegisterServer("/opt/a\nExec=/bin/sh", home.Path().string()), EFileWriteError);
  EXPECT_FALSE(fs::exists(ServiceFilePath(home.Path().string())));

  // The data folder is a file: its services folder cannot be made.
  vapra::test::WriteFileBytes(home.Path() / "data", "x");
  EXPECT_THROW(RegisterServer("/usr/bin/vapra", (home.Path() / "data").string()), EFileWriteError);

  // A folder where the file should be cannot be removed as the file.
  fs::create_directories(ServiceFilePath(home.Path().string()) / "inside");
  EXPECT_THROW(UnregisterServer(home.Path().string()), EFileWriteError);
}

} // namespace
