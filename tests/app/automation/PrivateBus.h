#pragma once
// A session bus of the test's own (dbus-daemon --session --fork), so that no test touches the user's
// bus; ends with the object.
#include <QString>

namespace vapra::test {

class TPrivateBus {
public:
  // ServiceDataHome: the XDG data folder the daemon looks in for activation files (empty: the
  // current environment's).
  explicit TPrivateBus(const QString& ServiceDataHome = {});
  ~TPrivateBus();
  TPrivateBus(const TPrivateBus&) = delete;
  TPrivateBus& operator=(const TPrivateBus&) = delete;

  bool Running() const { return FPid > 0; }
  const QString& Address() const { return FAddress; }

private:
  QString FAddress;
  qint64 FPid = 0;
};

} // namespace vapra::test
