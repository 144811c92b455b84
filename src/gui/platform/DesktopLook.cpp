#include "gui/platform/DesktopLook.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace vapra::gui {

namespace {

// Relative luminance of an sRGB colour (WCAG 2.1 definition, with its 0.03928 linear threshold).
double Luminance(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double ContrastRatio(const QColor& A, const QColor& B) {
  const double a = Luminance(A);
  const double b = Luminance(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableInk(const QColor& Ink, const QColor& Background, const QColor& Fallback) {
  return ContrastRatio(Ink, Background) >= kMinTextContrast ? Ink : Fallback;
}

QFont SmallDesktopFont(double PointSize) {
  QFont f = QApplication::font();
  if (f.pointSizeF() > PointSize) f.setPointSizeF(PointSize);
  return f;
}

QFont ProductNameFont(int PixelSize) {
  struct TFace {
    const char* Family;
    QFont::Weight Weight; // the faces drawn heavy already take their regular weight
  };
  // Impact, then free faces of its kind, then narrow and ordinary sans serifs made bold.
  static constexpr TFace kFaces[] = {{"Impact", QFont::Normal},
                                     {"Anton", QFont::Normal},
                                     {"League Gothic", QFont::Normal},
                                     {"Oswald", QFont::Bold},
                                     {"Liberation Sans Narrow", QFont::Bold},
                                     {"Nimbus Sans Narrow", QFont::Bold},
                                     {"DejaVu Sans Condensed", QFont::Bold},
                                     {"DejaVu Sans", QFont::Bold}};
  QFont f = QApplication::font();
  f.setStyleName(QString());
  f.setStyleHint(QFont::SansSerif);
  f.setWeight(QFont::Bold);
  for (const TFace& face : kFaces)
    if (QFontDatabase::hasFamily(face.Family)) {
      f.setFamilies({face.Family});
      f.setWeight(face.Weight);
      break;
    }
  f.setPixelSize(PixelSize);
  return f;
}

} // namespace vapra::gui
