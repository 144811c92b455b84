#include "gui/platform/RunWithFile.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>

namespace vapra::gui {

namespace {

void DefaultShowMessage(const QString& Text) {
  // The texts keep their CR/CR LF; a message box wants LF.
  QString shown = Text;
  shown.replace("\r\n", "\n").replace('\r', '\n');
  QMessageBox::warning(nullptr, QString(), shown);
}

bool DefaultStartProcess(const QString& Program, const QStringList& Arguments) {
  return QProcess::startDetached(Program, Arguments);
}

quint32 ReadLength(const QByteArray& Buffer) {
  quint32 n = 0;
  for (int b = 3; b >= 0; --b) n = (n << 8) | static_cast<quint8>(Buffer[b]);
  return n;
}

} // namespace

QByteArray EncodeHandOver(const QString& FileName) {
  const QByteArray name = FileName.toUtf8();
  QByteArray frame(4, '\0');
  const auto n = static_cast<quint32>(name.size());
  for (int b = 0; b < 4; ++b) frame[b] = static_cast<char>((n >> (8 * b)) & 0xFF);
  return frame + name;
}

std::optional<QString> DecodeHandOver(QByteArray& Buffer, bool& Bad) {
  Bad = false;
  if (Buffer.size() < 4) return std::nullopt;
  const quint32 n = ReadLength(Buffer);
  if (n > static_cast<quint32>(MaxHandOverBytes)) {
    Bad = true;
    return std::nullopt;
  }
  if (Buffer.size() < 4 + static_cast<qsizetype>(n)) return std::nullopt;
  const QByteArray name = Buffer.mid(4, n);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(name);
  if (utf8.hasError()) {
    Bad = true;
    return std::nullopt;
  }
  Buffer.remove(0, 4 + n);
  return text;
}

QString HandOverServerName(const QString& ProgramName) {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  return runtime + "/Vantrel-" + ProgramName;
}

bool HandOverFile(const QString& ServerName, const QString& FileName, int TimeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(ServerName, QIODevice::WriteOnly);
  if (!socket.waitForConnected(TimeoutMs)) return false;
  socket.write(EncodeHandOver(FileName));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(TimeoutMs)) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(TimeoutMs);
  return true;
}

TRunWithFileResult RunWithFile(const QString& ProgramPath, const QString& FileName,
                               const TRunWithFileHooks& Hooks) {
  const auto show = Hooks.ShowMessage ? Hooks.ShowMessage : DefaultShowMessage;
  const QFileInfo program(ProgramPath);
  // Whether a file may run is known only once it exists, so the missing program is reported first.
  if (!program.exists()) {
    show(ProgramPath + "\r" + "not found...");
    return rwNotFound;
  }
  if (!program.isFile() || !program.isExecutable()) {
    show(ProgramPath + "\r\n" + "Program not executable...");
    return rwNotExecutable;
  }
  const QString server =
      Hooks.ServerName.isEmpty() ? HandOverServerName(program.completeBaseName()) : Hooks.ServerName;
  if (HandOverFile(server, FileName)) return rwHandedOver;
  const auto start = Hooks.StartProcess ? Hooks.StartProcess : DefaultStartProcess;
  return start(program.absoluteFilePath(), QStringList{FileName}) ? rwStarted : rwStartFailed;
}

TFileHandOverServer::TFileHandOverServer(QObject* Parent) : QObject(Parent) {
  connect(&FServer, &QLocalServer::newConnection, this, &TFileHandOverServer::Accept);
}

bool TFileHandOverServer::Listen(const QString& ServerName) {
  // A live instance is never replaced; a name nobody answers on is left over from an instance that
  // ended without closing it.
  QLocalSocket probe;
  probe.connectToServer(ServerName);
  if (probe.waitForConnected(500)) return false;
  QLocalServer::removeServer(ServerName);
  FServer.setSocketOptions(QLocalServer::UserAccessOption);
  return FServer.listen(ServerName);
}

void TFileHandOverServer::Accept() {
  while (QLocalSocket* socket = FServer.nextPendingConnection()) {
    socket->setParent(this);
    auto buffer = std::make_shared<QByteArray>();
    auto read = [this, socket, buffer] {
      if (socket->bytesAvailable() > 0) buffer->append(socket->readAll());
      for (;;) {
        bool bad = false;
        const auto name = DecodeHandOver(*buffer, bad);
        if (bad) {
          buffer->clear();
          socket->abort();
          return;
        }
        if (!name) return;
        emit FileReceived(*name);
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    // A sender that wrote and left at once: what is still buffered is read before the socket goes.
    connect(socket, &QLocalSocket::disconnected, this, read);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0) read();
  }
}

} // namespace vapra::gui
