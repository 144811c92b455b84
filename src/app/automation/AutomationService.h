#pragma once
// The automation server on the session bus. Bus name "org.vantrel.Vapra"; the factory object
// "/org/vantrel/Vapra" (interface "org.vantrel.Vapra.Factory") makes a new VapraCoil object on every
// CreateObject and returns its path "/org/vantrel/Vapra/VapraCoil/N". Each object carries the
// interface "org.vantrel.Vapra.IVapraCoil": the members of VapraCoil.h as properties, Solve (returns
// Qt) and Release. All objects work on the host's one coil. An error inside an operation goes back to
// the caller as the bus error "org.vantrel.Vapra.Error" with the error's text (so does a message the
// engine would have shown during a property's read or write); nothing reaches the screen.
//
// For main:
//   TAutomationService service(host, /*StartedForClient=*/switch == TAutomationSwitch::ForClient);
//   service.Start();   // false: the name is taken (another instance serves) or there is no bus
//   connect(&service, &TAutomationService::LastObjectReleased, ...end the program...);
// LastObjectReleased comes only for a start for a client, when its last object goes (released, or its
// creator left the bus).
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

class QDBusServiceWatcher;
class QTimer;

namespace vapra::app {

class TAutomationHost;

inline constexpr const char* AutomationRootPath = "/org/vantrel/Vapra";
inline constexpr const char* AutomationCoilPath = "/org/vantrel/Vapra/VapraCoil";
inline constexpr const char* FactoryInterface = "org.vantrel.Vapra.Factory";
inline constexpr const char* CoilInterface = "org.vantrel.Vapra.IVapraCoil";
inline constexpr const char* AutomationErrorName = "org.vantrel.Vapra.Error";

class TAutomationService : public QObject {
  Q_OBJECT
public:
  TAutomationService(TAutomationHost& Host, bool StartedForClient,
                     QDBusConnection Bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
  ~TAutomationService() override;

  // Puts the objects on the bus and takes the service name.
  bool Start();
  // Why Start failed.
  QString LastError() const { return FLastError; }

  // The window closes: every object ends and the service leaves the bus, so that a client's next call
  // is answered by the bus (the name has no owner) instead of reaching a program on its way out.
  void EndObjects();

  bool StartedForClient() const { return FStartedForClient; }
  int ObjectCount() const { return int(FObjects.size()); }

  // Every message below the root path (the bus-side object hands them here).
  bool HandleMessage(const QDBusMessage& message);
  // Sends org.freedesktop.DBus.Properties.PropertiesChanged from every object for the properties whose
  // value differs from the last one sent (or read when the first object was made), so that a client
  // that caches properties sees current values. Runs after every write and Solve, and on a short
  // timer while objects exist, which sees what the user changed in the window.
  void NotifyChanges();
  // The interfaces and child nodes of a path, and the whole introspection document of it.
  QString Introspect(const QString& path) const;
  QString IntrospectDocument(const QString& path) const;

signals:
  void LastObjectReleased();

private:
  void HandleFactory(const QDBusMessage& message);
  void HandleCoil(const QDBusMessage& message, int id);
  void HandleProperties(const QDBusMessage& message);
  // Runs an operation on the coil. Its error, and with MessagesFail a message the engine would have
  // put up in a box, go back to the caller as the automation error: nothing reaches the screen.
  void RunOperation(const QDBusMessage& message, bool MessagesFail,
                    const std::function<QList<QVariant>()>& operation);
  void Reply(const QDBusMessage& message, const QList<QVariant>& values = {});
  void ReplyError(const QDBusMessage& message, const QString& name, const QString& text);
  void Release(int id);
  void CreatorLeft(const QString& creator);
  void EndForClient();
  // The object number of a coil path, or 0.
  int CoilIdOf(const QString& path) const;

  class TBusObject;
  TAutomationHost& FHost;
  bool FStartedForClient;
  QDBusConnection FBus;
  std::unique_ptr<TBusObject> FBusObject;
  QDBusServiceWatcher* FWatcher = nullptr;
  QTimer* FChangePoll = nullptr;
  QVariantMap FSentValues;         // the properties as clients were last told them
  std::map<int, QString> FObjects; // object number -> the unique bus name of its creator
  int FLastId = 0;
  QString FLastError;
};

} // namespace vapra::app
