#include "gui/reports/ReportForm.h"

#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/platform/SettingsStore.h"
#include "support/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vapra;
using namespace vapra::gui;

void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

// Fills the report the way the model classes do.
void WriteSampleReport(TReportForm& form, int extraLines = 0) {
  form.BeginFill();
  TReportSink& sink = form.Sink();
  sink.AddReportLine("", 0, 8, clWindowText);
  sink.AddReportLine("Steam Coil", fsBold, 8, clWindowText);
  sink.AddReportLine("Airflow\t2.500\tm³/s", 0, 8, clWindowText);
  sink.AddReportLine("Duty\t120.4 kW & more", 0, 8, clWindowText);
  for (int i = 0; i < extraLines; ++i) sink.AddReportLine("Line " + std::to_string(i), 0, 8, clWindowText);
  form.EndFill();
}

// Where the layout puts the text after the n-th tab (1-based) of the first line that starts with
// start, in pixels from the line's left edge; -1 when there is no such line.
double XAfterTab(const QTextEdit& editor, const QString& start, int n) {
  const QTextDocument& doc = *editor.document();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (!block.text().startsWith(start)) continue;
    doc.documentLayout()->blockBoundingRect(block); // lays the block out
    int pos = -1;
    for (int i = 0; i < n; ++i) pos = block.text().indexOf('\t', pos + 1);
    if (pos < 0 || !block.layout() || block.layout()->lineCount() == 0) return -1;
    return block.layout()->lineAt(0).cursorToX(pos + 1);
  }
  return -1;
}

// A tab stop in points as a layout position (pixels at 96 dpi).
// A stop's pixel position for the report's font: stops are points of the 8 pt base size and grow with
// the font as the lines do.
double StopPixels(int points, double fontPoints = 8.0) {
  return points * 96.0 / 72.0 * fontPoints / 8.0;
}

int CountPdfPages(const std::string& pdf) {
  int n = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
  return n;
}

class TRecordingSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
};

class ReportFormTest : public ::testing::Test {
protected:
  TMemSettingsStore Settings;
};

} // namespace

TEST_F(ReportFormTest, CreationSetsTitleTabStopsAndButtons) {
  TReportForm form(nullptr, &Settings);
  EXPECT_EQ(form.windowTitle(), "Report");
  EXPECT_EQ(form.objectName(), "ReportForm");
  EXPECT_EQ(form.ReportTitle, QApplication::applicationDisplayName());
  EXPECT_EQ(TabStopPoints(*form.RichEdit1), (std::vector<int>{90, 155}));
  EXPECT_TRUE(form.RichEdit1->isReadOnly());
  EXPECT_TRUE(form.MapiControl1.ShowDialog);
  const std::pair<QAction*, const char*> buttons[] = {{form.ButtonPrint, "Send report to printer"},
                                                      {form.ButtonCopy, "Copy report to  Windows clipboard"},
                                                      {form.ButtonEMail, "Send as EMail"},
                                                      {form.ButtonSetup, "Printer setup"},
                                                      {form.ButtonFont, "Set report font"}};
  for (const auto& [action, hint] : buttons) EXPECT_EQ(action->toolTip(), hint);
  EXPECT_EQ(form.ButtonPrint->text(), "&Print");
  EXPECT_EQ(form.ButtonCopy->text(), "C&opy");
  EXPECT_EQ(form.ButtonEMail->text(), "&Email");
  EXPECT_EQ(form.ButtonSetup->text(), "&Setup");
  EXPECT_EQ(form.ButtonFont->text(), "&Font");
  EXPECT_EQ(form.ButtonClose->text(), "&Close");
  EXPECT_GE(form.minimumWidth(), 230);
  EXPECT_GE(form.minimumHeight(), 320);
}

