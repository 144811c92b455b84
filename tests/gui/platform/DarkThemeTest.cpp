// Under a dark desktop palette the grid's row buttons, the INI editor's page and the About box's links
// take the theme's colours and stay readable; under a light one they keep the design's colours.
#include "core/files/IniSyntax.h"
#include "gui/editor/IniPadForm.h"
#include "gui/grid/EntryGrid.h"
#include "gui/platform/DesktopLook.h"
#include "gui/shell/URLLabel.h"
#include "support/gui/DarkPalette.h"

#include <QApplication>
#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>
#include <optional>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

// Least contrast of graphics and large text: WCAG 2.1, success criteria 1.4.3 and 1.4.11.
constexpr double kGraphicsContrast = 3.0;

// The darkest or lightest opaque pixel of a button's glyph: the ink it is drawn in.
QColor GlyphInk(const QToolButton& button) {
  const QImage image = button.icon().pixmap(9, 9).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255) return QColor::fromRgb(image.pixel(x, y));
  return {};
}

TEST(DarkTheme, GridButtonsINIPageAndLinksRead) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    std::optional<TDarkPalette> palette;
    if (dark) palette.emplace();
    const QPalette p = QApplication::palette();

    TEntryGrid grid;
    for (QToolButton* b :
         {grid.PropEditButton(), grid.ListButton(), grid.SpinUpButton(), grid.SpinDownButton()}) {
      const QColor ink = GlyphInk(*b);
      ASSERT_TRUE(ink.isValid());
      EXPECT_GE(ContrastRatio(ink, p.color(QPalette::Button)), kGraphicsContrast) << ink.name().toStdString();
    }

    TIniLexer lexer;
    EXPECT_EQ(lexer.defaultPaper(), p.color(QPalette::Base));
    for (const auto kind : {TIniTokenKind::Blank, TIniTokenKind::Comment, TIniTokenKind::Section,
                            TIniTokenKind::Key, TIniTokenKind::String, TIniTokenKind::Word}) {
      const int style = TIniLexer::StyleOf(kind);
      EXPECT_EQ(lexer.paper(style), p.color(QPalette::Base)) << style;
      EXPECT_GE(ContrastRatio(lexer.color(style), lexer.paper(style)), kMinTextContrast) << style;
    }
    // A light page keeps the design's green comments.
    if (!dark) {
      EXPECT_EQ(lexer.color(TIniLexer::StyleOf(TIniTokenKind::Comment)), QColor(0, 128, 0));
    }

    TURLLabel link;
    EXPECT_GE(
        ContrastRatio(link.palette().color(QPalette::WindowText), link.palette().color(QPalette::Window)),
        kMinTextContrast);
  }
}

} // namespace
