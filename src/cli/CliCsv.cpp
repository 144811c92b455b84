#include "CliCsv.h"

namespace vapra::cli {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}

TCsvReader::TCsvReader(std::string_view text) : FText(text) {
  if (FText.substr(0, kBom.size()) == kBom) FPos = kBom.size();
}

bool TCsvReader::AtLineEnd() const {
  return FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r';
}

// Past one line end (CR LF, LF or a lone CR).
void TCsvReader::EndLine() {
  if (FPos < FText.size() && FText[FPos] == '\r') ++FPos;
  if (FPos < FText.size() && FText[FPos] == '\n') ++FPos;
  ++FLine;
}

void TCsvReader::SkipToLineEnd() {
  while (!AtLineEnd()) ++FPos;
}

bool TCsvReader::Next(TCsvRecord& record) {
  record = TCsvRecord{};
  if (FPos >= FText.size()) return false;
  record.Line = FLine;
  std::string field;
  for (;;) {
    if (FPos < FText.size() && FText[FPos] == '"') {
      ++FPos;
      bool closed = false;
      while (FPos < FText.size()) {
        const char c = FText[FPos++];
        if (c == '"') {
          if (FPos < FText.size() && FText[FPos] == '"') {
            field += '"';
            ++FPos;
          } else {
            closed = true;
            break;
          }
        } else {
          if (c == '\n') ++FLine;
          field += c;
        }
      }
      if (!closed) {
        record.Error = "line " + std::to_string(record.Line) + ": a quoted field is not closed";
        record.Fields.push_back(std::move(field));
        return true;
      }
      if (!AtLineEnd() && FText[FPos] != ',') {
        record.Error = "line " + std::to_string(FLine) + ": text after a closing quote";
        SkipToLineEnd();
      }
    } else {
      while (!AtLineEnd() && FText[FPos] != ',') field += FText[FPos++];
    }
    record.Fields.push_back(std::move(field));
    field.clear();
    if (AtLineEnd()) {
      EndLine();
      return true;
    }
    ++FPos; // the comma
  }
}

std::vector<TCsvRecord> ReadCsv(std::string_view text) {
  std::vector<TCsvRecord> records;
  TCsvReader reader(text);
  TCsvRecord r;
  while (reader.Next(r)) records.push_back(std::move(r));
  return records;
}

} // namespace vapra::cli