TEST_F(ReportFormTest, ReportLinesKeepTheirStyleSizeAndColour) {
  TReportForm form(nullptr, &Settings);
  QFont base = form.RichEdit1->font();
  base.setPointSize(8); // the size the model writes in: lines keep their own sizes
  form.RichEdit1->setFont(base);
  form.BeginFill();
  EXPECT_FALSE(form.RichEdit1->isReadOnly());
  form.Sink().AddReportLine("Model", fsBold, 8, clWindowText);
  form.Sink().AddReportLine("Vapra 1.3.1.2", fsItalic | fsUnderline, 10, 0x0000FF); // red as 0x00BBGGRR
  form.Sink().AddReportLine("\rSolve Status\tCountOut", 0, 8, clWindowText);
  form.EndFill();
  EXPECT_TRUE(form.RichEdit1->isReadOnly());

  EXPECT_EQ(form.RichEdit1->toPlainText(), "Model\nVapra 1.3.1.2\n\nSolve Status\tCountOut\n");
  const QTextDocument& doc = *form.RichEdit1->document();
  const QTextCharFormat bold = doc.findBlockByNumber(0).begin().fragment().charFormat();
  EXPECT_EQ(bold.fontWeight(), QFont::Bold);
  EXPECT_FALSE(bold.fontItalic());
  EXPECT_EQ(bold.fontPointSize(), 8);
  const QTextCharFormat italic = doc.findBlockByNumber(1).begin().fragment().charFormat();
  EXPECT_EQ(italic.fontWeight(), QFont::Normal);
  EXPECT_TRUE(italic.fontItalic());
  EXPECT_TRUE(italic.fontUnderline());
  EXPECT_EQ(italic.fontPointSize(), 10);
  EXPECT_EQ(italic.foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(bold.foreground().color(), form.RichEdit1->palette().color(QPalette::WindowText));

  form.BeginFill();
  EXPECT_EQ(form.RichEdit1->toPlainText(), "");
}

TEST_F(ReportFormTest, TabStopsRunLeftToRight) {
  TReportForm form(nullptr, &Settings);
  form.SetTabStops({110, 170, 0});
  EXPECT_EQ(TabStopPoints(*form.RichEdit1), (std::vector<int>{110, 170}));
  form.BeginFill(); // clearing keeps the stops
  EXPECT_EQ(TabStopPoints(*form.RichEdit1), (std::vector<int>{110, 170}));
}

TEST_F(ReportFormTest, TabStopsPlaceTheColumnsWhereTheyAreSet) {
  TReportForm form(nullptr, &Settings);
  QFont wide = form.RichEdit1->font();
  wide.setPointSize(14); // wide enough to run past the layout's default stops
  form.RichEdit1->setFont(wide);
  form.SetTabStops({110, 170, 0});
  WriteSampleReport(form);
  form.BeginFill();
  form.Sink().AddReportLine("Pressure drop\t12.5\tPa", 0, 8, clWindowText);
  form.Sink().AddReportLine("Duty\t120.4\tkW", fsBold, 8, clWindowText);
  form.EndFill();
  form.resize(900, 400); // room for the stops at 14 pt
  form.show();           // laid out as the user sees it
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  for (const char* start : {"Pressure drop", "Duty"}) {
    SCOPED_TRACE(start);
    EXPECT_NEAR(XAfterTab(*form.RichEdit1, start, 1), StopPixels(110, 14), 1.0);
    EXPECT_NEAR(XAfterTab(*form.RichEdit1, start, 2), StopPixels(170, 14), 1.0);
  }
  // New stops move the lines already written.
  form.SetTabStops({150, 200});
  QCoreApplication::processEvents();
  EXPECT_NEAR(XAfterTab(*form.RichEdit1, "Pressure drop", 1), StopPixels(150, 14), 1.0);
  EXPECT_NEAR(XAfterTab(*form.RichEdit1, "Duty", 2), StopPixels(200, 14), 1.0);
  EXPECT_EQ(TabStopPoints(*form.RichEdit1), (std::vector<int>{150, 200})) << "the stops read back as set";
}

// At a large font a value keeps clear of its units as it does at the base size: the stops grow with
// the font, so the room a value has between its stops, in widths of the value, does not shrink.
TEST_F(ReportFormTest, ValuesKeepClearOfTheirUnitsAtALargeFont) {
  auto room = [this](int points) {
    TReportForm form(nullptr, &Settings);
    QFont font = form.RichEdit1->font();
    font.setPointSize(points);
    form.RichEdit1->setFont(font);
    form.SetTabStops({90, 155}); // the report window's own stops
    form.BeginFill();
    form.Sink().AddReportLine("Barometer\t101.200\tkPa", 0, 8, clWindowText);
    form.EndFill();
    form.resize(900, 400);
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    const double value = XAfterTab(*form.RichEdit1, "Barometer", 1);
    const double units = XAfterTab(*form.RichEdit1, "Barometer", 2);
    return (units - value) / QFontMetricsF(font).horizontalAdvance("101.200");
  };
  const double base = room(8);
  const double large = room(14);
  EXPECT_GT(base, 1.0);
  EXPECT_NEAR(large, base, 0.1 * base) << "\"101.200kPa\"";
}

// A face picked by its style name ("Book") still gives the report's bold headings a bold face.
TEST_F(ReportFormTest, AFontWithAStyleNameKeepsBoldAndItalic) {
  TReportForm form(nullptr, &Settings);
  QFont book("DejaVu Serif");
  book.setStyleName("Book");
  book.setPointSize(10);
  if (!QFontInfo(book).family().startsWith("DejaVu Serif")) GTEST_SKIP() << "no DejaVu Serif here";
  form.Dialogs.ChooseFont = [&](QWidget*, const QFont&) -> std::optional<QFont> { return book; };
  form.FontClick();
  QFont heading = form.RichEdit1->font();
  EXPECT_EQ(heading.family(), "DejaVu Serif");
  heading.setBold(true);
  EXPECT_TRUE(QFontInfo(heading).bold()) << QFontInfo(heading).styleName().toStdString();
  QFont footer = form.RichEdit1->font();
  footer.setItalic(true);
  EXPECT_TRUE(QFontInfo(footer).italic()) << QFontInfo(footer).styleName().toStdString();
}

TEST_F(ReportFormTest, FontSizeScalesEveryLine) {
  TReportForm form(nullptr, &Settings);
  QFont chosen = form.RichEdit1->font();
  chosen.setPointSize(12);
  form.Dialogs.ChooseFont = [&](QWidget*, const QFont&) -> std::optional<QFont> { return chosen; };
  form.RefreshCallback = [&] {
    form.BeginFill();
    form.Sink().AddReportLine("Body", 0, 8, clWindowText);
    form.Sink().AddReportLine("Heading", fsBold, 10, clWindowText);
    form.EndFill();
  };
  form.FontClick();
  const QTextDocument& doc = *form.RichEdit1->document();
  EXPECT_EQ(doc.findBlockByNumber(0).begin().fragment().charFormat().fontPointSize(), 12);
  EXPECT_EQ(doc.findBlockByNumber(1).begin().fragment().charFormat().fontPointSize(), 15);
}

TEST_F(ReportFormTest, ColourValuesConvert) {
  const QPalette palette;
  EXPECT_EQ(ColorFromTColor(0x00FF8000, palette), QColor(0x00, 0x80, 0xFF));
  EXPECT_EQ(TColorFromColor(QColor(0x00, 0x80, 0xFF)), 0x00FF8000);
  EXPECT_EQ(ColorFromTColor(clWindowText, palette), palette.color(QPalette::WindowText));
}

TEST_F(ReportFormTest, ResizeRerunsTheRefreshCallback) {
  TReportForm form(nullptr, &Settings);
  int refreshes = 0;
  form.RefreshCallback = [&] {
    ++refreshes;
    WriteSampleReport(form);
  };
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const int afterShow = refreshes;
  form.resize(form.width() + 40, form.height() + 30);
  QCoreApplication::processEvents();
  EXPECT_EQ(refreshes, afterShow + 1);
  EXPECT_TRUE(form.RichEdit1->toPlainText().contains("Steam Coil"));
}

TEST_F(ReportFormTest, ChosenFontRefreshesAndIsTheNextRunsFont) {
  QFont chosen("DejaVu Serif");
  chosen.setPointSize(13);
  {
    TReportForm form(nullptr, &Settings);
    int refreshes = 0;
    form.RefreshCallback = [&] { ++refreshes; };
    QString statusDuringDialog;
    form.Dialogs.ChooseFont = [&](QWidget*, const QFont& initial) -> std::optional<QFont> {
      statusDuringDialog = form.StatusText();
      EXPECT_EQ(initial, form.RichEdit1->font());
      return std::nullopt; // cancelled
    };
    form.FontClick();
    EXPECT_EQ(statusDuringDialog, "Select suitable font for report");
    EXPECT_EQ(refreshes, 0);

    form.Dialogs.ChooseFont = [&](QWidget*, const QFont&) -> std::optional<QFont> { return chosen; };
    form.FontClick();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(form.RichEdit1->font().pointSize(), 13);
    EXPECT_EQ(form.StatusText(), "Ready");

    // Losing the focus writes the font and placement.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.StatusText(), "Ready");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  }
  EXPECT_EQ(Settings.ReadInteger("ReportForm", "FontSize", 0), 13);
  EXPECT_EQ(Settings.ReadString("ReportForm", "FontName", ""), QFont(chosen).family().toStdString());
  EXPECT_EQ(Settings.ReadInteger("ReportForm", "FontColor", 0), clWindowText);
  EXPECT_EQ(Settings.ReadInteger("ReportForm", "FontCharset", 0), 1);
  EXPECT_TRUE(Settings.ValueExists("ReportForm", "Width"));

  TReportForm next(nullptr, &Settings);
  EXPECT_EQ(next.RichEdit1->font().pointSize(), 13);
  EXPECT_EQ(next.RichEdit1->font().family(), QFont(chosen).family());
}

TEST_F(ReportFormTest, StoredColourBecomesTheEditorsTextColour) {
  Settings.WriteInteger("ReportForm", "FontColor", 0x00008000);
  TReportForm form(nullptr, &Settings);
  EXPECT_EQ(form.FontColor(), 0x00008000);
  EXPECT_EQ(form.RichEdit1->palette().color(QPalette::Text), QColor(0, 0x80, 0));
}

TEST_F(ReportFormTest, CopyPutsThePlainTextOnTheClipboard) {
  TReportForm form(nullptr, &Settings);
  WriteSampleReport(form);
  form.CopyClick();
  EXPECT_EQ(QApplication::clipboard()->text(), form.RichEdit1->toPlainText());
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("\nSteam Coil\nAirflow\t2.500\tm³/s\n"));
  EXPECT_EQ(form.StatusText(), "Copied to Clipboard...");
}

TEST_F(ReportFormTest, EMailHandsTitleAndTextToTheMailClient) {
  TReportForm form(nullptr, &Settings);
  form.ReportTitle = "Vapra Report";
  WriteSampleReport(form);
  form.MapiControl1.Recipients << "someone@example.com";
  form.MapiControl1.AttachedFiles << "/tmp/x.sqx";
  QList<QUrl> opened;
  form.MapiControl1.OpenUrl = [&](const QUrl& url) {
    opened << url;
    return true;
  };
  int successes = 0;
  form.MapiControl1.OnSuccess = [&] { ++successes; };
  EXPECT_EQ(form.EMailClick(), kMapiSuccess);
  ASSERT_EQ(opened.size(), 1);
  const QUrl& url = opened[0];
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), ""); // no recipients
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Vapra Report");
  QString expectedBody = form.RichEdit1->toPlainText();
  expectedBody.replace("\n", "\r\n");
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), expectedBody);
  EXPECT_TRUE(url.toEncoded().contains("body=%0D%0ASteam%20Coil%0D%0AAirflow%092.500%09m%C2%B3%2Fs"));
  EXPECT_TRUE(url.toEncoded().contains("%26%20more"));
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(form.MapiControl1.AttachedFiles.isEmpty());
}

