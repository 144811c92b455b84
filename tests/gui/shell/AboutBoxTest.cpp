#include "gui/shell/AboutBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "VapraVersion.h"
#include "core/platform/SettingsStore.h"

using namespace vapra;
using namespace vapra::gui;

namespace {

// An About component on an in-memory store with a clock the test moves.
struct TAboutFixture : ::testing::Test {
  TAboutFixture() : Dlg(nullptr, &Store) {
    Dlg.SetApplicationDefaults();
    Dlg.Props.Description = "Rates steam heating coils.";
    Dlg.Clock = [this] { return Now; };
    Dlg.Wait = [this](qint64 Ms) {
      Waits.push_back(Ms);
      Now += Ms;
    };
  }
  void SplashOn(bool On) { Store.WriteBool("Settings", "SplashScreen", On); }

  TMemSettingsStore Store;
  TAboutBoxDlg Dlg;
  qint64 Now = 10000;
  std::vector<qint64> Waits;
};

TEST(SplashSeconds, WholeSecondsOfTheInterval) {
  const std::pair<int, int> cases[] = {{2500, 2}, {2000, 2}, {1999, 1}, {999, 0}, {0, 0}, {10750, 10}};
  for (const auto& [ms, s] : cases) EXPECT_EQ(SplashSeconds(ms), s) << ms;
}

TEST_F(TAboutFixture, ApplicationDefaults) {
  EXPECT_EQ(Dlg.Props.DeveloperName, "Vantrel");
  EXPECT_EQ(Dlg.Props.ProductName, VAPRA_DESCRIPTION);
  EXPECT_EQ(Dlg.Props.Version, "1.3.1.2");
  EXPECT_EQ(Dlg.Props.Comment, "Loading...");
  EXPECT_EQ(Dlg.Props.Interval, 2500);
  EXPECT_FALSE(Dlg.Props.ShowWebb);
  EXPECT_FALSE(Dlg.Props.StretchPic);
  EXPECT_EQ(Dlg.Props.ProductFont.pixelSize(), 29);
  // Impact where it is installed, else a look-alike that is: the face drawn is the face asked for, and
  // it has the letters of the name (fontconfig gives a dingbats face for a missing "Impact").
  const QFont& font = Dlg.Props.ProductFont;
  const QString asked = font.families().value(0, font.family());
  // (The face's name may carry its foundry: "Nimbus Sans Narrow [urw]".)
  EXPECT_TRUE(QFontInfo(font).family().startsWith(asked)) << QFontInfo(font).family().toStdString();
  const QFontMetrics metrics(font);
  for (const QChar c : QString("Vapra " VAPRA_DESCRIPTION))
    EXPECT_TRUE(c.isSpace() || metrics.inFont(c))
        << QString(c).toStdString() << " in " << QFontInfo(font).family().toStdString();
}

TEST_F(TAboutFixture, NoSplashWhenTheSettingIsOff) {
  EXPECT_TRUE(Dlg.Execute());
  EXPECT_EQ(Dlg.Splash(), nullptr);
  Dlg.CloseSplash();
  EXPECT_TRUE(Waits.empty()) << "start-up does not wait";
}

TEST_F(TAboutFixture, SplashShowsModelessAndWaitsOutTheWholeSeconds) {
  SplashOn(true);
  Dlg.Props.EMail = "a@b.example";
  Dlg.Props.WebURL = "www.b.example";
  Dlg.Props.WebCaption = "Our site";
  EXPECT_TRUE(Dlg.Execute());
  TAboutBox* splash = Dlg.Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_FALSE(splash->isModal());
  EXPECT_EQ(splash->windowTitle(), QString("About ") + VAPRA_DESCRIPTION);
  EXPECT_EQ(splash->VersionLabel->text(), "Version 1.3.1.2");
  EXPECT_EQ(splash->ProductLabel->text(), VAPRA_DESCRIPTION);
  EXPECT_EQ(QFontInfo(splash->ProductLabel->font()).family(), QFontInfo(Dlg.Props.ProductFont).family());
  EXPECT_EQ(splash->DescriptionLabel->text(), "Rates steam heating coils.");
  EXPECT_EQ(splash->DeveloperLabel->text(), "Vantrel");
  EXPECT_EQ(splash->EMailLabel->text(), "a@b.example");
  EXPECT_EQ(splash->EMailLabel->URL(), "mailto:a@b.example");
  EXPECT_EQ(splash->WebLabel->text(), "Our site");
  EXPECT_EQ(splash->WebLabel->URL(), "http://www.b.example");
  EXPECT_TRUE(splash->StatusLabel->isVisible());
  EXPECT_EQ(splash->StatusLabel->text(), "Loading...");
  EXPECT_FALSE(splash->ShowOnBootBox->isVisible());
  EXPECT_FALSE(splash->WebLine->isVisible()) << "no web line on the splash";
  EXPECT_EQ(Dlg.SplashEnd(), 12000) << "2500 ms keeps 2 whole seconds";

  Now += 500; // the forms took half a second to create
  Dlg.CloseSplash();
  EXPECT_EQ(Waits, std::vector<qint64>{1500});
  EXPECT_EQ(Dlg.Splash(), nullptr);
}

TEST_F(TAboutFixture, SplashDoesNotWaitOncePastItsEnd) {
  SplashOn(true);
  Dlg.Props.Interval = 1999;
  Dlg.Execute();
  EXPECT_EQ(Dlg.SplashEnd(), 11000);
  Now += 1200;
  Dlg.CloseSplash();
  EXPECT_TRUE(Waits.empty());
  EXPECT_EQ(Dlg.Splash(), nullptr);
}

TEST_F(TAboutFixture, LaterCallsShowTheAboutBoxModally) {
  SplashOn(true);
  Dlg.Execute();
  Dlg.CloseSplash();
  bool seen = false;
  Dlg.RunModal = [&](TAboutBox& Box) {
    seen = true;
    EXPECT_TRUE(Box.ShowOnBootBox->isVisibleTo(&Box));
    EXPECT_TRUE(Box.ShowOnBootBox->isChecked()) << "from SplashScreen";
    EXPECT_FALSE(Box.StatusLabel->isVisibleTo(&Box));
    EXPECT_FALSE(Box.WebLine->isVisibleTo(&Box)) << "ShowWebb is false";
    Box.ShowOnBootBox->setChecked(false);
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(Dlg.Execute()) << "closed without OK";
  EXPECT_TRUE(seen);
  EXPECT_FALSE(Store.ReadBool("Settings", "SplashScreen", true)) << "the check box is written back";
  EXPECT_EQ(Dlg.Splash(), nullptr);
}

TEST_F(TAboutFixture, AboutBoxWithWebLineAndOK) {
  Dlg.Execute(); // the start-up call
  Dlg.Props.ShowWebb = true;
  Dlg.RunModal = [](TAboutBox& Box) {
    EXPECT_TRUE(Box.WebLine->isVisibleTo(&Box));
    EXPECT_FALSE(Box.ShowOnBootBox->isChecked());
    Box.ShowOnBootBox->setChecked(true);
    return int(QDialog::Accepted);
  };
  EXPECT_TRUE(Dlg.Execute());
  EXPECT_TRUE(Store.ReadBool("Settings", "SplashScreen", false));
}

TEST_F(TAboutFixture, RealModalBoxClosedWithItsOKButton) {
  Dlg.Execute();
  Dlg.RunModal = [](TAboutBox& Box) { return Box.exec(); };
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->OKBtn, Qt::LeftButton);
  });
  EXPECT_TRUE(Dlg.Execute());
}

TEST(URLLabel, CaptionFollowsTheURLUntilSetOtherwise) {
  TURLLabel label;
  label.SetURL("http://a.example");
  EXPECT_EQ(label.text(), "http://a.example") << "empty caption takes the URL";
  label.SetURL("http://b.example");
  EXPECT_EQ(label.text(), "http://b.example") << "caption equal to the old URL follows";
  label.setText("Our site");
  label.SetURL("http://c.example");
  EXPECT_EQ(label.text(), "Our site");
  EXPECT_EQ(label.URL(), "http://c.example");
}

TEST(URLLabel, LooksLikeALinkAndOpensItsURLOnClick) {
  TURLLabel label;
  EXPECT_TRUE(label.font().underline());
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
  std::vector<QUrl> opened;
  label.OpenURL = [&](const QUrl& u) { opened.push_back(u); };
  label.setText("mail us");
  label.SetURL("mailto:x@y.example");
  label.resize(100, 20);
  QTest::mouseClick(&label, Qt::LeftButton);
  QTest::mouseClick(&label, Qt::RightButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl("mailto:x@y.example"));
}

} // namespace
