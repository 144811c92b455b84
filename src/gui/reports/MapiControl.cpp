#include "gui/reports/MapiControl.h"

#include "core/platform/MessageSink.h"

#include <QFileInfo>

namespace vapra::gui {

namespace {

QByteArray Encoded(const QString& text) {
  return QUrl::toPercentEncoding(text);
}

// Addresses of one list, encoded and separated by commas; blank lines carry no address.
QByteArray AddressList(const QStringList& lines) {
  QByteArray list;
  for (const QString& line : lines) {
    const QString address = line.trimmed();
    if (address.isEmpty()) continue;
    if (!list.isEmpty()) list += ',';
    list += Encoded(address);
  }
  return list;
}

} // namespace

QUrl TMapiControl::MailtoUrl() const {
  QByteArray url = "mailto:" + AddressList(Recipients);
  QList<std::pair<QByteArray, QByteArray>> fields;
  if (const QByteArray cc = AddressList(CopyTo); !cc.isEmpty()) fields.append({"cc", cc});
  if (const QByteArray bcc = AddressList(BlindCopyTo); !bcc.isEmpty()) fields.append({"bcc", bcc});
  fields.append({"subject", Encoded(Subject)});
  QString body = Body;
  body.replace("\r\n", "\n");
  body.replace('\r', '\n');
  body.replace('\n', "\r\n");
  fields.append({"body", Encoded(body)});
  char separator = '?';
  for (const auto& [name, value] : fields) {
    url += separator + name + '=' + value;
    separator = '&';
  }
  return QUrl::fromEncoded(url, QUrl::StrictMode);
}

int TMapiControl::Send() {
  DisplayFileName.clear();
  for (const QString& file : AttachedFiles) DisplayFileName << QFileInfo(file).fileName();
  if (!OpenUrl || !OpenUrl(MailtoUrl())) {
    // Nothing took the message: the user must hear of it, and no event says otherwise.
    ShowMessage(kMapiNotSupportedText);
    return kMapiNotSupported;
  }
  // A mailto hand-over cannot learn whether the user later cancels in the mail client, so the
  // abort and error events never fire here.
  if (OnSuccess) OnSuccess();
  return kMapiSuccess;
}

} // namespace vapra::gui
