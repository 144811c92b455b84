#include "app/automation/AutomationRegistration.h"

#include "PrivateBus.h"
#include "core/files/AtomicFile.h"
#include "support/TempDir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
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
            "[D-BUS Service]\nName=org.vantrel.Vapra\nExec='/opt/Ann'\\\\''s/vapra' -Automation\n");
  EXPECT_EQ(ServiceFileText("/opt/back\\slash/vapra"),
            "[D-BUS Service]\nName=org.vantrel.Vapra\nExec='/opt/back\\\\slash/vapra' -Automation\n");
}

// The bus itself reads the file: a path with a quote, a backslash, a double quote and blanks is still
// listed as activatable and starts the program at that path with "-Automation" (the quote's escape once
// made the bus drop the file while the switch ended well).
TEST(AutomationServiceFile, TheBusTakesTheFileOfAPathWithQuotesAndStartsThatProgram) {
  vapra::test::TTempDir home;
  const fs::path folder = home.Path() / "Ann's \"coil\" \\ tools";
  fs::create_directories(folder);
  const fs::path program = folder / "vapra";
  const fs::path argv = home.Path() / "argv.txt";
  vapra::test::WriteFileBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + argv.string() + "'\n");
  fs::permissions(program, fs::perms::owner_all);
  RegisterServer(program.string(), (home.Path() / "data").string());

  vapra::test::TPrivateBus bus(QString::fromStdString((home.Path() / "data").string()));
  ASSERT_TRUE(bus.Running());
  QDBusConnection client = QDBusConnection::connectToBus(bus.Address(), "registration");
  const QDBusMessage names = client.call(QDBusMessage::createMethodCall(
      "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames"));
  EXPECT_TRUE(names.arguments().value(0).toStringList().contains(AutomationServiceName));
  // The stand-in program writes its arguments and ends without taking the name, so the start itself
  // fails; what it was started with is the point.
  client.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                             "org.freedesktop.DBus", "StartServiceByName")
                  << QString(AutomationServiceName) << 0u,
              QDBus::Block, 10000);
  QElapsedTimer clock;
  clock.start();
  while (!fs::exists(argv) && clock.elapsed() < 10000) QTest::qWait(20);
  QDBusConnection::disconnectFromBus("registration");
  EXPECT_EQ(vapra::test::ReadFileBytes(argv), program.string() + "\n-Automation\n");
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
  // Paths the one Exec line of UTF-8 text cannot carry: the file is not written and the switch fails.
  for (const std::string& path : {std::string("/opt/a\nExec=/bin/sh"), std::string("/opt/a\0b", 7),
                                  std::string("/opt/caf\xe9/vapra"), std::string("/opt/\xc0\xaf/vapra")}) {
    EXPECT_THROW(RegisterServer(path, home.Path().string()), EFileWriteError) << path;
    EXPECT_FALSE(fs::exists(ServiceFilePath(home.Path().string()))) << path;
  }

  // The data folder is a file: its services folder cannot be made.
  vapra::test::WriteFileBytes(home.Path() / "data", "x");
  EXPECT_THROW(RegisterServer("/usr/bin/vapra", (home.Path() / "data").string()), EFileWriteError);

  // Nothing to remove: no file, a data folder that is a file, one the user cannot enter.
  EXPECT_NO_THROW(UnregisterServer(home.Path().string()));
  EXPECT_NO_THROW(UnregisterServer((home.Path() / "data").string()));
  EXPECT_NO_THROW(UnregisterServer((home.Path() / "missing" / "deeper").string()));

  // A folder where the file should be cannot be removed as the file.
  fs::create_directories(ServiceFilePath(home.Path().string()) / "inside");
  EXPECT_THROW(UnregisterServer(home.Path().string()), EFileWriteError);
}

} // namespace
