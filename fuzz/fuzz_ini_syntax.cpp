// The INI editor's reading of a file: its lines split at any line break and joined again, and every line
// coloured. Tokens must cover each line exactly, and a text with one kind of line break must come back
// byte for byte.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/IniSyntax.h"

using namespace vapra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TLineBreak kind = DetectLineBreak(text);
  const auto lines = SplitLines(text);
  for (const std::string& line : lines) {
    std::size_t at = 0;
    for (const TIniToken& t : TokenizeIniLine(line)) {
      if (t.Start != at || t.Length == 0) __builtin_trap();
      at += t.Length;
    }
    if (at != line.size()) __builtin_trap();
  }
  const std::string joined = JoinLines(lines, kind);
  // Only a text that mixes kinds of line break may change.
  const bool cr = text.find('\r') != std::string_view::npos;
  const bool lf = text.find('\n') != std::string_view::npos;
  const bool pureCrLf = [&] {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
  }();
  if ((!cr || !lf || pureCrLf) && joined != text) __builtin_trap();
  return 0;
}
