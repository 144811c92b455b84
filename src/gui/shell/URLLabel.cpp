#include "gui/shell/URLLabel.h"

#include "gui/forms/FormDialogs.h"

#include <QMouseEvent>

namespace vapra::gui {

TURLLabel::TURLLabel(QWidget* Parent) : QLabel(Parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::blue);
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
