#include "app/automation/AutomationService.h"

#include "app/automation/AutomationHost.h"
#include "app/automation/AutomationRegistration.h"
#include "app/automation/VapraCoil.h"
#include "core/platform/MessageSink.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>

namespace vapra::app {

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kIntrospectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString kUnknownObject = QStringLiteral("org.freedesktop.DBus.Error.UnknownObject");
const QString kUnknownInterface = QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface");
const QString kUnknownProperty = QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty");
const QString kReadOnly = QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// How often the properties are compared with what clients were told, for the user's changes in the
// window (a grid edit, a tool window, an opened file): quick enough for a script that watches, and a
// dozen reads of the coil cost nothing.
constexpr int kChangePollMs = 250;

QString CoilPathOf(int id) {
  return QStringLiteral("%1/%2").arg(QLatin1String(AutomationCoilPath)).arg(id);
}

// The interface named in a call may be left out; otherwise it must be the expected one.
bool Addresses(const QDBusMessage& message, const char* interface) {
  return message.interface().isEmpty() || message.interface() == QLatin1String(interface);
}

QString FactoryXml() {
  return QStringLiteral("  <interface name=\"%1\">\n"
                        "    <method name=\"CreateObject\">\n"
                        "      <arg name=\"Value\" type=\"o\" direction=\"out\"/>\n"
                        "    </method>\n"
                        "  </interface>\n"
                        "  <node name=\"VapraCoil\"/>\n")
      .arg(QLatin1String(FactoryInterface));
}

const char* const kIntrospectableXml = "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                                       "    <method name=\"Introspect\">\n"
                                       "      <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n"
                                       "    </method>\n"
                                       "  </interface>\n";
const char* const kPropertiesXml = "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
                                   "    <method name=\"Get\">\n"
                                   "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                                   "      <arg name=\"property_name\" type=\"s\" direction=\"in\"/>\n"
                                   "      <arg name=\"value\" type=\"v\" direction=\"out\"/>\n"
                                   "    </method>\n"
                                   "    <method name=\"Set\">\n"
                                   "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                                   "      <arg name=\"property_name\" type=\"s\" direction=\"in\"/>\n"
                                   "      <arg name=\"value\" type=\"v\" direction=\"in\"/>\n"
                                   "    </method>\n"
                                   "    <method name=\"GetAll\">\n"
                                   "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                                   "      <arg name=\"values\" type=\"a{sv}\" direction=\"out\"/>\n"
                                   "    </method>\n"
                                   "  </interface>\n";

QString CoilXml() {
  QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(CoilInterface));
  for (const TCoilProperty& p : CoilProperties())
    xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"%3\"/>\n")
               .arg(QLatin1String(p.Name), QLatin1String(p.Signature),
                    p.ReadOnly() ? QStringLiteral("read") : QStringLiteral("readwrite"));
  xml += QStringLiteral("    <method name=\"Solve\">\n"
                        "      <arg name=\"Value\" type=\"d\" direction=\"out\"/>\n"
                        "    </method>\n"
                        "    <method name=\"Release\"/>\n"
                        "  </interface>\n");
  return xml;
}

// Collects what the engine would have shown in a message box during an operation, one line each.
class TRecordingSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Text += (Text.empty() ? "" : "\n") + text; }
  std::string Text;
};

} // namespace

// The one object Qt sees: it owns the whole tree below the root path and hands every message on.
class TAutomationService::TBusObject : public QDBusVirtualObject {
public:
  explicit TBusObject(TAutomationService& service) : FService(service) {}
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    return FService.HandleMessage(message);
  }
  QString introspect(const QString& path) const override { return FService.Introspect(path); }

private:
  TAutomationService& FService;
};

TAutomationService::TAutomationService(TAutomationHost& Host, bool StartedForClient, QDBusConnection Bus,
                                       QObject* parent)
    : QObject(parent), FHost(Host), FStartedForClient(StartedForClient), FBus(std::move(Bus)) {}

TAutomationService::~TAutomationService() {
  if (FBusObject) {
    FBus.unregisterService(QLatin1String(AutomationServiceName));
    FBus.unregisterObject(QLatin1String(AutomationRootPath), QDBusConnection::UnregisterTree);
  }
}

bool TAutomationService::Start() {
  if (FBusObject) return true;
  if (!FBus.isConnected()) {
    FLastError = QStringLiteral("No session bus: %1").arg(FBus.lastError().message());
    return false;
  }
  auto object = std::make_unique<TBusObject>(*this);
  if (!FBus.registerVirtualObject(QLatin1String(AutomationRootPath), object.get(),
                                  QDBusConnection::SubPath)) {
    FLastError =
        QStringLiteral("The objects below %1 cannot be registered").arg(QLatin1String(AutomationRootPath));
    return false;
  }
  if (!FBus.registerService(QLatin1String(AutomationServiceName))) {
    FLastError = QStringLiteral("The bus name %1 is taken: %2")
                     .arg(QLatin1String(AutomationServiceName), FBus.lastError().message());
    FBus.unregisterObject(QLatin1String(AutomationRootPath), QDBusConnection::UnregisterTree);
    return false;
  }
  FBusObject = std::move(object);
  FWatcher = new QDBusServiceWatcher(QString(), FBus, QDBusServiceWatcher::WatchForUnregistration, this);
  connect(FWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &TAutomationService::CreatorLeft);
  FChangePoll = new QTimer(this);
  FChangePoll->setInterval(kChangePollMs);
  connect(FChangePoll, &QTimer::timeout, this, &TAutomationService::NotifyChanges);
  return true;
}

