#include "gui/reports/TextEditReportSink.h"

#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <cmath>

namespace vapra::gui {

namespace {

// Tab positions of a text layout are in pixels at the default 96 dpi (the layout scales them to its
// device, screen or printer).
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// The size the model classes write their report lines in; the editor's font size scales it, so the
// Font command's size applies to every line while headings keep their size relative to the body.
constexpr double kReportBaseFontSize = 8.0;

// The document layout takes a block's tab stops from its block format, never from the document's
// default text option: every block has to carry them.
void ApplyTabs(QTextBlockFormat& format, const QTextDocument& doc) {
  format.setTabPositions(doc.defaultTextOption().tabs());
}

// How much larger than the model's base size the editor's font draws the report.
double FontScale(const QTextEdit& editor) {
  const double editorSize = editor.font().pointSizeF();
  return editorSize > 0 ? editorSize / kReportBaseFontSize : 1.0;
}

double ScaledPointSize(const QTextEdit& editor, int size) {
  return size * FontScale(editor);
}

// The system colours the report uses, by their index in the low byte.
QColor SystemColor(TColor color, const QPalette& palette) {
  switch (color & 0xFF) {
  case 5:
    return palette.color(QPalette::Base); // window
  case 8:
    return palette.color(QPalette::WindowText); // window text
  case 15:
    return palette.color(QPalette::Button); // button face
  case 17:
    return palette.color(QPalette::PlaceholderText); // grey text
  case 18:
    return palette.color(QPalette::ButtonText);
  default:
    return palette.color(QPalette::WindowText);
  }
}

} // namespace

QColor ColorFromTColor(TColor color, const QPalette& palette) {
  if (color < 0) return SystemColor(color, palette);
  const auto c = static_cast<std::uint32_t>(color);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

TColor TColorFromColor(const QColor& color) {
  return static_cast<TColor>(static_cast<std::uint32_t>(color.red()) |
                             (static_cast<std::uint32_t>(color.green()) << 8) |
                             (static_cast<std::uint32_t>(color.blue()) << 16));
}

void AddReportLine(QTextEdit& editor, const std::string& text, TFontStyles style, int size, TColor color) {
  QTextCursor cursor(editor.document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  format.setFontWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
  format.setFontItalic((style & fsItalic) != 0);
  format.setFontUnderline((style & fsUnderline) != 0);
  format.setFontStrikeOut((style & fsStrikeOut) != 0);
  if (size > 0) format.setFontPointSize(ScaledPointSize(editor, size));
  format.setForeground(ColorFromTColor(color, editor.palette()));
  QString line = QString::fromStdString(text);
  line.replace("\r\n", "\n");
  line.replace('\r', '\n');
  QTextBlockFormat block = cursor.blockFormat();
  ApplyTabs(block, *editor.document());
  cursor.setBlockFormat(block);
  cursor.insertText(line, format);
  cursor.insertBlock(block, format);
}

void SetTabStops(QTextEdit& editor, const std::vector<int>& points) {
  QList<QTextOption::Tab> tabs;
  int last = 0;
  for (int p : points) {
    if (p <= last) continue;
    // The stops were set for the base size: they grow with the font, as the lines do, so that a
    // value never runs into its units.
    tabs.append(QTextOption::Tab(p * kPixelsPerPoint * FontScale(editor), QTextOption::LeftTab));
    last = p;
  }
  QTextDocument& doc = *editor.document();
  QTextOption option = doc.defaultTextOption();
  option.setTabs(tabs);
  doc.setDefaultTextOption(option);
  // Lines already written take the new stops too.
  QTextCursor cursor(&doc);
  cursor.select(QTextCursor::Document);
  QTextBlockFormat block;
  ApplyTabs(block, doc);
  cursor.mergeBlockFormat(block);
}

std::vector<int> TabStopPoints(const QTextEdit& editor) {
  std::vector<int> points;
  for (const auto& tab : editor.document()->defaultTextOption().tabs())
    points.push_back(static_cast<int>(std::lround(tab.position / kPixelsPerPoint / FontScale(editor))));
  return points;
}

void TTextEditReportSink::AddReportLine(const std::string& text, TFontStyles style, int size, TColor color) {
  gui::AddReportLine(FEditor, text, style, size, color);
}

void TTextEditReportSink::Clear() {
  FEditor.clear();
}

void TTextEditReportSink::SetTabStops(const std::vector<int>& points) {
  gui::SetTabStops(FEditor, points);
}

} // namespace vapra::gui
