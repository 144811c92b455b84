#pragma once
// Hands a message to the user's mail client. There is no simple mail interface here, so the message
// goes out as a "mailto:" URL (recipients, copies, subject and body) through the desktop's URL opener;
// the mail client shows it for editing and the user sends it from there.
#include "gui/forms/FormDialogs.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace vapra::gui {

// Result codes of Send, as the simple mail interface numbered them.
inline constexpr int kMapiSuccess = 0;
inline constexpr int kMapiUserAbort = 1;
inline constexpr int kMapiFailure = 2;
inline constexpr int kMapiNotSupported = 26;
inline constexpr const char* kMapiNotSupportedText = "System does not support MAPI mail server";

class TMapiControl {
public:
  QString Subject;
  QString Body;
  QString FromName;
  QString FromAdress;
  QStringList Recipients;
  QStringList CopyTo;
  QStringList BlindCopyTo;
  QStringList AttachedFiles;
  QStringList DisplayFileName; // the attachments' names without folder, filled by Send
  bool ShowDialog = false;
  bool UseAppHandle = false;

  std::function<void()> OnUserAbort;
  std::function<void(int code)> OnMapiError;
  std::function<void()> OnSuccess;

  // How the URL reaches the mail client (tests replace it).
  TUrlOpener OpenUrl = DesktopOpenUrl;

  // The message as a mailto URL: one "to" address per line of Recipients, then "cc", "bcc", "subject"
  // and "body" (line breaks as CR LF); every character outside the unreserved set is percent-encoded.
  // A mailto URL cannot carry files, originator or sender address.
  QUrl MailtoUrl() const;

  // Hands the message over: 0 when the mail client took it (OnSuccess); when no mail client could be
  // reached, the message "System does not support MAPI mail server" and 26, with no event.
  int Send();
};

} // namespace vapra::gui
