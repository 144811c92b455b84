#include "gui/editor/IniPadForm.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class IniPadFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form.ShowMessage = [this](QWidget*, const QString& text) { Messages << text; };
    Form.Dialogs.Confirm = [this](QWidget*, const QString& text) {
      Questions << text;
      return Answer;
    };
  }
  QString Write(const std::string& name, const std::string& bytes) {
    WriteFileBytes(Dir.Path() / name, bytes);
    return QString::fromStdString(Dir.File(name));
  }
  void Open(const QString& file) {
    Form.FileName = file;
    Form.LoadFile();
  }
  int StyleAt(int pos) {
    Form.Editor->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    return static_cast<int>(Form.Editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, pos));
  }
  TTempDir Dir;
  TIniPadForm Form;
  QStringList Messages, Questions;
  TAnswer Answer = TAnswer::Cancel;
};

TEST_F(IniPadFormTest, LineBreaksAreKeptByteForByte) {
  const std::string files[] = {"[a]\r\nx=1\r\n", "[a]\nx=1\n", "[a]\rx=1", "[a]\r\nx=1", "", "only"};
  for (const std::string& bytes : files) {
    const QString file = Write("f.ini", bytes);
    Open(file);
    EXPECT_FALSE(Form.Modified());
    ASSERT_TRUE(Form.SaveFile());
    EXPECT_EQ(ReadFileBytes(file.toStdString()), bytes);
  }
}

TEST_F(IniPadFormTest, LoadShowsTheLastEmptyLineAndCountsIt) {
  Open(Write("crlf.ini", "[a]\r\nx=1\r\n"));
  EXPECT_EQ(Form.LineCount(), 3);
  EXPECT_EQ(Form.windowTitle(), Form.FileName);
  EXPECT_EQ(Form.StatusPanel0->text(), "Ready...");
  Form.Statistics();
  EXPECT_EQ(Messages.back(), "Line Count: 3");
  Form.FileNew();
  Form.Statistics();
  EXPECT_EQ(Messages.back(), "Line Count: 0");
}

TEST_F(IniPadFormTest, EditedLfFileIsSavedWithLf) {
  const QString file = Write("lf.ini", "[a]\nx=1\n");
  Open(file);
  Form.Editor->setCursorPosition(1, 3);
  Form.Editor->insert("0");
  EXPECT_TRUE(Form.Modified());
  EXPECT_EQ(Form.StatusPanel0->text(), "Modified...");
  ASSERT_TRUE(Form.SaveFile());
  EXPECT_EQ(ReadFileBytes(file.toStdString()), "[a]\nx=10\n");
}

TEST_F(IniPadFormTest, Cp1252FileStaysCp1252) {
  const QString file = Write("units.ini", "[t]\r\nlabel=\xB0"
                                          "C\r\n");
  Open(file);
  EXPECT_TRUE(Form.Editor->text().contains(QString::fromUtf8("°C")));
  ASSERT_TRUE(Form.SaveFile());
  EXPECT_EQ(ReadFileBytes(file.toStdString()), "[t]\r\nlabel=\xB0"
                                               "C\r\n");
}

TEST_F(IniPadFormTest, NewThenSaveWritesAnEmptyFileUnderTheSameName) {
  const QString file = Write("n.ini", "[a]\r\n");
  Open(file);
  Form.FileNew();
  EXPECT_EQ(Form.FileName, file);
  ASSERT_TRUE(Form.SaveFile());
  EXPECT_EQ(ReadFileBytes(file.toStdString()), "");
}

