#include "gui/platform/RunWithFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrint.h"

using namespace vapra::gui;

namespace {

// Processes events until Done() or two seconds have passed.
template <class F> bool WaitFor(F Done) {
  const QDeadlineTimer deadline(2000);
  while (!Done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return Done();
}

struct RunWithFileTest : ::testing::Test {
  RunWithFileTest() {
    Hooks.ShowMessage = [this](const QString& m) { Messages << m; };
    Hooks.StartProcess = [this](const QString& p, const QStringList& a) {
      Started << p;
      Arguments = a;
      return true;
    };
  }
  // An executable file (or a plain one) in the temporary folder.
  QString Program(const QString& Name, bool Executable, const QByteArray& Script = "#!/bin/sh\n") {
    const QString path = Dir.filePath(Name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Script);
    f.close();
    auto perms = QFile::ReadOwner | QFile::WriteOwner;
    if (Executable) perms |= QFile::ExeOwner;
    QFile::setPermissions(path, perms);
    return path;
  }

  QTemporaryDir Dir;
  TRunWithFileHooks Hooks;
  QStringList Messages, Started, Arguments;
};

TEST_F(RunWithFileTest, MissingProgram) {
  const QString path = Dir.filePath("Moistra/Moistra");
  EXPECT_EQ(RunWithFile(path, "/data/a.psy", Hooks), rwNotFound);
  EXPECT_EQ(Messages, QStringList{path + "\rnot found..."});
  EXPECT_TRUE(Started.isEmpty());
}

TEST_F(RunWithFileTest, NotAnExecutableFile) {
  const QString plain = Program("Moistra.txt", false);
  EXPECT_EQ(RunWithFile(plain, "/data/a.psy", Hooks), rwNotExecutable);
  EXPECT_EQ(RunWithFile(Dir.path(), "/data/a.psy", Hooks), rwNotExecutable) << "a folder";
  EXPECT_EQ(Messages, (QStringList{plain + "\r\nProgram not executable...",
                                   Dir.path() + "\r\nProgram not executable..."}));
  EXPECT_TRUE(Started.isEmpty());
}

TEST_F(RunWithFileTest, StartsTheProgramWithTheFileAsItsOnlyArgument) {
  const QString program = Program("Moistra", true);
  Hooks.ServerName = Dir.filePath("nobody-listens");
  const QString file = "/data/my chart; rm -rf x $(id).psy";
  EXPECT_EQ(RunWithFile(program, file, Hooks), rwStarted);
  EXPECT_EQ(Started, QStringList{program});
  EXPECT_EQ(Arguments, QStringList{file});
  EXPECT_TRUE(Messages.isEmpty());
  Hooks.StartProcess = [](const QString&, const QStringList&) { return false; };
  EXPECT_EQ(RunWithFile(program, file, Hooks), rwStartFailed);
  EXPECT_TRUE(Messages.isEmpty()) << "a failure to start is not reported";
}

TEST_F(RunWithFileTest, RealStartPassesTheNameUntouched) {
  const QString out = Dir.filePath("args.txt");
  const QString program = Program("Moistra", true,
                                  "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.toUtf8() +
                                      ".tmp' && mv '" + out.toUtf8() + ".tmp' '" + out.toUtf8() + "'\n");
  TRunWithFileHooks real;
  real.ShowMessage = Hooks.ShowMessage;
  real.ServerName = Dir.filePath("nobody-listens");
  const QString file = Dir.filePath("a b;$(touch pwned)'\".psy");
  EXPECT_EQ(RunWithFile(program, file, real), rwStarted);
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(out); }));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "1|" + file);
  EXPECT_FALSE(QFile::exists(Dir.filePath("pwned")));
}

