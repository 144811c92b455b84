#pragma once
// Opening a data file in another of the maker's programs: a running instance gets the file name over a
// local socket in the user's runtime folder; otherwise the program is started with the file name as
// its one argument. File names are data: they are never put into a shell command.
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vapra::gui {

// Wire format of a hand-over: the length n of the UTF-8 file name as 4 bytes little-endian, then the
// n bytes (no terminator).
inline constexpr qint32 MaxHandOverBytes = 32768;
QByteArray EncodeHandOver(const QString& FileName);
// Takes one complete frame from the front of Buffer. nullopt while incomplete; Bad is set (and the
// buffer left alone) for a length outside 0..MaxHandOverBytes or a name that is not valid UTF-8.
std::optional<QString> DecodeHandOver(QByteArray& Buffer, bool& Bad);

// The socket a running instance of ProgramName ("Moistra") listens on: <runtime folder>/Vantrel-<name>.
QString HandOverServerName(const QString& ProgramName);
// Sends FileName to the instance listening on ServerName. False when none listens there.
bool HandOverFile(const QString& ServerName, const QString& FileName, int TimeoutMs = 3000);

enum TRunWithFileResult { rwNotExecutable, rwNotFound, rwHandedOver, rwStarted, rwStartFailed };

struct TRunWithFileHooks {
  // Shows a message (default: a warning message box).
  std::function<void(const QString&)> ShowMessage;
  // Starts Program with Arguments (default: QProcess::startDetached); false when it cannot.
  std::function<bool(const QString& Program, const QStringList& Arguments)> StartProcess;
  // The running instance's socket (default: HandOverServerName of the program's base name).
  QString ServerName;
};

// ProgramPath missing: ProgramPath, CR, "not found..."; not an executable file: ProgramPath, CR LF,
// "Program not executable..."; then a running instance gets the file, else the program is started with
// FileName as its only argument. A failure to start is not reported to the user.
TRunWithFileResult RunWithFile(const QString& ProgramPath, const QString& FileName,
                               const TRunWithFileHooks& Hooks = {});

// The receiving side: listens on HandOverServerName(ProgramName) and reports every file name handed
// over. Bad frames drop the connection.
class TFileHandOverServer : public QObject {
  Q_OBJECT
public:
  explicit TFileHandOverServer(QObject* Parent = nullptr);
  // Listens on ServerName (a stale socket left by a crashed instance is removed). False on failure.
  bool Listen(const QString& ServerName);
  QString ServerName() const { return FServer.fullServerName(); }

signals:
  void FileReceived(const QString& FileName);

private:
  void Accept();
  QLocalServer FServer;
};

} // namespace vapra::gui
