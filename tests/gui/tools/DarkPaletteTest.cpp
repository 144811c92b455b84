// The tool windows under a dark desktop palette: the fin-and-tube editor's diagnostics page, its links
// and the calibrator's captions take the desktop's colours and font and stay readable.
#include "ToolsTestSupport.h"

#include "gui/platform/DesktopLook.h"
#include "gui/tools/CalibrateForm.h"
#include "gui/tools/FatForm.h"
#include "support/gui/DarkPalette.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

// Least contrast of large text: WCAG 2.1, success criterion 1.4.3.
constexpr double kLargeTextContrast = 3.0;

class DarkToolWindowsTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    SteamCoilFixture::SetUp();
    Fat.SetCoil(&Coil());
    Fat.Activate();
    Calibrate.SetCoil(&Coil());
    Calibrate.Activate();
  }
  // Declared first: the windows are built under the dark palette.
  TDarkPalette Dark;
  TFatForm Fat;
  TCalibrateForm Calibrate;
};

TEST_F(DarkToolWindowsTest, DiagnosticsPageTakesTheDesktopsColoursAndFont) {
  const QPalette dark = TDarkPalette::Palette();
  const QPalette viewer = Fat.HTMLViewer1->palette();
  EXPECT_EQ(viewer.color(QPalette::Base), dark.color(QPalette::Base));
  EXPECT_EQ(viewer.color(QPalette::Text), dark.color(QPalette::Text));
  EXPECT_GE(ContrastRatio(viewer.color(QPalette::Base), viewer.color(QPalette::Text)), kMinTextContrast);
  EXPECT_EQ(Fat.HTMLViewer1->font().family(), QApplication::font().family());

  // An item without warning has the page's text colour (the default coil has no unlinked tube); the
  // design's warning colours stay and read at least as well as large text must (WCAG 2.1, 1.4.3: 3:1).
  const QString page = Fat.HtmlLines().join('\n');
  EXPECT_TRUE(page.contains(
      QString("<li style=\"color:%1\">0 unlinked tubes</li>").arg(dark.color(QPalette::Text).name())))
      << page.toStdString();
  int items = 0;
  for (const QRegularExpressionMatch& m : QRegularExpression("color:([^\"]+)\"").globalMatch(page)) {
    const QColor colour(m.captured(1));
    ASSERT_TRUE(colour.isValid()) << m.captured(1).toStdString();
    EXPECT_GE(ContrastRatio(colour, viewer.color(QPalette::Base)), kLargeTextContrast)
        << m.captured(0).toStdString();
    ++items;
  }
  EXPECT_EQ(items, 6) << page.toStdString(); // unlinked tubes, connections, four graded values
}

TEST_F(DarkToolWindowsTest, LinksAndCaptionsReadOnTheWindow) {
  std::vector<QLabel*> labels{Fat.AutoFaceArea, Fat.AutoRowsFins, Fat.SerpLabel};
  for (QLabel* l : Calibrate.findChildren<QLabel*>()) labels.push_back(l);
  ASSERT_GT(labels.size(), 3u);
  for (const QLabel* l : labels) {
    const QPalette p = l->palette();
    EXPECT_GE(ContrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window)), kMinTextContrast)
        << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
  }
}

} // namespace
