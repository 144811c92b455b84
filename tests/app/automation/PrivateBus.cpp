#include "PrivateBus.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/types.h>

namespace vapra::test {

TPrivateBus::TPrivateBus(const QString& ServiceDataHome) {
  QProcess daemon;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!ServiceDataHome.isEmpty()) env.insert("XDG_DATA_HOME", ServiceDataHome);
  daemon.setProcessEnvironment(env);
  daemon.start("dbus-daemon", {"--session", "--fork", "--print-address=1", "--print-pid=1"});
  if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0) return;
  const QStringList lines =
      QString::fromLocal8Bit(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  if (lines.size() < 2) return;
  FAddress = lines[0].trimmed();
  FPid = lines[1].trimmed().toLongLong();
}

TPrivateBus::~TPrivateBus() {
  if (FPid > 0) ::kill(pid_t(FPid), SIGTERM);
}

} // namespace vapra::test
