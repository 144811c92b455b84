#pragma once
// CSV text as spreadsheets write it: fields separated by commas; a field in double quotes may hold
// commas, line breaks and doubled quotes; lines end in CR LF or LF; a UTF-8 byte-order mark at the very
// start is skipped. A malformed record (text after a closing quote, a quote left open at the end) is
// reported with its line and reading goes on with the next line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vapra::cli {

struct TCsvRecord {
  std::vector<std::string> Fields;
  std::size_t Line = 0; // line the record starts on, from 1
  std::string Error;    // why the record is malformed; empty when it is not
};

class TCsvReader {
public:
  // Reads from text, which must outlive the reader.
  explicit TCsvReader(std::string_view text);
  // The next record; false at the end of the text. A blank line is a record of one empty field.
  bool Next(TCsvRecord& record);

private:
  std::string_view FText;
  std::size_t FPos = 0;
  std::size_t FLine = 1;
  void SkipToLineEnd();
  bool AtLineEnd() const;
  void EndLine();
};

// Records of a whole text.
std::vector<TCsvRecord> ReadCsv(std::string_view text);

} // namespace vapra::cli
