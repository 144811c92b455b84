#include "gui/files/PropertiesForm.h"

#include "core/files/XMLFile.h"
#include "core/platform/SettingsStore.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <sstream>

using namespace vapra;
using namespace vapra::gui;

TEST(PropertiesForm, StartsFromTheUsersDefaults) {
  TMemSettingsStore settings;
  settings.WriteString("File Properties", "Name", "Hospital");
  settings.WriteString("File Properties", "Number", "P-17");
  settings.WriteString("File Properties", "Author", "A. Engineer");
  settings.WriteString("File Properties", "Company", "Acme Ducts");
  const TDateTime before = Now();
  TPropertiesForm form(nullptr, &settings);
  EXPECT_EQ(form.objectName(), "PropertiesForm");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.EditName->text(), "Hospital");
  EXPECT_EQ(form.EditNumber->text(), "P-17");
  EXPECT_EQ(form.EditAuthor->text(), "A. Engineer");
  EXPECT_EQ(form.EditCompany->text(), "Acme Ducts");
  EXPECT_EQ(form.MemoDescription->toPlainText(), "");
  const TFileProperties p = form.Properties();
  EXPECT_GE(p.ProjectDate, before);
  EXPECT_LE(p.ProjectDate, Now());
}

TEST(PropertiesForm, EditsHoldTheSixValuesExactly) {
  TMemSettingsStore settings;
  TPropertiesForm form(nullptr, &settings);
  TFileProperties p;
  p.ProjectName = "Plant 'B'";
  p.ProjectNumber = "42";
  p.Description = "line one\r\nline two\r\n\r\nline four";
  p.Author = "Zoë";
  p.Company = "Vantrel";
  ASSERT_TRUE(TryEncodeDate(2005, 3, 7, p.ProjectDate));
  p.ProjectDate += 0.123456789; // a time of day the date edit cannot show to the last digit
  form.SetProperties(p);
  EXPECT_EQ(form.Properties(), p);
  EXPECT_EQ(form.MemoDescription->toPlainText(), "line one\nline two\n\nline four");
  EXPECT_EQ(form.EditDate->date(), QDate(2005, 3, 7));

  // Long values are kept whole.
  p.ProjectName = std::string(40000, 'n');
  p.ProjectNumber = std::string(33000, '7');
  p.Author = std::string(32768, 'a');
  p.Company = std::string(50000, 'c');
  form.SetProperties(p);
  EXPECT_EQ(form.Properties(), p);

  // A date typed into the edit becomes the value.
  form.EditDate->setDateTime(QDateTime(QDate(2010, 1, 2), QTime(12, 0)));
  TDateTime expected = 0;
  ASSERT_TRUE(TryEncodeDate(2010, 1, 2, expected));
  EXPECT_DOUBLE_EQ(form.Properties().ProjectDate, expected + 0.5);
}

TEST(PropertiesForm, DocumentsReadAndWriteThroughTheForm) {
  TMemSettingsStore settings;
  TPropertiesForm form(nullptr, &settings);
  TFileProperties p = form.Properties();
  p.ProjectName = "Name";
  p.Description = "a\r\nb\r\nc";
  ASSERT_TRUE(TryEncodeDate(2005, 3, 7, p.ProjectDate));
  form.SetProperties(p);

  TXMLFile file;
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  form.WriteXML(file, root);
  EXPECT_EQ(file.ReadString(root.child("fileprops"), "description", ""), "a%13%10b%13%10c");

  TPropertiesForm other(nullptr, &settings);
  other.ReadXML(file, root);
  EXPECT_EQ(other.EditName->text(), "Name");
  EXPECT_EQ(other.Properties().Description, "a\r\nb\r\nc");
  EXPECT_EQ(FormatProjectDate(other.Properties().ProjectDate), "07 03 2005");

  std::ostringstream header;
  other.WriteHeaderBlock(header);
  EXPECT_EQ(header.str().substr(0, 8), "'Name'\r\n");
}

TEST(PropertiesForm, DateConversionsMatchTheFileDates) {
  TDateTime d = 0;
  ASSERT_TRUE(TryEncodeDate(1899, 12, 30, d));
  EXPECT_EQ(DateTimeFromTDateTime(d), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  ASSERT_TRUE(TryEncodeDate(2026, 12, 24, d));
  EXPECT_EQ(DateTimeFromTDateTime(d + 0.75), QDateTime(QDate(2026, 12, 24), QTime(18, 0)));
  EXPECT_DOUBLE_EQ(TDateTimeFromDateTime(QDateTime(QDate(2026, 12, 24), QTime(18, 0))), d + 0.75);
}
