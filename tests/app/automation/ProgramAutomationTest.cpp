// The real program as an automation server: the registration switches, a start for a client by the
// bus itself, and the end of such a start when its last object goes.
#include "PrivateBus.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"

#include "app/automation/AutomationRegistration.h"
#include "app/automation/AutomationService.h"
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace vapra;
using namespace vapra::app;

bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(20);
  }
  return true;
}

// Private home, settings and data folders for the program, offscreen, on the given bus.
QProcessEnvironment ProgramEnvironment(const QString& root, const QString& busAddress) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"VAPRA_DATA_DIR", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
    env.remove(name);
  for (const char* folder : {"config", "data", "Documents", "runtime"}) QDir(root).mkpath(folder);
  QFile::setPermissions(root + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert("HOME", root);
  env.insert("XDG_CONFIG_HOME", root + "/config");
  env.insert("XDG_DATA_HOME", root + "/data");
  env.insert("XDG_DOCUMENTS_DIR", root + "/Documents");
  env.insert("XDG_RUNTIME_DIR", root + "/runtime");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  if (!busAddress.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
  return env;
}

int RunProgram(const QStringList& args, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(VAPRA_PROGRAM, args);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class TClient {
public:
  TClient(const QString& address, const QString& name)
      : Name(name), Bus(QDBusConnection::connectToBus(address, name)) {}
  ~TClient() { QDBusConnection::disconnectFromBus(Name); }
  QDBusMessage Call(const QString& path, const QString& interface, const QString& member,
                    const QList<QVariant>& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(AutomationServiceName, path, interface, member);
    m.setArguments(args);
    return Bus.call(m, QDBus::Block, 20000); // the server is another process
  }
  QString Create() {
    return Call(AutomationRootPath, FactoryInterface, "CreateObject")
        .arguments()
        .value(0)
        .value<QDBusObjectPath>()
        .path();
  }
  QDBusMessage Set(const QString& path, const QString& property, const QVariant& value) {
    return Call(path, "org.freedesktop.DBus.Properties", "Set",
                {QString(CoilInterface), property, QVariant::fromValue(QDBusVariant(value))});
  }
  QVariant Get(const QString& path, const QString& property) {
    return Call(path, "org.freedesktop.DBus.Properties", "Get", {QString(CoilInterface), property})
        .arguments()
        .value(0)
        .value<QDBusVariant>()
        .variant();
  }
  bool ServiceRunning() { return Bus.interface()->isServiceRegistered(AutomationServiceName); }

  QString Name;
  QDBusConnection Bus;
};

class ProgramAutomationTest : public ::testing::Test {
protected:
  QString Root() const { return QString::fromStdString(Dir.Path().string()); }
  vapra::test::TTempDir Dir;
};

TEST_F(ProgramAutomationTest, RegistrationSwitchesWriteAndRemoveTheActivationFileWithoutADisplay) {
  QProcessEnvironment env = ProgramEnvironment(Root(), {});
  env.remove("QT_QPA_PLATFORM"); // no window system at all: the switches end before any window
  const std::filesystem::path file = ServiceFilePath(Dir.File("data"));
  const std::string program = QFileInfo(VAPRA_PROGRAM).canonicalFilePath().toStdString();

  EXPECT_EQ(RunProgram({"/RegServer"}, env), 0);
  EXPECT_EQ(vapra::test::ReadFileBytes(file), ServiceFileText(program));
  EXPECT_EQ(RunProgram({"-UNREGSERVER"}, env), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(RunProgram({"-unregserver"}, env), 0);

  // A data folder that is a file: the registration fails, and says so by its exit code.
  vapra::test::WriteFileBytes(Dir.Path() / "not-a-folder", "x");
  env.insert("XDG_DATA_HOME", Root() + "/not-a-folder");
  EXPECT_EQ(RunProgram({"-REGSERVER"}, env), 1);
  // Nothing is registered there, so unregistering is no error.
  EXPECT_EQ(RunProgram({"-UnregServer"}, env), 0);
}

// A second start for a client while the first serves the name has nothing to do: it says why and ends,
// without a window, and the first keeps its clients.
TEST_F(ProgramAutomationTest, ASecondStartForAClientWhileTheNameIsTakenSaysWhyAndEnds) {
  vapra::test::TPrivateBus bus;
  ASSERT_TRUE(bus.Running());
  QProcess first;
  first.setProcessEnvironment(ProgramEnvironment(Root(), bus.Address()));
  first.start(VAPRA_PROGRAM, {"-Automation"});
  TClient client(bus.Address(), "client");
  ASSERT_TRUE(WaitFor([&] { return client.ServiceRunning(); })) << first.readAllStandardError().toStdString();
  const QString path = client.Create();
  ASSERT_FALSE(path.isEmpty());

  QProcess second;
  second.setProcessEnvironment(ProgramEnvironment(Root() + "/second", bus.Address()));
  second.start(VAPRA_PROGRAM, {"-Automation"});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 1);
  const std::string why = second.readAllStandardError().toStdString();
  EXPECT_NE(why.find("org.vantrel.Vapra is taken"), std::string::npos) << why;
  EXPECT_NE(why.find("another Vapra serves the automation clients"), std::string::npos) << why;

  EXPECT_EQ(client.Set(path, "DBon", 20.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(client.Call(path, CoilInterface, "Release").type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(first.waitForFinished(15000));
  EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(ProgramAutomationTest, AStartForAClientSolvesLikeTheEngineAndEndsAfterTheLastRelease) {
  vapra::test::TPrivateBus bus;
  ASSERT_TRUE(bus.Running());
  QProcess program;
  program.setProcessEnvironment(ProgramEnvironment(Root(), bus.Address()));
  program.start(VAPRA_PROGRAM, {"-Automation"});
  TClient first(bus.Address(), "first"), second(bus.Address(), "second");
  ASSERT_TRUE(WaitFor([&] { return first.ServiceRunning(); }))
      << program.readAllStandardError().toStdString();

  const QString a = first.Create(), b = second.Create();
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());
  EXPECT_EQ(first.Set(a, "Model", QString("600 900 2r 10f 20c")).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(first.Set(a, "DBon", 10.0).type(), QDBusMessage::ReplyMessage);
  const double qt = second.Call(b, CoilInterface, "Solve").arguments().value(0).toDouble();

  // The first run's coil, rated by the engine alone.
  vapra::test::TTempDir catalogue;
  std::filesystem::copy_file(vapra::test::SourceDir() / "data" / "CoilMakers.xml",
                             catalogue.Path() / "CoilMakers.xml");
  SetCatalogueDir(catalogue.Path().string());
  TSteamCoilSetup reference = MakeDefaultSteamCoil();
  reference.Coil->SetModelText("600 900 2r 10f 20c");
  reference.Coil->SetDBon(10.0);
  ASSERT_EQ(reference.Coil->Solve(), ssNone);
  SetCatalogueDir("");
  EXPECT_NEAR(qt, reference.Coil->Qt, 1e-9 * reference.Coil->Qt);

  // No air is refused as a typed value would be (it once left the next solve a data error); the
  // coil stays solved and a solve gives the same duty.
  const QDBusMessage noAir = first.Set(a, "AirInletFlow", 0.0);
  EXPECT_EQ(noAir.errorName(), QString(AutomationErrorName));
  EXPECT_TRUE(noAir.errorMessage().contains("Air Volume 0 m³/s is out of range"))
      << noAir.errorMessage().toStdString();
  const QDBusMessage again = second.Call(b, CoilInterface, "Solve");
  EXPECT_EQ(again.type(), QDBusMessage::ReplyMessage) << again.errorMessage().toStdString();
  EXPECT_NEAR(again.arguments().value(0).toDouble(), qt, 1e-6 * qt);
  EXPECT_EQ(second.Get(b, "CalcState").toInt(), int(ssNone));

  const QDBusMessage bad = first.Set(a, "Model", QString("544 720 1r 6f"));
  EXPECT_EQ(bad.errorName(), QString(AutomationErrorName));
  EXPECT_TRUE(bad.errorMessage().contains("not accepted")) << bad.errorMessage().toStdString();

  EXPECT_EQ(first.Call(a, CoilInterface, "Release").type(), QDBusMessage::ReplyMessage);
  QTest::qWait(200);
  EXPECT_EQ(program.state(), QProcess::Running);
  EXPECT_EQ(second.Call(b, CoilInterface, "Release").type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(program.waitForFinished(15000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  // It ended as at any exit: its settings are written.
  EXPECT_TRUE(QFileInfo::exists(Root() + "/config/Vantrel/Vapra.ini"));
}

// The resident memory of a process, kB (0 when it cannot be read).
long ResidentKb(uint pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// One client's share of the load on its own thread and connection: its object, then writes and Solves
// in turn. Counts the replies that came and the errors among them.
struct TLoadClient {
  int Replies = 0;
  int Errors = 0;
  std::string FirstError;
  void Run(const QString& address, int index, int calls) {
    const QString name = QStringLiteral("load%1").arg(index);
    {
      QDBusConnection bus = QDBusConnection::connectToBus(address, name);
      const auto call = [&](const QString& path, const QString& interface, const QString& member,
                            const QList<QVariant>& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(AutomationServiceName, path, interface, member);
        m.setArguments(args);
        const QDBusMessage r = bus.call(m, QDBus::Block, 30000);
        if (r.type() == QDBusMessage::ReplyMessage || r.type() == QDBusMessage::ErrorMessage) ++Replies;
        if (r.type() != QDBusMessage::ReplyMessage && FirstError.empty())
          FirstError = (r.errorName() + ": " + r.errorMessage()).toStdString();
        if (r.type() != QDBusMessage::ReplyMessage) ++Errors;
        return r;
      };
      const QString path = call(AutomationRootPath, FactoryInterface, "CreateObject", {})
                               .arguments()
                               .value(0)
                               .value<QDBusObjectPath>()
                               .path();
      for (int i = 0; i < calls; ++i) {
        if (i % 2)
          call(path, CoilInterface, "Solve", {});
        else
          call(path, "org.freedesktop.DBus.Properties", "Set",
               {QString(CoilInterface), QString("DBon"),
                QVariant::fromValue(QDBusVariant(15.0 + (index + i) % 20))});
      }
      call(path, CoilInterface, "Release", {});
    }
    QDBusConnection::disconnectFromBus(name);
  }
};

// Eight clients at once on one program, each writing and solving: every call answered, none failing, and
// the program's memory no larger at the end than after a first round (the replies and the change signals
// leave nothing behind). VAPRA_LOAD_CALLS sets the calls per client (500 unless given).
TEST_F(ProgramAutomationTest, EightClientsAtOnceAreAllAnsweredAndLeaveTheMemoryFlat) {
  constexpr int kClients = 8;
  constexpr long kGrowthKb = 16 * 1024; // allocator slack and Qt's caches, far below a leak per call
  const int calls =
      qEnvironmentVariableIsSet("VAPRA_LOAD_CALLS") ? qEnvironmentVariableIntValue("VAPRA_LOAD_CALLS") : 500;
  vapra::test::TPrivateBus bus;
  ASSERT_TRUE(bus.Running());
  QProcess program;
  program.setProcessEnvironment(ProgramEnvironment(Root(), bus.Address()));
  program.start(VAPRA_PROGRAM); // an ordinary start: it outlives its clients
  TClient watcher(bus.Address(), "watcher");
  ASSERT_TRUE(WaitFor([&] { return watcher.ServiceRunning(); }))
      << program.readAllStandardError().toStdString();
  const uint pid = watcher.Bus.interface()->servicePid(AutomationServiceName).value();

  const auto round = [&](int perClient) {
    std::vector<TLoadClient> clients(kClients);
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
      threads.emplace_back([&, c] { clients[c].Run(bus.Address(), c, perClient); });
    for (std::thread& t : threads) t.join();
    return clients;
  };
  round(calls / 10 + 1); // warm: the caches, the allocator's pools
  const long warmKb = ResidentKb(pid);
  QElapsedTimer clock;
  clock.start();
  const std::vector<TLoadClient> clients = round(calls);
  const qint64 ms = clock.elapsed();
  const long afterKb = ResidentKb(pid);
  for (int c = 0; c < kClients; ++c) {
    EXPECT_EQ(clients[c].Replies, calls + 2) << "client " << c;
    EXPECT_EQ(clients[c].Errors, 0) << "client " << c << ": " << clients[c].FirstError;
  }
  ASSERT_GT(warmKb, 0);
  if (!test::kUnderAddressSanitizer) {
    EXPECT_LT(afterKb - warmKb, kGrowthKb) << warmKb << " kB before, " << afterKb << " kB after";
  }
  std::cout << "[ load ] " << kClients << " clients x " << calls << " calls in " << ms << " ms; RSS "
            << warmKb << " kB -> " << afterKb << " kB\n";
  program.terminate();
  program.waitForFinished(10000);
}

TEST_F(ProgramAutomationTest, TheBusStartsTheRegisteredProgramAndItEndsWhenItsClientLeaves) {
  const QProcessEnvironment env = ProgramEnvironment(Root(), {});
  ASSERT_EQ(RunProgram({"-regserver"}, env), 0);
  // The daemon passes its own environment to the programs it starts.
  for (const QString& name : env.keys()) qputenv(name.toLocal8Bit(), env.value(name).toLocal8Bit());
  vapra::test::TPrivateBus bus(Root() + "/data");
  ASSERT_TRUE(bus.Running());

  std::unique_ptr<TClient> client = std::make_unique<TClient>(bus.Address(), "client");
  ASSERT_FALSE(client->ServiceRunning());
  const QString path = client->Create(); // the call that starts it
  ASSERT_EQ(path, "/org/vantrel/Vapra/VapraCoil/1");
  const uint serverPid = client->Bus.interface()->servicePid(AutomationServiceName).value();
  ASSERT_GT(serverPid, 0u);

  client.reset(); // leaves the bus without a Release
  TClient watcher(bus.Address(), "watcher");
  EXPECT_TRUE(WaitFor([&] { return !watcher.ServiceRunning(); }));
  EXPECT_TRUE(WaitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(serverPid)); }));
}

} // namespace
