#pragma once
// The desktop program's report sink: the model classes write their report lines into a rich-text
// editor's document, each line in its own style, size and colour.
#include "core/platform/ReportSink.h"

#include <QColor>
#include <QPalette>
#include <string>
#include <vector>

class QTextEdit;

namespace vapra::gui {

// Appends text and a line break at the end of the editor's document in the given style, size (points;
// 0 or less keeps the editor's size) and colour. A carriage return inside text starts a new line too.
void AddReportLine(QTextEdit& editor, const std::string& text, TFontStyles style, int size, TColor color);

// Replaces the document's tab stops by points (positions in points at the report's base size of 8 pt,
// in order; they scale with the editor's font like the lines); a position that does not lie beyond the
// one before it is dropped, since stops can only run left to right.
void SetTabStops(QTextEdit& editor, const std::vector<int>& points);
// The tab stops in points, as set.
std::vector<int> TabStopPoints(const QTextEdit& editor);

// A colour value (0x00BBGGRR, or a system colour such as clWindowText) as a Qt colour, and back.
QColor ColorFromTColor(TColor color, const QPalette& palette);
TColor TColorFromColor(const QColor& color);

// The sink over one editor; the editor must outlive the sink.
class TTextEditReportSink : public TReportSink {
public:
  explicit TTextEditReportSink(QTextEdit& editor) : FEditor(editor) {}
  void AddReportLine(const std::string& text, TFontStyles style, int size, TColor color) override;
  void Clear() override;
  void SetTabStops(const std::vector<int>& points) override;

private:
  QTextEdit& FEditor;
};

} // namespace vapra::gui