TEST_F(IniPadFormTest, MissingFileIsNoError) {
  Form.Editor->setText("kept");
  Form.FileName = QString::fromStdString(Dir.File("missing.ini"));
  Form.LoadFile();
  EXPECT_EQ(Form.Editor->text(), "kept");
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(IniPadFormTest, FailedSaveKeepsModifiedAndSaysSo) {
  Form.Editor->setText("x");
  Form.FileName = QString::fromStdString(Dir.File("no/such/dir/f.ini"));
  EXPECT_FALSE(Form.SaveFile());
  EXPECT_TRUE(Form.Modified());
  ASSERT_EQ(Messages.size(), 1);
}

TEST_F(IniPadFormTest, ClosingAsksAndAlwaysReturnsOne) {
  const QString file = Write("c.ini", "[a]\r\n");
  Open(file);
  Form.show();
  Form.Editor->insert("; note\r\n");
  Answer = TAnswer::Cancel;
  EXPECT_FALSE(Form.close());
  EXPECT_TRUE(Form.isVisible());
  ASSERT_EQ(Questions.size(), 1);
  EXPECT_EQ(Questions.front(), "c.ini not saved.\rSave now?");

  Answer = TAnswer::No;
  QTimer::singleShot(0, &Form, [this] { Form.close(); });
  EXPECT_EQ(Form.exec(), 1);
  EXPECT_EQ(ReadFileBytes(file.toStdString()), "[a]\r\n") << "No closes without saving";

  Open(file);
  Form.Editor->insert("; yes\n");
  Answer = TAnswer::Yes;
  QTimer::singleShot(0, &Form, [this] { Form.Exit1->trigger(); });
  EXPECT_EQ(Form.exec(), 1);
  EXPECT_EQ(ReadFileBytes(file.toStdString()), "; yes\r\n[a]\r\n");
}

TEST_F(IniPadFormTest, KeysSectionsCommentsAndIndentedNames) {
  Form.Editor->setText("[sec]\nname = 1\n  name = 'v'\n; c\n");
  const int line1 = static_cast<int>(Form.Editor->positionFromLineIndex(1, 0));
  const int line2 = static_cast<int>(Form.Editor->positionFromLineIndex(2, 0));
  const int line3 = static_cast<int>(Form.Editor->positionFromLineIndex(3, 0));
  const auto style = [](TIniTokenKind k) { return TIniLexer::StyleOf(k); };
  EXPECT_EQ(StyleAt(0), style(TIniTokenKind::Section));
  EXPECT_EQ(StyleAt(line1), style(TIniTokenKind::Key));
  EXPECT_EQ(StyleAt(line1 + 4), style(TIniTokenKind::Key)) << "the blank before = is part of the key";
  EXPECT_EQ(StyleAt(line1 + 5), style(TIniTokenKind::Symbol));
  EXPECT_EQ(StyleAt(line1 + 7), style(TIniTokenKind::Number));
  EXPECT_EQ(StyleAt(line2 + 2), style(TIniTokenKind::Word)) << "an indented name is a plain word";
  EXPECT_EQ(StyleAt(line2 + 9), style(TIniTokenKind::String));
  EXPECT_EQ(StyleAt(line3 + 2), style(TIniTokenKind::Comment));
  EXPECT_EQ(Form.Lexer->color(style(TIniTokenKind::Key)), QColor(128, 64, 64));
  EXPECT_EQ(Form.Lexer->color(style(TIniTokenKind::Word)), QColor(Qt::black));
  EXPECT_TRUE(Form.Lexer->font(style(TIniTokenKind::Comment)).italic());
}

TEST_F(IniPadFormTest, FindReplaceAndReplaceAll) {
  Form.Editor->setText("alpha beta alpha Alpha");
  Form.Editor->setCursorPosition(0, 0);
  TFindDialog& d = *Form.ReplaceDialog;
  d.FindText->setText("gamma");
  EXPECT_FALSE(Form.FindNext(d));
  EXPECT_TRUE(Messages.isEmpty()) << "nothing is said when the text is not found";
  d.FindText->setText("alpha");
  d.ReplaceText->setText("omega");
  ASSERT_TRUE(Form.FindNext(d));
  EXPECT_EQ(Form.Editor->selectedText(), "alpha");
  ASSERT_TRUE(Form.ReplaceNext(d));
  EXPECT_EQ(Form.Editor->text(), "omega beta alpha Alpha");
  d.MatchCase->setChecked(true);
  EXPECT_EQ(Form.ReplaceAll(d), 1);
  EXPECT_EQ(Form.Editor->text(), "omega beta omega Alpha");
  d.MatchCase->setChecked(false);
  Form.Editor->setCursorPosition(0, 0);
  EXPECT_EQ(Form.ReplaceAll(d), 1);
  EXPECT_EQ(Form.Editor->text(), "omega beta omega omega");
  // Searching up from the end.
  d.FindText->setText("beta");
  d.Up->setChecked(true);
  Form.Editor->setCursorPosition(0, 22);
  EXPECT_TRUE(Form.FindNext(d));
  EXPECT_EQ(Form.Editor->selectedText(), "beta");
  // Find takes the replace dialog's text when its own is empty.
  Form.SearchFind();
  EXPECT_EQ(Form.FindDialog->FindText->text(), "beta");
  Form.FindDialog->hide();
  Form.ReplaceDialog->hide();
}

TEST_F(IniPadFormTest, MacroRecordsAndPlays) {
  Form.show();
  Form.Editor->setFocus();
  Form.ToggleMacroRecording();
  EXPECT_TRUE(Form.RecordingMacro());
  QTest::keyClicks(Form.Editor, "ab");
  Form.ToggleMacroRecording();
  Form.PlayMacro();
  EXPECT_EQ(Form.Editor->text(), "abab");
  Form.hide();
}

TEST_F(IniPadFormTest, EnterTrimsTrailingBlanksAndIndents) {
  Form.show();
  Form.Editor->setFocus();
  QTest::keyClicks(Form.Editor, "  key = 1   ");
  QTest::keyClick(Form.Editor, Qt::Key_Return);
  QTest::keyClicks(Form.Editor, "x");
  EXPECT_EQ(Form.Editor->text(), "  key = 1\n  x");
  Form.hide();
}

TEST_F(IniPadFormTest, BookmarksAndLineNumbers) {
  Form.Editor->setText("a\nb\nc\n");
  Form.Editor->setCursorPosition(2, 0);
  Form.ToggleBookmark(3);
  Form.Editor->setCursorPosition(0, 0);
  Form.GotoBookmark(3);
  int line = 0, index = 0;
  Form.Editor->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(Form.Editor->marginWidth(0), 0);
  Form.LineNumbers1->trigger();
  EXPECT_GT(Form.Editor->marginWidth(0), 0);
}

TEST_F(IniPadFormTest, DroppedFileIsOpenedWithoutAQuestion) {
  Form.Editor->setText("unsaved");
  ASSERT_TRUE(Form.Modified());
  const QString first = Write("d1.ini", "[d1]\r\n");
  const QString second = Write("d2.ini", "[d2]\r\n");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form.Editor->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form.Editor->viewport(), &drop);
  Form.hide();
  EXPECT_EQ(Form.FileName, first);
  EXPECT_EQ(Form.Editor->text(), "[d1]\n");
  EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(IniPadFormTest, PrintsTheWholeTextWithTheMargins) {
  Open(Write("p.ini", "[print]\r\nkey = 'value'\r\n; comment\r\n"));
  const QString pdf = QString::fromStdString(Dir.File("p.pdf"));
  Form.Printer().setOutputFormat(QPrinter::PdfFormat);
  Form.Printer().setOutputFileName(pdf);
  Form.FilePrint1->trigger();
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  const QMarginsF m = Form.Printer().pageLayout().margins(QPageLayout::Millimeter);
  EXPECT_NEAR(m.left(), 25, 0.1);
  EXPECT_NEAR(m.right(), 15, 0.1);
  EXPECT_NEAR(m.top(), 25, 0.1);
  EXPECT_NEAR(m.bottom(), 25, 0.1);
  EXPECT_EQ(Form.Lexer->defaultPaper(), Form.Lexer->paper(0)) << "the screen background comes back";
}

TEST_F(IniPadFormTest, WebSiteCommandOpensTheStoredAddress) {
  QUrl opened;
  Form.OpenUrl = [&](const QUrl& u) {
    opened = u;
    return true;
  };
  Form.BrowseURL1->trigger();
  EXPECT_TRUE(opened.isValid());
  EXPECT_FALSE(opened.host().isEmpty());
}

} // namespace

