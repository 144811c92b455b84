// Help pages and links that cannot open say so, with the page's path or the link's address.
#include "TestCoilForm.h"

#include "gui/forms/FormDialogs.h"
#include "support/TempDir.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

TEST(HelpPages, FoundWhateverTheCaseAndSaidWhenTheyCannotOpen) {
  TTempDir dir;
  WriteFileBytes(dir.Path() / "Coils.htm", "<html/>");
  const QString folder = QString::fromStdString(dir.Path().string());
  const QString installed = QDir(folder).filePath("Coils.htm");
  const struct {
    const char* Name;
    bool DesktopOpens;
    QString Opened;
    std::string Message;
  } cases[] = {
      {"coils.htm", true, installed, ""},
      {"Coils.htm", true, installed, ""},
      {"coils.htm", false, installed,
       "No program on this desktop opens the help page " + installed.toStdString()},
      {"FatDlg.htm", true, "", "Help page not found: " + QDir(folder).filePath("FatDlg.htm").toStdString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordingMessages messages;
    TScopedMessageSink sink(messages);
    QString opened;
    OpenHelpPage(
        [&](const QUrl& url) {
          opened = url.toLocalFile();
          return c.DesktopOpens;
        },
        folder, c.Name);
    EXPECT_EQ(opened, c.Opened);
    EXPECT_EQ(messages.Messages,
              c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
  }
}

TEST(HelpPages, AMailLinkNothingOpensGivesItsAddress) {
  const QUrl mail("mailto:support@vantrel.example");
  for (const bool opens : {true, false}) {
    TRecordingMessages messages;
    TScopedMessageSink sink(messages);
    OpenUrlOrSay([&](const QUrl&) { return opens; }, mail);
    EXPECT_EQ(
        messages.Messages,
        opens ? std::vector<std::string>{}
              : std::vector<std::string>{"No program on this desktop opens mailto:support@vantrel.example"});
  }
}

} // namespace
