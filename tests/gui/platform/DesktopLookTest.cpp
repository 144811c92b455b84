// Contrast and fonts for windows whose design names fixed colours and fonts.
#include "gui/platform/DesktopLook.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace vapra::gui;

namespace {

// Ratios published with the WCAG 2.1 contrast definition and its understanding documents.
TEST(DesktopLook, ContrastRatiosOfKnownPairs) {
  const struct {
    QColor A, B;
    double Ratio;
  } cases[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::white, Qt::black, 21.0}, // symmetric
      {QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), 1.0},
      {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // the lightest grey that passes on white
      {QColor(0x77, 0x77, 0x77), Qt::white, 4.48}, // one step lighter fails
      {QColor(0, 0, 0xff), Qt::white, 8.59},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.005)
        << c.A.name().toStdString() << " on " << c.B.name().toStdString();
}

TEST(DesktopLook, ReadableInkKeepsTheDesignColourOnlyWhereItReads) {
  const QColor navy(0, 0, 128);
  const QColor lightWindow(0xef, 0xef, 0xef);
  const QColor darkWindow(0x2d, 0x2d, 0x2d);
  const QColor darkText(0xe8, 0xe8, 0xe8);
  EXPECT_EQ(ReadableInk(navy, lightWindow, Qt::black), navy);
  EXPECT_EQ(ReadableInk(navy, darkWindow, darkText), darkText);
  EXPECT_EQ(ReadableInk(QColor(0x76, 0x76, 0x76), Qt::white, Qt::black), QColor(0x76, 0x76, 0x76));
  EXPECT_EQ(ReadableInk(QColor(0x77, 0x77, 0x77), Qt::white, Qt::black), QColor(Qt::black));
}

TEST(DesktopLook, SmallFontIsTheApplicationsFamilyNeverLargerThanItsSize) {
  const QFont saved = QApplication::font();
  const struct { double AppSize, Asked, Expected; } cases[] = {{11, 8, 8}, {8, 8, 8}, {7, 8, 7}};
  for (const auto& c : cases) {
    QFont app("DejaVu Serif");
    app.setPointSizeF(c.AppSize);
    QApplication::setFont(app);
    const QFont small = SmallDesktopFont(c.Asked);
    EXPECT_EQ(small.family(), "DejaVu Serif") << c.AppSize;
    EXPECT_EQ(small.pointSizeF(), c.Expected) << c.AppSize;
  }
  QApplication::setFont(saved);
}

} // namespace
