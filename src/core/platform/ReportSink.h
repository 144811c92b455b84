#pragma once
// Model classes write their reports line by line through a report sink: the desktop program fills a
// rich-text document, the command-line tool renders plain text. One code path writes every report.
#include <cstdint>
#include <string>
#include <vector>

namespace vapra {

// Font style bits of a report line.
enum TFontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };
using TFontStyles = unsigned;

// Colours are 0x00BBGGRR like the design's colour values; clWindowText is the default text colour.
using TColor = std::int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWindowText = -0x7FFFFFF8; // system colour "window text"

class TReportSink {
public:
  virtual ~TReportSink() = default;
  // Appends Text (and a line break) in the given style, size (points) and colour.
  virtual void AddReportLine(const std::string& text, TFontStyles style, int size, TColor color) = 0;
  // Clears the document.
  virtual void Clear() = 0;
  // Replaces the paragraph tab stops (positions in points, in order). Plain-text sinks may ignore it.
  virtual void SetTabStops(const std::vector<int>& points) { (void)points; }
};

// One recorded report line.
struct TReportLine {
  std::string Text;
  TFontStyles Style = 0;
  int Size = 0;
  TColor Color = clWindowText;
  bool operator==(const TReportLine&) const = default;
};

// A sink that keeps the lines: for tests and for renderers that need the whole report first.
class TRecordingReportSink : public TReportSink {
public:
  void AddReportLine(const std::string& text, TFontStyles style, int size, TColor color) override {
    FLines.push_back({text, style, size, color});
  }
  void Clear() override { FLines.clear(); }
  void SetTabStops(const std::vector<int>& points) override { FTabStops = points; }
  const std::vector<TReportLine>& Lines() const { return FLines; }
  const std::vector<int>& TabStops() const { return FTabStops; }
  // The text of every line, each followed by "\n".
  std::string PlainText() const {
    std::string s;
    for (const auto& l : FLines) s += l.Text + "\n";
    return s;
  }

private:
  std::vector<TReportLine> FLines;
  std::vector<int> FTabStops;
};

} // namespace vapra
