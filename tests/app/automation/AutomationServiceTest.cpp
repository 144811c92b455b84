// The automation service on a private bus, driven by clients on their own connections, against a host
// that holds a real steam coil.
#include "PrivateBus.h"
#include "support/TempDir.h"

#include "app/automation/AutomationHost.h"
#include "app/automation/AutomationRegistration.h"
#include "app/automation/AutomationService.h"
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/platform/MessageSink.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

namespace {

using namespace vapra;
using namespace vapra::app;

// The coil as the program's form would hold it, counting the grid refreshes and noting whether every
// call came on the GUI thread.
class TTestHost : public TAutomationHost {
public:
  TTestHost() : Setup(MakeDefaultSteamCoil()) {}
  TSteamCoil& Coil() override {
    Note();
    return *Setup.Coil;
  }
  void RefreshGrid() override {
    Note();
    ++Refreshes;
    if (!RefreshMessage.empty()) vapra::ShowMessage(RefreshMessage);
  }
  double SolveCoil() noexcept override {
    Note();
    ++Solves;
    if (!SolveMessage.empty()) vapra::ShowMessage(SolveMessage);
    try {
      Setup.Coil->Solve();
    } catch (const std::exception&) {
      Setup.Coil->SolveStatus = ssDataError;
    }
    return Setup.Coil->Qt;
  }
  void Note() { OffThread = OffThread || QThread::currentThread() != QCoreApplication::instance()->thread(); }

  TSteamCoilSetup Setup;
  int Refreshes = 0;
  int Solves = 0;
  std::string RefreshMessage, SolveMessage; // shown through the message sink when not empty
  bool OffThread = false;
};

// Runs the event loop until the condition holds (true) or five seconds have passed (false).
bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 5000) return false;
    QTest::qWait(10);
  }
  return true;
}

// One client on its own connection (its own unique bus name).
class TClient {
public:
  TClient(const QString& address, const QString& name)
      : Name(name), Bus(QDBusConnection::connectToBus(address, name)) {}
  ~TClient() { QDBusConnection::disconnectFromBus(Name); }

  QDBusMessage Call(const QString& path, const QString& interface, const QString& member,
                    const QList<QVariant>& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(AutomationServiceName, path, interface, member);
    m.setArguments(args);
    // The service answers on this thread's event loop, so the wait must keep it running.
    return Bus.call(m, QDBus::BlockWithGui, 10000);
  }
  QString Create() {
    const QDBusMessage r = Call(AutomationRootPath, FactoryInterface, "CreateObject");
    return r.type() == QDBusMessage::ReplyMessage ? r.arguments().value(0).value<QDBusObjectPath>().path()
                                                  : QString();
  }
  QDBusMessage Set(const QString& path, const QString& property, const QVariant& value) {
    return Call(path, "org.freedesktop.DBus.Properties", "Set",
                {QString(CoilInterface), property, QVariant::fromValue(QDBusVariant(value))});
  }
  QVariant Get(const QString& path, const QString& property) {
    const QDBusMessage r =
        Call(path, "org.freedesktop.DBus.Properties", "Get", {QString(CoilInterface), property});
    return r.type() == QDBusMessage::ReplyMessage ? r.arguments().value(0).value<QDBusVariant>().variant()
                                                  : QVariant();
  }
  QVariantMap GetAll(const QString& path) {
    const QDBusMessage r = Call(path, "org.freedesktop.DBus.Properties", "GetAll", {QString(CoilInterface)});
    return qdbus_cast<QVariantMap>(r.arguments().value(0));
  }
  double Solve(const QString& path) {
    return Call(path, CoilInterface, "Solve").arguments().value(0).toDouble();
  }

  QString Name;
  QDBusConnection Bus;
};