void TAutomationService::NotifyChanges() {
  QVariantMap now;
  try {
    for (const TCoilProperty& p : CoilProperties()) now.insert(QLatin1String(p.Name), p.Read(FHost));
  } catch (const std::exception&) {
    return; // the host has no coil yet: nothing to tell
  }
  QVariantMap changed;
  if (!FSentValues.isEmpty())
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      if (FSentValues.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  FSentValues = std::move(now);
  if (changed.isEmpty()) return;
  for (const auto& entry : FObjects) {
    QDBusMessage signal =
        QDBusMessage::createSignal(CoilPathOf(entry.first), kPropertiesInterface, "PropertiesChanged");
    signal << QString(QLatin1String(CoilInterface)) << changed << QStringList();
    FBus.send(signal);
  }
}

int TAutomationService::CoilIdOf(const QString& path) const {
  const QString prefix = QLatin1String(AutomationCoilPath) + QLatin1Char('/');
  if (!path.startsWith(prefix)) return 0;
  bool ok = false;
  const int id = path.mid(prefix.size()).toInt(&ok);
  return ok && id > 0 && CoilPathOf(id) == path ? id : 0;
}

QString TAutomationService::Introspect(const QString& path) const {
  if (path == QLatin1String(AutomationRootPath)) return FactoryXml();
  if (path == QLatin1String(AutomationCoilPath)) {
    QString nodes;
    for (const auto& entry : FObjects) nodes += QStringLiteral("  <node name=\"%1\"/>\n").arg(entry.first);
    return nodes;
  }
  const int id = CoilIdOf(path);
  return id && FObjects.count(id) ? CoilXml() : QString();
}

QString TAutomationService::IntrospectDocument(const QString& path) const {
  const bool coil = CoilIdOf(path) && FObjects.count(CoilIdOf(path));
  return QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                        " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n") +
         QLatin1String(kIntrospectableXml) + (coil ? QLatin1String(kPropertiesXml) : QLatin1String()) +
         Introspect(path) + QStringLiteral("</node>\n");
}

void TAutomationService::Reply(const QDBusMessage& message, const QList<QVariant>& values) {
  if (message.isReplyRequired()) FBus.send(message.createReply(values));
}

void TAutomationService::ReplyError(const QDBusMessage& message, const QString& name, const QString& text) {
  if (message.isReplyRequired()) FBus.send(message.createErrorReply(name, text));
}

bool TAutomationService::HandleMessage(const QDBusMessage& message) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  const QString path = message.path();
  if (message.interface() == kIntrospectable && message.member() == QLatin1String("Introspect")) {
    Reply(message, {IntrospectDocument(path)});
    return true;
  }
  if (path == QLatin1String(AutomationRootPath)) {
    HandleFactory(message);
    return true;
  }
  const int id = CoilIdOf(path);
  if (!id || !FObjects.count(id)) {
    ReplyError(message, kUnknownObject, QStringLiteral("No object at %1").arg(path));
    return true;
  }
  HandleCoil(message, id);
  return true;
}

void TAutomationService::HandleFactory(const QDBusMessage& message) {
  if (message.member() != QLatin1String("CreateObject") || !Addresses(message, FactoryInterface) ||
      !message.signature().isEmpty()) {
    ReplyError(message, kUnknownMethod, QStringLiteral("No method %1 on the factory").arg(message.member()));
    return;
  }
  // What changed before this object came goes to the objects that were there; the new one starts from
  // the values its client reads now.
  NotifyChanges();
  const int id = ++FLastId;
  const QString creator = message.service();
  const bool watched = std::any_of(FObjects.begin(), FObjects.end(),
                                   [&](const auto& entry) { return entry.second == creator; });
  FObjects[id] = creator;
  if (!watched && !creator.isEmpty()) {
    FWatcher->addWatchedService(creator);
    // A creator that left before the watch began would hold its objects for ever: ask once.
    auto* check = new QDBusPendingCallWatcher(FBus.interface()->asyncCall("NameHasOwner", creator), this);
    connect(check, &QDBusPendingCallWatcher::finished, this, [this, creator](QDBusPendingCallWatcher* call) {
      const QDBusPendingReply<bool> owned = *call;
      if (owned.isValid() && !owned.value()) CreatorLeft(creator);
      call->deleteLater();
    });
  }
  if (FChangePoll) FChangePoll->start();
  Reply(message, {QVariant::fromValue(QDBusObjectPath(CoilPathOf(id)))});
}

