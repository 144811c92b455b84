#pragma once
// The hidden form whose edits hold the program's one set of file properties (project name and number,
// description, author, company, project date). It is created at start-up from the user's defaults;
// every saved document takes its values from here and every opened document puts its values back.
// No command shows it.
#include "core/files/FileProperties.h"

#include <QDialog>

class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;

namespace vapra {
class TSettingsStore;
}

namespace vapra::gui {

class TPropertiesForm : public QDialog {
  Q_OBJECT
public:
  // Start values from the "File Properties" section of settings (by default the program's own key).
  explicit TPropertiesForm(QWidget* parent = nullptr, const TSettingsStore* settings = nullptr);

  QLineEdit* EditName = nullptr;
  QLineEdit* EditNumber = nullptr;
  QPlainTextEdit* MemoDescription = nullptr;
  QLineEdit* EditAuthor = nullptr;
  QLineEdit* EditCompany = nullptr;
  QDateTimeEdit* EditDate = nullptr;

  // The six values as the edits hold them (the description's lines joined by CR LF).
  TFileProperties Properties() const;
  void SetProperties(const TFileProperties& props);

  void ReadXML(TXMLFile& file, TXMLNode root);
  void WriteXML(TXMLFile& file, TXMLNode root) const;
  void ReadData(TReader& reader);
  void WriteHeaderBlock(std::ostream& out) const;

private:
  TDateTime FDate = 0; // the exact date value; the date edit shows it to the second
};

// Dates as the files keep them (days since 30 December 1899) and as the date edit shows them.
QDateTime DateTimeFromTDateTime(TDateTime value);
TDateTime TDateTimeFromDateTime(const QDateTime& value);

} // namespace vapra::gui