TEST_F(ReportFormTest, EMailWithoutAMailClientSaysSoAndIsResult26) {
  TReportForm form(nullptr, &Settings);
  WriteSampleReport(form);
  TRecordingSink messages;
  TScopedMessageSink scoped(messages);
  int aborts = 0;
  int errors = 0;
  int successes = 0;
  form.MapiControl1.OnUserAbort = [&] { ++aborts; };
  form.MapiControl1.OnMapiError = [&](int) { ++errors; };
  form.MapiControl1.OnSuccess = [&] { ++successes; };
  form.MapiControl1.OpenUrl = [](const QUrl&) { return false; }; // the desktop found no mail client
  EXPECT_EQ(form.EMailClick(), kMapiNotSupported);
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"System does not support MAPI mail server"}));
  EXPECT_EQ(aborts + errors + successes, 0);
}

TEST(MapiControl, AddressesAndReservedCharactersSurviveTheUrl) {
  TMapiControl mail;
  mail.Recipients << "a@example.com"
                  << ""
                  << " b@example.com ";
  mail.CopyTo << "c@example.com";
  mail.BlindCopyTo << "d@example.com";
  mail.Subject = "Q&A = 100% #1?";
  mail.Body = "line 1\r\nline 2 + 3\nend";
  mail.AttachedFiles << "/home/u/Vantrel/Vapra/coil one.sqx";
  QUrl sent;
  mail.OpenUrl = [&](const QUrl& url) {
    sent = url;
    return true;
  };
  EXPECT_EQ(mail.Send(), kMapiSuccess);
  EXPECT_EQ(QString::fromUtf8(sent.toEncoded()).section('?', 0, 0), "mailto:a%40example.com,b%40example.com");
  const QUrlQuery query(sent);
  EXPECT_EQ(query.queryItemValue("cc", QUrl::FullyDecoded), "c@example.com");
  EXPECT_EQ(query.queryItemValue("bcc", QUrl::FullyDecoded), "d@example.com");
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Q&A = 100% #1?");
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "line 1\r\nline 2 + 3\r\nend");
  EXPECT_EQ(mail.DisplayFileName, QStringList{"coil one.sqx"});
}

