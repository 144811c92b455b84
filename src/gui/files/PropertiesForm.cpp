#include "gui/files/PropertiesForm.h"

#include "core/platform/AppFolders.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <limits>

namespace vapra::gui {

namespace {

const QDate kDateOrigin(1899, 12, 30);
constexpr double kMSecsPerDay = 86400000.0;

QString DescriptionText(const QPlainTextEdit& memo) {
  QStringList lines;
  for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) lines << b.text();
  return lines.join("\r\n");
}

} // namespace

QDateTime DateTimeFromTDateTime(TDateTime value) {
  const double days = std::floor(value);
  const auto msecs = static_cast<int>(std::lround((value - days) * kMSecsPerDay));
  return QDateTime(kDateOrigin.addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(msecs);
}

TDateTime TDateTimeFromDateTime(const QDateTime& value) {
  return static_cast<double>(kDateOrigin.daysTo(value.date())) +
         value.time().msecsSinceStartOfDay() / kMSecsPerDay;
}

TPropertiesForm::TPropertiesForm(QWidget* parent, const TSettingsStore* settings) : QDialog(parent) {
  setObjectName("PropertiesForm");
  setWindowTitle("File Properties");
  EditName = new QLineEdit(this);
  EditName->setObjectName("EditName");
  EditNumber = new QLineEdit(this);
  EditNumber->setObjectName("EditNumber");
  MemoDescription = new QPlainTextEdit(this);
  MemoDescription->setObjectName("MemoDescription");
  EditAuthor = new QLineEdit(this);
  EditAuthor->setObjectName("EditAuthor");
  EditCompany = new QLineEdit(this);
  EditCompany->setObjectName("EditCompany");
  // The edits are the storage: a line edit's default limit of 32767 characters would cut a longer value
  // read from a document.
  for (QLineEdit* edit : {EditName, EditNumber, EditAuthor, EditCompany})
    edit->setMaxLength(std::numeric_limits<int>::max());
  EditDate = new QDateTimeEdit(this);
  EditDate->setObjectName("EditDate");
  EditDate->setDisplayFormat("dd MM yyyy HH:mm:ss");
  EditDate->setMinimumDate(QDate(100, 1, 1));
  connect(EditDate, &QDateTimeEdit::dateTimeChanged, this,
          [this](const QDateTime& value) { FDate = TDateTimeFromDateTime(value); });

  auto* layout = new QFormLayout(this);
  layout->addRow("Project name", EditName);
  layout->addRow("Project number", EditNumber);
  layout->addRow("Description", MemoDescription);
  layout->addRow("Author", EditAuthor);
  layout->addRow("Company", EditCompany);
  layout->addRow("Date", EditDate);

  SetProperties(TFileProperties::FromSettings(settings ? *settings : AppRegKey()));
}

TFileProperties TPropertiesForm::Properties() const {
  TFileProperties p;
  p.ProjectName = EditName->text().toStdString();
  p.ProjectNumber = EditNumber->text().toStdString();
  p.Description = DescriptionText(*MemoDescription).toStdString();
  p.Author = EditAuthor->text().toStdString();
  p.Company = EditCompany->text().toStdString();
  p.ProjectDate = FDate;
  return p;
}

void TPropertiesForm::SetProperties(const TFileProperties& props) {
  EditName->setText(QString::fromStdString(props.ProjectName));
  EditNumber->setText(QString::fromStdString(props.ProjectNumber));
  QString description = QString::fromStdString(props.Description);
  description.replace("\r\n", "\n");
  MemoDescription->setPlainText(description);
  EditAuthor->setText(QString::fromStdString(props.Author));
  EditCompany->setText(QString::fromStdString(props.Company));
  {
    const QSignalBlocker quiet(EditDate);
    EditDate->setDateTime(DateTimeFromTDateTime(props.ProjectDate));
  }
  FDate = props.ProjectDate;
}

void TPropertiesForm::ReadXML(TXMLFile& file, TXMLNode root) {
  TFileProperties p = Properties();
  p.ReadXML(file, root);
  SetProperties(p);
}

void TPropertiesForm::WriteXML(TXMLFile& file, TXMLNode root) const {
  Properties().WriteXML(file, root);
}

void TPropertiesForm::ReadData(TReader& reader) {
  TFileProperties p = Properties();
  p.ReadData(reader);
  SetProperties(p);
}

void TPropertiesForm::WriteHeaderBlock(std::ostream& out) const {
  Properties().WriteHeaderBlock(out);
}

} // namespace vapra::gui
