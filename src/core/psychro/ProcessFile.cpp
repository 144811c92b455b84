#include "core/psychro/ProcessFile.h"

#include "core/files/AtomicFile.h"
#include "core/psychro/PsyChart.h"
#include "core/text/TextUtils.h"

#include <cmath>

namespace vapra {

namespace {

// Validity range of the moist-air library: a chart outside it cannot be drawn.
constexpr double MinPressure = 50, MaxPressure = 130;
constexpr double MinTemperature = -60, MaxTemperature = 150;
constexpr double GramsPerKg = 1000;
// A description longer than this is not a project description.
constexpr int MaxDescriptionLines = 1000;

struct TToken {
  bool Quoted = false;
  std::string Text;
};

class TLineReader {
public:
  TLineReader(std::string_view text, const std::string& fileName) : FText(text), FFile(fileName) {}

  bool AtEnd() {
    while (FPos < FText.size() && PeekLine().find_first_not_of(" \t") == std::string_view::npos) Next();
    return FPos >= FText.size();
  }
  std::string Next() {
    std::string line(PeekLine());
    FPos += line.size();
    if (FPos < FText.size() && FText[FPos] == '\r') ++FPos;
    if (FPos < FText.size() && FText[FPos] == '\n') ++FPos;
    ++FLine;
    return line;
  }
  std::string Required(const char* what) {
    if (FPos >= FText.size()) Fail(std::string("the file ends before ") + what);
    return Next();
  }
  [[noreturn]] void Fail(const std::string& reason) const {
    throw EProcessFileError(FFile + ", line " + std::to_string(FLine) + ": " + reason);
  }
  int Line() const { return FLine; }

private:
  std::string_view PeekLine() const {
    std::size_t end = FText.find_first_of("\r\n", FPos);
    return FText.substr(FPos, end == std::string_view::npos ? std::string_view::npos : end - FPos);
  }
  std::string_view FText;
  std::string FFile;
  std::size_t FPos = 0;
  int FLine = 0;
};

// A whole line that is one quoted text: the text between the outer quotes, inner quotes as they are.
std::string QuotedLine(TLineReader& in, const char* what) {
  const std::string line = TrimRight(in.Required(what));
  if (line.size() < 2 || line.front() != '\'' || line.back() != '\'')
    in.Fail(std::string("expected the ") + what + " in single quotes");
  return line.substr(1, line.size() - 2);
}

// Splits "'a', 'b', 1.5, ''" into tokens. A quoted token ends at the quote that is followed by a comma
// or the end of the line, so quotes inside a value need no doubling.
// The quoted token that opens at line[pos]; pos moves past its closing quote.
TToken QuotedToken(const std::string& line, std::size_t& pos, TLineReader& in) {
  std::size_t close = pos + 1;
  for (;; ++close) {
    close = line.find('\'', close);
    if (close == std::string::npos) in.Fail("a quoted text has no closing quote");
    const std::size_t after = line.find_first_not_of(" \t", close + 1);
    if (after == std::string::npos || line[after] == ',') break;
  }
  TToken token;
  token.Quoted = true;
  token.Text = line.substr(pos + 1, close - pos - 1);
  pos = close + 1;
  return token;
}

// The unquoted token from line[pos] to the next comma, trimmed; pos moves to that comma.
TToken PlainToken(const std::string& line, std::size_t& pos) {
  const std::size_t comma = line.find(',', pos);
  TToken token;
  token.Text =
      Trim(std::string_view(line).substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
  pos = comma == std::string::npos ? line.size() : comma;
  return token;
}

std::vector<TToken> SplitFields(const std::string& line, TLineReader& in) {
  std::vector<TToken> out;
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  };
  for (;;) {
    skipBlanks();
    const bool quoted = pos < line.size() && line[pos] == '\'';
    out.push_back(quoted ? QuotedToken(line, pos, in) : PlainToken(line, pos));
    skipBlanks();
    if (pos >= line.size()) return out;
    if (line[pos] != ',') in.Fail("expected a comma between the values");
    ++pos;
  }
}

double Number(const TToken& token, TLineReader& in, const char* what, double lo, double hi) {
  double v = 0;
  if (token.Quoted || !TryStrToFloat(token.Text, v))
    in.Fail(std::string("'") + token.Text + "' is not a number (" + what + ")");
  if (!(v >= lo && v <= hi))
    in.Fail(std::string("the ") + what + " " + token.Text + " lies outside " + FloatToStrRoundTrip(lo) +
            " to " + FloatToStrRoundTrip(hi));
  return v;
}

const std::string& Text(const TToken& token, TLineReader& in, const char* what) {
  if (!token.Quoted) in.Fail(std::string("expected the ") + what + " in single quotes");
  return token.Text;
}

TProcessHeader ReadHeader(TLineReader& in) {
  TProcessHeader h;
  h.ProjectName = QuotedLine(in, "project name");
  h.ProjectNumber = QuotedLine(in, "project number");
  int count = 0;
  if (!TryStrToInt(in.Required("the description line count"), count) || count < 0 ||
      count > MaxDescriptionLines)
    in.Fail("expected the number of description lines (0 to " + std::to_string(MaxDescriptionLines) + ")");
  for (int i = 0; i < count; ++i) h.Description.push_back(QuotedLine(in, "description line"));
  h.Author = QuotedLine(in, "author");
  h.Company = QuotedLine(in, "company");
  h.Date = QuotedLine(in, "project date");
  return h;
}

TChartRanges ReadRanges(TLineReader& in) {
  const auto f = SplitFields(in.Required("the chart ranges"), in);
  if (f.size() != 4)
    in.Fail("expected the chart ranges: lowest and highest dry bulb, lowest and highest humidity ratio");
  TChartRanges r;
  r.DBMin = Number(f[0], in, "lowest dry bulb", MinTemperature, MaxTemperature);
  r.DBMax = Number(f[1], in, "highest dry bulb", MinTemperature, MaxTemperature);
  r.WMin = Number(f[2], in, "lowest humidity ratio", 0, 1);
  r.WMax = Number(f[3], in, "highest humidity ratio", 0, 1);
  if (!(r.DBMax > r.DBMin) || !(r.WMax > r.WMin))
    in.Fail("each range must run from a lower to a higher value");
  if (!ChartRangesUsable(r))
    in.Fail("the chart ranges are too narrow to draw (at least " + FloatToStrRoundTrip(MinChartDBSpan) +
            " °C of dry bulb and " + FloatToStrRoundTrip(MinChartWSpan * GramsPerKg) +
            " g/kg of humidity ratio)");
  return r;
}

// A node must be air that can exist at the file's pressure: the chart cannot place it otherwise.
void CheckAirState(const TProcessNode& n, double pressure, const std::vector<TToken>& f, TLineReader& in) {
  if (n.WB > n.DB)
    in.Fail("node '" + n.Name + "': the wet bulb " + f[3].Text + " °C lies above the dry bulb " + f[2].Text +
            " °C, which no air can have");
  TAirStateRec s;
  if (!NodeState(pressure, n, s))
    in.Fail("node '" + n.Name + "': dry bulb " + f[2].Text + " °C and wet bulb " + f[3].Text +
            " °C are no possible air state at " + FloatToStrRoundTrip(pressure) + " kPa");
}

TProcessNode ReadNode(const std::vector<TToken>& f, TLineReader& in, double pressure) {
  TProcessNode n;
  n.Name = Text(f[0], in, "node name");
  n.Caption = Text(f[1], in, "node caption");
  n.DB = Number(f[2], in, "dry bulb", MinTemperature, MaxTemperature);
  n.WB = Number(f[3], in, "wet bulb", MinTemperature, MaxTemperature);
  n.Remark = Text(f[4], in, "remark");
  if (n.Name.empty()) in.Fail("a node needs a name");
  CheckAirState(n, pressure, f, in);
  return n;
}

TProcessLine ReadProcess(const std::vector<TToken>& f, TLineReader& in,
                         const std::vector<TProcessNode>& nodes) {
  TProcessLine p;
  p.Name = Text(f[0], in, "process name");
  p.Caption = Text(f[1], in, "process caption");
  p.From = Text(f[2], in, "first node");
  p.To = Text(f[3], in, "second node");
  p.MassFlow = Number(f[4], in, "air mass flow", 0, 1e6);
  p.Remark = Text(f[5], in, "remark");
  auto find = [&](const std::string& name) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].Name == name) return i;
    in.Fail("the process names a node '" + name + "' that no line before it defines");
  };
  p.FromIndex = find(p.From);
  p.ToIndex = find(p.To);
  return p;
}

} // namespace