// The PropertiesChanged signals one client's connection receives, in order.
class TChangeListener : public QObject {
  Q_OBJECT
public:
  TChangeListener(QDBusConnection& bus, const QString& path) {
    bus.connect(AutomationServiceName, path, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                SLOT(Changed(QString, QVariantMap, QStringList)));
  }
  std::vector<QVariantMap> Signals;
  std::vector<QString> Interfaces;

public slots:
  void Changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
    Interfaces.push_back(interface);
    Signals.push_back(changed);
  }
};

class AutomationServiceTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Bus = std::make_unique<vapra::test::TPrivateBus>(); }
  static void TearDownTestSuite() { Bus.reset(); }

  void SetUp() override {
    ASSERT_TRUE(Bus->Running()) << "dbus-daemon did not start";
    std::filesystem::copy_file(vapra::test::SourceDir() / "data" / "CoilMakers.xml",
                               Dir.Path() / "CoilMakers.xml");
    SetCatalogueDir(Dir.Path().string());
    Host = std::make_unique<TTestHost>();
    Server = QDBusConnection::connectToBus(Bus->Address(), "server");
    Service = std::make_unique<TAutomationService>(*Host, ForClient, Server);
    ASSERT_TRUE(Service->Start()) << Service->LastError().toStdString();
  }
  void TearDown() override {
    Service.reset();
    QDBusConnection::disconnectFromBus("server");
    SetCatalogueDir("");
  }

  // The same coil rated by the engine alone.
  static double CoreRating(const std::string& model, double dbOn) {
    TSteamCoilSetup reference = MakeDefaultSteamCoil();
    reference.Coil->SetModelText(model);
    reference.Coil->SetDBon(dbOn);
    EXPECT_EQ(reference.Coil->Solve(), ssNone);
    return reference.Coil->Qt;
  }

  static inline std::unique_ptr<vapra::test::TPrivateBus> Bus;
  bool ForClient = true;
  vapra::test::TTempDir Dir;
  std::unique_ptr<TTestHost> Host;
  QDBusConnection Server{QString()};
  std::unique_ptr<TAutomationService> Service;
};

