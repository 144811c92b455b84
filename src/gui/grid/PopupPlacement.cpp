#include "gui/grid/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vapra::gui {

QPoint PopupPosition(const QPoint& wanted, const QSize& size, int flipHeight, const QRect& area) {
  int x = wanted.x();
  int y = wanted.y();
  if (y + size.height() > area.bottom() + 1) y = wanted.y() - flipHeight - size.height(); // upwards
  if (x + size.width() > area.right() + 1) x = area.right() + 1 - size.width();           // leftwards
  x = std::max(x, area.left());
  y = std::max(y, area.top());
  return {x, y};
}

QRect ScreenAreaAt(const QPoint& point) {
  const QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(point, QSize(1, 1));
}

} // namespace vapra::gui
