#pragma once
// The desktop's fonts and colours for windows whose design names fixed ones: the design's colour is
// kept while it reads on the desktop's background, the font family is always the desktop's.
#include <QColor>
#include <QFont>

namespace vapra::gui {

// Least contrast of text against its background: WCAG 2.1, success criterion 1.4.3 (normal text).
inline constexpr double kMinTextContrast = 4.5;

// The contrast ratio of two colours after WCAG 2.1: 1 for equal luminance up to 21 for black and white.
double ContrastRatio(const QColor& A, const QColor& B);

// Ink when it has kMinTextContrast against Background, else Fallback (the palette's own colour for
// text on that background).
QColor ReadableInk(const QColor& Ink, const QColor& Background, const QColor& Fallback);

// The application's font at the design's point size, or at the application's own when that is smaller:
// the tool windows' fixed layouts (16-pixel grid rows, fixed client sizes) were drawn for it.
QFont SmallDesktopFont(double PointSize);

// The heavy, narrow display face the product's name is set in (About box, splash), at PixelSize: the
// first of Impact and its look-alikes that is installed, else the desktop's sans serif in bold. A
// family that is not installed is never asked for by name, since fontconfig would substitute any face
// for it (Impact resolves to a dingbats font on Debian).
QFont ProductNameFont(int PixelSize);

} // namespace vapra::gui
