#pragma once
// A label that is a link: blue, underlined, hand cursor; a click opens its URL.
#include <QLabel>
#include <QString>
#include <QUrl>
#include <functional>

namespace vapra::gui {

class TURLLabel : public QLabel {
  Q_OBJECT
public:
  explicit TURLLabel(QWidget* Parent = nullptr);

  QString URL() const { return FURL; }
  // Also sets the caption when it was empty or equal to the old URL.
  void SetURL(const QString& URL);
  // How a click opens the URL (default: QDesktopServices::openUrl).
  std::function<void(const QUrl&)> OpenURL;

signals:
  void Clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  QString FURL;
};

} // namespace vapra::gui
