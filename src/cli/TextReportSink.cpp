#include "TextReportSink.h"

#include <algorithm>

namespace vapra::cli {

namespace {
size_t CodePoints(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<std::string> Cells(const std::string& text) {
  std::vector<std::string> cells(1);
  for (char c : text) {
    if (c == '\t')
      cells.emplace_back();
    else if (c != '\r')
      cells.back() += c;
  }
  return cells;
}
} // namespace

std::string AlignedReportText(const std::vector<TReportLine>& lines) {
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> widths;
  for (const auto& l : lines) {
    rows.push_back(Cells(l.Text));
    const auto& r = rows.back();
    if (r.size() < 2) continue;
    if (widths.size() < r.size()) widths.resize(r.size(), 0);
    for (size_t i = 0; i + 1 < r.size(); ++i) widths[i] = std::max(widths[i], CodePoints(r[i]));
  }
  std::string out;
  for (const auto& r : rows) {
    std::string line;
    for (size_t i = 0; i < r.size(); ++i) {
      line += r[i];
      if (i + 1 < r.size()) line += std::string(widths[i] - CodePoints(r[i]) + 2, ' ');
    }
    out += line + "\n";
  }
  return out;
}

} // namespace vapra::cli