TProcessFile ParseProcessFile(std::string_view Text, const std::string& FileName) {
  if (Text.empty()) throw EProcessFileError(FileName + ": empty file");
  if (Text.size() > MaxProcessFileBytes)
    throw EProcessFileError(FileName + ": larger than " + std::to_string(MaxProcessFileBytes) + " bytes");
  TLineReader in(Text, FileName);
  if (TrimRight(in.Next()) != ProcessFileSignature)
    in.Fail("not a chart process file (the first line must be " + std::string(ProcessFileSignature) + ")");
  TProcessFile file;
  file.Header = ReadHeader(in);
  const auto p = SplitFields(in.Required("the pressure"), in);
  if (p.size() != 1) in.Fail("expected the barometric pressure in kPa");
  file.Pressure = Number(p[0], in, "pressure (kPa)", MinPressure, MaxPressure);
  file.Ranges = ReadRanges(in);
  while (!in.AtEnd()) {
    const auto f = SplitFields(in.Next(), in);
    if (f.size() == 5)
      file.Nodes.push_back(ReadNode(f, in, file.Pressure));
    else if (f.size() == 6)
      file.Processes.push_back(ReadProcess(f, in, file.Nodes));
    else
      in.Fail("expected a node (name, caption, dry bulb, wet bulb, remark) or a process (name, caption, "
              "first node, second node, air mass flow, remark)");
  }
  return file;
}

TProcessFile ReadProcessFile(const std::filesystem::path& Path) {
  try {
    return ParseProcessFile(ReadWholeRegularFile(Path, MaxProcessFileBytes, "chart process file"),
                            Path.string());
  } catch (const EFileReadError& e) {
    throw EProcessFileError(Path.string() + ": " + e.Reason());
  }
}

} // namespace vapra