TEST_F(AutomationServiceTest, TwoClientsShareTheOneCoil) {
  TClient first(Bus->Address(), "first"), second(Bus->Address(), "second");
  const QString a = first.Create(), b = second.Create();
  EXPECT_EQ(a, "/org/vantrel/Vapra/VapraCoil/1");
  EXPECT_EQ(b, "/org/vantrel/Vapra/VapraCoil/2");

  EXPECT_EQ(first.Set(a, "Model", QString("600 900 2r 10f 20c")).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(first.Set(a, "DBon", 30.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(Host->Refreshes, 2);

  TSteamCoilSetup reference = MakeDefaultSteamCoil();
  reference.Coil->SetModelText("600 900 2r 10f 20c");
  EXPECT_EQ(second.Get(b, "Model").toString().toStdString(), reference.Coil->GetModelText());
  EXPECT_NEAR(second.Get(b, "DBon").toDouble(), 30.0, 1e-9);
  // The entering air keeps its humidity ratio, so its wet bulb moved with the dry bulb.
  EXPECT_GT(second.Get(b, "WBon").toDouble(), 17.0);
  EXPECT_EQ(first.Set(a, "WBon", 16.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_NEAR(second.Get(b, "WBon").toDouble(), 16.0, 1e-6);
  // Both keep the face velocity.
  EXPECT_DOUBLE_EQ(second.Get(b, "AirFaceVelocity").toDouble(), 2.5);
  EXPECT_FALSE(Host->OffThread) << "a call reached the coil off the GUI thread";
}

TEST_F(AutomationServiceTest, SolveGivesTheCoreRating) {
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  client.Set(path, "Model", QString("600 900 2r 10f 20c"));
  client.Set(path, "DBon", 5); // an integer is taken for a double, as a dispatch call would
  const double qt = client.Solve(path);
  EXPECT_EQ(Host->Solves, 1);
  EXPECT_DOUBLE_EQ(qt, CoreRating("600 900 2r 10f 20c", 5.0));
  EXPECT_DOUBLE_EQ(client.Get(path, "Qt").toDouble(), qt);
  EXPECT_EQ(client.Get(path, "CalcState").toInt(), 0);
  EXPECT_GT(client.Get(path, "DBo").toDouble(), 5.0);
}

TEST_F(AutomationServiceTest, ResultWritesAreStoredUntilTheNextSolve) {
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  const double rated = client.Solve(path);
  const int refreshes = Host->Refreshes;
  for (const char* name : {"Qt", "Qs"}) {
    EXPECT_EQ(client.Set(path, name, 123.5).type(), QDBusMessage::ReplyMessage) << name;
    EXPECT_EQ(client.Get(path, name).toDouble(), 123.5) << name;
  }
  EXPECT_EQ(Host->Refreshes, refreshes);
  EXPECT_EQ(Host->Solves, 1);
  // The solution iterates from the coil's last state, so it agrees to the loop's tolerance.
  const double again = client.Solve(path);
  EXPECT_NEAR(again, rated, 1e-6 * rated);
  EXPECT_EQ(client.Get(path, "Qt").toDouble(), again);
}

TEST_F(AutomationServiceTest, SteamTempChangesTheSteamWithoutRefreshingTheGrid) {
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  const double pressure = Host->Setup.Coil->GetSteamPressure();
  EXPECT_EQ(client.Set(path, "SteamTemp", 120.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_NEAR(client.Get(path, "SteamTemp").toDouble(), 120.0, 1e-9);
  EXPECT_LT(Host->Setup.Coil->GetSteamPressure(), pressure);
  EXPECT_EQ(Host->Refreshes, 0);
}

TEST_F(AutomationServiceTest, RefusedCallsGiveTheirErrorAndChangeNothing) {
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  const QVariantMap before = client.GetAll(path);
  struct TCase {
    const char* Property;
    QVariant Value;
    const char* ErrorName;
    const char* Text; // part of the error text
  };
  const TCase cases[] = {
      {"Model", QString("544 720 1r 40f 14c"), AutomationErrorName,
       "Model text \"544 720 1r 40f 14c\" not accepted: the fin density"},
      {"Model", QString("a coil"), AutomationErrorName, "not accepted: it does not read"},
      {"Model", 5.0, AutomationErrorName, "Model needs a text"},
      {"DBon", QString("30"), AutomationErrorName, "DBon needs a number"},
      {"AirFaceVelocity", std::numeric_limits<double>::quiet_NaN(), AutomationErrorName,
       "needs a finite number"},
      {"DBo", 20.0, "org.freedesktop.DBus.Error.PropertyReadOnly", "DBo is read only"},
      {"CalcState", 0, "org.freedesktop.DBus.Error.PropertyReadOnly", "CalcState is read only"},
      {"Pressure", 100.0, "org.freedesktop.DBus.Error.UnknownProperty", "Pressure"},
      // Values the engine cannot take: the coil stays as it was, no half-set state.
      {"Model", QString("10 720 1r 6f 1c"), AutomationErrorName, "its geometry cannot be computed"},
      {"WBon", 200.0, AutomationErrorName, "WBon: On Coil 200 °C is out of range (-10 to 45 °C)"},
      {"SteamTemp", -300.0, AutomationErrorName,
       "SteamTemp: Steam Temperature -300 °C is out of range (99.6 to 212.4 °C)"},
  };
  for (const TCase& c : cases) {
    const QDBusMessage r = client.Set(path, c.Property, c.Value);
    EXPECT_EQ(r.type(), QDBusMessage::ErrorMessage) << c.Property;
    EXPECT_EQ(r.errorName(), QString(c.ErrorName)) << c.Property;
    EXPECT_TRUE(r.errorMessage().contains(c.Text)) << r.errorMessage().toStdString();
  }
  EXPECT_EQ(client.GetAll(path), before);
  EXPECT_EQ(Host->Refreshes, 0);
}

// A written number must hold the range its row holds a typed one to, and so must what the write moves
// with it; a refused write leaves every property as it was and the next good write works.
TEST_F(AutomationServiceTest, WritesHoldTheRowsOfTheirTypedValues) {
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  const QVariantMap before = client.GetAll(path);
  const struct {
    const char* Property;
    double Value;
    const char* Text; // the whole error text
  } cases[] = {
      // Once the wet bulb of this one was NaN and every later write failed.
      {"DBon", 1e308, "DBon: On Coil 1E+308 °C is out of range (-10 to 45 °C)"},
      {"DBon", 45.5, "DBon: On Coil 45.5 °C is out of range (-10 to 45 °C)"},
      {"WBon", -10.5, "WBon: On Coil -10.5 °C is out of range (-10 to 45 °C)"},
      {"AirFaceVelocity", 0.4, "AirFaceVelocity: Air Velocity 0.4 m/s is out of range (0.5 to 10 m/s)"},
      {"AirFaceVelocity", 1e300, "AirFaceVelocity: Air Velocity 1E+300 m/s is out of range (0.5 to 10 m/s)"},
      {"AirInletFlow", 0.0, "AirInletFlow: Air Volume 0 m³/s is out of range (0.1 to 20 m³/s)"},
      {"AirInletFlow", 20.5, "AirInletFlow: Air Volume 20.5 m³/s is out of range (0.1 to 20 m³/s)"},
      {"SteamTemp", 99.5, "SteamTemp: Steam Temperature 99.5 °C is out of range (99.6 to 212.4 °C)"},
      {"SteamTemp", 1e308, "SteamTemp: Steam Temperature 1E+308 °C is out of range (99.6 to 212.4 °C)"},
  };
  for (const auto& c : cases) {
    const QDBusMessage r = client.Set(path, c.Property, c.Value);
    EXPECT_EQ(r.errorName(), QString(AutomationErrorName)) << c.Property << " " << c.Value;
    EXPECT_EQ(r.errorMessage().toStdString(), c.Text);
  }
  // Values in range that move something else out of its row: the mass flow that gives far more air than
  // the Air Volume row holds, and a wet bulb kept at the entering humidity that lifts the dry bulb.
  const QDBusMessage mass = client.Set(path, "AirMassFlow", 1000.0);
  EXPECT_EQ(mass.errorName(), QString(AutomationErrorName));
  EXPECT_TRUE(mass.errorMessage().startsWith("AirMassFlow: Air Volume "))
      << mass.errorMessage().toStdString();
  const QDBusMessage wet = client.Set(path, "WBon", 44.0);
  EXPECT_EQ(wet.errorName(), QString(AutomationErrorName));
  EXPECT_TRUE(wet.errorMessage().startsWith("WBon: On Coil ")) << wet.errorMessage().toStdString();
  EXPECT_EQ(client.GetAll(path), before);
  EXPECT_EQ(Host->Refreshes, 0) << "a refused value reached the grid";

  // The limits themselves are typed values.
  EXPECT_EQ(client.Set(path, "DBon", 45.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(client.Set(path, "DBon", 20.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(client.Set(path, "AirFaceVelocity", 10.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(client.Set(path, "SteamTemp", 212.4).type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(std::isfinite(client.Get(path, "WBon").toDouble()));
  EXPECT_EQ(client.Get(path, "AirFaceVelocity").toDouble(), 10.0);
}

// A client that caches properties is told of every change, from a write, a Solve or the user, and only
// of what changed; every object hears it, as all share the coil.
TEST_F(AutomationServiceTest, EveryChangeOfAPropertyIsSignalled) {
  TClient first(Bus->Address(), "first"), second(Bus->Address(), "second");
  const QString a = first.Create(), b = second.Create();
  TChangeListener atA(first.Bus, a), atB(second.Bus, b);
  QTest::qWait(50); // the match rules reach the bus

  ASSERT_EQ(first.Set(a, "DBon", 30.0).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(WaitFor([&] { return atA.Signals.size() == 1 && atB.Signals.size() == 1; }));
  EXPECT_EQ(atA.Interfaces[0], QString(CoilInterface));
  // The dry bulb, the wet bulb it moved and the mass flow of the warmer, thinner air at the kept face
  // velocity; nothing else (the volume and the velocity stay).
  EXPECT_EQ(atA.Signals[0].keys(), (QStringList{"AirMassFlow", "DBon", "WBon"}));
  EXPECT_LT(atA.Signals[0].value("AirMassFlow").toDouble(), Host->Setup.Coil->VolumeFlow * 1.2);
  EXPECT_EQ(atA.Signals[0].value("DBon").toDouble(), 30.0);
  EXPECT_EQ(atA.Signals[0].value("WBon").toDouble(), first.Get(a, "WBon").toDouble());
  EXPECT_EQ(atB.Signals[0], atA.Signals[0]);

  // A refused write changes nothing and says nothing.
  EXPECT_EQ(first.Set(a, "DBon", 1e308).type(), QDBusMessage::ErrorMessage);
  // A Solve tells the results, among them a state that was a data error before.
  Host->Setup.Coil->SolveStatus = ssDataError;
  const double qt = second.Solve(b);
  ASSERT_TRUE(WaitFor([&] { return atA.Signals.size() == 2; }));
  const QVariantMap solved = atA.Signals[1];
  EXPECT_EQ(solved.value("Qt").toDouble(), qt);
  EXPECT_EQ(solved.value("CalcState").toInt(), int(ssNone));
  EXPECT_TRUE(solved.contains("DBo"));
  EXPECT_FALSE(solved.contains("DBon"));

  // The user's change in the window: no call at all, and still the clients hear of it.
  Host->Setup.Coil->SetFaceVelocity(3.25);
  ASSERT_TRUE(WaitFor([&] { return atB.Signals.size() == 3; }));
  EXPECT_EQ(atB.Signals[2].value("AirFaceVelocity").toDouble(), 3.25);
  QTest::qWait(600);
  EXPECT_EQ(atA.Signals.size(), 3u) << "a value is told once";
  EXPECT_EQ(atB.Signals.size(), 3u);
}

// The window closing ends the objects: the clients' next calls are answered at once by the bus (no
// owner of the name), the service no longer ends the program for a release, and a new start works.
TEST_F(AutomationServiceTest, EndingTheObjectsLeavesTheBusCleanly) {
  QSignalSpy ended(Service.get(), &TAutomationService::LastObjectReleased);
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  ASSERT_EQ(Service->ObjectCount(), 1);
  Service->EndObjects();
  EXPECT_EQ(Service->ObjectCount(), 0);
  QElapsedTimer clock;
  clock.start();
  const QDBusMessage r = client.Call(path, CoilInterface, "Solve");
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_EQ(r.errorName(), QString("org.freedesktop.DBus.Error.ServiceUnknown"));
  EXPECT_FALSE(client.Bus.interface()->isServiceRegistered(AutomationServiceName).value());
  QTest::qWait(50);
  EXPECT_EQ(ended.count(), 0);
  EXPECT_EQ(Host->Solves, 0);
}

TEST_F(AutomationServiceTest, AnEngineErrorReachesTheClientAsItsText) {
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  // A coil without a face area cannot take an air velocity; the engine says why.
  Host->Setup.Coil->Construction.FaceArea = 0;
  const QDBusMessage r = client.Set(path, "AirFaceVelocity", 2.0);
  ASSERT_EQ(r.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(r.errorName(), QString(AutomationErrorName));
  EXPECT_FALSE(r.errorMessage().isEmpty());
}

// Collects the messages that would have reached the screen.
class TScreenSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Shown.push_back(text); }
  std::vector<std::string> Shown;
};

TEST_F(AutomationServiceTest, MessagesDuringAnOperationNeverReachTheScreen) {
  TScreenSink screen;
  const TScopedMessageSink onScreen(screen);
  TClient client(Bus->Address(), "client");
  const QString path = client.Create();
  Host->RefreshMessage = "There are no matching coils for Nobody in the database!";
  const QDBusMessage r = client.Set(path, "DBon", 20.0);
  EXPECT_EQ(r.errorName(), QString(AutomationErrorName));
  EXPECT_EQ(r.errorMessage(), QString::fromStdString(Host->RefreshMessage));

  Host->RefreshMessage.clear();
  Host->SolveMessage = "Solve said something";
  const QDBusMessage solved = client.Call(path, CoilInterface, "Solve");
  EXPECT_EQ(solved.type(), QDBusMessage::ReplyMessage) << "Solve does not fail";
  EXPECT_TRUE(screen.Shown.empty());
}

TEST_F(AutomationServiceTest, LastReleaseOfAClientStartEndsTheService) {
  QSignalSpy ended(Service.get(), &TAutomationService::LastObjectReleased);
  TClient first(Bus->Address(), "first"), second(Bus->Address(), "second");
  const QString a = first.Create(), b = second.Create();
  EXPECT_EQ(first.Call(a, CoilInterface, "Release").type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(first.Call(a, CoilInterface, "Solve").errorName(), "org.freedesktop.DBus.Error.UnknownObject");
  QCoreApplication::processEvents();
  EXPECT_EQ(ended.count(), 0);
  EXPECT_EQ(second.Call(b, CoilInterface, "Release").type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(WaitFor([&] { return ended.count() == 1; }));
  EXPECT_EQ(Service->ObjectCount(), 0);
}

TEST_F(AutomationServiceTest, AClientLeavingTheBusReleasesItsObjects) {
  QSignalSpy ended(Service.get(), &TAutomationService::LastObjectReleased);
  TClient stays(Bus->Address(), "stays");
  const QString kept = stays.Create();
  {
    TClient leaves(Bus->Address(), "leaves");
    leaves.Create();
    leaves.Create();
    EXPECT_EQ(Service->ObjectCount(), 3);
  }
  EXPECT_TRUE(WaitFor([&] { return Service->ObjectCount() == 1; }));
  EXPECT_EQ(ended.count(), 0);
  EXPECT_EQ(stays.Call(kept, CoilInterface, "Release").type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(WaitFor([&] { return ended.count() == 1; }));
}

TEST_F(AutomationServiceTest, AClientGoneBeforeItsObjectIsMadeDoesNotKeepIt) {
  QSignalSpy ended(Service.get(), &TAutomationService::LastObjectReleased);
  {
    TClient hasty(Bus->Address(), "hasty");
    // Sent without waiting: the client has left before the service reads the call.
    hasty.Bus.send(QDBusMessage::createMethodCall(AutomationServiceName, AutomationRootPath, FactoryInterface,
                                                  "CreateObject"));
  }
  EXPECT_TRUE(WaitFor([&] { return ended.count() == 1; }));
  EXPECT_EQ(Service->ObjectCount(), 0);
}

TEST_F(AutomationServiceTest, AnOrdinaryStartOutlivesItsObjects) {
  Service.reset();
  ForClient = false;
  Service = std::make_unique<TAutomationService>(*Host, ForClient, Server);
  ASSERT_TRUE(Service->Start());
  QSignalSpy ended(Service.get(), &TAutomationService::LastObjectReleased);
  TClient client(Bus->Address(), "client");
  client.Call(client.Create(), CoilInterface, "Release");
  QTest::qWait(50);
  EXPECT_EQ(ended.count(), 0);
}

TEST_F(AutomationServiceTest, ASecondServiceFindsTheNameTaken) {
  QDBusConnection other = QDBusConnection::connectToBus(Bus->Address(), "other");
  TAutomationService second(*Host, true, other);
  EXPECT_FALSE(second.Start());
  EXPECT_TRUE(second.LastError().contains(AutomationServiceName));
  QDBusConnection::disconnectFromBus("other");
}

} // namespace

#include "AutomationServiceTest.moc"
