#pragma once
// Where a pop-up (a drop-down list, the unit picker) goes so that it stays on the screen: below its
// anchor when there is room, else above it; moved left when it would run past the right edge.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vapra::gui {

// The top-left corner for a pop-up of size that wants to open at wanted, inside area (a screen's
// available geometry). flipHeight is how far above wanted the pop-up's bottom goes when it opens
// upwards (the height of the cell it drops from; 0 for a pop-up at the mouse).
QPoint PopupPosition(const QPoint& wanted, const QSize& size, int flipHeight, const QRect& area);

// The available geometry of the screen that holds point (the primary screen's when none does).
QRect ScreenAreaAt(const QPoint& point);

} // namespace vapra::gui