// The find and replace captions show their Alt keys underlined, not as "&": each labels its field, and
// Alt+N / Alt+P go to it.
TEST_F(IniPadFormTest, FindAndReplaceCaptionsLabelTheirFields) {
  TFindDialog& d = *Form.ReplaceDialog;
  const struct {
    const char* Caption;
    QLineEdit* Field;
    Qt::Key Key;
  } cases[] = {{"Fi&nd what:", d.FindText, Qt::Key_N}, {"Re&place with:", d.ReplaceText, Qt::Key_P}};
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    QLabel* label = nullptr;
    for (QLabel* l : d.findChildren<QLabel*>())
      if (l->text() == c.Caption) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), c.Field);
    QTest::keyClick(&d, c.Key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), c.Field);
  }
  d.hide();
}

// The tool bar shows its clipboard commands as icons, as it does its file commands.
TEST_F(IniPadFormTest, ClipboardCommandsAreIconsOnTheToolBar) {
  for (QAction* a :
       {Form.FileNew1, Form.FileOpen1, Form.FileSave1, Form.EditCut1, Form.EditCopy1, Form.EditPaste1}) {
    SCOPED_TRACE(a->text().toStdString());
    auto* button = qobject_cast<QToolButton*>(Form.ToolBar1->widgetForAction(a));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(a->icon().isNull());
    EXPECT_FALSE(a->icon().pixmap(16, 16).isNull());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
  }
}