TEST_F(ReportFormTest, PrintSetsStatusAndPrintsEveryPage) {
  test::TTempDir dir;
  TReportForm form(nullptr, &Settings);
  QString statusDuringDialog;
  QString pdf;
  form.Dialogs.Print = [&](QWidget*, QPrinter& printer) {
    statusDuringDialog = form.StatusText();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  WriteSampleReport(form);
  pdf = QString::fromStdString(dir.File("short.pdf"));
  form.PrintClick();
  EXPECT_EQ(statusDuringDialog, "Printing report");
  EXPECT_EQ(form.StatusText(), "Ready");
  const std::string shortPdf = test::ReadFileBytes(dir.File("short.pdf"));
  ASSERT_EQ(shortPdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(CountPdfPages(shortPdf), 1);

  WriteSampleReport(form, 300);
  pdf = QString::fromStdString(dir.File("long.pdf"));
  form.PrintClick();
  EXPECT_GT(CountPdfPages(test::ReadFileBytes(dir.File("long.pdf"))), 2);

  // A cancelled print dialog prints nothing.
  form.Dialogs.Print = [](QWidget*, QPrinter&) { return false; };
  pdf = QString::fromStdString(dir.File("none.pdf"));
  form.PrintClick();
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(ReportFormTest, SaveAsPdfAndPrinterSetup) {
  test::TTempDir dir;
  TReportForm form(nullptr, &Settings);
  WriteSampleReport(form);
  TFileDialogSetup asked;
  form.Dialogs.SavePdf = [&](QWidget*, const TFileDialogSetup& setup) {
    asked = setup;
    return QString::fromStdString(dir.File("report.pdf"));
  };
  form.PdfClick();
  EXPECT_EQ(asked.DefaultExt, "pdf");
  EXPECT_EQ(asked.InitialDir, QString::fromStdString(UserDataDir())); // not the working folder
  EXPECT_EQ(test::ReadFileBytes(dir.File("report.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(form.StatusText(), "Ready");
  form.PdfClick(); // the next one starts where the last went
  EXPECT_EQ(QDir(asked.InitialDir), QDir(QString::fromStdString(dir.Path().string())));

  QString statusDuringDialog;
  QPrinter* edited = nullptr;
  form.Dialogs.PrinterSetup = [&](QWidget*, QPrinter& printer) {
    statusDuringDialog = form.StatusText();
    edited = &printer;
  };
  form.SetupClick();
  EXPECT_EQ(statusDuringDialog, "Set up printer");
  EXPECT_EQ(edited, &form.Printer());
  EXPECT_EQ(form.StatusText(), "Ready");
}

TEST_F(ReportFormTest, CloseStaysOnTheToolBarAtTheSmallestWidth) {
  TReportForm form(nullptr, &Settings);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.resize(1, 1); // as small as the user can drag it
  QCoreApplication::processEvents();
  const QWidget* close = form.ToolBar1->widgetForAction(form.ButtonClose);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isVisible()); // not moved into the overflow menu
  EXPECT_LE(close->geometry().right(), form.ToolBar1->width());
}

TEST_F(ReportFormTest, LongReportOpensAtItsTop) {
  TReportForm form(nullptr, &Settings);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  WriteSampleReport(form, 200);
  QCoreApplication::processEvents();
  const QScrollBar& bar = *form.RichEdit1->verticalScrollBar();
  ASSERT_GT(bar.maximum(), 0);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(form.RichEdit1->textCursor().position(), 0);
}

TEST_F(ReportFormTest, FirstShowingGoesBesideTheOwner) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct TCase {
    int OwnerLeft;
    bool Right; // the report right of the owner (else left of it)
  };
  for (const TCase c : {TCase{area.left() + 20, true}, TCase{area.right() - 300, false}}) {
    TMemSettingsStore settings; // no stored placement
    QWidget owner;
    owner.setGeometry(c.OwnerLeft, area.top() + 40, 250, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    TReportForm report(&owner, &settings);
    report.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
    const QRect r = report.frameGeometry(), o = owner.frameGeometry();
    if (c.Right)
      EXPECT_GT(r.left(), o.right());
    else
      EXPECT_LT(r.right(), o.left());
    EXPECT_TRUE(area.contains(r.topLeft()));
  }
}

TEST_F(ReportFormTest, CloseButtonHidesTheForm) {
  TReportForm form(nullptr, &Settings);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.ButtonClose->trigger();
  EXPECT_FALSE(form.isVisible());
}
