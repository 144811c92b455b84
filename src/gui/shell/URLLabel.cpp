#include "gui/shell/URLLabel.h"

#include "gui/forms/FormDialogs.h"
#include "gui/platform/DesktopLook.h"

#include <QMouseEvent>

namespace vapra::gui {

TURLLabel::TURLLabel(QWidget* Parent) : QLabel(Parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  QPalette p = palette();
  // The desktop's link colour where it reads on the window (blue on a light theme), else its text colour.
  p.setColor(QPalette::WindowText,
             ReadableInk(p.color(QPalette::Link), p.color(QPalette::Window), p.color(QPalette::WindowText)));
  setPalette(p);
  setCursor(Qt::PointingHandCursor);
  // A link nothing on the desktop opens (no mail program, no browser) says so with its address.
  OpenURL = [](const QUrl& Url) { OpenUrlOrSay(DesktopOpenUrl, Url); };
}

void TURLLabel::SetURL(const QString& URL) {
  if (text().isEmpty() || text() == FURL) setText(URL);
  FURL = URL;
}

void TURLLabel::mouseReleaseEvent(QMouseEvent* Event) {
  QLabel::mouseReleaseEvent(Event);
  if (Event->button() != Qt::LeftButton || !rect().contains(Event->position().toPoint())) return;
  emit Clicked();
  if (!FURL.isEmpty() && OpenURL) OpenURL(QUrl(FURL));
}

} // namespace vapra::gui