void TAutomationService::HandleCoil(const QDBusMessage& message, int id) {
  if (message.interface() == kPropertiesInterface) {
    HandleProperties(message);
    return;
  }
  const QString member = message.member();
  if (!Addresses(message, CoilInterface) || !message.signature().isEmpty() ||
      (member != QLatin1String("Solve") && member != QLatin1String("Release"))) {
    ReplyError(message, kUnknownMethod, QStringLiteral("No method %1 on %2").arg(member, message.path()));
    return;
  }
  if (member == QLatin1String("Release")) {
    Reply(message);
    Release(id);
    return;
  }
  // Bad data is the form's to report ("Data Error..."): Solve answers with the Qt the coil then holds.
  RunOperation(message, false, [this] {
    const double qt = SolveVapraCoil(FHost);
    NotifyChanges(); // before the reply, so that a caching client holds the results when it returns
    return QList<QVariant>{qt};
  });
}

void TAutomationService::RunOperation(const QDBusMessage& message, bool MessagesFail,
                                      const std::function<QList<QVariant>()>& operation) {
  TRecordingSink messages;
  QList<QVariant> values;
  std::string error;
  {
    const TScopedMessageSink scope(messages);
    try {
      values = operation();
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (error.empty() && MessagesFail) error = messages.Text;
  if (error.empty())
    Reply(message, values);
  else
    ReplyError(message, QLatin1String(AutomationErrorName), QString::fromStdString(error));
}

void TAutomationService::HandleProperties(const QDBusMessage& message) {
  const QString member = message.member();
  const QString signature = message.signature();
  const QList<QVariant> args = message.arguments();
  const bool getAll = member == QLatin1String("GetAll") && signature == QLatin1String("s");
  const bool get = member == QLatin1String("Get") && signature == QLatin1String("ss");
  const bool set = member == QLatin1String("Set") && signature == QLatin1String("ssv");
  if (!getAll && !get && !set) {
    ReplyError(message, kInvalidArgs,
               QStringLiteral("No method %1(%2) of the properties").arg(member, signature));
    return;
  }
  const QString interface = args[0].toString();
  if (!interface.isEmpty() && interface != QLatin1String(CoilInterface)) {
    ReplyError(message, kUnknownInterface, QStringLiteral("No interface %1").arg(interface));
    return;
  }
  if (getAll) {
    RunOperation(message, true, [this] {
      QVariantMap all;
      for (const TCoilProperty& p : CoilProperties()) all.insert(QLatin1String(p.Name), p.Read(FHost));
      return QList<QVariant>{all};
    });
    return;
  }
  const TCoilProperty* property = FindCoilProperty(args[1].toString());
  if (!property) {
    ReplyError(message, kUnknownProperty, QStringLiteral("No property %1").arg(args[1].toString()));
  } else if (get) {
    RunOperation(message, true, [this, property] {
      return QList<QVariant>{QVariant::fromValue(QDBusVariant(property->Read(FHost)))};
    });
  } else if (property->ReadOnly()) {
    ReplyError(message, kReadOnly, QStringLiteral("%1 is read only").arg(QLatin1String(property->Name)));
  } else {
    const QVariant value = args[2].value<QDBusVariant>().variant();
    RunOperation(message, true, [this, property, &value] {
      WriteCoilProperty(FHost, *property, value);
      NotifyChanges();
      return QList<QVariant>{};
    });
  }
}

void TAutomationService::Release(int id) {
  const auto it = FObjects.find(id);
  if (it == FObjects.end()) return;
  const QString creator = it->second;
  FObjects.erase(it);
  const bool stillHolds = std::any_of(FObjects.begin(), FObjects.end(),
                                      [&](const auto& entry) { return entry.second == creator; });
  if (!stillHolds && FWatcher) FWatcher->removeWatchedService(creator);
  if (FObjects.empty()) {
    if (FChangePoll) FChangePoll->stop();
    FSentValues.clear();
  }
  if (FStartedForClient && FObjects.empty())
    QMetaObject::invokeMethod(this, &TAutomationService::EndForClient, Qt::QueuedConnection);
}

void TAutomationService::EndObjects() {
  FObjects.clear();
  FSentValues.clear();
  if (FChangePoll) FChangePoll->stop();
  if (FWatcher) FWatcher->setWatchedServices({});
  if (!FBusObject) return;
  FBus.unregisterService(QLatin1String(AutomationServiceName));
  FBus.unregisterObject(QLatin1String(AutomationRootPath), QDBusConnection::UnregisterTree);
  FBusObject.reset();
}

void TAutomationService::EndForClient() {
  if (!FObjects.empty()) return; // a client came in the meantime
  // The bus delivers one connection's messages in order: once it answers this ping, the reply to the
  // last Release has left, and the program may end without taking it along.
  FBus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus.Peer", "Ping"),
            QDBus::Block, 2000);
  emit LastObjectReleased();
}

void TAutomationService::CreatorLeft(const QString& creator) {
  std::vector<int> left;
  for (const auto& [id, owner] : FObjects)
    if (owner == creator) left.push_back(id);
  for (int id : left) Release(id);
}

} // namespace vapra::app
