#pragma once
// A dark desktop palette on the application while the object lives, the previous one after it: light
// text on dark pages and windows. Its link colour stays the light theme's blue, as in a dark theme that
// does not set one, so that a window must not rely on it reading.
#include <QApplication>
#include <QPalette>

namespace vapra::test {

class TDarkPalette {
public:
  TDarkPalette() : FSaved(QApplication::palette()) { QApplication::setPalette(Palette()); }
  ~TDarkPalette() { QApplication::setPalette(FSaved); }
  TDarkPalette(const TDarkPalette&) = delete;
  TDarkPalette& operator=(const TDarkPalette&) = delete;

  static QPalette Palette() {
    QPalette p = QApplication::palette();
    const struct {
      QPalette::ColorRole Role;
      QColor Colour;
    } roles[] = {
        {QPalette::Window, QColor(0x2d, 0x2d, 0x2d)},
        {QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8)},
        {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)},
        {QPalette::AlternateBase, QColor(0x26, 0x26, 0x26)},
        {QPalette::Text, QColor(0xdc, 0xdc, 0xdc)},
        {QPalette::Button, QColor(0x35, 0x35, 0x35)},
        {QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8)},
        {QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c)},
        {QPalette::ToolTipText, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::Highlight, QColor(0x3d, 0x6f, 0xa8)},
        {QPalette::HighlightedText, QColor(0xff, 0xff, 0xff)},
    };
    for (const auto& r : roles) p.setColor(r.Role, r.Colour);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    return p;
  }

private:
  QPalette FSaved;
};

} // namespace vapra::test
