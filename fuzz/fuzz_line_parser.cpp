// TLineParser on arbitrary text: the first byte picks the delimiters, the rest is the line. Tokens are
// read until the end of the line is reported; every read must make progress.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/LineParser.h"

using namespace vapra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const delimiterSets[] = {",", " ()-/Xxcfr", ";| \t", "", "%\"'"};
  const std::string_view delims = delimiterSets[data[0] % 5];
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

  TLineParser p;
  p.SetDelimiters(delims);
  for (int pass = 0; pass < 2; ++pass) {
    p.SetLine(line);
    std::size_t reads = 0;
    for (;;) {
      const std::size_t before = p.Position();
      if (pass == 0)
        (void)p.NextToken();
      else
        (void)p.NextFloat();
      const int error = p.GetError();
      if (p.Position() > line.size()) __builtin_trap();
      // The end of the line: NextToken says so, NextFloat reports that it found no number.
      if (p.AtEnd() && error == (pass == 0 ? lpeEndOfLine : lpeBadNumber)) break;
      if (p.Position() == before && !p.AtEnd()) __builtin_trap(); // no progress: would hang
      if (++reads > line.size() + 1) __builtin_trap();
    }
  }
  std::vector<std::string> fields;
  p.ParseFields(line, 12, fields);
  if (fields.size() != 12) __builtin_trap();
  return 0;
}