TEST_F(RunWithFileTest, RunningInstanceGetsTheFileAndNoSecondOneStarts) {
  const QString program = Program("Moistra", true);
  QLocalServer server;
  ASSERT_TRUE(server.listen(Dir.filePath("moistra.sock")));
  Hooks.ServerName = server.fullServerName();
  QByteArray received;
  QObject::connect(&server, &QLocalServer::newConnection, [&] {
    QLocalSocket* s = server.nextPendingConnection();
    QObject::connect(s, &QLocalSocket::readyRead, [&received, s] { received += s->readAll(); });
    received += s->readAll();
  });
  const QString file = QString::fromUtf8("/data/Zürich chart.psy");
  EXPECT_EQ(RunWithFile(program, file, Hooks), rwHandedOver);
  const QByteArray name = file.toUtf8();
  ASSERT_TRUE(WaitFor([&] { return received.size() >= 4 + name.size(); }));
  const QByteArray expected = QByteArray(1, char(name.size())) + QByteArray(3, '\0') + name;
  EXPECT_EQ(received, expected);
  EXPECT_TRUE(Started.isEmpty());
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(RunWithFileTest, DefaultServerNameIsInTheRuntimeFolder) {
  EXPECT_EQ(HandOverServerName("Moistra"),
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Vantrel-Moistra");
}

TEST(HandOverServer, ReceivesFilesAndDropsBadFrames) {
  QTemporaryDir dir;
  TFileHandOverServer server;
  ASSERT_TRUE(server.Listen(dir.filePath("vapra.sock")));
  QStringList files;
  QObject::connect(&server, &TFileHandOverServer::FileReceived, [&](const QString& f) { files << f; });
  EXPECT_TRUE(HandOverFile(server.ServerName(), "/a/one.sqx"));
  EXPECT_TRUE(HandOverFile(server.ServerName(), ""));
  ASSERT_TRUE(WaitFor([&] { return files.size() == 2; }));
  EXPECT_EQ(files, (QStringList{"/a/one.sqx", ""}));

  // A frame claiming more than the limit, and one that is not UTF-8: nothing is reported.
  for (const QByteArray& bad :
       {QByteArray("\xff\xff\xff\x7f", 4) + "x", QByteArray("\x02\0\0\0\xc3\x28", 6)}) {
    QLocalSocket s;
    s.connectToServer(server.ServerName(), QIODevice::WriteOnly);
    ASSERT_TRUE(s.waitForConnected(1000));
    s.write(bad);
    s.waitForBytesWritten(1000);
    WaitFor([&] { return s.state() == QLocalSocket::UnconnectedState; });
  }
  EXPECT_TRUE(HandOverFile(server.ServerName(), "/a/two.sqx"));
  ASSERT_TRUE(WaitFor([&] { return files.size() == 3; }));
  EXPECT_EQ(files.last(), "/a/two.sqx");
}

TEST(HandOverServer, NoServerMeansNoHandOver) {
  QTemporaryDir dir;
  EXPECT_FALSE(HandOverFile(dir.filePath("none.sock"), "/a.sqx", 200));
}

TEST(HandOverServer, StaleSocketIsReplaced) {
  QTemporaryDir dir;
  const QString name = dir.filePath("stale.sock");
  // A name nobody answers on, as a crashed instance leaves it.
  QFile stale(name);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  TFileHandOverServer server;
  EXPECT_TRUE(server.Listen(name));
  TFileHandOverServer second;
  EXPECT_FALSE(second.Listen(name)) << "a live instance is never replaced";
  QStringList files;
  QObject::connect(&server, &TFileHandOverServer::FileReceived, [&](const QString& f) { files << f; });
  EXPECT_TRUE(HandOverFile(name, "/a.sqx"));
  EXPECT_TRUE(WaitFor([&] { return files.size() == 1; }));
}

TEST(HandOverFrame, DecodesCompleteFramesOnly) {
  QByteArray buf = EncodeHandOver("/x/a.sqx") + EncodeHandOver("b");
  bool bad = true;
  QByteArray part = buf.left(6);
  EXPECT_FALSE(DecodeHandOver(part, bad).has_value());
  EXPECT_FALSE(bad);
  EXPECT_EQ(DecodeHandOver(buf, bad), std::optional<QString>("/x/a.sqx"));
  EXPECT_EQ(DecodeHandOver(buf, bad), std::optional<QString>("b"));
  EXPECT_TRUE(buf.isEmpty());
  QByteArray big = QByteArray("\x01\x80\0\0", 4);
  EXPECT_FALSE(DecodeHandOver(big, bad).has_value());
  EXPECT_TRUE(bad);
}

} // namespace
