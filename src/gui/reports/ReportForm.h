#pragma once
// The report window: the calculation's rich-text report, written line by line by the model classes,
// with buttons to print it (or save it as PDF), copy it, send it by e-mail, set up the printer, change
// the font and close. It keeps its font and placement between runs; its owner rebuilds the report
// through RefreshCallback after a font change and on every resize.
#include "gui/forms/FormDialogs.h"
#include "gui/reports/MapiControl.h"
#include "gui/reports/TextEditReportSink.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QPrinter;
class QStatusBar;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace vapra {
class TSettingsStore;
}

namespace vapra::gui {

class TReportForm : public QWidget {
  Q_OBJECT
public:
  // Owner: the calculation form the report belongs to (the report stays above it), or none. The font
  // and placement come from settings (by default the program's own key).
  explicit TReportForm(QWidget* owner = nullptr, TSettingsStore* settings = nullptr);
  ~TReportForm() override;

  // The dialogs the buttons open; replace a member to answer from a test.
  struct TDialogs {
    std::function<bool(QWidget* parent, QPrinter& printer)> Print;        // true: go ahead and print
    std::function<void(QWidget* parent, QPrinter& printer)> PrinterSetup; // edits the printer's set-up
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> ChooseFont;
    TFileDialogFunc SavePdf; // the PDF file's name, empty when cancelled
  };
  TDialogs Dialogs;

  // Components.
  QToolBar* ToolBar1 = nullptr;
  QAction* ButtonPrint = nullptr;
  QAction* ButtonPdf = nullptr;
  QAction* ButtonCopy = nullptr;
  QAction* ButtonEMail = nullptr;
  QAction* ButtonSetup = nullptr;
  QAction* ButtonFont = nullptr;
  QAction* ButtonClose = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QWidget* TabPanel = nullptr;
  QTextEdit* RichEdit1 = nullptr;
  TMapiControl MapiControl1;

  // The title of print jobs and the e-mail's subject: the application title when the form is created.
  QString ReportTitle;
  // Rebuilds the report's content; called after a font change and on every resize.
  std::function<void()> RefreshCallback;

  // The sink the model classes write into.
  TReportSink& Sink() { return *FSink; }
  // Replaces the editor's tab stops (points, in order).
  void SetTabStops(const std::vector<int>& points) { FSink->SetTabStops(points); }
  // Clears the report; the editor is writable only between BeginFill and EndFill.
  void BeginFill();
  void EndFill();

  QString StatusText() const;
  QPrinter& Printer() { return *FPrinter; }
  // The font colour kept with the font (a colour value; clWindowText by default).
  TColor FontColor() const { return FFontColor; }

  // The button commands (also run by the buttons).
  void PrintClick();
  void PdfClick();
  void CopyClick();
  int EMailClick(); // the mail component's result code
  void SetupClick();
  void FontClick();

  // Prints the report on printer: the editor's font, a left margin of the printer width of
  // "XXXXXXXXXX", a top margin of 6 times the printer height of "X", the rest of the page to its right
  // and bottom edges; the job is titled ReportTitle.
  void PrintReport(QPrinter& printer);
  // Writes the report as a PDF file with the printer's page set-up; false when it cannot be written.
  bool SaveAsPdf(const QString& fileName);

  void LoadSettings();
  void SaveSettings();

  // Moves the window beside its owner (right of it, or left when the screen has no room there); false
  // when there is no owner on the screen to go beside.
  bool PlaceBesideOwner();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void SetStatus(const QString& text);
  QAction* AddButton(const QString& name, const QString& caption, const QString& hint,
                     void (TReportForm::*command)());

  TSettingsStore* FSettings;
  std::unique_ptr<QPrinter> FPrinter;
  std::unique_ptr<TTextEditReportSink> FSink;
  TColor FFontColor = clWindowText;
  int FFontCharset = 1; // kept for the settings; fonts here carry no character set
  bool FPlaced = false; // a placement was stored, or the window was placed beside its owner
  int FScrollBeforeFill = 0;
  QString FPdfFolder; // where the last PDF was saved
  void BeginFillKeepingScroll();
};

} // namespace vapra::gui
